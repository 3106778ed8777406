// The tree walk: its byte table, its list of start paths and what a pass
// means for its record, then whole walks on the alarm clock with the stop
// tests and the reports they leave.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "explore/reports.h"
#include "explore/tree.h"
#include "explore/treewalk.h"
#include "kernel/alloc.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

struct TableCase {
    unsigned char x, y, b;
    int seen;
    unsigned char x2, y2;
    size_t used;
};

// A table in which the idle state's two slots differ.
TreeWalkStackEntry idleEntry(size_t *slot1, size_t *slot2)
{
    TreeWalkStackEntry entry{};
    entry.state = sgIdleState();
    xTreeWalkMakeTable(xTreeWalkFirstTableSize);
    xTreeWalkVisited(&entry, 1);
    *slot1 = entry.hash1 % xTreeWalkTableSize;
    *slot2 = entry.hash2 % xTreeWalkTableSize;
    EXPECT_NE(*slot1, *slot2);
    xTreeWalkFreeTable();
    return entry;
}

int64_t fakeNow = 0;
int64_t fakeClock() { return fakeNow; }

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void start()
{
    sgStart();
    xUserBreakTerminal = 0;
    xTreeWalkClock = fakeClock;
    fakeNow = 0;
}

}  // namespace

TEST(TreeWalkTable, SlotsAreTestedAndWrittenByBudget)
{
    sgStart();
    size_t s1, s2;
    TreeWalkStackEntry entry = idleEntry(&s1, &s2);
    const TableCase cases[] = {
        {0, 0, 3, 0, 3, 3, 2},   // new: both written, both counted
        {3, 3, 3, 1, 3, 3, 0},   // seen with the same budget
        {5, 5, 3, 1, 5, 5, 0},   // seen with a larger one
        {2, 2, 3, 0, 3, 3, 0},   // searched with less: again
        {5, 4, 3, 0, 3, 3, 0},   // both at least b but unequal: both rewritten
        {0, 4, 3, 0, 0, 4, 0},   // unequal, one below b: nothing written
        {1, 7, 3, 0, 1, 7, 0},
    };
    for (const TableCase &c : cases) {
        xTreeWalkMakeTable(xTreeWalkFirstTableSize);
        xTreeWalkTable[s1] = c.x;
        xTreeWalkTable[s2] = c.y;
        EXPECT_EQ(xTreeWalkVisited(&entry, c.b), c.seen) << int(c.x) << " " << int(c.y) << " " << int(c.b);
        EXPECT_EQ(xTreeWalkTable[s1], c.x2);
        EXPECT_EQ(xTreeWalkTable[s2], c.y2);
        EXPECT_EQ(xTreeWalkTableUsed, c.used);
        xTreeWalkFreeTable();
    }

    // First at depth 5 of a pass with limit 5 (budget 2): met again at depth
    // 6 (budget 1) it is seen, at depth 3 (budget 4) it is searched again.
    xTreeWalkMakeTable(xTreeWalkFirstTableSize);
    EXPECT_EQ(xTreeWalkVisited(&entry, 5 - 4 + 1), 0);
    EXPECT_EQ(xTreeWalkVisited(&entry, 1), 1);
    EXPECT_EQ(xTreeWalkVisited(&entry, 5 - 2 + 1), 0);
    EXPECT_EQ(xTreeWalkVisited(&entry, 4), 1);
    xTreeWalkFreeTable();
    xFreeSystemState(entry.state);
}

TEST(TreeWalkTable, ReplacedOnlyAboveThreePercent)
{
    sgStart();
    xTreeWalkMakeTable(1000);
    xTreeWalkTableUsed = 30;
    EXPECT_EQ(xTreeWalkReplaceFullTable(), 0);
    xTreeWalkTable[5] = 9;
    xTreeWalkTableUsed = 31;
    EXPECT_EQ(xTreeWalkReplaceFullTable(), 1);
    EXPECT_EQ(xTreeWalkTableSize, 1999u);
    EXPECT_EQ(xTreeWalkTableUsed, 0u);
    EXPECT_EQ(xTreeWalkTable[5], 0);
    xTreeWalkFreeTable();
}

TEST(TreeWalkList, ARecordGoesAfterThoseOfEqualLength)
{
    sgStart();
    TreeWalkStartPath *b = xTreeWalkInsertPath(sgPath({1, 2}), 1, 0);
    TreeWalkStartPath *a = xTreeWalkInsertPath(sgPath({1}), 1, 0);
    TreeWalkStartPath *c = xTreeWalkInsertPath(sgPath({3, 3, 3}), 1, 0);
    TreeWalkStartPath *d = xTreeWalkInsertPath(sgPath({2, 1}), 1, 0);
    std::vector<TreeWalkStartPath *> order;
    for (int i = 0; xTreeWalkStartPaths[i]; i++) order.push_back(xTreeWalkStartPaths[i]);
    EXPECT_EQ(order, (std::vector<TreeWalkStartPath *>{a, b, d, c}));
    for (TreeWalkStartPath *r : order) xTreeWalkFreeStartPath(&r);
    xListFree(xAsList(&xTreeWalkStartPaths));
}

TEST(TreeWalkList, EveryRowOfThePassOutcome)
{
    struct Row {
        int32_t limit;
        int cut, newPath;
        int leaves, report, limitAfter, noReportAfter;
    };
    const Row rows[] = {
        {7, 0, 0, 1, 1, 7, 0},     {7, 0, 1, 1, 0, 7, 0},     {7, 1, 0, 0, 0, 8, 0},
        {250, 1, 0, 1, 1, 250, 0}, {7, 1, 1, 0, 0, 8, 1},     {250, 1, 1, 1, 0, 250, 1},
    };
    for (const Row &r : rows) {
        TreeWalkStartPath record{nullptr, r.limit, 0};
        int report = -1;
        EXPECT_EQ(xTreeWalkPassOutcome(&record, r.limit, r.cut, r.newPath, &report), r.leaves);
        EXPECT_EQ(report, r.report);
        EXPECT_EQ(record.depthLimit, r.limitAfter);
        EXPECT_EQ(record.noReport, r.noReportAfter);
    }
}

