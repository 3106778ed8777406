// An input from the environment that the enumeration makes with what its
// offer test found gives what the general output of the same definition
// gives: the same state, reports and events.
#include <gtest/gtest.h>

#include <functional>

#include "explore/state.h"
#include "kernel/options.h"
#include "kernel/reports.h"
#include "kernel/trace_upcalls.h"
#include "model/nodes.h"
#include "succ_fixture.h"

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
