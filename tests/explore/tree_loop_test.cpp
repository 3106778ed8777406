// The tree's loop check on the FX system: the ancestor entered by a progress
// step is still compared with the new state.
#include <gtest/gtest.h>
#include <unistd.h>

#include "explore/options.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "monitor/userbreak.h"
#include "tests/support/fx_fixture.h"

TEST(TreeLoop, SelfLoopEnteredByAProgressStepIsReported)
{
    char dir[] = "/tmp/iru_treeloopXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    xSpontaneousProgress = 0;
    xSetReportFileName("reports.rep");
    fxNextState[FX_Q] = FX_SPONT;
    fxBuild();
    fxRunStartTransitions();
    // Q:1 idle with signal a from itself selected: consuming it makes progress
    // and leads to the state whose spontaneous transition comes straight back.
    xTouchSystemState(xCurrentSystemState, 2, -1, -1);
    ProcessInstance *q1 = fxInstance(2);
    q1->state = FX_IDLE;
    q1->sender = q1->self;
    fxBehaviour[FX_Q] = [](ProcessInstance *inst) {
        if (inst->state == FX_IDLE) xTransitionProgress = 1;
        xNextState(inst, inst->state == 0 ? FX_IDLE : FX_SPONT);
    };
    SignalRecord *a = fxSignal(&fx.a, 2, 2);
    fxPutInPort(2, a);
    q1->signal = a;
    xSetRestartPoint(q1, &fx.Q, fx.qStates[FX_IDLE].inputRef[0]);
    xScheduleInstance(q1);
    xCreateTreeRoot();
    xTreeRoot->state = xCurrentSystemState;
    xTreeCurrent = xTreeRoot;

    testing::internal::CaptureStdout();
    ASSERT_EQ(xGotoChild(1, 0), 1);
    ASSERT_EQ(xTreeCurrent->progress, 1);
    ASSERT_EQ(xGotoChild(1, 0), 1);
    testing::internal::GetCapturedStdout();
    BehaviourTreeNode *back = xTreeCurrent;
    ASSERT_EQ(back->progress, 0);
    int loops = 0;
    for (int i = 0; back->reports && back->reports[i]; i++)
        if (back->reports[i]->kind == xLoopReport) loops++;
    EXPECT_EQ(loops, 1);
}
