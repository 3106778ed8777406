// The bit-state search on the alarm clock: interrupted and continued runs
// end with the counts of an uninterrupted one, a deadlock is filed with its
// own path, a start below the root with deepening, the clear, the options.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/tree.h"
#include "explore/treewalk.h"
#include "host/host.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

struct Counts {
    int64_t generated, unique, truncated, bits;
    int reports;
    bool operator==(const Counts &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Counts &c)
{
    return os << "G" << c.generated << " U" << c.unique << " T" << c.truncated << " B" << c.bits << " R"
              << c.reports;
}

Counts counts()
{
    return {xBitStateGenerated, xBitStateUnique, xBitStateTruncated, xBitStateCountBits(), xCountReports()};
}

void start(int32_t depth)
{
    sgStart();
    xUserBreakTerminal = 0;
    xSetBitStateDepth(depth);
}

// A search run to its end from the root, its output dropped.
Counts fullRun()
{
    sgOutput([] { xBitStateExploration(0); });
    EXPECT_TRUE(xBitStateFinished());
    Counts c = counts();
    xClearBitStateExploration();
    return c;
}

// Every poll acts; the break flag goes up once at each chosen count.
int64_t fakeNow = 0;
std::vector<int64_t> breakAt;
int64_t clockTicks() { return fakeNow += 2001; }
void raiseAtChosenCounts()
{
    if (!breakAt.empty() && xBitStateGenerated == breakAt.front()) {
        breakAt.erase(breakAt.begin());
        xBitStateBreakFlag = 1;
    }
}

// Continues an interrupted search until it ends; the number of breaks.
int continueToTheEnd()
{
    int breaks = 0;
    while (!xBitStateFinished()) {
        breaks++;
        sgOutput([] { xBitStateExploration(1); });
        if (breaks > 1000000) break;
    }
    return breaks;
}

}  // namespace

TEST(BitStateSearch, BreaksAndContinuesEndWithTheSameCounts)
{
    start(30);
    Counts whole = fullRun();
    EXPECT_EQ(whole.generated, 15817);

    xBitStateClock = clockTicks;
    xBitStatePollHook = raiseAtChosenCounts;
    breakAt = {1, 2000, 6000};
    std::string out = sgOutput([] { xBitStateExploration(0); });
    EXPECT_EQ(xBitStateGenerated, 1);
    EXPECT_NE(out.find("*** Break at user signal ***\n"), std::string::npos);
    EXPECT_FALSE(xBitStateFinished());
    EXPECT_EQ(continueToTheEnd(), 3);
    EXPECT_EQ(counts(), whole);
}

// A limit of 0 leaves the start state at it: counted, truncated, never
// expanded.
TEST(BitStateSearch, StartStateAtTheDepthLimitIsTruncatedAlone)
{
    start(0);
    EXPECT_EQ(fullRun(), (Counts{1, 1, 1, 2, 0}));
}

// Commands may run at a poll: an observer defined there takes part in every
// step from then on, though the search started with none.
TEST(BitStateSearch, ObserverDefinedAtAPollRunsFromThen)
{
    start(30);
    xBitStateClock = clockTicks;
    xBitStatePollHook = [] {
        if (xBitStateGenerated == 2000) DisplayProcess.isObserver = 1;
    };
    sgOutput([] { xBitStateExploration(0); });
    EXPECT_TRUE(xBitStateFinished());
    int violations = 0;
    for (int i = 1; i <= xCountReports(); i++) violations += xReportByNumber(i)->kind == xObserverReport;
    EXPECT_GT(violations, 0);
    xClearBitStateExploration();
    DisplayProcess.isObserver = 0;
    xBitStatePollHook = nullptr;
}

