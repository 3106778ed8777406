// Successors of the real alarm clock from the root: the start transitions one
// by one, then the environment inputs of the idle system; the given state
// never changes.
#include <gtest/gtest.h>

#include "explore/options.h"
#include "explore/rootstate.h"
#include "kernel/alloc.h"
#include "kernel/runtime.h"
#include "model/nodes.h"
#include "succ_fixture.h"

TEST(SuccessorWalk, StartTransitionsThenEnvironmentInputs)
{
    sgStart();
    SystemState *root = xCopyRootState();
    SystemState *state = root;
    xPrsIdNode *order[] = {&ButtonsProcess, &MemoryProcess, &ControlProcess, &DisplayProcess};
    for (int i = 0; i < 4; i++) {
        SgStep step = sgOnly(state);
        ASSERT_NE(step.state, nullptr);
        EXPECT_EQ(step.self, i + 1);
        EXPECT_EQ(step.progress, 0);
        EXPECT_EQ(sgInstance(step.state, order[i])->state, order[i] == &ControlProcess ? 1 : 1);
        // Each intermediate state goes as soon as its successor exists, so a successor has to
        // stand without the state it came from. The root is spared here and freed at the end.
        if (state != root)
            xFreeSystemState(state);
        sgFreeReports(&step.reports);
        xFreeTraceEvents(&step.events);
        state = step.state;
    }
    SystemState *q = state;
    EXPECT_TRUE(sgReady(q).empty());
    EXPECT_EQ(q->timers, nullptr);
    for (xPrsIdNode *p : order)
        EXPECT_EQ(sgSelected(q, p), nullptr);

    SuccessorIterator *it = nullptr;
    std::vector<SgStep> steps;
    SgStep step{};
    step.state = xFirstSuccessor(q, &it, &step.events, &step.reports, &step.mscLines);
    std::vector<xSignalIdNode *> buttons = sgButtons();
    for (size_t k = 0; k < buttons.size(); k++) {
        ASSERT_NE(step.state, nullptr) << k;
        // No instance ran in an environment step, so self is 0, where the start steps gave 1 to 4;
        // progress is 1 instead of their 0.
        EXPECT_EQ(xTransitionSelf, 0);
        EXPECT_EQ(xTransitionProgress, 1);
        EXPECT_EQ(sgSelected(step.state, &ButtonsProcess), buttons[k]);
        EXPECT_EQ(sgReady(step.state), std::vector<PId>{1});
        steps.push_back(step);
        // The next successor is asked for only after this one is stored. The last pass therefore
        // asks once past the final button, which must give null and clear the iterator.
        step = SgStep{};
        step.state = xNextSuccessor(q, &it, &step.events, &step.reports, &step.mscLines);
    }
    EXPECT_EQ(step.state, nullptr);
    EXPECT_EQ(it, nullptr);
    sgFree(steps);
    xFreeSystemState(q);
    xFreeSystemState(root);
}

TEST(SuccessorWalk, AllSchedulingRunsEveryReadyInstance)
{
    sgStart();
    // All four instances are ready at the root. With this set each of them gives a successor,
    // where the walk above finds a single one.
    xSchedulingAll = 1;
    std::vector<SgStep> steps = sgAll(xTreeRoot->state);
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(steps[i].self, i + 1);
    sgFree(steps);
}

namespace {

struct Snapshot {
    SystemState *copy;
    std::vector<int32_t> instanceShares, timerShares, queueShares;
};

Snapshot snapshot(SystemState *state)
{
    Snapshot s{};
    // The copy comes before the counts are read, so each count includes the copy's share and one
    // is taken off: a record held twice reads 3 and is noted as 2.
    s.copy = xCopySystemState(state, xUndefinedPId, -1, -1);
    for (int i = 1; i < xInstanceCount(state); i++)
        s.instanceShares.push_back(state->instances[i]->shareCount - 1);
    for (SignalRecord **t = state->timers; t && *t; t++)
        s.timerShares.push_back((*t)->shareCount - 1);
    // A channel without a queue is noted as 0, which keeps the vector indexed by channel number.
    for (int c = 0; c < xChannelCount; c++)
        s.queueShares.push_back(state->channelQueues && state->channelQueues[c] ? state->channelQueues[c]->shareCount - 1 : 0);
    return s;
}

// Compares with the counts taken by snapshot(), while the copy still holds its shares, and then
// frees the copy. A Snapshot therefore serves for one call.
void expectUnchanged(SystemState *state, Snapshot &s)
{
    EXPECT_TRUE(xEqSystemState(state, s.copy));
    int k = 0;
    for (int i = 1; i < xInstanceCount(state); i++, k++)
        EXPECT_EQ(state->instances[i]->shareCount - 1, s.instanceShares[k]);
    k = 0;
    for (SignalRecord **t = state->timers; t && *t; t++, k++)
        EXPECT_EQ((*t)->shareCount - 1, s.timerShares[k]);
    for (int c = 0; c < xChannelCount; c++)
        EXPECT_EQ(state->channelQueues && state->channelQueues[c] ? state->channelQueues[c]->shareCount - 1 : 0,
                  s.queueShares[c]);
    xFreeSystemState(s.copy);
}

}  // namespace

// A full enumeration, then freeing every successor, leaves the given state
// equal and its records shared exactly as before (the snapshot's own share
// is left out of the counts).
TEST(SuccessorWalk, GivenStateUnchangedByFullEnumeration)
{
    sgStart();
    SystemState *q = sgIdleState();
    xSchedulingAll = 1;
    // The first enumeration makes the generator's one-time records.
    std::vector<SgStep> warmUp = sgAll(q);
    sgFree(warmUp);
    for (SystemState *state : {xTreeRoot->state, q}) {
        Snapshot s = snapshot(state);
        // Counted with the snapshot's copy already made. The comparison below has to come before
        // expectUnchanged(), which frees that copy and would lower the number.
        int64_t blocks = xOutstandingKernelBlocks();
        std::vector<SgStep> steps = sgAll(state);
        EXPECT_FALSE(steps.empty());
        sgFree(steps);
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks) << (state == q ? "idle" : "root");
        expectUnchanged(state, s);
    }
    xFreeSystemState(q);
}
