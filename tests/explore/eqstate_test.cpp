/*
 * Checks which differences make two system states or two process instances unequal, and which are
 * passed over. Most tests take two equal copies of the fixture's root state from twoStates(),
 * change one of them and compare. The copies get their own instance records first, so that a
 * change to one does not reach the other. Scheduling, skip and PId modes are global switches that
 * alter the outcome, and the tests that set them put them back.
 */
#include <gtest/gtest.h>

#include "explore/eqstate.h"
#include "explore/options.h"
#include "explore/serial.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

// Two private copies of the fixture's root state.
struct Pair {
    SystemState *a;
    SystemState *b;
};

Pair twoStates()
{
    fxBuild();
    SystemState *root = xCurrentSystemState;
    // Queues are written below: each copy holds its own channel, as the
    // kernel's writers make it do first.
    SystemState *a = xCopySystemState(root, -3, -1, -1);
    // Instances 1 to 3 are made private as well. Without this a write through one copy's instances
    // could show in the other, and the two would still compare equal.
    for (int i = 1; i < 4; i++) xTouchSystemState(a, i, -1, -1);
    xTouchSystemState(a, -3, -1, 1);
    SystemState *b = xCopySystemState(root, -3, -1, -1);
    for (int i = 1; i < 4; i++) xTouchSystemState(b, i, -1, -1);
    xTouchSystemState(b, -3, -1, 1);
    return {a, b};
}

ChannelQueue *emptyQueue()
{
    auto *q = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    // The state that the queue is put into is its one holder. The other fields are left as the
    // allocator gives them.
    q->shareCount = 1;
    return q;
}

}  // namespace

TEST(StateEquality, ReadyListOrderCountsOnlyUnderFirst)
{
    Pair p = twoStates();
    ASSERT_EQ(xPIdListLength(p.a->readyList), 3);
    // The copies may still share the ready list, so b gets its own before the swap. Otherwise both
    // orders would change together.
    xOwnPIdList(&p.b->readyList);
    std::swap(p.b->readyList[0], p.b->readyList[2]);
    // With all ready processes up for scheduling, the order makes no difference. With 0 the first
    // in the list matters, so the same two states become unequal.
    xSchedulingAll = 1;
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
    xSchedulingAll = 0;
    EXPECT_FALSE(xEqSystemState(p.a, p.b));
}

TEST(StateEquality, AbsentAndEmptyChannelQueuesDiffer)
{
    Pair p = twoStates();
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
    // A queue that exists but holds nothing is not the same as a null pointer. The states are
    // equal again only once both have one.
    p.b->channelQueues[1] = emptyQueue();
    EXPECT_FALSE(xEqSystemState(p.a, p.b));
    p.a->channelQueues[1] = emptyQueue();
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
}

TEST(StateEquality, NullListsEqualEmptyArraysAndTheWaitingListIsIgnored)
{
    Pair p = twoStates();
    // Room for a single pointer, the null that ends the list: an empty array against the null
    // pointer in a.
    p.b->timers = static_cast<SignalRecord **>(xAllocBlock(sizeof(void *)));
    p.b->areas = static_cast<UserArea **>(xAllocBlock(sizeof(void *)));
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
    // One PId and the xNullPId that ends the list. Only b has it, and the states still compare
    // equal.
    p.b->waitingList = xNewPIdList(1);
    p.b->waitingList[0] = 2;
    p.b->waitingList[1] = xNullPId;
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
}

TEST(StateEquality, TimersOfDifferentOwnersWithEqualExpiryAreEqual)
{
    Pair p = twoStates();
    // The timers belong to instances 1 and 2, yet with expiry 5 in both the states are equal.
    // Moving one to 6 seconds is enough to tell them apart.
    SignalRecord *ta = xGetSignal(&fx.T, 1, 1), *tb = xGetSignal(&fx.T, 2, 2);
    *xTimerExpiry(ta) = TimeValue{5, 0};
    *xTimerExpiry(tb) = TimeValue{5, 0};
    xListAppend(reinterpret_cast<PtrList *>(&p.a->timers), ta);
    xListAppend(reinterpret_cast<PtrList *>(&p.b->timers), tb);
    EXPECT_TRUE(xEqSystemState(p.a, p.b));
    xTimerExpiry(tb)->s = 6;
    EXPECT_FALSE(xEqSystemState(p.a, p.b));
}

TEST(InstanceEquality, SingleDifferences)
{
    // One row for each change to the second instance. Where mode is given, the change must count
    // at first and equalWithMode tells the result once the mode is on. Where mode is null,
    // equalWithMode is the result outright.
    struct Row {
        const char *what;
        void (*change)(ProcessInstance *);
        void (*mode)(int on);
        bool equalWithMode;
    } rows[] = {
        {"sender", [](ProcessInstance *q) { q->sender = 1; },
         [](int on) { fx.Q.skipSender = on; }, true},
        {"parent", [](ProcessInstance *q) { q->parent = 1; },
         [](int on) { fx.Q.skipParent = on; }, true},
        {"offspring", [](ProcessInstance *q) { q->offspring = 1; },
         [](int on) { fx.Q.skipOffspring = on; }, true},
        {"skipped variable", [](ProcessInstance *q) { *fxIntVar(q, &fx.Q_v) = 3; },
         [](int on) { fx.Q_v.skip = on; xVariableModesChanged(); }, true},
        {"ignored PIds", [](ProcessInstance *q) { *fxIntVar(q, &fx.Q_v) = 3; q->sender = 1; },
         [](int on) { if (on) xDisablePIdCompare(); else xEnablePIdCompare(); }, true},
        {"state", [](ProcessInstance *q) { q->state = FX_IDLE; }, nullptr, false},
        {"restart symbol", [](ProcessInstance *q) { q->restartSymbol = 4; }, nullptr, false},
        {"held signal", [](ProcessInstance *q) { q->heldSignal = fxSignal(&fx.a, 2, 1); }, nullptr, false},
        {"self only", [](ProcessInstance *q) { q->self = 9; q->shareCount = 7; q->mscCache = 3; }, nullptr, true},
    };
    for (const Row &row : rows) {
        Pair p = twoStates();
        ProcessInstance *qa = p.a->instances[2], *qb = p.b->instances[2];
        row.change(qb);
        // Expects equality only for a row without a mode that is marked equal, here "self only".
        // The "sender" row, for example, must differ now and be equal after mode(1).
        EXPECT_EQ(xEqInstance(qa, qb), row.mode == nullptr && row.equalWithMode) << row.what;
        if (row.mode) {
            row.mode(1);
            EXPECT_EQ(xEqInstance(qa, qb), row.equalWithMode) << row.what;
            // The modes live outside the states, so one left on would also affect the rows that
            // follow.
            row.mode(0);
        }
        xFreeSystemState(p.a);
        xFreeSystemState(p.b);
    }
}

TEST(InstanceEquality, PortOrderMatters)
{
    Pair p = twoStates();
    // The insertion works on the current state, so it is switched to the state that owns the
    // instance before each pair of inserts. Both ports get the same two signals, in opposite
    // order.
    xCurrentSystemState = p.a;
    ProcessInstance *qa = p.a->instances[2], *qb = p.b->instances[2];
    xInsertInInputPort(qa, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(qa, fxSignal(&fx.b, 2, 1, 1));
    xCurrentSystemState = p.b;
    xInsertInInputPort(qb, fxSignal(&fx.b, 2, 1, 1));
    xInsertInInputPort(qb, fxSignal(&fx.a, 2, 1));
    EXPECT_FALSE(xEqInstance(qa, qb));
    EXPECT_FALSE(xEqInputPort(qa, qb));
}
