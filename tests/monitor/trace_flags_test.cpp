// Which events are recorded: the flag table, the null sender, suppression,
// insertion by index, and what recording does to the ResultBuffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "tests/kernel/output_steps.h"

namespace {

// P sends b to Q:1 inside a transition, so that the output is an instance's.
void pSendsB(ProcessInstance *inst)
{
    xSymbolHook(inst->restartSymbol);
    xOutput(fxSignal(&fx.b, 2, inst->self, 1), 100, nullptr);
    xSymbolHook(-1);
    xNextState(inst, FX_IDLE);
}

void pSetsTwice(ProcessInstance *inst)
{
    xSymbolHook(inst->restartSymbol);
    xSetTimer(60, 0, xGetSignal(&fx.T, inst->self, inst->self));
    heResetStep();
    xSetTimer(90, 0, xGetSignal(&fx.T, inst->self, inst->self));
    xSymbolHook(-1);
    xNextState(inst, FX_IDLE);
}

}  // namespace

TEST(TraceFlags, OutputOfTheNullSenderRecordsNothing)
{
    heBuild();
    heCopyState();
    xOutput(xGetSignal(&fx.T, 1, xNullPId), 100, nullptr);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{4}));
}

TEST(TraceFlags, OnlyEnvironmentOutputsWithFlagZeroOff)
{
    heBuild();
    xTraceFlags[0] = 0;
    xTraceFlags[4] = 0;
    fxPutInPort(1, fxSignal(&fx.a, 1, xEnvPId));
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    EXPECT_EQ(heEventKinds(), (std::vector<int>{2}));
    fxBehaviour[FX_P] = pSendsB;
    fxStep(1);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{26, 21}));
}

TEST(TraceFlags, SetOfARunningTimer)
{
    for (int flag18 = 0; flag18 <= 1; flag18++) {
        heBuild();
        xTraceFlags[18] = (unsigned char)flag18;
        fxBehaviour[FX_P] = pSetsTwice;
        fxPutInPort(1, fxSignal(&fx.a, 1, xEnvPId));
        heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
        fxStep(1);
        std::vector<TraceEvent *> events = heEvents();
        if (flag18) {
            ASSERT_EQ(heEventKinds(), (std::vector<int>{15, 16, 21}));
            EXPECT_STREQ(events[1]->text, "*     Timer of type T removed\n");
            // The reset is recorded with the new timer record.
            EXPECT_EQ(events[1]->signal, events[0]->signal);
        } else {
            EXPECT_EQ(heEventKinds(), (std::vector<int>{15, 21}));
        }
        EXPECT_STREQ(events[0]->text, "*   SET on timer T at 90.0000\n");
        EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(xCurrentSystemState->timers)), 1);
    }
}

TEST(TraceFlags, SetBeforeNowAndExplicitResets)
{
    heBuild();
    heCopyState(1);
    SignalRecord *timer = xGetSignal(&fx.T, 1, 1);
    *xTimerExpiry(timer) = xMakeTime(-5, 0);
    xTraceSet(xMakeTime(-5, 0), timer);
    xTraceReset(0, timer);
    xTraceReset(1, timer);
    xTraceReset(2, timer);
    xTraceReset(5, timer);
    std::vector<TraceEvent *> events = heEvents();
    ASSERT_EQ(heEventKinds(), (std::vector<int>{15, 18, 18, 18}));
    EXPECT_STREQ(events[0]->text, "*   SET on timer T at -5.0000\n"
                                  "*     Time value given in SET less than Now. Replaced by Now\n");
    EXPECT_STREQ(events[1]->text, "*     Timer of type T removed\n");
    EXPECT_STREQ(events[2]->text, "*     Timer signal of type T removed\n");
    EXPECT_STREQ(events[3]->text, "*     No timer removed\n");
    xTraceFlags[18] = 0;
    xTraceReset(0, timer);
    EXPECT_EQ(heEvents().size(), 4u);
    xReleaseSignal(&timer);
}

TEST(TraceFlags, SuppressionStopsKernelEvents)
{
    heBuild();
    heCopyState();
    xTraceSuppression = 1;
    xOutput(fxSignal(&fx.a, 1, xEnvPId), 100, nullptr);
    int32_t five = 5;
    xTraceAssign("x := ", &five, xIntegerSortNode.typeInfo);
    EXPECT_TRUE(heEvents().empty());
    xTraceSuppression = 0;
}

TEST(TraceFlags, AssignAndDecisionTakeTextsAsData)
{
    heBuild();
    heCopyState();
    int32_t five = 5;
    int32_t yes = 1;
    xTraceAssign("x%s%d := ", &five, xIntegerSortNode.typeInfo);
    xTraceAssign("y := ", nullptr, nullptr);
    xTraceDecision(&yes, xBooleanSortNode.typeInfo);
    xTraceFlags[9] = 0;
    xTraceDecision(&yes, xBooleanSortNode.typeInfo);
    std::vector<TraceEvent *> events = heEvents();
    ASSERT_EQ(heEventKinds(), (std::vector<int>{8, 8, 9}));
    EXPECT_STREQ(events[0]->text, "*   ASSIGN  x%s%d := 5\n");
    EXPECT_STREQ(events[1]->text, "*   ASSIGN  y := \n");
    EXPECT_STREQ(events[2]->text, "*   DECISION  Value: true\n");
}

TEST(TraceFlags, InsertAtIndexOrAppend)
{
    heBuild();
    heCopyState();
    xAppendTraceEvent(42, nullptr, "first\n", nullptr, 1, nullptr);
    xAddTraceEvent(43, "ref", "second\n", nullptr, 2, nullptr, 1);
    xAddTraceEvent(44, nullptr, "front\n", nullptr, 3, nullptr, 0);
    xAddTraceEvent(45, nullptr, "beyond\n", nullptr, 4, nullptr, 9);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{44, 42, 43, 45}));
    EXPECT_STREQ(heEvents()[2]->reference, "ref");
    EXPECT_EQ(heEvents()[1]->reference, nullptr);
    EXPECT_EQ(heEvents()[3]->value, 4);
}

TEST(TraceFlags, RecordingEmptiesTheResultBuffer)
{
    heBuild();
    heCopyState();
    xResetResult();
    xAppendToResult("held text");
    xTraceCreateFailed(&fx.R);
    EXPECT_EQ(std::strstr(ResultBuffer, "held text"), nullptr);
    EXPECT_STREQ(heEvents()[0]->text, "*     Attempt to CREATE R was unsuccessful\n");
}

TEST(TraceFlags, InitialPattern)
{
    for (int k = 0; k < xTraceKindCount; k++) xTraceFlags[k] = 0;
    xSetInitialTraceFlags();
    for (int k = 0; k < xTraceKindCount; k++) EXPECT_EQ(xTraceFlags[k], (k == 40 || k == 41) ? 0 : 1) << k;
}