TEST(BitStateSearch, AbortContinuedToTheEndCountsLikePrune)
{
    start(16);
    Counts pruned = fullRun();
    xReportActions[xImplSigConsReport] = xReportAbort;
    sgOutput([] { xBitStateExploration(0); });
    EXPECT_FALSE(xBitStateFinished());
    EXPECT_GT(continueToTheEnd(), 1);
    EXPECT_EQ(counts(), pruned);
}

TEST(BitStateSearch, DeadlockIsFiledOnceWithTheStatesOwnPath)
{
    start(10);
    for (xSignalIdNode *button : sgButtons()) button->disabled = 1;
    sgOutput([] { xBitStateExploration(0); });
    ASSERT_EQ(xCountReports(), 1);
    EXPECT_EQ(xReportByNumber(1)->kind, xDeadlockReport);
    EXPECT_EQ(sgReadFile("reports.rep"),
              "\n---------------------------------------------\n#Type: Deadlock\n#Id:\nDeadlock\n"
              "#HashVal: -252645136\n#Path: 1 1 1 1 0\n");

    // With Abort the search stops at the deadlock; continued, it backs off.
    xClearBitStateExploration();
    xReportActions[xDeadlockReport] = xReportAbort;
    sgOutput([] { xBitStateExploration(0); });
    EXPECT_FALSE(xBitStateFinished());
    EXPECT_EQ(xBitStateDepth, 4);
    EXPECT_EQ(continueToTheEnd(), 1);
    EXPECT_EQ(xCountReports(), 1);
    // After the end a continue only shows the figures again.
    int64_t generated = xBitStateGenerated;
    std::string again = sgOutput([] { xBitStateExploration(1); });
    EXPECT_EQ(again.rfind("\n** Bit state exploration statistics **\n", 0), 0u) << again;
    EXPECT_EQ(xBitStateGenerated, generated);
}

// A report met again is left as it is only when its stored path is no
// longer; at level All one met along another path is filed apart. The
// figures are those of filing every report met, one by one.
TEST(BitStateSearch, ReportsMetAgainKeepTheirShortestPaths)
{
    struct Case {
        int32_t depth, step, level, action;
        int reports, pathEntries;
    };
    const Case cases[] = {
        {24, 0, xLogOne, xReportPrune, 6, 65},
        {20, 0, xLogOne, xReportContinue, 6, 69},
        {20, 0, xLogAll, xReportPrune, 164, 2804},
        {16, 3, xLogAll, xReportPrune, 72, 966},
        {12, 0, xLogAll, xReportContinue, 9, 92},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " step " << c.step << " level " << c.level
                                        << " action " << c.action);
        start(c.depth);
        xClearReports();
        xSetBitStateIterationStep(c.step);
        xReportLogLevels[xImplSigConsReport] = c.level;
        xReportActions[xImplSigConsReport] = c.action;
        sgOutput([] { xBitStateExploration(0); });
        EXPECT_TRUE(xBitStateFinished());
        SgReportPaths filed = sgReportPaths();
        EXPECT_EQ(filed.reports, c.reports);
        EXPECT_EQ(filed.entries, c.pathEntries);
        xClearBitStateExploration();
        xSetBitStateIterationStep(0);
    }
}

