// The option setters on the real tree: the cell each one sets and whether
// the explored tree was dropped (at the root the change resets silently).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/writer.h"
#include "monitor/msc_options.h"
#include "monitor/msc_trace.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/reportpopup.h"
#include "succ_fixture.h"

namespace {

// Runs a command body on the given rest of the line; 1 when the tree below
// the root was dropped by it.
int run(void (*body)(), const char *line)
{
    // Static, because xLineBuffer and xScanPointer still point into it after the function returns.
    static char buffer[200];
    snprintf(buffer, sizeof buffer, "%s\n", line);
    // The command name is already taken as read: a body finds only its arguments here, closed by
    // the newline.
    xLineBuffer = xScanPointer = buffer;
    // Gives the root its children back before each command. After a row that dropped the tree,
    // first would otherwise be null already, and the next row would count as a reset whatever it
    // did.
    xStoreNodeReports(xTreeRoot, 1);
    sgOutput([&] { body(); });
    return xTreeRoot->first == nullptr;
}

}  // namespace

TEST(OptionCells, EachSetterItsCellAndTheTree)
{
    struct Row {
        void (*body)();
        const char *line;
        // Read after the command has run. Some rows pack two cells into one number: the 10 of
        // xCmdSetApplicationAll means EventPriorities[0][1] is 1 and xSchedulingAll is 0.
        std::function<int32_t()> cell;
        int32_t value;
        int reset;
    };
    // The rows share one state and depend on their order. "-" leaves the port length at the 5 set
    // just before, and "1 2 6" leaves the first class at level 2 from the line above it; were it
    // accepted, EventPriorities[1][0] would be 0. Lines that change nothing must also keep the
    // tree.
    const std::vector<Row> rows = {
        {xCmdDefineTransition, "Symbol-Sequence", [] { return xTransitionMode * 10 + xBreakAfterCreate; }, 11, 1},
        {xCmdDefineTransition, "Foo", [] { return xTransitionMode; }, 1, 0},
        {xCmdDefineScheduling, "All", [] { return xSchedulingAll; }, 1, 1},
        {xCmdDefineSymbolTime, "Undefined", [] { return xSymbolTimeZero; }, 0, 1},
        {xCmdDefineTimerProgress, "off", [] { return xTimerProgress; }, 0, 1},
        {xCmdDefineSpontaneousTransitionProgress, "off", [] { return xSpontaneousProgress; }, 0, 1},
        {xCmdDefineConditionCheck, "On", [] { return xMscConditionCheck; }, 1, 1},
        {xCmdDefineReportViewerAutopopup, "Off", [] { return xReportViewerAutopopup; }, 0, 0},
        {xCmdDefineMscTraceAutopopup, "Off", [] { return xMscTraceAutopopup; }, 0, 0},
        {xCmdDefineMscTraceStates, "Off", [] { return xMscTraceStates; }, 0, 0},
        {xCmdDefineMscTraceActions, "On", [] { return xMscTraceActions; }, 1, 0},
        {xCmdDefineMscVerificationAlgorithm, "BitState", [] { return xMscVerificationAlgorithm; }, 2, 1},
        {xCmdDefineMscIgnoreParameters, "On", [] { return xMSCIgnoreParameters; }, 1, 0},
        {xCmdDefineMscSearchMode, "Verification", [] { return xMscSearchMode; }, 1, 1},
        {xCmdDefineMscSkipInternalInstances, "On", [] { return xMscSkipInternal; }, 1, 0},
        {xCmdDefineMaxInputPortLength, "5", [] { return xMaxInputPortLength; }, 5, 1},
        {xCmdDefineMaxInputPortLength, "-", [] { return xMaxInputPortLength; }, 5, 0},
        {xCmdDefineMaxTransitionLength, "20", [] { return xMaxTransitionLength; }, 20, 1},
        {xCmdDefineMaxInstance, "4", [] { return xMaxInstances; }, 4, 1},
        {xCmdDefineMscVerificationDepth, "50", [] { return xMscVerificationDepth; }, 50, 0},
        {xCmdDefineTimerCheckLevel, "0", [] { return xTimerCheckLevel; }, 0, 1},
        {xCmdDefinePriorities, "2 1 1 2 1", [] { return EventPriorities[1][0]; }, 1, 1},
        {xCmdDefinePriorities, "1 2 6", [] { return EventPriorities[1][0]; }, 1, 0},
        {xCmdSetApplicationAll, "", [] { return EventPriorities[0][1] * 10 + xSchedulingAll; }, 10, 1},
        {xCmdSetSpecificationInternal, "", [] { return xTransitionMode * 10 + xSchedulingAll; }, 11, 1},
        {xCmdDetailedExaVar, "", [] { return xStructDefaultComponents(); }, 1, 0},
        {xCmdRefDerefValueNotation, "", [] { return xRefWithoutNew(); }, 1, 0},
    };
    sgStart();
    for (const Row &row : rows) {
        int reset = run(row.body, row.line);
        EXPECT_EQ(row.cell(), row.value) << row.line;
        EXPECT_EQ(reset, row.reset) << row.line;
    }
}

TEST(OptionCells, ChannelQueuesOfThePair)
{
    sgStart();
    xChannelIdNode *ch = nullptr;
    // The route array ends with a null entry and may itself be null. Routes of other kinds are
    // passed over, and the last channel found is used.
    for (IdNode **r = xEnvProcessNode->toRoutes; r && *r; r++)
        if ((*r)->kind == xChannelEC) ch = static_cast<xChannelIdNode *>(*r);
    ASSERT_NE(ch, nullptr);
    ASSERT_NE(ch->reverse, nullptr);
    // Naming one direction has to set the queue flag of both, as the pair is switched together.
    EXPECT_EQ(run(xCmdDefineChannelQueue, "ch On"), 1);
    EXPECT_EQ(ch->queueFlag, 1);
    EXPECT_EQ(ch->reverse->queueFlag, 1);
    // With "-" in place of a name the command still reaches this same pair.
    EXPECT_EQ(run(xCmdDefineChannelQueue, "- Off"), 1);
    EXPECT_EQ(ch->queueFlag + ch->reverse->queueFlag, 0);
    // "x" is not a valid setting, so the tree below the root must survive.
    EXPECT_EQ(run(xCmdDefineChannelQueue, "ch x"), 0);
}
