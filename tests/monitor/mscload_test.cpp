// The monitor loading an MSC onto the alarm clock's tree: the MSC, its root
// state and what unloading leaves behind, the conversions' reload notice,
// and the report logs around the wrapped test case rows.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"
#include "monitor/instconv.h"
#include "monitor/mscload.h"
#include "monitor/tracecmds.h"
#include "monitor/verifymsc.h"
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
        GoTo({1, 1, 1, 1, 1, 1});
        ASSERT_EQ(xCountReports(), 1);
        std::ofstream("SetTime.mpr") << "msc SetTime;\nenv_0 : instancehead;\nButtons_1 : instancehead Buttons;\n"
                                        "env_0 : out setTimeButton,1 to Buttons_1;\n"
                                        "Buttons_1 : in setTimeButton,1 from env_0;\nendmsc;\n";
    }
    // Loads SetTime.mpr as Load-MSC does.
    void Load()
    {
        const char *error = "unset";
        ASSERT_EQ(xLoadMscForTest("SetTime.mpr", &error), 1) << (error ? error : "");
    }
    void TearDown() override
    {
        xListFreeAll(&xInstanceConversions, xFreeStringSlot);
        if (xMscActive) xUnloadMsc();
    }
    static void GoTo(std::initializer_list<int> steps)
    {
        TreePath path = nullptr;
        for (int n : steps) xListAppend(&path, reinterpret_cast<void *>(intptr_t{n}));
        testing::internal::CaptureStdout();
        xGotoPath(path);
        testing::internal::GetCapturedStdout();
        xFreeTreePath(&path);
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

TEST_F(MscLoaded, LoadStartsTheMscAtANewRootWithoutReports)
{
    ASSERT_NE(xTreeRoot->first, nullptr);
    Load();
    EXPECT_EQ(xMscActive, 1);
    ASSERT_NE(xLoadedMsc, nullptr);
    EXPECT_STREQ(xLoadedMsc->name, "SetTime");
    EXPECT_NE(xTreeRoot->state->msc, nullptr);
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xCurrentSystemState, xTreeRoot->state);
    EXPECT_EQ(xTreeDepth, 0);
    EXPECT_EQ(xTreeRoot->first, nullptr);
    EXPECT_EQ(xCountReports(), 0);
}

TEST_F(MscLoaded, FailedLoadKeepsTreeAndReports)
{
    BehaviourTreeNode *current = xTreeCurrent;
    const char *error = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(xLoadMscForTest("nosuch.mpr", &error), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(error, nullptr);
    EXPECT_STRNE(error, "");
    EXPECT_EQ(xMscActive, 0);
    EXPECT_EQ(xLoadedMsc, nullptr);
    EXPECT_EQ(xTreeCurrent, current);
    EXPECT_EQ(xTreeDepth, 6);
    EXPECT_EQ(xCountReports(), 1);
}

TEST_F(MscLoaded, ClearLetsGoOfTheMscItsStatesTheTreeAndTheReports)
{
    Load();
    // Down to where the MSC is verified: a report made with it loaded.
    GoTo({1, 1, 1, 1, 1, 1});
    ASSERT_GT(xCountReports(), 0);
    ASSERT_NE(xTreeCurrent->state->msc, nullptr);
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
    Load();
    int64_t loaded = xOutstandingKernelBlocks();
    // The nodes made with the MSC active carry MSC parts of their own.
    GoTo({1, 1, 1});
    ASSERT_NE(xTreeCurrent->state->msc, nullptr);
    Run(xCmdClearMsc);
    // The MSC's own records and the root's MSC state are gone as well.
    EXPECT_LT(xOutstandingKernelBlocks(), loaded);
    Load();
    EXPECT_EQ(xOutstandingKernelBlocks(), loaded);
}

// States of the tree, from node on, that still hold an MSC part.
int StatesWithMscParts(BehaviourTreeNode *node)
{
    int n = 0;
    for (; node; node = node->next) n += (node->state && node->state->msc ? 1 : 0) + StatesWithMscParts(node->first);
    return n;
}

TEST_F(MscLoaded, VerifyingAnotherFileLeavesNoStatePointingIntoTheOldMsc)
{
    Load();
    // A branch beside the current path, made with the MSC active.
    GoTo({1, 1, 2});
    GoTo({1, 1, 1, 1});
    ASSERT_GE(StatesWithMscParts(xTreeRoot), 5);
    std::string out = Run(xVerifyMsc, "nosuch.mpr\n");
    EXPECT_EQ(out.rfind("MSC SetTime cleared.\nError loading MSC nosuch.mpr\n", 0), 0u) << out;
    EXPECT_EQ(xMscActive, 0);
    EXPECT_EQ(xLoadedMsc, nullptr);
    // The tree and the current node stay, for the next verification to
    // start there, but without the MSC.
    EXPECT_EQ(xTreeDepth, 4);
    EXPECT_EQ(StatesWithMscParts(xTreeRoot), 0);
    EXPECT_EQ(xCurrentSystemState->msc, nullptr);
}

TEST_F(MscLoaded, LoadNamesTheLoadedMscAndKeepsIt)
{
    Load();
    MSCDiagram *loaded = xLoadedMsc;
    EXPECT_EQ(Run(xCmdLoadMsc, "top.mpr"), "MSC SetTime already loaded.\n");
    EXPECT_EQ(xLoadedMsc, loaded);
    EXPECT_EQ(xMscActive, 1);
    EXPECT_NE(Run(xCmdPrintMsc), "MSC not loaded.\n");
}

TEST_F(MscLoaded, ConversionChangesAskForAReload)
{
    Load();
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
