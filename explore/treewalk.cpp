// The tree walk: the command, the list of start paths, the passes over it
// with growing depth limits, the stop test and the test reports.
#include "explore/treewalk.h"

#include <cstdio>
#include <vector>

#include "explore/bitstate_upcalls.h"
#include "explore/msc_upcalls.h"
#include "explore/rules.h"
#include "explore/tree.h"
#include "explore/treewalk_upcalls.h"
#include "host/termsignal.h"
#include "kernel/alloc.h"
#include "kernel/coverage.h"
#include "kernel/idnode.h"
#include "kernel/runtime.h"

// Explores the behaviour tree automatically until a time or symbol coverage limit is met or no
// start path is left. xTreeWalk begins with the current path; each pass picks the start path with
// the lowest depth limit, goes to its node and searches below it, after which xTreeWalkPassOutcome
// either deepens the limit or retires the path, perhaps with a test report. xTreeWalkContinue is
// the stop test and ends the walk by clearing xTreeWalkRunning. Start paths still left then are
// reported and freed, and the walk returns to the node it began from.
TreeWalkStartPath **xTreeWalkStartPaths = nullptr;
int64_t xTreeWalkStates = 0;
int32_t xTreeWalkReports = 0;
int xTreeWalkRunning = 0;
volatile sig_atomic_t xTreeWalkBreakFlag = 0;
int64_t (*xTreeWalkClock)() = nullptr;

namespace {

int64_t startTime = 0;

// A clock set in xTreeWalkClock takes the place of the monotonic one. It has to count in
// milliseconds, as the divisions by 60000 and 1000 expect.
int64_t now() { return xTreeWalkClock ? xTreeWalkClock() : xMonotonicMillis(); }

double symbolCoverage()
{
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    // Three covered symbols out of eight give 37.5; without symbols the result is 0 instead of a
    // division by zero.
    return total > 0 ? covered * 100.0 / total : 0.0;
}

// The stop message after the status line; the walk stops.
int stop(const char *message)
{
    xTreeWalkStatus();
    xRouteOutput(message);
    xTreeWalkRunning = 0;
    return 0;
}

// The first record in list order with the lowest depth limit.
TreeWalkStartPath *chooseRecord()
{
    // The list is ordered by path length, so among equal limits the shortest path wins. A record
    // whose limit lies above xTreeWalkMaxDepth is not found.
    for (int32_t i = 1; i <= xTreeWalkMaxDepth; i++)
        for (int k = 0; xTreeWalkStartPaths && xTreeWalkStartPaths[k]; k++)
            if (xTreeWalkStartPaths[k]->depthLimit == i) return xTreeWalkStartPaths[k];
    return nullptr;
}

void removeRecord(TreeWalkStartPath *record)
{
    // Taken off the list before it is freed, so the list does not keep a dangling entry.
    xListRemove(xAsList(&xTreeWalkStartPaths), record);
    xTreeWalkFreeStartPath(&record);
}

// A record's test report, made at its own node.
void reportFor(TreeWalkStartPath *record)
{
    // A path of length 0 leads to the root and gets no report. The current node must already be
    // the record's, because xTreeWalkAddReport copies the current path.
    if (record->noReport || xListLength(record->path) == 0) return;
    xTreeWalkReports++;
    char text[80];
    snprintf(text, sizeof text, "Test report #%d of length %d added.\n", xTreeWalkReports,
             xListLength(record->path));
    xPrintString(text);
    xTreeWalkAddReport();
}

// Goes to a path as the user would: every trace on but 40 and 41, so the
// nodes made on the way keep their traces and MSC lines.
void gotoInOrdinaryMode(TreePath path)
{
    xSetInitialTraceFlags();
    xRunMode = 0;
    xGotoPath(path);
}

void onePass(int32_t minutes, int32_t coverage)
{
    xTreeWalkReplaceFullTable();
    TreeWalkStartPath *record = chooseRecord();
    if (!record) return;
    int32_t limit = record->depthLimit;
    xTreeWalkPassRecord = record;
    gotoInOrdinaryMode(record->path);
    // The flags go off after the way to the start node, which needs them on, and before the
    // search.
    for (auto &flag : xTraceFlags) flag = 0;
    xRunMode = 2;
    xTreeWalkInitStack();
    xTreeWalkVisited(&xTreeWalkStack[0], (unsigned char)(limit + 2));
    xTraceFlags[2] = 1;
    int cut = 0, newPath = 0;
    xTreeWalkSearch(limit, minutes, coverage, &cut, &newPath);
    xTreeWalkFreeStack();
    xSetInitialTraceFlags();
    xRunMode = 0;
    // Ties the state back to the current node after the search, before a report or another move
    // uses it.
    xCurrentSystemState = xTreeCurrent->state;
    xTreeWalkPassRecord = nullptr;
    int report = 0;
    if (xTreeWalkPassOutcome(record, limit, cut, newPath, &report)) {
        // The report reads the record, so it has to come before the removal, which frees it.
        if (report) reportFor(record);
        removeRecord(record);
    }
}

}  // namespace

