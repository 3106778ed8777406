// An input from the environment that the enumeration makes with what its
// offer test found gives what the general output of the same definition
// gives: the same state, reports and events.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "explore/msc_upcalls.h"
#include "explore/state.h"
#include "kernel/options.h"
#include "kernel/reports.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "model/nodes.h"
#include "monitor/mscload.h"
#include "mscinput/msc.h"
#include "succ_fixture.h"
#include "tests/support/msc_texts.h"

namespace {

// The successor in which the environment sends `definition` to Buttons,
// made by the general output as a command would make it.
SgStep sentTheGeneralWay(SystemState *state, SignalRecord *definition)
{
    xPendingReports = nullptr;
    xTransitionEvents = nullptr;
    SgStep step{};
    step.state = xCopySystemState(state, xUndefinedPId, -1, -1);
    xCurrentSystemState = step.state;
    definition->sender = xEnvPId;
    definition->receiver = sgInstance(state, &ButtonsProcess)->self;
    xSendEnvSignal(definition);
    step.events = xTransitionEvents;
    step.reports = xPendingReports;
    xPendingReports = nullptr;
    xTransitionEvents = nullptr;
    return step;
}

struct Row {
    const char *name;
    std::function<void()> set;
    std::function<void()> reset;
    bool reported;   // each input raises a report
    bool traced = false;   // each input makes a trace event
};

}  // namespace

TEST(EnvironmentOutput, OfferedInputGivesWhatTheGeneralOutputGives)
{
    const Row rows[] = {
        {"plain", [] {}, [] {}, false},
        {"into a full port", [] { xMaxInputPortLength = 0; }, [] {}, true},
        // The output makes its trace event, as the general way does.
        {"traced", [] { xTraceFlags[2] = 1; }, [] { xTraceFlags[2] = 0; }, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sgStart();
        int32_t savedLength = xMaxInputPortLength;
        SystemState *q = sgIdleState();
        row.set();
        std::vector<SgStep> offered = sgAll(q);
        std::vector<xSignalIdNode *> buttons = sgButtons();
        ASSERT_EQ(offered.size(), buttons.size());
        for (size_t k = 0; k < buttons.size(); k++) {
            SCOPED_TRACE(buttons[k]->name);
            SgStep general = sentTheGeneralWay(q, buttons[k]->signalDefs[0]);
            EXPECT_TRUE(xEqSystemState(offered[k].state, general.state));
            EXPECT_EQ(sgSelected(offered[k].state, &ButtonsProcess), sgSelected(general.state, &ButtonsProcess));
            EXPECT_EQ(sgReportTexts(offered[k].reports), sgReportTexts(general.reports));
            EXPECT_EQ(offered[k].reports != nullptr, row.reported);
            EXPECT_EQ(sgFirstText(offered[k].events), sgFirstText(general.events));
            if (row.traced) {
                EXPECT_NE(sgFirstText(offered[k].events), "");
            }
            sgFreeStep(general);
        }
        sgFree(offered);
        row.reset();
        xMaxInputPortLength = savedLength;
    }
}

// A message of a loaded MSC that the environment sends goes the general way,
// whatever the plain offer before it found: here a delaying channel on its
// path, set after that offer, must take the signal into its queue.
TEST(EnvironmentOutput, MscMessageAfterAPlainOfferGoesThroughTheChannelQueue)
{
    sgStart();
    SystemState *q = sgIdleState();
    std::vector<SgStep> offered = sgAll(q);
    ASSERT_EQ(offered.size(), sgButtons().size());
    sgFree(offered);
    xFreeSystemState(q);

    std::ofstream("SetTime.mpr", std::ios::binary) << kSetTimeMpr;
    const char *error = nullptr;
    testing::internal::CaptureStdout();
    int loaded = xMSCLoadForVerification("SetTime.mpr", &error);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, 1) << (error ? error : "");
    xMscActive = 1;
    xMSCAddStartState(xTreeRoot->state);
    ASSERT_NE(xTreeRoot->state->msc, nullptr);
    q = sgIdleState();
    ChFromEnv.queueFlag = 1;
    std::vector<SgStep> steps = sgAll(q);
    ASSERT_EQ(steps.size(), 1u);
    SystemState *next = steps[0].state;
    EXPECT_EQ(sgInstance(next, &ButtonsProcess)->signal, nullptr);
    EXPECT_EQ(sgReady(next), std::vector<PId>{});
    ChannelQueue *queue = next->channelQueues ? next->channelQueues[ChFromEnv.channelNumber] : nullptr;
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(queue->signals)), 1);
    EXPECT_EQ(queue->signals[0]->signalNode, &Sig_setTimeButton);
    sgFree(steps);
    xFreeSystemState(q);
    xCurrentSystemState = xTreeRoot->state;
    xReleaseLoadedMsc();
    ChFromEnv.queueFlag = 0;
}