TEST(TreeWalkRun, FilesCoverageRaisingPathsUntilTheTarget)
{
    start();
    TreePath below = sgPath({1, 1, 1, 1});
    ASSERT_EQ(xGotoPath(below), 4);
    xFreeTreePath(&below);
    int64_t baseline = xOutstandingKernelBlocks();
    std::string out = sgOutput([] { xTreeWalk(1, 40); });

    EXPECT_EQ(out.rfind("Reports and symbol coverage table cleared.\n", 0), 0u) << out;
    std::regex status(R"(^States: \d+\. Reports: \d+\. Tree walk reports: \d+ \(\+\d+\)\. Coverage: (\d+\.\d\d)%\. Time: \d{3}:\d\d:\d\d$)");
    std::regex added(R"(^Test report #(\d+) of length (\d+) added\.$)");
    double lastCoverage = -1;
    int reports = 0;
    std::vector<int> lengths;
    for (const std::string &line : lines(out)) {
        std::smatch m;
        if (line.rfind("States:", 0) == 0) {
            ASSERT_TRUE(std::regex_match(line, m, status)) << line;
            double c = std::stod(m[1]);
            EXPECT_GE(c, lastCoverage);
            lastCoverage = c;
        } else if (std::regex_match(line, m, added)) {
            EXPECT_EQ(std::stoi(m[1]), ++reports);
            lengths.push_back(std::stoi(m[2]));
            EXPECT_GT(lengths.back(), 4);
        }
    }
    EXPECT_GE(lastCoverage, 40.0);
    EXPECT_NE(out.find("\nTarget symbol coverage is reached.\nTree Walk is stopped.\n"), std::string::npos);
    ASSERT_GT(reports, 0);

    // One TreeWalk record per test report, below the node the walk began at.
    EXPECT_EQ(xCountReportsOfKind(xTreeWalkReport), reports);
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        if (r->kind != xTreeWalkReport) continue;
        EXPECT_EQ(r->text, "TreeWalk " + std::to_string(r->code) + "\n");
        std::vector<int> numbers = sgNumbers(r->path);
        EXPECT_EQ((int)numbers.size(), lengths[r->code - 1]);
        EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 4), (std::vector<int>{1, 1, 1, 1}));
    }
    std::string file = sgReadFile("reports.rep");
    EXPECT_NE(file.find("#Type: TreeWalk\n#Id:\nTreeWalk 1\n#HashVal: 1\n#Path: 1 1 1 1 "), std::string::npos);

    TreePath now = xCopyCurrentPath();
    EXPECT_EQ(sgNumbers(now), (std::vector<int>{1, 1, 1, 1}));
    xFreeTreePath(&now);
    EXPECT_EQ(xTreeWalkStartPaths, nullptr);
    EXPECT_EQ(xTreeWalkTable, nullptr);
    EXPECT_EQ(xTreeWalkStack, nullptr);
    (void)baseline;
}

TEST(TreeWalkRun, TimeLimitStopsAndTheRecordsLeftGetTheirReports)
{
    start();
    // A minute has gone by once 2000 states are made.
    xTreeWalkClock = [] { return xTreeWalkStates >= 2000 ? (int64_t)60000 : (int64_t)0; };
    std::string out = sgOutput([] { xTreeWalk(1, 100); });
    size_t at = out.find("\nMaximum computation time exceeded.\nTree Walk is stopped.\n");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.rfind("Time: 000:01:00\n", at), at - 16);
    EXPECT_EQ(xTreeWalkStates, 2000);
    size_t first = out.find("Test report #1 of length");
    EXPECT_GT(first, at);
    EXPECT_EQ(xCountReportsOfKind(xTreeWalkReport), xTreeWalkReports);
}

TEST(TreeWalkRun, SignalBreakUnwindsThePassAndReportsTheRecordsLeft)
{
    start();
    // A first walk makes what lives on (tables made on first use).
    xTreeWalkClock = [] { return xTreeWalkStates >= 2000 ? (int64_t)60000 : (int64_t)0; };
    sgOutput([] { xTreeWalk(1, 100); });
    xClearReports();
    xTreeCurrent = xTreeRoot;
    xFreeTreeNode(xTreeRoot);
    int64_t before = xOutstandingKernelBlocks();
    // The flag goes up at the first stop test inside a pass after 2000 states.
    xTreeWalkClock = [] {
        if (xTreeWalkStates >= 4000) xTreeWalkBreakFlag = 1;
        return fakeNow;
    };
    std::string out = sgOutput([] { xTreeWalk(5, 100); });
    size_t at = out.find("\n*** Break at user signal ***\nTree Walk is stopped.\n");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(xTreeWalkStates % 2000, 0);
    EXPECT_EQ(xTreeWalkBreakFlag, 0);
    // The test reports of the records left follow the stop message.
    EXPECT_NE(out.find("Test report #", at), std::string::npos) << out.substr(at);
    EXPECT_EQ(xTreeWalkStartPaths, nullptr);
    // Nothing of the walk is left but the tree nodes it made and the reports.
    xClearReports();
    xTreeCurrent = xTreeRoot;
    xFreeTreeNode(xTreeRoot);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}
