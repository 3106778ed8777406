#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <vector>
#include <string>

#include "explore/tree.h"
#include "kernel/reports.h"
#include "model/nodes.h"
#include "mscinput/records.h"
#include "testgen/gensearch.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "gen_fixture.h"
#include "tg_fixture.h"

namespace {

TEST_F(GenerationTest, SetTimeGivesOneTestCaseWithPassAtTheEnd)
{
    diagram("SetTime");
    message(ch, clock, &Sig_setTimeButton, {});
    message(clock, ch, &Sig_showTime, {0, 0});
    EXPECT_EQ(generate(), 1);
    EXPECT_EQ(savedCases(), tgSetTimeFile);
    EXPECT_NE(output.find("\n** Test case generation statistics **\nNo of reports: 2.\n"
                          "  Deadlock         : 1 report\n  MSCVerification  : 1 report\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Truncated paths: 0.\n"), std::string::npos);
    EXPECT_NE(output.find("Size of hash table: 8000000 (1000000 bytes)\n"), std::string::npos);
    EXPECT_NE(output.find("Collision risk: 0 %\n"), std::string::npos);
    EXPECT_NE(output.find("Current depth: -1\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(output, std::regex("\nExploration time: \\d{3} h, \\d\\d m, \\d\\d s\n")));
    EXPECT_NE(output.find("\nConstraints are checked for naming conflicts...\n\n"), std::string::npos);
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xGenStack, nullptr);
    // The termination signal is the search's only while it runs.
    struct sigaction now = {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

struct Outcome {
    const char *name;
    int showTimeHour;   // what the MSC expects the clock to show
    int32_t depth;
    std::vector<std::string> lines;
};

// A run without a complete pass path files nothing: a deviation from the
// MSC ends its path at an INCONC event, and a path cut by the depth limit
// ends nowhere.
TEST_F(GenerationTest, RunsWithoutPassPathFileNothing)
{
    const Outcome rows[] = {
        {"deviation", 1, 1000, {"  MSCViolation     : 1 report\n"}},
        {"depth 1", 0, 1,
         {"Generated states: 2.\n", "Truncated paths: 1.\n", "Unique system states: 2.\n", "Max depth: 1\n"}},
    };
    for (const Outcome &row : rows) {
        SCOPED_TRACE(row.name);
        diagram("SetTime");
        message(ch, clock, &Sig_setTimeButton, {});
        message(clock, ch, &Sig_showTime, {row.showTimeHour, 0});
        xSetCasewrightDepth(row.depth);
        EXPECT_EQ(generate(), 1);
        for (const std::string &line : row.lines) EXPECT_NE(output.find(line), std::string::npos) << output;
        EXPECT_NE(output.find("\nError: Casewright did not find any complete pass paths.\nNo test case is generated.\n"),
                  std::string::npos);
        EXPECT_EQ(xListLength(xTestCaseList), 0);
        EXPECT_EQ(xLoadedMsc, nullptr);
    }
}

// A path whose next event would lie below the depth bound of trees is
// dropped: with SetTime's receive at depth 4 (root 1), a bound of 3 leaves
// no pass path and a bound of 4 files the case.
TEST_F(GenerationTest, EventsBelowTheTreeDepthBoundAreDropped)
{
    for (int32_t bound : {3, 4}) {
        SCOPED_TRACE(bound);
        diagram("SetTime");
        message(ch, clock, &Sig_setTimeButton, {});
        message(clock, ch, &Sig_showTime, {0, 0});
        xMaxGeneratedDepth = bound;
        EXPECT_EQ(generate(), 1);
        EXPECT_EQ(xListLength(xTestCaseList), bound == 4 ? 1 : 0) << output;
    }
    xMaxGeneratedDepth = 4096;
}

// A report whose action is Abort ends the search as completed, also the
// Deadlock of a state without successors; the depth shows where.
TEST_F(GenerationTest, AbortReportEndsTheSearch)
{
    diagram("SetTime");
    message(ch, clock, &Sig_setTimeButton, {});
    message(clock, ch, &Sig_showTime, {0, 0});
    xReportActions[xDeadlockReport] = xReportAbort;
    EXPECT_EQ(generate(), 1);
    xReportActions[xDeadlockReport] = xReportContinue;
    EXPECT_NE(output.find("Current depth: 16\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nConstraints are checked for naming conflicts"), std::string::npos);
}

}  // namespace
