/*
 * Checks how records enter the report table under its two rules, xTreeFiling and
 * xExplorationFiling: which of two like reports stays, where it sits in its bucket, and what
 * counting, lookup, walking and the report file then show. Records come from rsReport with nobody
 * holding them; file passes them to xFileReport and settles who lets go of them. A test that files
 * with a node's hold must drop its records itself, while otherwise xClearReports frees what the
 * table kept.
 */
#include <gtest/gtest.h>

#include "explore/reports.h"
#include "kernel/reports.h"
#include "tests/explore/repstore_fixture.h"

namespace {

const char *const deadlock = "Deadlock\n";
constexpr uint32_t deadlockCode = 0xF0F0F0F0u;

struct Rule {
    const char *name;
    const xReportFiling *rule;
};
const Rule rules[] = {{"tree", &xTreeFiling}, {"exploration", &xExplorationFiling}};

// Files a record as its rule's caller does: the caller keeps what the table
// does not take only when it is a tree node (node), else frees it.
int file(ReportRecord *r, const xReportFiling *rule, bool nodeHolds)
{
    // The hold must come before filing, so that a later displacement or clearing leaves the record
    // alive for its node.
    if (nodeHolds) xHoldReport(r);
    int result = xFileReport(r, rule);
    // Below xReportInTable the table has not kept the record, so with no node it would have no
    // holder left to free it.
    if (!nodeHolds && result < xReportInTable) xDropReport(&r);
    return result;
}

}  // namespace

using RepFiling = RepTest;

TEST_F(RepFiling, ShorterPathReplacesLongerAndBothChangeTheTable)
{
    for (const Rule &rule : rules) {
        SCOPED_TRACE(rule.name);
        std::vector<ReportRecord *> nodes;
        ReportRecord *first = rsReport(xDeadlockReport, deadlock, deadlockCode, {1, 2, 3, 4, 5});
        ReportRecord *second = rsReport(xDeadlockReport, deadlock, deadlockCode, {1, 2, 3});
        bool tree = rule.rule == &xTreeFiling;
        // A positive result says the table changed and the report file is out of date. It covers
        // the record going in as well as only its path being moved into a stored one.
        EXPECT_GT(file(first, rule.rule, tree), 0);
        xWriteReportFile();
        EXPECT_GT(file(second, rule.rule, tree), 0);
        xWriteReportFile();
        ASSERT_EQ(xCountReports(), 1);
        EXPECT_EQ(rsNumbers(rsTable()[0]->path), (std::vector<int>{1, 2, 3}));
        EXPECT_NE(rsFile("reports.rep").find("#Path: 1 2 3 0\n"), std::string::npos);
        xClearReports();
        // Only the tree rule was given node holds, on both records, the displaced one included.
        // Under the exploration rule second was already dropped in file and first went with the
        // table.
        if (tree) {
            xDropReport(&first);
            xDropReport(&second);
        }
    }
}

// Only a strictly shorter path wins: {1, 1} is as long as {2, 1}, so the numbers in it do not
// matter and the first record stays.
TEST_F(RepFiling, EqualOrLongerPathKeepsTheFirstRecord)
{
    for (const Rule &rule : rules) {
        SCOPED_TRACE(rule.name);
        ReportRecord *first = rsReport(xDeadlockReport, deadlock, deadlockCode, {2, 1});
        EXPECT_EQ(file(first, rule.rule, false), xReportInTable);
        EXPECT_EQ(file(rsReport(xDeadlockReport, deadlock, deadlockCode, {1, 1}), rule.rule, false),
                  xReportSame);
        EXPECT_EQ(file(rsReport(xDeadlockReport, deadlock, deadlockCode, {1, 1, 1}), rule.rule,
                       false),
                  xReportSame);
        ASSERT_EQ(rsTable(), std::vector<ReportRecord *>{first});
        EXPECT_EQ(rsNumbers(first->path), (std::vector<int>{2, 1}));
        xClearReports();
    }
}

TEST_F(RepFiling, SameReportNeedsSameCodeAndText)
{
    file(rsReport(xDeadlockReport, deadlock, 7, {1}), &xTreeFiling, false);
    file(rsReport(xDeadlockReport, deadlock, 8, {1}), &xTreeFiling, false);
    file(rsReport(xDeadlockReport, "Deadlock!\n", 7, {1}), &xTreeFiling, false);
    EXPECT_EQ(xCountReports(), 3);
    xClearReports();
}

