// The monitor with an MSC loaded on the alarm clock's tree: the MSC, its
// root state and what unloading leaves behind, the conversions' reload
// notice, and the report logs around the wrapped test case rows.
#include <gtest/gtest.h>

#include <string>

#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"
#include "monitor/instconv.h"
#include "monitor/mscload.h"
#include "monitor/tracecmds.h"
#include "mscinput/records.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/model_start.h"

namespace {

const std::string kReload = "An MSC is already loaded.\nTo get any effect of the command you must reload the MSC.\n";

class MscLoaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartModelInScratchDir();
        // A report in the table and a tree below the root, from before.
        TreePath path = nullptr;
        for (int n : {1, 1, 1, 1, 1, 1})
            xListAppend(&path, reinterpret_cast<void *>(intptr_t{n}));
        testing::internal::CaptureStdout();
        xGotoPath(path);
        testing::internal::GetCapturedStdout();
        xFreeTreePath(&path);
        ASSERT_EQ(xCountReports(), 1);
        // What a load of an MSC without instances leaves: its start state
        // in the root's system state.
        xLoadedMsc = xMSCNewDiagram(0, "SetTime", "SetTime.mpr");
        xMSCAddStartState(xTreeRoot->state);
        ASSERT_NE(xTreeRoot->state->msc, nullptr);
        xMscActive = 1;
    }
    void TearDown() override
    {
        xListFreeAll(&xInstanceConversions, xFreeStringSlot);
        if (xMscActive) xUnloadMsc();
    }
    std::string Run(void (*command)(), const std::string &line = "")
    {
        pr::Line(line);
        command();
        std::string out = pr::Output();
        xCaptureOutputOff();
        return out;
    }
};

TEST_F(MscLoaded, ClearLetsGoOfTheMscItsStatesTheTreeAndTheReports)
{
    ASSERT_NE(xTreeRoot->first, nullptr);
    EXPECT_EQ(Run(xCmdClearMsc), "MSC SetTime cleared.\n");
    EXPECT_EQ(xMscActive, 0);
    EXPECT_EQ(xLoadedMsc, nullptr);
    EXPECT_EQ(xTreeRoot->state->msc, nullptr);
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xCurrentSystemState, xTreeRoot->state);
    EXPECT_EQ(xTreeDepth, 0);
    EXPECT_EQ(xTreeRoot->first, nullptr);
    EXPECT_EQ(xCountReports(), 0);
    EXPECT_EQ(Run(xCmdClearMsc), "MSC not loaded.\n");
    EXPECT_EQ(Run(xCmdPrintMsc), "MSC not loaded.\n");
}

TEST_F(MscLoaded, UnloadFreesWhatTheMscMadeBelowTheRoot)
{
    // The nodes made with the MSC active carry MSC parts of their own.
    xGotoPath(nullptr);
    xClearReports();
    int64_t atRoot = xOutstandingKernelBlocks();
    testing::internal::CaptureStdout();
    xGotoNext(1);
    xGotoNext(1);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(xTreeCurrent->state->msc, nullptr);
    Run(xCmdClearMsc);
    // The MSC's own records and the root's MSC state are gone as well.
    EXPECT_LT(xOutstandingKernelBlocks(), atRoot);
    xLoadedMsc = xMSCNewDiagram(0, "Again", "a.mpr");
    xMSCAddStartState(xTreeRoot->state);
    xMscActive = 1;
    EXPECT_EQ(xOutstandingKernelBlocks(), atRoot);
}

TEST_F(MscLoaded, LoadNamesTheLoadedMscAndKeepsIt)
{
    MSCDiagram *loaded = xLoadedMsc;
    EXPECT_EQ(Run(xCmdLoadMsc, "top.mpr"), "MSC SetTime already loaded.\n");
    EXPECT_EQ(xLoadedMsc, loaded);
    EXPECT_EQ(xMscActive, 1);
    EXPECT_NE(Run(xCmdPrintMsc), "MSC not loaded.\n");
}

TEST_F(MscLoaded, ConversionChangesAskForAReload)
{
    EXPECT_EQ(Run(xCmdDefineInstanceConversion, "'Buttons_1' Buttons"), kReload);
    EXPECT_EQ(Run(xCmdDefineInstanceConversion, "BUTTONS_1 'Control'"),
              "Overrode previous conversion: \"Buttons_1\" = \"Buttons\"\n" + kReload);
    EXPECT_STREQ(xInstanceConversionOf("buttons_1"), "Control");
    EXPECT_EQ(xInstanceConversionOf("Buttons"), nullptr);
    EXPECT_EQ(xListLength(xInstanceConversions), 2);
    // A bad "to" text defines nothing and asks for nothing.
    EXPECT_EQ(Run(xCmdDefineInstanceConversion, "'x' ["), "");
    EXPECT_EQ(xListLength(xInstanceConversions), 2);
    EXPECT_EQ(Run(xCmdClearInstanceConversion), kReload);
    EXPECT_EQ(xInstanceConversions, nullptr);
    EXPECT_EQ(Run(xCmdClearInstanceConversion), "No instance conversion defined.\n");
}

int32_t gLevelsSeen[xReportKindCount];
void recordLevels()
{
    for (int k = 0; k < xReportKindCount; k++) gLevelsSeen[k] = xReportLogLevels[k];
}

TEST(ReportLogsOff, EveryKindIsOffWhileTheHandlerRunsAndBackAfterIt)
{
    int32_t pattern[xReportKindCount];
    for (int k = 0; k < xReportKindCount; k++) {
        pattern[k] = k % 3;
        xReportLogLevels[k] = pattern[k];
        gLevelsSeen[k] = -5;
    }
    xRunWithReportLogsOff(recordLevels);
    for (int k = 0; k < xReportKindCount; k++) {
        EXPECT_EQ(gLevelsSeen[k], 0) << k;
        EXPECT_EQ(xReportLogLevels[k], pattern[k]) << k;
    }
}

}  // namespace