// The record takes over the path and frees it later, so callers hand in a copy of their own. The
// list stays sorted by path length, with a new record after those of equal length: inserting
// length 2 into 1, 2, 2, 4 puts it at index 3.
TreeWalkStartPath *xTreeWalkInsertPath(TreePath path, int32_t depthLimit, int32_t noReport)
{
    auto *record = static_cast<TreeWalkStartPath *>(xAllocBlock(sizeof(TreeWalkStartPath)));
    record->path = path;
    record->depthLimit = depthLimit;
    record->noReport = noReport;
    int length = xListLength(path);
    int at = 0;
    while (xTreeWalkStartPaths && xTreeWalkStartPaths[at] && xListLength(xTreeWalkStartPaths[at]->path) <= length)
        at++;
    xListInsertAt(xAsList(&xTreeWalkStartPaths), record, at);
    return record;
}

void xTreeWalkFreeStartPath(TreeWalkStartPath **record)
{
    if (!*record) return;
    xFreeTreePath(&(*record)->path);
    xFreeBlockOf(record, sizeof(TreeWalkStartPath));
}

// Returns 1 when the record is finished. A pass that was not cut has nothing deeper to look for; a
// cut one is repeated with a limit one higher until the maximum. With a maximum of 5, a cut pass
// at limit 4 raises the limit to 5 and returns 0, and a cut pass at 5 returns 1.
int xTreeWalkPassOutcome(TreeWalkStartPath *record, int32_t limit, int cut, int newPath, int *report)
{
    *report = 0;
    if (!cut) {
        *report = !newPath;
        return 1;
    }
    // This stays set for later passes, so a record that once led to a new path makes no report,
    // even if its last pass finds none.
    if (newPath) record->noReport = 1;
    if (limit >= xTreeWalkMaxDepth) {
        *report = !newPath;
        return 1;
    }
    record->depthLimit++;
    return 0;
}

int xTreeWalkContinue(int32_t minutes, int32_t coverage)
{
    if (!xTreeWalkRunning) return 0;
    if (symbolCoverage() >= coverage) return stop("\nTarget symbol coverage is reached.\nTree Walk is stopped.\n");
    // Counts full minutes: with a limit of 1, the walk goes on at 59999 ms and stops at 60000.
    if ((now() - startTime) / 60000 >= minutes)
        return stop("\nMaximum computation time exceeded.\nTree Walk is stopped.\n");
    xSBPoll();
    // Input is not tested for a break while commands come from a file.
    if (!xInCommandFile() && xUserBreak()) {
        stop("\n*** Break at user input ***\nTree Walk is stopped.\n");
        if (xGuiToolId != 0) {
            xSkipLine();
            xSkipLine();
        }
        return 0;
    }
    if (xTreeWalkBreakFlag) {
        xTreeWalkStatus();
        // Cleared once it has been acted on, so the same signal does not stop a later walk.
        xTreeWalkBreakFlag = 0;
        xDefaultTermination();
        xRouteOutput("\n*** Break at user signal ***\nTree Walk is stopped.\n");
        xTreeWalkRunning = 0;
        return 0;
    }
    return 1;
}

void xTreeWalkStatus()
{
    char text[200];
    // The number after the plus sign is the count of start paths still waiting.
    snprintf(text, sizeof text, "States: %lld. Reports: %d. Tree walk reports: %d (+%d). ",
             (long long)xTreeWalkStates, xCountReports(), xTreeWalkReports, xListLength(*xAsList(&xTreeWalkStartPaths)));
    xPrintString(text);
    snprintf(text, sizeof text, "Coverage: %.2f%%. ", symbolCoverage());
    xPrintString(text);
    int64_t seconds = (now() - startTime) / 1000;
    // Hours, minutes and seconds: 3725 seconds print as 001:02:05.
    snprintf(text, sizeof text, "Time: %03lld:%02lld:%02lld\n", (long long)(seconds / 3600),
             (long long)(seconds / 60 % 60), (long long)(seconds % 60));
    xPrintString(text);
}