// Level All: the tree keeps every distinct path, the exploration every path
// that is not a prefix of a stored one (and shortens a stored one it is a
// prefix of).
TEST_F(RepFiling, LevelAllMatchesPathsByRule)
{
    xReportLogLevels[xDeadlockReport] = xLogAll;
    // In the exploration row {1, 2} is a prefix of the stored {1, 2, 3} and shortens it, {1, 3}
    // matches nothing and goes to the head, and {1, 2, 3, 4} is dropped because {1, 2} is now a
    // prefix of it. The tree row drops just the repeated {1, 2}.
    struct Row {
        const xReportFiling *rule;
        std::vector<std::vector<int>> paths;
        std::vector<std::vector<int>> kept;   // report order (one bucket)
    } rows[] = {
        {&xTreeFiling, {{1, 2, 3}, {1, 2}, {1, 3}, {1, 2}}, {{1, 2, 3}, {1, 2}, {1, 3}}},
        {&xExplorationFiling, {{1, 2, 3}, {1, 2}, {1, 3}, {1, 2, 3, 4}}, {{1, 3}, {1, 2}}},
    };
    for (const Row &row : rows) {
        for (const auto &path : row.paths) file(rsReport(xDeadlockReport, deadlock, 9, path), row.rule, false);
        std::vector<std::vector<int>> kept;
        for (ReportRecord *r : rsTable()) kept.push_back(rsNumbers(r->path));
        EXPECT_EQ(kept, row.kept);
        xClearReports();
    }
}

TEST_F(RepFiling, LevelOffFilesNothingButTheActionStillCounts)
{
    xReportLogLevels[xDeadlockReport] = xLogOff;
    ReportRecord *r = rsReport(xDeadlockReport, deadlock, deadlockCode, {1});
    EXPECT_EQ(xFileReport(r, &xTreeFiling), xReportOff);
    EXPECT_EQ(xCountReports(), 0);
    xDropReport(&r);

    xReportActions[xDeadlockReport] = xReportAbort;
    // Cleared first, so that the value read below can only come from this xReport call.
    xWorstReportAction = 0;
    xReport(xDeadlockReport, deadlock, deadlockCode);
    EXPECT_EQ(xWorstReportAction, xReportAbort);
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(xPendingReports)), 0);
}

// Codes 5 and 9978 share bucket 5. The tree appends and swaps in the record
// with the shorter path; the exploration inserts at the head and moves the
// shorter path into the stored record.
TEST_F(RepFiling, ChainPositionAndReplacementDifferByRule)
{
    ReportRecord *a = rsReport(xDeadlockReport, "A\n", 5, {1, 1});
    ReportRecord *b = rsReport(xDeadlockReport, "B\n", 9978, {1, 1});
    ReportRecord *shorter = rsReport(xDeadlockReport, "A\n", 5, {2});
    file(a, &xTreeFiling, true);
    file(b, &xTreeFiling, true);
    EXPECT_EQ(rsTable(), (std::vector<ReportRecord *>{a, b}));
    EXPECT_EQ(file(shorter, &xTreeFiling, true), xReportInTable);
    EXPECT_EQ(rsTable(), (std::vector<ReportRecord *>{shorter, b}));
    // The displaced record is unlinked from the chain but keeps its own path, since its node still
    // refers to it.
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(rsNumbers(a->path), (std::vector<int>{1, 1}));
    xClearReports();
    xDropReport(&a);
    xDropReport(&b);
    xDropReport(&shorter);

    a = rsReport(xDeadlockReport, "A\n", 5, {1, 1});
    b = rsReport(xDeadlockReport, "B\n", 9978, {1, 1});
    shorter = rsReport(xDeadlockReport, "A\n", 5, {2});
    file(a, &xExplorationFiling, false);
    file(b, &xExplorationFiling, false);
    EXPECT_EQ(rsTable(), (std::vector<ReportRecord *>{b, a}));
    // Calls xFileReport directly because file would free the record before its emptied path could
    // be looked at. Only the path moved into a; the record itself is still the test's to drop.
    EXPECT_EQ(xFileReport(shorter, &xExplorationFiling), xReportPathTaken);
    EXPECT_EQ(shorter->path, nullptr);
    xDropReport(&shorter);
    EXPECT_EQ(rsTable(), (std::vector<ReportRecord *>{b, a}));
    EXPECT_EQ(rsNumbers(a->path), (std::vector<int>{2}));
    xClearReports();
}

