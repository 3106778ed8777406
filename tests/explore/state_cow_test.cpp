/*
 * Checks which records a copied system state shares with its source and which it gets for itself.
 * A copy takes a share in instances, timers, queues and PId lists; naming one in the copy call or
 * in a later touch replaces it with a private record. The tests compare pointers for sharing,
 * share counts for the number of holders and the outstanding kernel blocks for leaks. Edits of
 * ready and waiting lists act on xCurrentSystemState, so the tests make a state current before
 * they edit it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/rootstate.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

std::vector<PId> entriesOf(const PId *list) { return std::vector<PId>(list, list + xPIdListLength(list)); }

}  // namespace

TEST(StateStore, CopyNamingAnInstanceMakesOnlyThatSlotPrivate)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    int32_t before[4];
    // Counts are noted before the copy, so the checks below are differences and do not depend on
    // who else holds the records.
    for (int i = 1; i < 4; i++) before[i] = s->instances[i]->shareCount;
    SystemState *copy = xCopySystemState(s, 2, -1, -1);
    EXPECT_NE(copy->instances[2], s->instances[2]);
    EXPECT_EQ(copy->instances[2]->shareCount, 1);
    EXPECT_EQ(s->instances[2]->shareCount, before[2]);
    for (int i : {1, 3}) {
        EXPECT_EQ(copy->instances[i], s->instances[i]);
        EXPECT_EQ(s->instances[i]->shareCount, before[i] + 1);
    }
    EXPECT_EQ(copy->instances[0], s->instances[0]);

    // Instance 2 is already private to the copy, so touching it again must allocate nothing.
    int64_t blocks = xOutstandingKernelBlocks();
    xTouchSystemState(copy, 2, -1, -1);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);

    ProcessInstance *shared = copy->instances[1];
    // The copy takes over as current state before its source is freed; the shared records must
    // survive through the copy's share.
    xCurrentSystemState = copy;
    xFreeSystemState(s);
    // The copy had raised the count by one and freeing s takes one away, so with a count of 1 at
    // the start it goes 1, 2, 1.
    EXPECT_EQ(shared->shareCount, before[1]);
    EXPECT_EQ(copy->instances[3]->shareCount, before[3]);
    EXPECT_EQ(copy->instances[2]->processNode, &fx.Q);
    EXPECT_NE(xPortFirst(copy->instances[2]), nullptr);
    xFreeSystemState(copy);
    // Freeing the state that is current also clears xCurrentSystemState.
    EXPECT_EQ(xCurrentSystemState, nullptr);
}

TEST(StateStore, EmptyListsStayNullInTheCopy)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    SystemState *copy = xCopySystemState(s, -3, -1, -1);
    EXPECT_EQ(copy->timers, nullptr);
    EXPECT_EQ(copy->waitingList, nullptr);
    EXPECT_EQ(copy->areas, nullptr);
    EXPECT_TRUE(xEqSystemState(s, copy));
    xFreeSystemState(copy);
}

TEST(StateStore, TimeoutCopyTouchesEveryTimerUnderZeroOnlyTheFirstOtherwise)
{
    // The round with 0 comes last, which leaves xSymbolTimeZero at 0 when the test ends.
    for (int zero : {1, 0}) {
        fxBuild();
        xSymbolTimeZero = zero;
        SystemState *s = xCurrentSystemState;
        fxAddTimers(s, 3);
        SystemState *copy = xCopySystemState(s, -3, 0, -1);
        EXPECT_NE(copy->timers[0], s->timers[0]);
        // Timer 0 is named in the call and gets copied in both rounds. Timers 1 and 2 must differ
        // from the source's with the flag at 1 and be shared with it at 0.
        for (int i = 1; i < 3; i++) EXPECT_EQ(copy->timers[i] != s->timers[i], zero == 1) << i;
        EXPECT_EQ(s->timers[0]->shareCount, 1);
        xFreeSystemState(copy);
    }
}

TEST(StateStore, BadChannelNumberIsReportedAndTheRestOfTheTouchIsDone)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    fxAddTimers(s, 1);
    // Nothing is named here, so the copy shares the instance and the timer that the touch below
    // has to make private.
    SystemState *copy = xCopySystemState(s, -3, -1, -1);
    SignalRecord *oldTimer = copy->timers[0];
    testing::internal::CaptureStdout();
    // Channel numbers run from 0 to xChannelCount - 1, so xChannelCount is the first one out of
    // range. Instance 2 and timer 0 in the same call are valid and must still be handled.
    xTouchSystemState(copy, 2, 0, xChannelCount);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\nINTERNAL ERROR: xTouchSystemState: Incorrect channel number\n\n");
    EXPECT_NE(copy->instances[2], s->instances[2]);
    EXPECT_NE(copy->timers[0], oldTimer);
    xFreeSystemState(copy);
}

TEST(StateStore, ChannelQueueTouchCopiesOncePerState)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    auto *queue = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    // The count is set by hand: s is the one holder of this queue.
    queue->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&queue->signals), fxSignal(&fx.b, -2, 1, 7));
    s->channelQueues = static_cast<ChannelQueue **>(xAllocBlock(2 * sizeof(ChannelQueue *)));
    s->channelQueues[1] = queue;
    SystemState *copy = xCopySystemState(s, -3, -1, 1);
    ChannelQueue *mine = copy->channelQueues[1];
    EXPECT_NE(mine, queue);
    // The source's queue stays at one holder, since the copy ends up with a queue of its own and
    // keeps no share in this one.
    EXPECT_EQ(queue->shareCount, 1);
    EXPECT_EQ(mine->shareCount, 1);
    EXPECT_TRUE(xEqSignal(mine->signals[0], queue->signals[0]));
    // The queue is private by now, so a second touch must leave the same record in place instead
    // of copying it again.
    xTouchSystemState(copy, -3, -1, 1);
    EXPECT_EQ(copy->channelQueues[1], mine);
    xFreeSystemState(copy);
}

TEST(StateStore, StatesWithoutQueuesShareNoArrayThatAChannelOutputWrites)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    // Counted before the first copy, so the comparison at the end covers what a, b and c allocated
    // and released.
    int64_t blocks = xOutstandingKernelBlocks();
    SystemState *a = xCopySystemState(s, -3, -1, -1);
    SystemState *b = xCopySystemState(a, -3, -1, -1);
    // A channel output into b, as the kernel does it.
    xTouchSystemState(b, -3, -1, 1);
    xAppendToChannelQueue(&b->channelQueues[1], fxSignal(&fx.b, -2, 1, 7));
    // A state may have no queue array at all; that reads the same as an array whose slot is null.
    auto queueAt = [](SystemState *state, int c) { return state->channelQueues ? state->channelQueues[c] : nullptr; };
    for (SystemState *other : {s, a}) {
        EXPECT_EQ(queueAt(other, 0), nullptr);
        EXPECT_EQ(queueAt(other, 1), nullptr);
    }
    ASSERT_NE(b->channelQueues[1], nullptr);
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(b->channelQueues[1]->signals)), 1);
    EXPECT_FALSE(xEqSystemState(a, b));

    // A stored state gives its absent queues up; its copies can take a queue.
    xDropChannelQueues(a);
    EXPECT_EQ(a->channelQueues, nullptr);
    // Naming channel 1 gives c an array to append into, although a has just dropped its own.
    SystemState *c = xCopySystemState(a, -3, -1, 1);
    xAppendToChannelQueue(&c->channelQueues[1], fxSignal(&fx.b, -2, 1, 8));
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(c->channelQueues[1]->signals)), 1);
    EXPECT_EQ(queueAt(s, 1), nullptr);
    for (SystemState *done : {c, b, a}) xFreeSystemState(done);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST(StateStore, ReadyAndWaitingListsSharedWithTheParentChangeOnlyInTheStateEdited)
{
    fxBuild();
    int64_t blocks = xOutstandingKernelBlocks();
    SystemState *p = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    // The entries are copied into a vector, so they can still be compared after the list has been
    // edited or released.
    auto entries = [](const PId *list) { return std::vector<PId>(list, list + xPIdListLength(list)); };
    std::vector<PId> ready = entries(p->readyList);
    ASSERT_EQ(ready.size(), 3u);
    std::vector<PId> rest(ready.begin() + 1, ready.end());
    SystemState *a = xCopySystemState(p, -3, -1, -1);
    SystemState *b = xCopySystemState(p, -3, -1, -1);
    // The kernel's edits in a: one instance from the ready to the waiting list.
    xCurrentSystemState = a;
    // The removal takes just the instance; which state's list changes follows from
    // xCurrentSystemState, set to a above.
    xRemoveFromReadyList(a->instances[ready[0]]);
    xAppendToWaitingList(a->instances[ready[0]]);
    EXPECT_EQ(entries(a->readyList), rest);
    EXPECT_EQ(entries(a->waitingList), std::vector<PId>{ready[0]});
    EXPECT_EQ(entries(p->readyList), ready);
    // c shares the lists that a has edited, so freeing a below must leave them whole.
    SystemState *c = xCopySystemState(a, -3, -1, -1);
    // Parents go first; the copies keep their lists.
    xFreeSystemState(p);
    EXPECT_EQ(entries(b->readyList), ready);
    EXPECT_EQ(b->waitingList, nullptr);
    xFreeSystemState(a);
    EXPECT_EQ(entries(c->readyList), rest);
    EXPECT_EQ(entries(c->waitingList), std::vector<PId>{ready[0]});
    xCurrentSystemState = c;
    xRemoveFromWaitingList(c->instances[ready[0]]);
    // Taking out the last entry leaves a null list, the same form that a state with nothing
    // waiting has.
    EXPECT_EQ(c->waitingList, nullptr);
    xFreeSystemState(b);
    xFreeSystemState(c);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST(StateStore, ListEditsWriteInPlaceOnlyAListThatOneStateHolds)
{
    fxBuild();
    int64_t blocks = xOutstandingKernelBlocks();
    SystemState *p = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    std::vector<PId> ready = entriesOf(p->readyList);
    ASSERT_EQ(ready.size(), 3u);
    SystemState *a = xCopySystemState(p, -3, -1, -1);
    xCurrentSystemState = a;
    xRemoveFromReadyList(a->instances[ready[0]]);   // a's own list from here
    // Remembers the block, so that a later check can tell an edit in place from a new list.
    PId *own = a->readyList;
    SystemState *b = xCopySystemState(a, -3, -1, -1);
    // b shares a's list of two: its edit must leave a's entries alone.
    xCurrentSystemState = b;
    // a and b both hold this list, so the removal must build a new one for b.
    xRemoveFromReadyList(b->instances[ready[2]]);
    EXPECT_EQ(entriesOf(b->readyList), std::vector<PId>{ready[1]});
    EXPECT_EQ(entriesOf(a->readyList), (std::vector<PId>{ready[1], ready[2]}));
    // Held by a alone again: the edit stays in its block.
    xCurrentSystemState = a;
    xRemoveFromReadyList(a->instances[ready[1]]);
    // b has moved to its own list, which leaves a as the single holder. Removing ready[1] turns
    // {ready[1], ready[2]} into {ready[2]} in the same block.
    EXPECT_EQ(a->readyList, own);
    EXPECT_EQ(entriesOf(a->readyList), std::vector<PId>{ready[2]});
    EXPECT_EQ(entriesOf(b->readyList), std::vector<PId>{ready[1]});
    EXPECT_EQ(entriesOf(p->readyList), ready);
    // Checked builds also see each block released with the size it was made with.
    for (SystemState *done : {p, a, b}) xFreeSystemState(done);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST(StateStore, OneEntryReadyListsAreSharedAndOutliveEveryState)
{
    fxBuild();
    SystemState *root = xCurrentSystemState;
    int64_t blocks = xOutstandingKernelBlocks();
    std::vector<PId> ready = entriesOf(root->readyList);
    ASSERT_EQ(ready.size(), 3u);
    // A copy of the root where nothing is ready.
    auto idle = [&] {
        // The new state is left as the current one, because the removals work on the current
        // state. They walk the vector and not the list, which shrinks meanwhile.
        SystemState *s = xCopySystemState(root, -3, -1, -1);
        xCurrentSystemState = s;
        for (PId pid : ready) xRemoveFromReadyList(s->instances[pid]);
        return s;
    };
    SystemState *p = idle();
    ASSERT_EQ(p->readyList, nullptr);
    SystemState *a = xCopySystemState(p, -3, -1, -1);
    SystemState *b = xCopySystemState(p, -3, -1, -1);
    for (SystemState *s : {a, b}) {
        xCurrentSystemState = s;
        // Both states go from no list to the same single entry, the case in which they can end up
        // with one shared list.
        xScheduleInstance(s->instances[ready[0]]);
        EXPECT_EQ(entriesOf(s->readyList), std::vector<PId>{ready[0]});
    }
    // Edits in b leave a's list as it was, and the other way round.
    xCurrentSystemState = b;
    // b grows to two entries and shrinks back to one, while a's one-entry list must not notice.
    xScheduleInstance(b->instances[ready[1]]);
    EXPECT_EQ(xPIdListLength(b->readyList), 2);
    EXPECT_EQ(entriesOf(a->readyList), std::vector<PId>{ready[0]});
    xRemoveFromReadyList(b->instances[ready[1]]);
    xCurrentSystemState = a;
    xRemoveFromReadyList(a->instances[ready[0]]);
    EXPECT_EQ(a->readyList, nullptr);
    EXPECT_EQ(entriesOf(b->readyList), std::vector<PId>{ready[0]});
    for (SystemState *done : {a, b, p}) xFreeSystemState(done);
    // Once every state that held it is gone, a new one still finds it whole.
    SystemState *d = idle();
    xScheduleInstance(d->instances[ready[0]]);
    EXPECT_EQ(entriesOf(d->readyList), std::vector<PId>{ready[0]});
    // Makes root current again before d is freed, so xCurrentSystemState still names a live state
    // afterwards.
    xCurrentSystemState = root;
    xFreeSystemState(d);
    // A one-entry list that stays behind for later states must not show up as a block taken since
    // the start.
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}
