/*
 * Checks that report options are written out as command lines, either those that differ from the
 * defaults or all of them, and that a report file name must fit its buffer.
 */
#include <gtest/gtest.h>

#include "explore/reports.h"
#include "tests/explore/repstore_fixture.h"

using RepOptions = RepTest;

TEST_F(RepOptions, OnlyChangedSettingsAreWritten)
{
    xReportActions[xLoopReport] = xReportContinue;
    xReportLogLevels[xImplSigConsReport] = xLogAll;
    xResetResult();
    xWriteReportOptions(0);
    EXPECT_STREQ(ResultBuffer, "Define-Report-Continue Loop\nDefine-Report-Log ImplSigCons All\n");
}

TEST_F(RepOptions, AllWritesEveryKindActionsFirst)
{
    xReportActions[xDeadlockReport] = xReportAbort;
    xReportLogLevels[xTreeWalkReport] = xLogOff;
    xResetResult();
    xWriteReportOptions(1);
    std::string text = ResultBuffer;
    // A match of rfind at position 0 means the text starts this way, with the actions.
    EXPECT_EQ(text.rfind("Define-Report-Abort Deadlock\nDefine-Report-Prune ImplSigCons\n", 0), 0u);
    EXPECT_NE(text.find("Define-Report-Prune TreeWalk\nDefine-Report-Log Deadlock One\n"),
              std::string::npos);
    // The distance from the last match to the end equals the line's own length, so nothing follows
    // it.
    EXPECT_EQ(text.size() - text.rfind("Define-Report-Log TreeWalk Off\n"),
              std::string("Define-Report-Log TreeWalk Off\n").size());
    EXPECT_EQ(text.find("Dummy"), std::string::npos);

    xDefaultReportOptions();
    xResetResult();
    xWriteReportOptions(0);
    EXPECT_STREQ(ResultBuffer, "");
}

TEST_F(RepOptions, ReportFileNameMustFit)
{
    EXPECT_EQ(xSetReportFileName(std::string(115, 'a').c_str()), 1);
    EXPECT_EQ(std::string(xReportFileName), std::string(115, 'a'));
    // 116 characters are refused and the earlier name stays.
    EXPECT_EQ(xSetReportFileName(std::string(116, 'b').c_str()), 0);
    EXPECT_EQ(std::string(xReportFileName), std::string(115, 'a'));
}