// Paths agree when one is a prefix of the other, and are equal only when they match to the end.
// The empty array agrees with {1, 2}, but null, though equal to the empty array, does not agree
// with {1}.
TEST_F(RepFiling, PathAgreement)
{
    TreePath empty = rsPath({});
    TreePath p12 = rsPath({1, 2}), p1 = rsPath({1}), p13 = rsPath({1, 3});
    struct Row {
        TreePath stored, path;
        int agree, equal;
    } rows[] = {
        {empty, p12, 1, 0}, {empty, empty, 1, 1}, {nullptr, empty, 1, 1},
        {nullptr, p1, 0, 0}, {p12, p1, 1, 0},    {p1, p12, 1, 0},
        {p12, p13, 0, 0},   {p12, p12, 1, 1},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(xReportPathsAgree(row.stored, row.path), row.agree);
        EXPECT_EQ(xReportPathsEqual(row.stored, row.path), row.equal);
    }
    for (TreePath *p : {&empty, &p12, &p1, &p13}) xListFree(p);
}

TEST_F(RepFiling, CountsNumbersAndLookup)
{
    // Bucket order decides the numbers, not filing order: 3 and 3 + 9973 share bucket 3 and take 1
    // and 2, while code 9000, filed first, becomes 3.
    ReportRecord *late = rsReport(xLoopReport, "Loop detected\n", 9000, {1});
    ReportRecord *early = rsReport(xDeadlockReport, deadlock, 3, {1});
    ReportRecord *other = rsReport(xDeadlockReport, "Other\n", 3 + 9973, {2});
    for (ReportRecord *r : {late, early, other}) file(r, &xTreeFiling, false);
    EXPECT_EQ(xCountReports(), 3);
    EXPECT_EQ(xCountReportsOfKind(xDeadlockReport), 2);
    EXPECT_EQ(xCountReportsOfKind(xLoopReport), 1);
    EXPECT_EQ(xReportByNumber(1), early);
    EXPECT_EQ(xReportByNumber(2), other);
    EXPECT_EQ(xReportByNumber(3), late);
    EXPECT_EQ(xReportByNumber(4), nullptr);
    EXPECT_EQ(xReportByNumber(0), nullptr);
    EXPECT_TRUE(xReportTableHolds(other));
    ReportRecord *probe = rsReport(xDeadlockReport, "Other\n", 3 + 9973, {5, 5});
    // At the default log level the path is not compared, so the probe finds other although {5, 5}
    // is not {2}. xReportTableHolds asks for the record itself, which a probe with like contents
    // is not.
    EXPECT_EQ(xFindReport(probe, xReportPathsEqual), other);
    EXPECT_FALSE(xReportTableHolds(probe));
    xDropReport(&probe);
    xClearReports();
    EXPECT_EQ(xCountReports(), 0);
    EXPECT_EQ(xNextReport(nullptr), nullptr);
}

TEST_F(RepFiling, WalkFindsEveryBucketBeforeAndAfterAClear)
{
    // Buckets on both sides of a 64-bucket boundary, the first and the last.
    const uint32_t codes[] = {9972, 64, 63, 0, 9973 + 127, 128};
    for (uint32_t code : codes) file(rsReport(xLoopReport, "Loop detected\n", code, {1}), &xTreeFiling, false);
    std::vector<uint32_t> buckets;
    for (ReportRecord *r : rsTable()) buckets.push_back(r->code % xReportBuckets);
    EXPECT_EQ(buckets, (std::vector<uint32_t>{0, 63, 64, 127, 128, 9972}));
    xClearReports();
    EXPECT_EQ(xCountReports(), 0);
    // After the clear a single record in the last bucket, then in the first, must be found alone:
    // no emptied bucket may still yield a record and none may be skipped.
    ReportRecord *last = rsReport(xDeadlockReport, deadlock, 9972, {2});
    file(last, &xTreeFiling, false);
    EXPECT_EQ(rsTable(), std::vector<ReportRecord *>{last});
    xClearReports();
    ReportRecord *first = rsReport(xDeadlockReport, deadlock, 0, {2});
    file(first, &xTreeFiling, false);
    EXPECT_EQ(xReportByNumber(1), first);
    EXPECT_EQ(xCountReports(), 1);
    xClearReports();
}

