/*
 * Runs 400 pseudo-random copies, changes and frees on a growing set of states and checks two rules
 * after each step. The words of each older state must equal the snapshot taken when it was made,
 * and each record's share count must equal the number of live states holding it. The root gets
 * three timers and a channel queue first, so that all three kinds of counted record take part.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "explore/rootstate.h"
#include "explore/serial.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

// Returns its own copy of the words, since each serialization reuses the state buffer.
std::vector<uint32_t> words(SystemState *s)
{
    xSerializeSystemState(s);
    auto *begin = reinterpret_cast<uint32_t *>(xStateBuffer);
    return std::vector<uint32_t>(begin, reinterpret_cast<uint32_t *>(xStateBufferPos));
}

// Counts the holders among the given states, so the vector has to contain each state that holds a
// record. Instance slot 0 is left out.
void checkShareCounts(const std::vector<SystemState *> &live)
{
    std::map<void *, int> instances, timers, queues;
    for (SystemState *s : live) {
        for (int i = 1; i < xInstanceCount(s); i++) instances[s->instances[i]]++;
        for (SignalRecord **t = s->timers; t && *t; t++) timers[*t]++;
        for (int c = 0; c < xChannelCount && s->channelQueues; c++)
            if (s->channelQueues[c]) queues[s->channelQueues[c]]++;
    }
    for (auto &[p, n] : instances) EXPECT_EQ(static_cast<ProcessInstance *>(p)->shareCount, n);
    for (auto &[p, n] : timers) EXPECT_EQ(static_cast<SignalRecord *>(p)->shareCount, n);
    for (auto &[p, n] : queues) EXPECT_EQ(static_cast<ChannelQueue *>(p)->shareCount, n);
}

}  // namespace

TEST(StateStoreProperty, SourcesNeverChangeAndCountsMatchHolders)
{
    fxBuild();
    fx.chOut.queueFlag = 1;
    SystemState *root = xCurrentSystemState;
    for (int i = 0; i < 3; i++) {
        SignalRecord *t = xGetSignal(&fx.T, 1, 1);
        *xTimerExpiry(t) = TimeValue{10 * (i + 1), 0};
        xListAppend(reinterpret_cast<PtrList *>(&root->timers), t);
    }
    root->channelQueues = static_cast<ChannelQueue **>(xAllocBlock(2 * sizeof(ChannelQueue *)));
    auto *queue = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    queue->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&queue->signals), fxSignal(&fx.b, -2, 1, 1));
    root->channelQueues[1] = queue;

    // The fixed seed gives the same sequence in each run, so a failing step can be reproduced by
    // its number.
    std::mt19937 random(4711);
    std::vector<SystemState *> live = {root};
    std::vector<std::vector<uint32_t>> snapshots = {words(root)};
    int32_t counter = 100;
    for (int step = 0; step < 400; step++) {
        // 0 and 1 make a copy and 2 frees a state. With just the root left, 2 copies as well.
        int op = (int)(random() % 3);
        if (op == 2 && live.size() > 1) {
            // Starts at 1, so the root is never freed here: with 4 live states the choice is 1 to
            // 3.
            size_t k = 1 + random() % (live.size() - 1);
            if (live[k] == xCurrentSystemState) xCurrentSystemState = nullptr;
            xFreeSystemState(live[k]);
            live.erase(live.begin() + (long)k);
            snapshots.erase(snapshots.begin() + (long)k);
        } else {
            size_t k = random() % live.size();
            int32_t inst = (int32_t)(random() % 5) - 1;  // -1 (none), 0 (env, never copied) .. 3
            if (inst < 0) inst = xUndefinedPId;
            int32_t timer = (int32_t)(random() % 4) - 1;
            int32_t channel = (random() % 3 == 0) ? 1 : -1;
            SystemState *copy = xCopySystemState(live[k], inst, timer, channel);
            // Change what was made private, then touch more and change that too.
            if (inst >= 1) *fxIntVar(copy->instances[inst], inst == 1 ? &fx.P_x : &fx.Q_v) = counter++;
            // The second touch picks a timer from 0 to 2 and an instance from 1 to 3, possibly the
            // same ones as before, so records that are already private get touched again too.
            int32_t t2 = (int32_t)(random() % 3);
            int32_t ti = 1 + (int32_t)(random() % 3);
            xTouchSystemState(copy, ti, t2, 1);
            *fxIntVar(copy->instances[ti], ti == 1 ? &fx.P_x : &fx.Q_v) = counter++;
            // These writes come after the touch, which has made the records private. Without it
            // they would reach the states that share them. The counter makes each written value a
            // new one.
            xTimerExpiry(copy->timers[t2])->ns = counter++;
            ChannelQueue *q = copy->channelQueues[1];
            if (q && q->signals && q->signals[0])
                *reinterpret_cast<int32_t *>(xDataAt(q->signals[0], fx.b_param.offset)) = counter++;
            live.push_back(copy);
            snapshots.push_back(words(copy));
        }
        // Leaves out the last state: after a copy, that is the new one, whose snapshot was taken a
        // moment ago.
        for (size_t i = 0; i + 1 < live.size(); i++) ASSERT_EQ(words(live[i]), snapshots[i]) << "step " << step;
        checkShareCounts(live);
    }
    for (size_t i = 1; i < live.size(); i++) xFreeSystemState(live[i]);
}
