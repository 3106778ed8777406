// Which events a state offers: priority levels, the filters on environment
// inputs, timeouts under the symbol time, deadlock and observers.
#include <gtest/gtest.h>

#include "explore/options.h"
#include "explore/reports.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// Reads the offers back from what Buttons has selected in each successor. An entry is null where
// the signal did not reach the instance, for example when it waits in a channel queue.
std::vector<IdNode *> offeredSignals(std::vector<SgStep> &steps)
{
    std::vector<IdNode *> signals;
    for (SgStep &s : steps)
        signals.push_back(sgSelected(s.state, &ButtonsProcess));
    return signals;
}

}  // namespace

// After an input Buttons (instance 1) is ready, so its transition is the single successor and the
// eight inputs are held back.
TEST(SuccessorFilter, ReadyInstanceHidesEnvironmentInputs)
{
    sgStart();
    SystemState *q = sgIdleState();
    std::vector<SgStep> inputs = sgAll(q);
    ASSERT_EQ(inputs.size(), 8u);
    std::vector<SgStep> next = sgAll(inputs[0].state);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].self, 1);
    sgFree(next);
    sgFree(inputs);
}

TEST(SuccessorFilter, DisabledDefinitionsAreNotOffered)
{
    sgStart();
    SystemState *q = sgIdleState();
    Sig_intensityButton.disabled = 1;
    std::vector<SgStep> inputs = sgAll(q);
    // The expected list keeps the order of sgButtons(), so this also checks that leaving one out
    // does not reorder the rest.
    std::vector<IdNode *> expected;
    for (xSignalIdNode *b : sgButtons())
        if (b != &Sig_intensityButton)
            expected.push_back(b);
    EXPECT_EQ(offeredSignals(inputs), expected);
    sgFree(inputs);
}

TEST(SuccessorFilter, DisabledChannelOffersNothing)
{
    sgStart();
    SystemState *q = sgIdleState();
    ChFromEnv.disabled = 1;
    // With every instance idle and the only inputs cut off nothing can happen, so the enumeration
    // ends in a deadlock report. Asking for the reports makes the test their owner, hence the
    // release at the end.
    ReportRecord **dead = nullptr;
    std::vector<SgStep> inputs = sgAll(q, &dead);
    EXPECT_TRUE(inputs.empty());
    EXPECT_EQ(sgReportTexts(dead), std::vector<std::string>{"Deadlock\n"});
    sgFreeReports(&dead);
}

// The way from the environment is looked up once; whether a channel or route
// on it is disabled is not, so a switch between two enumerations counts.
TEST(SuccessorFilter, ConnectionDisabledAfterEarlierOffersOffersNothing)
{
    sgStart();
    SystemState *q = sgIdleState();
    // Each connection is switched off alone and on again before the next pass, so an empty result
    // is caused by that one connection. Comparing before and after shows that the earlier empty
    // enumeration leaves no trace.
    for (xChannelIdNode *connection : {&ChFromEnv, &UToB_ToButtons}) {
        SCOPED_TRACE(connection->name);
        std::vector<SgStep> before = sgAll(q);
        EXPECT_EQ(before.size(), 8u);
        connection->disabled = 1;
        ReportRecord **dead = nullptr;
        std::vector<SgStep> during = sgAll(q, &dead);
        EXPECT_TRUE(during.empty());
        sgFreeReports(&dead);
        connection->disabled = 0;
        std::vector<SgStep> after = sgAll(q);
        EXPECT_EQ(offeredSignals(after), offeredSignals(before));
        sgFree(before);
        sgFree(after);
    }
}

// An hourButton waits in the delaying channel: an equal one is not offered
// again, and forwarding the waiting one is offered at the same level.
TEST(SuccessorFilter, EqualSignalWaitingInQueueIsNotOffered)
{
    sgStart();
    SystemState *q = sgIdleState();
    ChFromEnv.queueFlag = 1;
    xSetPriorities(1, 2, 2, 2, 2);
    std::vector<SgStep> inputs = sgAll(q);
    ASSERT_EQ(inputs.size(), 8u);
    SystemState *queued = inputs[0].state;
    // The signal sits in the queue of the channel, so Buttons has selected nothing yet.
    ASSERT_EQ(sgSelected(queued, &ButtonsProcess), nullptr);
    std::vector<SgStep> next = sgAll(queued);
    // Seven inputs for the buttons not waiting, plus one step that forwards the hourButton: 7 + 1
    // = 8.
    ASSERT_EQ(next.size(), 8u);
    std::vector<xSignalIdNode *> buttons = sgButtons();
    // The hourButton, index 0 of the buttons, is left out, so offer k belongs to button k + 1:
    // offer 0 is the mintueButton. The new signals are queued too, so they are recognised by the
    // trace text and not by what Buttons selected.
    for (size_t k = 0; k < 7; k++) {
        std::string text = sgFirstText(next[k].events);
        EXPECT_NE(text.find(std::string("Signal   : ") + buttons[k + 1]->name + "\n"), std::string::npos) << text;
        EXPECT_EQ(sgSelected(next[k].state, &ButtonsProcess), nullptr);
    }
    // The last one forwards the waiting signal to Buttons.
    EXPECT_EQ(sgSelected(next[7].state, &ButtonsProcess), &Sig_hourButton);
    sgFree(next);
    sgFree(inputs);
}

