/*
 * Checks how the kernel orders its ready list and what an instance does at its nextstate: select a
 * signal from its port, save or discard others, or wait for its conditions. The kernel calls work
 * on the global xCurrentSystemState, so a test first copies the state, makes the copy current and
 * only then changes instances. PId 1 is P:1, 2 is Q:1 and 3 is Q:2; lower priority numbers come
 * first. Several tests also compare list pointers, share counts and outstanding blocks, because
 * copies share lists and instances until something changes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/systemstate.h"
#include "tests/support/fx_fixture.h"

namespace {

// PId lists end at a 0 entry and an empty one may be a null pointer; the loop accepts both, so
// tests can compare contents without caring how emptiness is stored.
std::vector<PId> readyList()
{
    std::vector<PId> r;
    for (PId *p = xCurrentSystemState->readyList; p && *p; p++) r.push_back(*p);
    return r;
}

std::vector<PId> waitingList()
{
    std::vector<PId> r;
    for (PId *p = xCurrentSystemState->waitingList; p && *p; p++) r.push_back(*p);
    return r;
}

// Gives the signal types in port order, not the records, so two signals of one type look the same
// here.
std::vector<IdNode *> port(ProcessInstance *inst)
{
    std::vector<IdNode *> r;
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) r.push_back(s->signalNode);
    return r;
}

// All instances idle after their start transitions, in a private copy.
ProcessInstance *idleQ()
{
    fxBuild();
    fxRunStartTransitions();
    SystemState *copy = xCopySystemState(xCurrentSystemState, 2, -1, -1);
    xCurrentSystemState = copy;
    return fxInstance(2);
}

}  // namespace

// The first half gives differing signal priorities; the second makes them equal, so that process
// priority and then arrival have to decide.
TEST(Scheduling, SignalPriorityThenProcessPriorityThenArrival)
{
    fxBuild();
    fxRunStartTransitions();
    SystemState *s = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    xCurrentSystemState = s;
    for (PId pid : {1, 2, 3}) xTouchSystemState(s, pid, -1, -1);
    // The priority and inst->signal are set before xScheduleInstance, because the place in the
    // ready list is chosen from the selected signal at that moment.
    auto select = [](PId pid, int32_t prio) {
        ProcessInstance *inst = fxInstance(pid);
        SignalRecord *sig = fxSignal(&fx.a, pid, 1);
        sig->prio = prio;
        xInsertInInputPort(inst, sig);
        inst->signal = sig;
        xScheduleInstance(inst);
    };
    select(2, 100);
    select(3, 50);
    // Instance 3 arrives second, but its 50 beats the 100 of instance 2. Instance 1 then ties with
    // 2 at 100 and goes behind it by arrival, giving 3, 2, 1.
    EXPECT_EQ(readyList(), (std::vector<PId>{3, 2}));
    select(1, 100);
    EXPECT_EQ(readyList(), (std::vector<PId>{3, 2, 1}));

    // Equal signal priorities: the better process priority first, else arrival.
    SystemState *t = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    // t was copied from s beforehand, so whatever the two share has to survive this call through
    // t's own share.
    xFreeSystemState(s);
    xCurrentSystemState = t;
    for (PId pid : {1, 2, 3}) {
        xTouchSystemState(t, pid, -1, -1);
        ProcessInstance *inst = fxInstance(pid);
        // All three leave the list before they are scheduled again; the order checked below then
        // comes from the new insertions alone.
        xRemoveFromReadyList(inst);
        inst->signal->prio = 100;
    }
    // With every signal at 100, P's 50 lets instance 1 pass both Q instances although it arrives
    // last, while 2 and 3 keep their arrival order. Setting the priority back before the check is
    // harmless, as reading the list does not sort it.
    fx.P.prio = 50;
    xScheduleInstance(fxInstance(2));
    xScheduleInstance(fxInstance(3));
    xScheduleInstance(fxInstance(1));
    fx.P.prio = 100;
    EXPECT_EQ(readyList(), (std::vector<PId>{1, 2, 3}));
}

// One instance ready, a second scheduled beside it: signal priority first,
// then process priority, then arrival. An entry without a selected signal
// counts as priority 0.
struct BesideOneRow {
    int32_t readySignal;     // -1: the ready instance has no selected signal
    int32_t newSignal;
    int32_t readyProcess;    // Q's priority (the ready instance, Q:1)
    int32_t newProcess;      // P's priority (the new one, P:1)
    bool newFirst;
};

TEST(Scheduling, BesideOneReadyInstance)
{
    // In {100, 100, 100, 50} the signals tie and P's 50 wins. In {50, 100, 100, 10} P's 10 does
    // not help, as the signal priority has already decided. In {-1, -5, 100, 100} the missing
    // signal counts as 0 and -5 is better; in {-1, 0, 100, 10} both count as 0, so the process
    // priority decides.
    const BesideOneRow rows[] = {
        {100, 100, 100, 100, false}, {100, 50, 100, 100, true},  {50, 100, 100, 100, false},
        {100, 100, 100, 50, true},   {100, 100, 50, 100, false}, {50, 100, 100, 10, false},
        {-1, 100, 100, 100, false},  {-1, -5, 100, 100, true},   {-1, 0, 100, 10, true},
    };
    for (const BesideOneRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.readySignal << " " << row.newSignal << " " << row.readyProcess
                                        << " " << row.newProcess);
        fxBuild();
        fxRunStartTransitions();
        SystemState *s = xCopySystemState(xCurrentSystemState, -3, -1, -1);
        xCurrentSystemState = s;
        for (PId pid : {1, 2}) xTouchSystemState(s, pid, -1, -1);
        ProcessInstance *ready = fxInstance(2), *added = fxInstance(1);
        if (row.readySignal >= 0) {
            ready->signal = fxSignal(&fx.a, 2, 1);
            ready->signal->prio = row.readySignal;
            xInsertInInputPort(ready, ready->signal);
        }
        xScheduleInstance(ready);
        added->signal = fxSignal(&fx.a, 1, 2);
        added->signal->prio = row.newSignal;
        xInsertInInputPort(added, added->signal);
        // The process priorities can be set this late because the first instance went into an
        // empty list; the comparison takes place when the second one is scheduled.
        fx.Q.prio = row.readyProcess;
        fx.P.prio = row.newProcess;
        xScheduleInstance(added);
        fx.P.prio = fx.Q.prio = 100;
        EXPECT_EQ(readyList(), row.newFirst ? (std::vector<PId>{1, 2}) : (std::vector<PId>{2, 1}));
    }
}

// The first of two leaving: a list that a copy shares is replaced, not
// edited; one held alone is edited in its block; the last entry leaves an
// empty list; every block comes back.
TEST(Scheduling, FirstOfTwoLeavesWithoutTouchingASharedList)
{
    fxBuild();
    fxRunStartTransitions();
    // Counted before the first copy, so freeing both copies must bring the number back exactly.
    int64_t blocks = xOutstandingKernelBlocks();
    SystemState *s = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    xCurrentSystemState = s;
    for (PId pid : {2, 1}) {
        xTouchSystemState(s, pid, -1, -1);
        ProcessInstance *inst = fxInstance(pid);
        inst->signal = fxSignal(&fx.a, pid, 3);
        xInsertInInputPort(inst, inst->signal);
        xScheduleInstance(inst);
    }
    ASSERT_EQ(readyList(), (std::vector<PId>{2, 1}));
    SystemState *t = xCopySystemState(s, -3, -1, -1);
    xCurrentSystemState = t;
    // Acts on the current state, here t. The list is still shared with s, so t has to get a new
    // one and s must go on showing 2, 1.
    xRemoveFromReadyList(fxInstance(2));
    EXPECT_EQ(readyList(), std::vector<PId>{1});
    xCurrentSystemState = s;
    EXPECT_EQ(readyList(), (std::vector<PId>{2, 1}));
    // Since t now has its own list, s is the sole holder of this one. The removal may therefore
    // shorten it in place, which the unchanged pointer shows.
    PId *own = s->readyList;
    xRemoveFromReadyList(fxInstance(2));
    EXPECT_EQ(s->readyList, own);
    EXPECT_EQ(readyList(), std::vector<PId>{1});
    xRemoveFromReadyList(fxInstance(1));
    // Removing the last entry gives a null pointer, not a block holding just the terminator.
    EXPECT_EQ(s->readyList, nullptr);
    xCurrentSystemState = t;
    EXPECT_EQ(readyList(), std::vector<PId>{1});
    for (SystemState *done : {t, s}) xFreeSystemState(done);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

// Scheduled beside the instance in its transition, which leaves at its
// nextstate: the shared lists of the table are taken, in the order of the
// walk, and every share is given back; a copy keeps the pair.
TEST(Scheduling, BesideTheExecutingInstanceTheTablesListsAreTakenAndGivenBack)
{
    for (bool newFirst : {false, true}) {
        SCOPED_TRACE(newFirst);
        fxBuild();
        fxRunStartTransitions();
        int64_t blocks = xOutstandingKernelBlocks();
        // The table's list that holds PId 1 alone. s must end up with this very pointer once
        // instance 2 has left the pair.
        PId *single = &xSingleLists.words[1][1];
        int32_t singleShares = xPIdListShares(single);
        SystemState *s = xCopySystemState(xCurrentSystemState, -3, -1, -1);
        xCurrentSystemState = s;
        for (PId pid : {1, 2}) xTouchSystemState(s, pid, -1, -1);
        ProcessInstance *executing = fxInstance(2), *added = fxInstance(1);
        executing->signal = fxSignal(&fx.a, 2, 1);
        xInsertInInputPort(executing, executing->signal);
        xScheduleInstance(executing);
        // Set before the second instance is scheduled: with the first one in its transition, the
        // pair is expected from the shared table instead of a block of its own, as in the test
        // above.
        executing->inTransition = 1;
        added->signal = fxSignal(&fx.a, 1, 2);
        added->signal->prio = newFirst ? 50 : 100;
        xInsertInInputPort(added, added->signal);
        xScheduleInstance(added);
        std::vector<PId> both = newFirst ? std::vector<PId>{1, 2} : std::vector<PId>{2, 1};
        ASSERT_EQ(readyList(), both);
        PId *pair = s->readyList;
        EXPECT_TRUE(xIsTableList(pair));
        // Read while s already holds the pair, so s's share is included. The copy t raises the
        // count by one, the removal in s lowers it again, and freeing t leaves one less than this
        // value, the count from before s took the list.
        int32_t pairShares = xPIdListShares(pair);
        SystemState *t = xCopySystemState(s, -3, -1, -1);
        EXPECT_EQ(xPIdListShares(pair), pairShares + 1);
        xRemoveFromReadyList(executing);
        EXPECT_EQ(s->readyList, single);
        EXPECT_EQ(xPIdListShares(pair), pairShares);
        xCurrentSystemState = t;
        EXPECT_EQ(readyList(), both);
        for (SystemState *done : {t, s}) xFreeSystemState(done);
        EXPECT_EQ(xPIdListShares(pair), pairShares - 1);
        EXPECT_EQ(xPIdListShares(single), singleShares);
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
    }
}

// Start transitions are not run here, since the test needs all three instances still on the list.
TEST(Scheduling, RescheduleMovesOnlyPastWorseEntries)
{
    fxBuild();  // all three ready with their start-up signals at 100
    EXPECT_EQ(readyList(), (std::vector<PId>{1, 2, 3}));
    ProcessInstance *q2 = fxInstance(3);
    q2->signal->prio = 10;
    // Changing the priority alone does not move the entry; this call does. At 10, instance 3
    // passes both entries at 100.
    xRescheduleInstance(q2, q2->signal);
    EXPECT_EQ(readyList(), (std::vector<PId>{3, 1, 2}));
    q2->signal->prio = 100;
    // Back at 100 the entry ties with the others. It neither passes nor falls behind them, so it
    // stays in front although its priority got worse.
    xRescheduleInstance(q2, q2->signal);
    EXPECT_EQ(readyList(), (std::vector<PId>{3, 1, 2}));
}

// The state saves a, so the search goes on to b. Both stay in the port in their old order: a
// because it is saved, b because a selected signal remains there while its instance is ready.
TEST(Nextstate, SaveThenAccept)
{
    ProcessInstance *q = idleQ();
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 5));
    xNextState(q, FX_SAVE_A);
    q = fxInstance(2);
    ASSERT_NE(q->signal, nullptr);
    EXPECT_EQ(q->signal->signalNode, &fx.b);
    EXPECT_EQ(port(q), (std::vector<IdNode *>{&fx.a, &fx.b}));
    EXPECT_EQ(q->restartSymbol, 11);
    EXPECT_EQ(readyList(), (std::vector<PId>{2}));
    EXPECT_EQ(q->state, FX_SAVE_A);
}

// FX_NONE mentions neither signal, so the one nextstate empties the port. With nothing selected
// the instance does not enter the ready list.
TEST(Nextstate, UnmentionedSignalsAreDiscardedInPortOrder)
{
    ProcessInstance *q = idleQ();
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 5));
    xNextState(q, FX_NONE);
    q = fxInstance(2);
    EXPECT_EQ(q->signal, nullptr);
    EXPECT_TRUE(port(q).empty());
    EXPECT_TRUE(readyList().empty());
}

// Signal a arrived first, yet b is taken: a priority input is looked for in the whole port before
// ordinary inputs get their turn.
TEST(Nextstate, PriorityInputNotAtTheFront)
{
    ProcessInstance *q = idleQ();
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 5));
    xNextState(q, FX_PRIO);
    q = fxInstance(2);
    ASSERT_NE(q->signal, nullptr);
    EXPECT_EQ(q->signal->signalNode, &fx.b);
}

// Answer 0 refuses the signal and it is discarded, 1 accepts and selects it, 2 keeps it in the
// port as saved. For 0 and 2 nothing is selected, so the instance goes to the waiting list.
TEST(Nextstate, EnablingConditionAnswers)
{
    struct Row {
        int32_t answer;
        bool selected, kept, waiting;
    } rows[] = {{0, false, false, true}, {1, true, true, false}, {2, false, true, true}};
    for (const Row &row : rows) {
        fxEnablingAnswer = row.answer;
        ProcessInstance *q = idleQ();
        xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
        // A consumed signal, so that the instance may wait.
        q->signal = fxSignal(&fx.b, 2, 1, 1);
        xNextState(q, FX_ENABLING);
        q = fxInstance(2);
        EXPECT_EQ(q->signal != nullptr, row.selected) << row.answer;
        EXPECT_EQ(!port(q).empty(), row.kept) << row.answer;
        EXPECT_EQ(!waitingList().empty(), row.waiting) << row.answer;
    }
}

// fxContStart is the transition the continuous signal would start, with 0 for disabled. When
// enabled, it appears as a signal record with the priority from fxContPrio, and its transition
// becomes the restartSymbol.
TEST(Nextstate, ContinuousSignalEnabledSelectedThenDisabled)
{
    ProcessInstance *q = idleQ();
    fxContStart = 13;
    fxContPrio = 7;
    q->signal = fxSignal(&fx.b, 2, 1, 1);
    xUnlinkSignal(q->signal);
    xNextState(q, FX_CONT);
    q = fxInstance(2);
    ASSERT_NE(q->signal, nullptr);
    EXPECT_EQ(q->signal->signalNode, xContSignalNode);
    EXPECT_EQ(q->signal->prio, 7);
    EXPECT_EQ(q->restartSymbol, 13);
    EXPECT_EQ(readyList(), (std::vector<PId>{2}));

    // Still enabled at the same transition: nothing changes.
    xReevaluateConditions();
    EXPECT_EQ(readyList(), (std::vector<PId>{2}));

    fxContStart = 0;
    // The condition no longer holds, so the earlier selection is undone: the continuous signal
    // leaves the port and the instance moves from the ready list to the waiting list.
    xReevaluateConditions();
    q = fxInstance(2);
    EXPECT_EQ(q->signal, nullptr);
    EXPECT_TRUE(port(q).empty());
    EXPECT_TRUE(readyList().empty());
    EXPECT_EQ(waitingList(), (std::vector<PId>{2}));

    fxContStart = 13;
    xReevaluateConditions();
    q = fxInstance(2);
    ASSERT_NE(q->signal, nullptr);
    EXPECT_EQ(q->signal->signalNode, xContSignalNode);
    EXPECT_TRUE(waitingList().empty());
    EXPECT_EQ(readyList(), (std::vector<PId>{2}));
}

TEST(Nextstate, WaitingInstanceIsNotCopiedWhileNothingChanges)
{
    ProcessInstance *q = idleQ();
    fxContStart = 0;
    q->signal = fxSignal(&fx.b, 2, 1, 1);
    xNextState(q, FX_CONT);
    ASSERT_EQ(waitingList(), (std::vector<PId>{2}));
    SystemState *next = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    // Kept so that the instance pointers of both states can be compared. Equal pointers mean the
    // evaluation left the instance shared; a needless private copy would make them differ.
    SystemState *old = xCurrentSystemState;
    xCurrentSystemState = next;
    xReevaluateConditions();
    EXPECT_EQ(next->instances[2], old->instances[2]);
}

// Unlike FX_NONE, which discards what it does not mention, state -2 leaves the port as it is: the
// signal is neither selected nor consumed.
TEST(Nextstate, DecisionErrorStateSelectsNothing)
{
    ProcessInstance *q = idleQ();
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xNextState(q, -2);
    q = fxInstance(2);
    EXPECT_EQ(q->signal, nullptr);
    EXPECT_EQ(port(q).size(), 1u);
}
