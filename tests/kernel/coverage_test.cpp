// Symbol coverage and the transition counters of the coverage tables.
#include <gtest/gtest.h>

#include "explore/options.h"
#include "kernel/coverage.h"
#include "kernel/inputmemo.h"
#include "kernel/instance.h"
#include "kernel/pid.h"
#include "kernel/trace_upcalls.h"
#include "monitor/coverage.h"
#include "tests/kernel/output_steps.h"

namespace {

const char *symbolTexts(int32_t symbol, int32_t *kind)
{
    if (symbol < 0 || symbol > fx.P.noOfSymbols) {
        *kind = 36;
        return "";
    }
    *kind = 4;
    return symbol == 5 ? "five" : "other";
}

// input; 11: output a to Q:1; 12: nextstate idle; resumable.
void outputToQ(ProcessInstance *inst)
{
    switch (inst->restartSymbol) {
    case 10:
        xSymbolHook(10);
        if (xTransitionStep(inst, 11)) return;
        [[fallthrough]];
    case 11:
        xOutput(fxSignal(&fx.a, 2, inst->self), 100, nullptr);
        if (xTransitionStep(inst, 12)) return;
        [[fallthrough]];
    case 12:
        xSymbolHook(-1);
        xNextState(inst, FX_IDLE);
    }
}

}  // namespace

TEST(Coverage, SymbolCounters)
{
    heBuild();
    fx.P.symbolRef = symbolTexts;
    ProcessInstance *p = fxInstance(1);
    int32_t kind = -1;
    xSymbolCoverage(p, 5, &kind);
    EXPECT_EQ(kind, 4);
    EXPECT_STREQ(xCurrentSymbolRef, "five");
    xSymbolCoverage(p, 5, &kind);
    EXPECT_EQ(fx.P.coverageArray[5], 2);
    EXPECT_EQ(xNewCoverageCount, 1);
    // The last counter is the symbol count itself; beyond it nothing counts.
    xSymbolCoverage(p, 20, &kind);
    xSymbolCoverage(p, 21, &kind);
    EXPECT_EQ(kind, 36);
    xSymbolCoverage(p, -1, &kind);
    EXPECT_EQ(fx.P.coverageArray[20], 1);
    EXPECT_EQ(xTakeNewCoverage(), 2);
    EXPECT_EQ(xTakeNewCoverage(), 0);
}

TEST(Coverage, StartAndInputTransitions)
{
    heBuild();
    EXPECT_EQ(fx.P.noOfStartTransitions, 1);
    EXPECT_EQ(fx.Q.noOfStartTransitions, 2);
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    fxStep(1);
    EXPECT_EQ(fx.pStates[FX_IDLE].coverageArray[0], 1);
    fxPutInPort(1, fxSignal(&fx.b, 1, 2));
    heCopyState(1);
    xNextState(fxInstance(1), FX_IDLE);   // selects b
    fxStep(1);
    EXPECT_EQ(fx.pStates[FX_IDLE].coverageArray[1], 1);
    EXPECT_EQ(fx.pStates[FX_IDLE].coverageArray[0], 1);
}

TEST(Coverage, ResumedTransitionCountsOnce)
{
    heBuild();
    fxBehaviour[FX_P] = outputToQ;
    xTransitionMode = xSymbolSequenceMode;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    fxStep(1);
    EXPECT_EQ(fxInstance(1)->inTransition, 1);
    fxStep(1);
    EXPECT_EQ(fxInstance(1)->inTransition, 0);
    EXPECT_EQ(fx.pStates[FX_IDLE].coverageArray[0], 1);
}

TEST(Coverage, ContinuousSignalAndSpontaneousTransition)
{
    heBuild();
    heCopyState(2);
    SignalRecord *cont = xGetSignal(xContSignalNode, 2, 2);
    fxPutInPort(2, cont);
    ProcessInstance *q = fxInstance(2);
    q->state = FX_CONT;
    q->signal = cont;
    xCountTransitionStart(q);
    EXPECT_EQ(fx.qStates[FX_CONT].coverageArray[2], 1);
    EXPECT_EQ(fx.qStates[FX_CONT].coverageArray[0], 0);

    q->state = FX_SPONT;
    q->signal = nullptr;
    xTraceFlags[28] = 0;
    xTraceSpontaneous(q, &fx.qStates[FX_SPONT], 3);
    EXPECT_EQ(xSpontaneousCount(&fx.qStates[FX_SPONT], 3), 1);
    EXPECT_EQ(fx.qStates[FX_SPONT].coverageArray[2], 0);
    xClearSpontaneousCounts();
    EXPECT_EQ(xSpontaneousCount(&fx.qStates[FX_SPONT], 3), 0);
}

// A level resumes its process's own function or the one it inherits; the
// entry counts in the state of the node whose function it runs, found again
// at every start of the same process, state and signal.
namespace {

// Counts one process, state and signal under its own function and under the
// inherited one, in turn; with the input remembered, the counter kept beside
// it must follow the function too. `count` counts one start.
void countUnderBothFunctions(bool inputRemembered, void (*count)(ProcessInstance *) = xCountTransitionStart)
{
    heBuild();
    static int32_t typeCounters[3];
    static xStateIdNode typeIdle;
    static xPrsIdNode type;
    static IdNode *typeSet[] = {&fx.b, &fx.a, nullptr};
    typeCounters[0] = typeCounters[1] = typeCounters[2] = 0;
    typeIdle.coverageArray = typeCounters;
    type.kind = xProcessTypeEC;
    type.pad = [](ProcessInstance *) {};
    type.signalSet = typeSet;
    type.signalSetLength = 2;
    fx.Q.super = &type;
    fx.qStates[FX_IDLE].super = &typeIdle;

    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    SignalRecord *a = xGetSignal(&fx.a, 2, xEnvPId);
    fxPutInPort(2, a);
    q->state = FX_IDLE;
    q->signal = a;
    if (inputRemembered) {
        IdNode *node = nullptr;
        int32_t symbol = 0;
        xFindInputAction(&fx.a, q, &node, &symbol);
        ASSERT_NE(xRememberedInput(&fx.Q, FX_IDLE, &fx.a), nullptr);
    }
    int32_t own = fx.qStates[FX_IDLE].coverageArray[0];
    for (xTransitionFunc function : {fx.Q.pad, type.pad, fx.Q.pad, type.pad, type.pad}) {
        q->restartFunc = function;
        count(q);
    }
    fx.Q.super = nullptr;
    fx.qStates[FX_IDLE].super = nullptr;
    EXPECT_EQ(fx.qStates[FX_IDLE].coverageArray[0], own + 2);
    EXPECT_EQ(typeCounters[1], 3);
    EXPECT_EQ(typeCounters[0], 0);
}

}  // namespace

TEST(Coverage, InheritedTransitionCountsInTheTypeState)
{
    countUnderBothFunctions(false);
}

TEST(Coverage, InheritedTransitionCountsInTheTypeStateWithTheInputRemembered)
{
    countUnderBothFunctions(true);
}

// Each step starts its transition through the inline count, which reads the
// counter kept with the input itself: it must follow the function as well.
TEST(Coverage, InheritedTransitionCountsInTheTypeStateWhenAStepStarts)
{
    countUnderBothFunctions(true, xTraceTransitionStart);
}
