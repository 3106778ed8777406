// Trace texts of create and nextstate, recorded by the kernel's actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

SignalRecord *startUpR(PId creator)
{
    SignalRecord *s = xGetSignal(&fx.startR, xNullPId, creator);
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_n.offset)) = 3;
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_f.offset)) = 1;
    return s;
}

}  // namespace

TEST(TraceKernel, CreateWithParameters)
{
    heBuild();
    heCopyState(2);
    xExecutingInstance = fxInstance(2);
    xCreateInstance(startUpR(2), &fx.R, 1);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{13}));
    EXPECT_STREQ(heEvents()[0]->text, "*   CREATE R:1\n*     Parameter(s) : 3, true\n");
    EXPECT_EQ(heEvents()[0]->value, 2);
    EXPECT_EQ(heEvents()[0]->signal, nullptr);
}

TEST(TraceKernel, CreateWithoutParameters)
{
    heBuild();
    heCopyState(1);
    xExecutingInstance = fxInstance(1);
    xCreateInstance(xGetSignal(&fx.startQ, xNullPId, 1), &fx.Q, 1);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{13}));
    EXPECT_STREQ(heEvents()[0]->text, "*   CREATE Q:3\n");
}

TEST(TraceKernel, CreateAtTheLimit)
{
    heBuild();
    heCopyState(2);
    xExecutingInstance = fxInstance(2);
    xMaxInstances = 0;
    xCreateInstance(startUpR(2), &fx.R, 1);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{14}));
    EXPECT_STREQ(heEvents()[0]->text, "*     Attempt to CREATE R was unsuccessful\n");
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_STREQ(heReports()[0]->text, "Warning in SDL Create: Processtype R\n"
                                       "Unsuccessful create. Number of instances has reached maximum number.\n");
}

TEST(TraceKernel, NextstateDiscardsInPortOrder)
{
    heBuild();
    heCopyState(2);
    fxPutInPort(2, fxSignal(&fx.a, 2, 1));
    fxPutInPort(2, fxSignal(&fx.b, 2, 1, 4));
    xExecutingInstance = fxInstance(2);
    xNextState(fxInstance(2), FX_NONE);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{21, 22, 22}));
    EXPECT_STREQ(heEvents()[0]->text, "*** NEXTSTATE  none\n");
    EXPECT_STREQ(heEvents()[1]->text, "*     Null transition : a\n");
    EXPECT_STREQ(heEvents()[2]->text, "*     Null transition : b\n*     Parameter(s) : 4\n");
    std::vector<ReportRecord *> reports = heReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_STREQ(reports[0]->text, "Warning: Implicit signal consumption of signal a\nSender: P:1\nReceiver: Q:1\n");
    EXPECT_STREQ(reports[1]->text, "Warning: Implicit signal consumption of signal b\nSender: P:1\nReceiver: Q:1\n");
    EXPECT_EQ(reports[0]->kind, xImplSigConsReport);
    EXPECT_TRUE(hePort(2).empty());
}

TEST(TraceKernel, SpontaneousTransition)
{
    heBuild();
    heCopyState(2);
    fxInstance(2)->state = FX_SPONT;
    xExecutingInstance = fxInstance(2);
    // Q has two input signals: the first spontaneous transition is entry 3.
    xTraceSpontaneous(fxInstance(2), &fx.qStates[FX_SPONT], 3);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{28}));
    EXPECT_STREQ(heEvents()[0]->text, "*** Spontaneous transition 1\n*     PId    : Q:1\n*     State  : spont \n");
    xTraceFlags[28] = 0;
    xTraceSpontaneous(fxInstance(2), &fx.qStates[FX_SPONT], 3);
    EXPECT_EQ(heEvents().size(), 1u);
}

TEST(TraceKernel, TimerOutputAndStartParametersOfTheStartTransition)
{
    heBuild();
    heCopyState(2);
    xExecutingInstance = fxInstance(2);
    xCreateInstance(startUpR(2), &fx.R, 1);
    // R:1 (slot 2) now waits with its start-up signal selected.
    fxStep(2);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{25, 21}));
    EXPECT_STREQ(heEvents()[0]->text, "*** Transition START\n*     PId    : R:1\n*     State  : start state \n"
                                      "*     Parameter(s) : 3, true\n");
    heCopyState(1);
    SignalRecord *timer = xGetSignal(&fx.T, 1, 1);
    xOutput(timer, 100, nullptr);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{19, 4}));
    EXPECT_STREQ(heEvents()[0]->text, "*** TIMER signal sent\n*   Timer    : T\n*   Receiver : P:1\n");
    EXPECT_EQ(heLabels(), "t(T)");
}
