// Loop detection of the bit-state search on the FX system: a state met again
// along a run of steps without progress raises one Loop report whose code is
// the repeated state's first hash.
#include <gtest/gtest.h>
#include <unistd.h>

#include "explore/bitstate.h"
#include "explore/options.h"
#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/tree.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "monitor/userbreak.h"
#include "tests/support/fx_fixture.h"

namespace {

// FX with its start transitions run; Q:1 (PId 2) in the state with the
// spontaneous transition, which leads back to the same state without
// progress. The search starts from the tree root holding that state.
void prepare(int32_t q1State)
{
    char dir[] = "/tmp/iru_bitloopXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    xUserBreakTerminal = 0;
    xSpontaneousProgress = 0;
    xSetReportFileName("reports.rep");
    fxNextState[FX_Q] = FX_SPONT;
    fxBuild();
    fxRunStartTransitions();
    xTouchSystemState(xCurrentSystemState, 2, -1, -1);
    ProcessInstance *q1 = fxInstance(2);
    q1->state = q1State;
    q1->sender = q1->self;
    xCreateTreeRoot();
    xTreeRoot->state = xCurrentSystemState;
    xSetBitStateDepth(5);
}

std::vector<ReportRecord *> loopReports()
{
    std::vector<ReportRecord *> loops;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r))
        if (r->kind == xLoopReport) loops.push_back(r);
    return loops;
}

}  // namespace

TEST(BitStateLoop, CycleWithoutProgressIsReportedOnce)
{
    prepare(FX_SPONT);
    uint32_t h1, h2;
    xHashSystemState(xTreeRoot->state, &h1, &h2);
    testing::internal::CaptureStdout();
    xBitStateExploration(0);
    testing::internal::GetCapturedStdout();
    std::vector<ReportRecord *> loops = loopReports();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_STREQ(loops[0]->text, "Loop detected\n");
    EXPECT_EQ(loops[0]->code, h1);
    EXPECT_EQ(loops[0]->code, 584295310u);   // the identity a report file shows
    xClearBitStateExploration();
}

TEST(BitStateLoop, SelfLoopEnteredByAProgressStep)
{
    // Q:1 idle with signal a from itself selected: consuming it makes
    // progress and leads to the state whose spontaneous transition comes
    // straight back to it.
    prepare(FX_IDLE);
    fxBehaviour[FX_Q] = [](ProcessInstance *inst) {
        if (inst->state == FX_IDLE) xTransitionProgress = 1;
        xNextState(inst, inst->state == 0 ? FX_IDLE : FX_SPONT);
    };
    SignalRecord *a = fxSignal(&fx.a, 2, 2);
    fxPutInPort(2, a);
    ProcessInstance *q1 = fxInstance(2);
    q1->signal = a;
    xSetRestartPoint(q1, &fx.Q, fx.qStates[FX_IDLE].inputRef[0]);
    xScheduleInstance(q1);

    testing::internal::CaptureStdout();
    xBitStateExploration(0);
    testing::internal::GetCapturedStdout();
    std::vector<ReportRecord *> loops = loopReports();
    ASSERT_EQ(loops.size(), 1u);
    // The loop's path ends at the state entered by the progress step.
    ASSERT_NE(loops[0]->path, nullptr);
    EXPECT_EQ(xListLength(loops[0]->path), 2);
    xClearBitStateExploration();
}

TEST(BitStateLoop, NoLoopReportsWhenTheyAreNotWanted)
{
    prepare(FX_SPONT);
    xReportActions[xLoopReport] = xReportContinue;
    xReportLogLevels[xLoopReport] = xLogOff;
    testing::internal::CaptureStdout();
    xBitStateExploration(0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loopReports().empty());
    EXPECT_TRUE(xBitStateFinished());
    xClearBitStateExploration();
}

// A search continued after a state of its stack changed is compared as it
// now is. The start state has two successors (every ready instance runs,
// spontaneous transitions beside internal ones): Q:1's progress step to a
// state at the depth limit, visited and never expanded, whose spontaneous
// transition comes straight back to it, and P:1's step, which aborts. The
// start entry is then made that state, and Continue meets the loop there.
TEST(BitStateLoop, EntryChangedBeforeContinueIsComparedAsItNowIs)
{
    prepare(FX_IDLE);
    xSetBitStateDepth(1);
    xSchedulingAll = 1;
    xSetPriorities(1, 2, 2, 1, 1);
    fxBehaviour[FX_Q] = [](ProcessInstance *inst) {
        if (inst->state == FX_IDLE) xTransitionProgress = 1;
        xNextState(inst, inst->state == 0 ? FX_IDLE : FX_SPONT);
    };
    fxBehaviour[FX_P] = [](ProcessInstance *inst) {
        if (inst->state != 0) xReport(xUserSpecifiedReport, "stop\n", 1);
        xNextState(inst, FX_IDLE);
    };
    xReportActions[xUserSpecifiedReport] = xReportAbort;
    const PId ids[] = {2, 1};   // Q:1, then P:1
    for (PId id : ids) {
        SignalRecord *a = fxSignal(&fx.a, id, id);
        fxPutInPort(id, a);
        ProcessInstance *inst = fxInstance(id);
        inst->signal = a;
        if (id == 2)
            xSetRestartPoint(inst, &fx.Q, fx.qStates[FX_IDLE].inputRef[0]);
        else
            xSetRestartPoint(inst, &fx.P, fx.pStates[1].inputRef[0]);
        xScheduleInstance(inst);
    }
    xTreeRoot->state = xCurrentSystemState;
    SystemState *before = xCurrentSystemState;
    SystemState *reached = fxStep(2, &before);   // Q:1's step
    xCurrentSystemState = before;
    uint32_t h1, h2;
    xHashSystemState(reached, &h1, &h2);

    testing::internal::CaptureStdout();
    xBitStateExploration(0);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(xBitStateFinished());
    ASSERT_EQ(xBitStateDepth, 0);
    ASSERT_EQ(xBitStateUnique, 2);
    ASSERT_TRUE(loopReports().empty());
    SystemState *start = xBitStateStack[0].state;
    xBitStateStack[0].state = reached;
    if (xCurrentSystemState == start) xCurrentSystemState = reached;
    xFreeSystemState(start);

    testing::internal::CaptureStdout();
    xBitStateExploration(1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(xBitStateFinished());
    std::vector<ReportRecord *> loops = loopReports();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->code, h1);
    xClearBitStateExploration();
}