// Control has just set its timer to 60 and Memory and Display are ready;
// the timeout shares level 1 with internal events.
TEST(SuccessorFilter, TimeoutAtInternalLevelDependsOnSymbolTime)
{
    sgStart();
    // Each number picks a successor, counted from 1. The first four are the start transitions; the
    // 5 after them picks the fifth input, the setTimeButton.
    TreePath path = sgPath({1, 1, 1, 1, 5, 1, 1, 1, 5, 1, 1});
    // The result is the number of steps taken, so 11 means that the whole path was followed.
    ASSERT_EQ(xGotoPath(path), 11);
    xFreeTreePath(&path);
    SystemState *state = xTreeCurrent->state;
    ASSERT_EQ(sgReady(state), (std::vector<PId>{2, 4}));
    ASSERT_NE(state->timers, nullptr);
    xSetPriorities(1, 2, 1, 1, 2);
    // Two instances are ready, yet internal events give only one successor. With xSymbolTimeZero
    // at 1 that is all; at 0 the timeout is offered beside it, which makes two.
    struct Row {
        int32_t symbolTimeZero;
        size_t successors;
    } rows[] = {{1, 1}, {0, 2}};
    for (const Row &row : rows) {
        xSymbolTimeZero = row.symbolTimeZero;
        std::vector<SgStep> steps = sgAll(state);
        EXPECT_EQ(steps.size(), row.successors) << row.symbolTimeZero;
        sgFree(steps);
    }
}

TEST(SuccessorFilter, NoEnabledEventIsDeadlock)
{
    sgStart();
    SystemState *q = sgIdleState();
    for (xSignalIdNode *b : sgButtons())
        b->disabled = 1;
    // The iterator is driven by hand here because the test looks at what a failed first call
    // leaves behind: no iterator, the current state still q, and one report for the caller to
    // free.
    SuccessorIterator *it = nullptr;
    TraceEvent **events = nullptr;
    ReportRecord **reports = nullptr;
    char **lines = nullptr;
    EXPECT_EQ(xFirstSuccessor(q, &it, &events, &reports, &lines), nullptr);
    EXPECT_EQ(it, nullptr);
    EXPECT_EQ(xCurrentSystemState, q);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(reports)), 1);
    EXPECT_EQ(reports[0]->kind, xDeadlockReport);
    EXPECT_STREQ(reports[0]->text, "Deadlock\n");
    EXPECT_EQ(reports[0]->code, 0xF0F0F0F0u);
    sgFreeReports(&reports);
    xFreeTraceEvents(&events);
}

TEST(SuccessorFilter, ObserverRunsWithEveryStepAndReportsWhenNotReady)
{
    sgStart();
    // Display starts as an ordinary process; the flag makes its transitions run along with those
    // of the others.
    DisplayProcess.isObserver = 1;
    SgStep first = sgOnly(xTreeRoot->state);
    ASSERT_NE(first.state, nullptr);
    EXPECT_EQ(first.self, 1);
    EXPECT_EQ(sgInstance(first.state, &ButtonsProcess)->state, 1);
    EXPECT_EQ(sgInstance(first.state, &DisplayProcess)->state, 1);
    // One step ran the start of Buttons and of Display, instances 1 and 4, so 2 and 3 remain
    // ready.
    EXPECT_EQ(sgReady(first.state), (std::vector<PId>{2, 3}));
    EXPECT_TRUE(sgReportTexts(first.reports).empty());

    // Display has used up its start transition and has nothing to run in this step, which is what
    // raises the violation. The step is made from first.state, so that state must live until here.
    SgStep second = sgOnly(first.state);
    ASSERT_NE(second.state, nullptr);
    EXPECT_EQ(second.self, 2);
    ASSERT_EQ(sgReportTexts(second.reports), std::vector<std::string>{"Observer violation\n"});
    EXPECT_EQ(second.reports[0]->code, 0xF1F1F1F1u);
    EXPECT_EQ(second.reports[0]->kind, xObserverReport);
    sgFreeStep(second);
    sgFreeStep(first);
}
