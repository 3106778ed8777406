// The report store: the kind names, the default actions and log levels, the
// table of reports found and the report file.
#pragma once
#include <cstdint>

#include "kernel/lists.h"
#include "kernel/reports.h"   // the kinds, their actions and log levels, ReportRecord

// The length of the name table: "Dummy" and "MSCParse" close it and are
// never raised.
constexpr int xReportKindNameCount = 27;
extern const char *const xReportKindNames[xReportKindNameCount];

extern const int32_t xDefaultReportActions[xReportKindCount];
extern const int32_t xDefaultReportLogLevels[xReportKindCount];

void xDefaultReportOptions();
// Define-Report-... lines of the settings that differ from the defaults (or
// of every kind when all is set), appended to the ResultBuffer.
void xWriteReportOptions(int all);

// The report file: "reports.rep" unless the report commands name another.
constexpr int xReportFileNameSize = 116;
extern char xReportFileName[xReportFileNameSize];
// 1 when the name fits and was taken; a longer name leaves the old one.
int xSetReportFileName(const char *name);

// Default options, then the table.
void xInitReports();

// Child numbers (1-based, each stored as a pointer-sized integer) from the
// root of the behaviour tree; the list's terminator reads as 0.
using TreePath = PtrList;

// The table: bucket (identity code mod 9973) holds a chain through next.
// Every walk goes bucket 0 to 9972, each chain from its head; the 1-based
// position in that walk is the report number.
constexpr int xReportBuckets = 9973;
extern ReportRecord **xReportTable;
// Head of the chain for an identity code; the table is made on first use.
ReportRecord **xReportBucket(uint32_t code);

// Holders: the table and every node list that keeps a record count one
// each. xHoldReport adds one; xDropReport lets go of one and frees the record
// when nobody else holds it (a raised record nobody keeps has 0).
void xHoldReport(ReportRecord *report);
void xDropReport(ReportRecord **report);

// How a report is filed. Tree filing appends at the chain end and lets a
// record with a shorter path take the stored one's place; exploration
// filing inserts at the head and overwrites the stored record's path. At log
// level All, pathsMatch decides whether a stored record is the same report.
using xReportPathMatch = int (*)(TreePath stored, TreePath path);
struct xReportFiling {
    int atHead;
    int overwritePath;
    xReportPathMatch pathsMatch;
};
extern const xReportFiling xTreeFiling;
extern const xReportFiling xExplorationFiling;

// Same numbers in the same order.
int xReportPathsEqual(TreePath stored, TreePath path);
// Agreement at every position both have; a null stored path agrees only
// with an empty path.
int xReportPathsAgree(TreePath stored, TreePath path);

// Results of xFileReport; the table changed exactly when the result is
// above 0.
enum : int {
    xReportOff = -1,          // log level Off: nothing filed
    xReportSame = 0,          // the same report is kept as it was
    xReportPathTaken = 1,     // the stored record took the report's path
    xReportInTable = 2,       // the report itself is now in the table
};
// Files one report whose path the caller has set. The report is never
// freed here: with any result below 2 the table does not hold it, and a
// caller that does not keep it frees it (xDropReport). With result 1 the
// path has moved to the stored record and the report's path is null.
int xFileReport(ReportRecord *report, const xReportFiling *rule);

// Files a transition's reports for an exploration: each one gets its own
// copy of path, what the table does not take is freed, the list is released
// and the report file is rewritten when the table changed (then 1).
int xFileTransitionReports(ReportRecord ***reports, TreePath path, const xReportFiling *rule);

// The same report in the table (same code and text, and at level All a
// path that matches), or null.
ReportRecord *xFindReport(const ReportRecord *report, xReportPathMatch pathsMatch);
// Loop reports would be acted on or logged: only then do the searches look
// for loops. Inline: the searches ask at every step without progress.
inline int xLoopReportsWanted()
{
    return xReportActions[xLoopReport] > xReportContinue || xReportLogLevels[xLoopReport] != xLogOff;
}
// Moves on at every change of the table or of a stored path: each one passes
// through xReportBucket or xClearReports. A held memo of an older epoch is
// no answer.
extern uint32_t xReportTableEpoch;
// xReportHeldWithin's answer from the table, filling the raiser's memo.
int xReportHeldLookedUp(int32_t kind, uint32_t code, const char *text, int32_t length,
                        xReportPathMatch pathsMatch);
// 1 when the table holds the report (as xFindReport finds it) with a path
// of at most `length` entries: filed with a path of that length or longer
// that pathsMatch agrees with, it would leave the table as it is. A search
// answers xReportHeldHook with it, for the entries below the step. Inline
// for the answer the raiser's memo (xReportHeldMemo) still gives, as nearly
// every report of a search is met again; checked builds always look the
// report up, which compares a remembered answer with a fresh one.
inline int xReportHeldWithin(int32_t kind, uint32_t code, const char *text, int32_t length,
                             xReportPathMatch pathsMatch)
{
#if defined(NDEBUG) && !defined(IRU_CHECKED_ALLOC)
    const xHeldMemo *memo = xReportHeldMemo;
    if (memo && memo->epoch == xReportTableEpoch && memo->code == code && memo->kind == kind && kind >= 0 &&
        kind < xReportKindCount && xReportLogLevels[kind] == xLogOne)
        return memo->pathLength >= 0 && length >= memo->pathLength;
#endif
    return xReportHeldLookedUp(kind, code, text, length, pathsMatch);
}
// Checked builds: a report that a step turned away as held must be left as
// it is by its filing (held 1); aborts otherwise.
void xCheckHeldWhenRaised(const ReportRecord *report, int held);
// 1 when this very record is linked into the table.
int xReportTableHolds(const ReportRecord *report);

int xCountReports();
int xCountReportsOfKind(int32_t kind);
// Report order: null gives the first record; null after the last.
ReportRecord *xNextReport(const ReportRecord *report);
// The record with this 1-based report number, or null.
ReportRecord *xReportByNumber(int number);
// The table lets go of every record; all buckets empty.
void xClearReports();

// The report file, rewritten from the table.
void xWriteReportFile();
// Adds the records of a report file to the table, each at the head of its
// bucket.
void xReadReportFile(const char *fileName);

// The report viewer's tree text, in the ResultBuffer.
void xBuildReportTree();
// Characters before the first blank or new line.
int xWordLength(const char *text);
// A text as quoted tree labels of about 20 characters, broken at blanks and
// line ends, appended to the ResultBuffer.
void xAppendTreeText(const char *text);
// Makes sure a report viewer exists and sends it the tree: 1 when sent.
int xShowReportViewer();
// Sends the tree to a report viewer that is already known.
void xUpdateReportViewer();