// Before a step's path is known, a record without a path is no answer at
// level All (it agrees only with an empty path); at level One it is.
TEST(BitStateSearch, HeldTestOfAStepAndARecordWithoutAPath)
{
    start(10);
    xClearReports();
    auto *record = static_cast<ReportRecord *>(xAllocBlock(sizeof(ReportRecord)));
    record->kind = xDeadlockReport;
    record->text = xDupString("Deadlock\n");
    record->code = 7;
    ReportRecord **bucket = xReportBucket(7);
    record->next = *bucket;
    *bucket = record;
    xHoldReport(record);
    xBitStateDepth = 0;
    xBitStateStartPathLength = 0;
    xExhaustiveDepth = 0;
    xExhaustiveStartPathLength = 0;
    TreeWalkStartPath pass{};
    xTreeWalkPassRecord = &pass;
    xTreeWalkTop = 0;
    const struct {
        int32_t level;
        const char *text;
        int held;
    } rows[] = {{xLogAll, "Deadlock\n", 0}, {xLogOne, "Deadlock\n", 1}, {xLogOne, "Deadlock \n", 0}};
    for (const auto &row : rows) {
        xReportLogLevels[xDeadlockReport] = row.level;
        EXPECT_EQ(xBitStateReportHeld(xDeadlockReport, 7, row.text), row.held) << row.level << row.text;
        EXPECT_EQ(xExhaustiveReportHeld(xDeadlockReport, 7, row.text), row.held) << row.level << row.text;
        EXPECT_EQ(xTreeWalkReportHeld(xDeadlockReport, 7, row.text), row.held) << row.level << row.text;
    }
    xBitStateDepth = -1;
    xExhaustiveDepth = -1;
    xTreeWalkTop = -1;
    xTreeWalkPassRecord = nullptr;
    xClearReports();
}

TEST(BitStateSearch, DeepeningFromANodeBelowTheRoot)
{
    start(6);
    TreePath path = sgPath({1, 1});
    ASSERT_EQ(xGotoPath(path), 2);
    xFreeTreePath(&path);
    xSetBitStateIterationStep(2);
    std::string out = sgOutput(xCmdBitStateExploration);
    EXPECT_NE(out.find("Bit state exploration: Depth 6"), std::string::npos);
    EXPECT_EQ(sgNumbers(xBitStateStartPath), (std::vector<int>{1, 1}));
    // Back where the command started.
    TreePath now = xCopyCurrentPath();
    EXPECT_EQ(sgNumbers(now), (std::vector<int>{1, 1}));
    xFreeTreePath(&now);
    // The reports carry the whole path from the root.
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        std::vector<int> numbers = sgNumbers(r->path);
        ASSERT_GE(numbers.size(), 2u);
        EXPECT_EQ(numbers[0], 1);
        EXPECT_EQ(numbers[1], 1);
    }
    xClearBitStateExploration();
}

TEST(BitStateSearch, StepLargerThanTheDepthLeavesTheTreeAlone)
{
    start(6);
    TreePath path = sgPath({1, 1, 1});
    ASSERT_EQ(xGotoPath(path), 3);
    xFreeTreePath(&path);
    BehaviourTreeNode *node = xTreeCurrent;
    xSetBitStateIterationStep(7);
    sgOutput(xCmdBitStateExploration);
    EXPECT_EQ(xTreeCurrent, node);
    EXPECT_FALSE(xBitStateStarted());
}

TEST(BitStateSearch, ClearAfterACompleteRunReleasesEverything)
{
    start(12);
    fullRun();   // the tables made on first use stay
    int64_t before = xOutstandingKernelBlocks();
    sgOutput([] { xBitStateExploration(0); });
    xClearBitStateExploration();
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_FALSE(xBitStateStarted());
    EXPECT_EQ(xBitStateStartPath, nullptr);
}

TEST(BitStateSearch, PathMatchingAgainstTheStack)
{
    start(1000);
    xBitStateClock = clockTicks;
    xBitStatePollHook = raiseAtChosenCounts;
    breakAt = {2000};
    sgOutput([] { xBitStateExploration(0); });
    int32_t n = xBitStateDepth;
    ASSERT_GT(n, 3);
    std::vector<int> current;
    for (int32_t i = 1; i <= n; i++) current.push_back(xBitStateStack[i].childNumber);

    auto matches = [n](std::vector<int> numbers) {
        TreePath stored = sgPath(numbers);
        if (!stored) stored = static_cast<TreePath>(xAllocBlock(sizeof(void *)));   // an empty path
        int result = xBitStatePathMatches(stored, n);
        xFreeTreePath(&stored);
        return result;
    };
    EXPECT_EQ(matches(current), 1);
    EXPECT_EQ(matches({}), 1);
    EXPECT_EQ(matches({current[0], current[1]}), 1);
    std::vector<int> longer = current;
    longer.push_back(7);
    EXPECT_EQ(matches(longer), 1);
    std::vector<int> other = current;
    other[2] += 1;
    EXPECT_EQ(matches(other), 0);
    // A missing path agrees only with an empty one.
    EXPECT_EQ(xBitStatePathMatches(nullptr, n), 0);
    EXPECT_EQ(xBitStatePathMatches(nullptr, 0), 1);
    xClearBitStateExploration();
}