TEST_F(RepFiling, TransitionReportsOfAnExploration)
{
    int64_t blocks = xOutstandingKernelBlocks();
    xReportLogLevels[xOutputReport] = xLogOff;
    TreePath longPath = rsPath({1, 1, 1, 1});
    TreePath shortPath = rsPath({2});
    ReportRecord **pending = nullptr;
    xListAppend(xAsList(&pending), rsReport(xDeadlockReport, deadlock, 7, {}));
    xListAppend(xAsList(&pending), rsReport(xLoopReport, "Loop detected\n", 8, {}));
    EXPECT_EQ(xFileTransitionReports(&pending, longPath, &xExplorationFiling), 1);
    EXPECT_EQ(pending, nullptr);
    EXPECT_EQ(rsFile("reports.rep").size() > 0, true);

    xListAppend(xAsList(&pending), rsReport(xOutputReport, "Off\n", 9, {}));
    xListAppend(xAsList(&pending), rsReport(xDeadlockReport, deadlock, 7, {}));
    // The output report is switched off, yet the call answers 1 because the deadlock's path
    // shrinks from four steps to one.
    EXPECT_EQ(xFileTransitionReports(&pending, shortPath, &xExplorationFiling), 1);
    TreePath longer = rsPath({1, 1, 1, 1, 1});
    xListAppend(xAsList(&pending), rsReport(xLoopReport, "Loop detected\n", 8, {}));
    EXPECT_EQ(xFileTransitionReports(&pending, longer, &xExplorationFiling), 0);
    xListFree(&longer);

    std::vector<std::vector<int>> paths;
    for (ReportRecord *r : rsTable()) paths.push_back(rsNumbers(r->path));
    EXPECT_EQ(paths, (std::vector<std::vector<int>>{{2}, {1, 1, 1, 1}}));
    EXPECT_NE(rsFile("reports.rep").find("#Type: Deadlock\n#Id:\nDeadlock\n#HashVal: 7\n#Path: 2 0\n"),
              std::string::npos);

    // The root's empty path stays an array, which agrees with every path.
    TreePath root = rsPath({});
    xListAppend(xAsList(&pending), rsReport(xDeadlockReport, "At root\n", 10, {}));
    xReportLogLevels[xDeadlockReport] = xLogAll;
    xFileTransitionReports(&pending, root, &xExplorationFiling);
    ASSERT_NE(xReportByNumber(3), nullptr);
    // A null path would agree only with empty ones. Kept as an array, the root's path covers
    // longPath too, so at level All the second "At root" report changes nothing and the call gives
    // 0.
    EXPECT_NE(xReportByNumber(3)->path, nullptr);
    xListAppend(xAsList(&pending), rsReport(xDeadlockReport, "At root\n", 10, {}));
    EXPECT_EQ(xFileTransitionReports(&pending, longPath, &xExplorationFiling), 0);

    xClearReports();
    // The paths stay the caller's: longPath serves two calls and is freed here, after the table is
    // cleared.
    for (TreePath *p : {&longPath, &shortPath, &root}) xListFree(p);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

// A search asks whether the same report is held again and again, and the
// raiser keeps the store's answer with the text: every change of the table
// must show in the next answer, and at level All the path decides.
TEST_F(RepFiling, KeptHeldAnswersFollowTheTable)
{
    xHeldMemo memo{};
    // One memo serves all the questions, so an answer kept past a change of the table would show.
    // The answer is 1 when the report is stored with a path of at most length steps: {1, 2, 3} is
    // held within 3 but not within 2.
    auto held = [&](int32_t length, uint32_t code = deadlockCode, xReportPathMatch match = xReportPathsAgree) {
        xReportHeldMemo = &memo;
        int answer = xReportHeldWithin(xDeadlockReport, code, deadlock, length, match);
        xReportHeldMemo = nullptr;
        return answer;
    };
    EXPECT_EQ(held(3), 0);
    file(rsReport(xDeadlockReport, deadlock, deadlockCode, {1, 2, 3}), &xExplorationFiling, false);
    EXPECT_EQ(held(3), 1);
    EXPECT_EQ(held(2), 0);
    EXPECT_EQ(held(3, deadlockCode + xReportBuckets), 0);
    // The stored path is overwritten by a shorter one, then the record is
    // replaced by one with a shorter path still.
    file(rsReport(xDeadlockReport, deadlock, deadlockCode, {1}), &xExplorationFiling, false);
    EXPECT_EQ(held(1), 1);
    EXPECT_EQ(held(0), 0);
    file(rsReport(xDeadlockReport, deadlock, deadlockCode, {}), &xTreeFiling, false);
    EXPECT_EQ(held(0), 1);
    xReportLogLevels[xDeadlockReport] = xLogAll;
    // The matcher refuses all paths, which turns the answer to 0 at level All; back at xLogOne it
    // does not decide and the empty path counts again.
    EXPECT_EQ(held(0, deadlockCode, [](TreePath, TreePath) { return 0; }), 0);
    xReportLogLevels[xDeadlockReport] = xLogOne;
    EXPECT_EQ(held(0), 1);
    xClearReports();
    EXPECT_EQ(held(5), 0);
}
