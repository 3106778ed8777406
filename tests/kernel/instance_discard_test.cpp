/*
 * Checks that signals waiting in the input port are discarded when a transition ends in a state
 * that does not mention them, with one trace event and one report for each.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/kernel/output_steps.h"

TEST(NextstateDiscard, TracesAndReportsEachSignalInPortOrder)
{
    heBuild();
    xSetInitialTraceFlags();
    // Q:1 runs a transition and ends in a state that mentions neither signal.
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 5));
    SignalRecord *trigger = fxSignal(&fx.a, 2, 1);
    trigger->prio = 10;
    xInsertInInputPort(q, trigger);
    // The trigger is the third signal in the port, but the transition itself consumes it. That is
    // why only two null transitions and two reports are expected although the port ends up empty.
    q->signal = trigger;
    xSetRestartPoint(q, &fx.Q, 10);
    xScheduleInstance(q);
    fxNextState[FX_Q] = FX_NONE;
    fxStep(2);

    std::string nulls;
    for (TraceEvent *e : heEvents())
        if (e->kind == 22) nulls += e->text;
    EXPECT_EQ(nulls, "*     Null transition : a\n*     Null transition : b\n*     Parameter(s) : 5\n");
    std::vector<ReportRecord *> reports = heReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]->kind, xImplSigConsReport);
    EXPECT_STREQ(reports[0]->text, "Warning: Implicit signal consumption of signal a\nSender: P:1\nReceiver: Q:1\n");
    EXPECT_STREQ(reports[1]->text, "Warning: Implicit signal consumption of signal b\nSender: P:1\nReceiver: Q:1\n");
    EXPECT_TRUE(hePort(2).empty());
}