TEST(BitStateOptions, SavedAndShownTexts)
{
    start(100);
    xResetResult();
    xWriteBitStateOptions(0);
    EXPECT_STREQ(ResultBuffer, "");
    xSetBitStateDepth(6);
    xWriteBitStateOptions(0);
    EXPECT_STREQ(ResultBuffer, "define-bit-state-depth 6\n");
    xResetResult();
    xWriteBitStateOptions(1);
    EXPECT_STREQ(ResultBuffer,
                 "define-bit-state-hash-table-size 1000000\ndefine-bit-state-depth 6\n"
                 "define-bit-state-iteration-step 0\n");
    xDefaultBitStateOptions();
    EXPECT_EQ(sgOutput(xPrintBitStateOptions),
              "\nBit state options\nHash table size : 1000000  bytes\nSearch depth    : 100\nIteration step  : 0\n");
    xSetBitStateHashTableSize(536870912);
    EXPECT_EQ(xGetBitStateTableBits(), 4294967296LL);
}

namespace {

// The C library's heap, but requests of at least so many bytes fail.
size_t callocFailsFrom = SIZE_MAX, reallocFailsFrom = SIZE_MAX;
void *failingCalloc(size_t count, size_t size)
{
    return count * size >= callocFailsFrom ? nullptr : calloc(count, size);
}
void *failingRealloc(void *block, size_t size) { return size >= reallocFailsFrom ? nullptr : realloc(block, size); }
const xHeapHooks failingHeap = {malloc, failingCalloc, failingRealloc, free};

}  // namespace

TEST(BitStateSearch, StackThatCannotGrowInterruptsTheSearch)
{
    start(40);
    Counts whole = fullRun();
    ASSERT_EQ(xBitStateMaxDepth, 40);

    reallocFailsFrom = 32 * sizeof(BitStateStackEntry) + 1;
    xSetHeapHooks(&failingHeap);
    std::string out = sgOutput([] { xBitStateExploration(0); });
    xSetHeapHooks(nullptr);
    EXPECT_NE(out.find("Not enough memory for the bit-state search stack at depth 32.\n"
                       "\n** Bit state exploration statistics **\n"),
              std::string::npos)
        << out;
    ASSERT_TRUE(xBitStateStarted());
    EXPECT_FALSE(xBitStateFinished());
    EXPECT_EQ(xBitStateDepth, 31);
    // With the memory back, continuing ends as an uninterrupted search.
    EXPECT_EQ(continueToTheEnd(), 1);
    EXPECT_EQ(counts(), whole);
}

TEST(BitStateSearch, TableThatCannotBeHadStartsNothing)
{
    start(10);
    xSetBitStateHashTableSize(100000000);
    callocFailsFrom = 100000000;
    xSetHeapHooks(&failingHeap);
    int64_t before = xOutstandingKernelBlocks();
    std::string out = sgOutput(xCmdBitStateExploration);
    xSetHeapHooks(nullptr);
    EXPECT_NE(out.find("Hash table size : 100000000 bytes\n"
                       "Not enough memory for a bit-state hash table of 100000000 bytes.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("statistics"), std::string::npos) << out;
    EXPECT_FALSE(xBitStateStarted());
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    // The session goes on: a table that fits runs as usual.
    xSetBitStateHashTableSize(1000000);
    EXPECT_EQ(fullRun().unique, xBitStateUnique);
}