void xTreeWalkAddReport()
{
    auto *report = static_cast<ReportRecord *>(xAllocBlock(sizeof(ReportRecord)));
    char text[40];
    snprintf(text, sizeof text, "TreeWalk %d\n", xTreeWalkReports);
    report->kind = xTreeWalkReport;
    report->text = xDupString(text);
    report->code = (uint32_t)xTreeWalkReports;
    // A copy of its own, because the start path is freed soon after the report is made.
    report->path = xCopyCurrentPath();
    ReportRecord **bucket = xReportBucket(report->code);
    // The record goes to the front of its bucket's chain.
    report->next = *bucket;
    *bucket = report;
    // Counts the report table as a holder of the record.
    xHoldReport(report);
    xWriteReportFile();
}

void xTreeWalk(int32_t minutes, int32_t coverage)
{
    // Cleared before the handler is installed, so a signal arriving right afterwards is not lost.
    xTreeWalkBreakFlag = 0;
    xCatchTermination(&xTreeWalkBreakFlag);
    // A private copy, since the passes keep replacing the remembered path.
    TreePath home = xCopyCurrentPath();
    xTreeWalkRunning = 1;
    xTreeWalkStates = 0;
    xTreeWalkReports = 0;
    xTreeWalkTableReplacements = 0;
    xTreeWalkInsertPath(xCopyCurrentPath(), 1, 0);

    xClearCoverageTable(&SymbolTableRoot);
    xTakeNewCoverage();
    xClearReports();
    xUpdateReportViewer();
    xPrintString("Reports and symbol coverage table cleared.\n");
    if (xLoadedMsc) {
        char text[300];
        snprintf(text, sizeof text, "\nMSC '%s' cleared.\n", xLoadedMsc->name ? xLoadedMsc->name : "");
        xPrintString(text);
        xUnloadMsc();
    }

    startTime = now();
    xTreeWalkMakeTable(xTreeWalkFirstTableSize);
    // While this is set, xExpandTreeNode does not evaluate the user's rule.
    xUserRuleSuspended = 1;
    // The stop test runs at the start of a pass only once the counter has
    // passed a multiple of 2000 since the last test.
    xTreeWalkLastAsk = -1;
    while (xTreeWalkStartPaths && xTreeWalkStartPaths[0]) {
        if (!xTreeWalkRunning) break;
        // The negative start value forces a test before the first pass. Later, going from 1990 to
        // 2010 states crosses a multiple and tests again, while going from 2010 to 3990 does not.
        if (xTreeWalkLastAsk < 0 || xTreeWalkStates / 2000 != xTreeWalkLastAsk / 2000) {
            xTreeWalkLastAsk = xTreeWalkStates;
            if (!xTreeWalkContinue(minutes, coverage)) break;
        }
        onePass(minutes, coverage);
    }

    // After an early stop, the waiting records still get their reports. The walk goes to each node
    // first, because the report takes its path from there.
    while (xTreeWalkStartPaths && xTreeWalkStartPaths[0]) {
        TreeWalkStartPath *record = xTreeWalkStartPaths[0];
        gotoInOrdinaryMode(record->path);
        reportFor(record);
        removeRecord(record);
    }
    xListFree(xAsList(&xTreeWalkStartPaths));
    xTreeWalkStartPaths = nullptr;
    xTreeWalkFreeTable();
    // Lifted before the way home, so the nodes made again on that way are checked against the
    // user's rule.
    xUserRuleSuspended = 0;
    xTreeWalkRunning = 0;
    gotoInOrdinaryMode(home);
    xFreeTreePath(&home);
    xDefaultTermination();
    xPopupReportViewer();
}

void xCmdTreeWalk()
{
    int32_t minutes = 0, coverage = 0;
    int isDefault = 0;
    // A failed read leaves the command before anything has been cleared.
    if (!xReadPositiveInt("Timeout : ", &minutes, &isDefault)) return;
    if (isDefault) minutes = 10;
    if (!xReadPositiveInt("Coverage : ", &coverage, &isDefault)) return;
    if (isDefault) coverage = 100;
    // A target above 100 could not be reached, which would leave the coverage test without effect.
    if (coverage > 100) {
        xPrintString("Symbol coverage cannot exceed 100%. Coverage is set to 100%.\n");
        coverage = 100;
    }
    char text[120];
    snprintf(text, sizeof text, "Tree Walk will stop after %d minutes or after reaching %d%% symbol coverage.\n",
             minutes, coverage);
    xPrintString(text);
    xTreeWalk(minutes, coverage);
}
