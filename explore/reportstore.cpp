// The report store: one record per distinct report in 9973 buckets keyed by
// the identity code, each with the shortest path met so far.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explore/reports.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"

ReportRecord **xReportTable = nullptr;
// Starts at 1 and grows each time a bucket is handed out or the table is cleared. A remembered
// answer counts only while its stored epoch equals this one.
uint32_t xReportTableEpoch = 1;

namespace {

constexpr uint32_t tableBytes = xReportBuckets * sizeof(ReportRecord *);

// One bit per bucket that may hold records since the last clear (every
// bucket that xReportBucket handed out): walks and clears skip the rest, as
// a search walks the table several times per run and holds few reports.
constexpr int usedWords = (xReportBuckets + 63) / 64;
// 9973 buckets need (9973 + 63) / 64 = 156 words, which is 9984 bits. The 11 spare bits are never
// set, because a bucket number is a remainder of 9973.
uint64_t usedBuckets[usedWords];

// The first bucket from `bucket` on that may hold records, or xReportBuckets.
int nextUsedBucket(int bucket)
{
    if (bucket >= xReportBuckets) return xReportBuckets;
    int w = bucket / 64;
    // Masks off the buckets below the start within its word: for bucket 70 the word is 1 and the
    // shift 6, so bits 0 to 5 (buckets 64 to 69) drop out.
    uint64_t bits = usedBuckets[w] & (~uint64_t(0) << (bucket % 64));
    while (!bits) {
        if (++w == usedWords) return xReportBuckets;
        bits = usedBuckets[w];
    }
    return w * 64 + std::countr_zero(bits);
}

int pathLength(TreePath path) { return xListLength(path); }

// Always an array, also for the empty path: an empty stored path and a
// missing one match differently.
TreePath copyPath(TreePath path)
{
    int n = pathLength(path);
    // One slot more than the steps, for the null that ends the list. The loop does not write it,
    // so the copy relies on xAllocBlock returning zeroed memory.
    auto copy = static_cast<TreePath>(xAllocBlock((uint32_t)((n + 1) * sizeof(void *))));
    for (int i = 0; i < n; i++) copy[i] = path[i];
    return copy;
}

}  // namespace

ReportRecord **xReportBucket(uint32_t code)
{
    if (!xReportTable) xReportTable = static_cast<ReportRecord **>(xAllocBlock(tableBytes));
    // The caller may change the chain through the returned pointer, so each call counts as a
    // change. Code that only reads goes to xReportTable directly and keeps remembered answers
    // valid.
    xReportTableEpoch++;
    uint32_t bucket = code % xReportBuckets;
    usedBuckets[bucket / 64] |= uint64_t(1) << (bucket % 64);
    return &xReportTable[bucket];
}

void xHoldReport(ReportRecord *report)
{
    if (report) report->holders++;
}

// Gives up one hold. With other holders left, only the count falls and the caller's pointer is
// cleared; the last holder, or a report that nobody held, frees the record.
void xDropReport(ReportRecord **report)
{
    ReportRecord *r = *report;
    if (!r) return;
    if (r->holders > 1) {
        r->holders--;
        *report = nullptr;
        return;
    }
    xFreeReport(report);
}

int xReportPathsEqual(TreePath stored, TreePath path)
{
    int n = pathLength(stored);
    if (n != pathLength(path)) return 0;
    for (int i = 0; i < n; i++)
        if (stored[i] != path[i]) return 0;
    return 1;
}

int xReportPathsAgree(TreePath stored, TreePath path)
{
    // A missing stored path matches only an empty one. Otherwise one path must be a prefix of the
    // other: {a, b} agrees with {a, b, c} but not with {a, c}, and an empty stored array agrees
    // with everything.
    if (!stored) return pathLength(path) == 0;
    for (int i = 0; stored[i] && path && path[i]; i++)
        if (stored[i] != path[i]) return 0;
    return 1;
}

// The tree rule appends new records and swaps in the whole record when a shorter path comes. The
// exploration rule inserts at the head and moves only the shorter path into the old record.
const xReportFiling xTreeFiling = {0, 0, xReportPathsEqual};
const xReportFiling xExplorationFiling = {1, 1, xReportPathsAgree};

ReportRecord *xFindReport(const ReportRecord *report, xReportPathMatch pathsMatch)
{
    if (!xReportTable) return nullptr;
    // Only kinds logged with xLogAll keep separate records for the same text on different paths.
    // For other kinds the path is ignored here. The range test protects the index into
    // xReportLogLevels.
    int all = report->kind >= 0 && report->kind < xReportKindCount &&
              xReportLogLevels[report->kind] == xLogAll;
    for (ReportRecord *r = xReportTable[report->code % xReportBuckets]; r; r = r->next) {
        // Different codes can share a chain, such as 5 and 9978 in bucket 5, so the code is
        // compared as well as the text.
        if (r->code != report->code || !xStrEqual(r->text, report->text)) continue;
        if (all && !pathsMatch(r->path, report->path)) continue;
        return r;
    }
    return nullptr;
}

namespace {

// The path length of the record xFindReport finds, -1 when none.
int32_t foundPathLength(int32_t kind, uint32_t code, const char *text, xReportPathMatch pathsMatch)
{
    ReportRecord probe{};
    probe.kind = kind;
    probe.code = code;
    probe.text = const_cast<char *>(text);
    ReportRecord *found = xFindReport(&probe, pathsMatch);
    return found ? pathLength(found->path) : -1;
}

}  // namespace

// Tells whether filing would bring nothing shorter: with a stored path of 5 steps, length 5 is
// held and length 4 is not. Only xLogOne kinds use the memo, as their lookup does not depend on
// the path.
int xReportHeldLookedUp(int32_t kind, uint32_t code, const char *text, int32_t length,
                        xReportPathMatch pathsMatch)
{
    xHeldMemo *memo = xReportHeldMemo;
    if (!memo || kind < 0 || kind >= xReportKindCount || xReportLogLevels[kind] != xLogOne) {
        int32_t found = foundPathLength(kind, code, text, pathsMatch);
        // The test for -1 is needed, since any length would pass the second comparison when no
        // record was found.
        return found >= 0 && length >= found;
    }
    if (memo->epoch != xReportTableEpoch || memo->code != code || memo->kind != kind) {
        memo->pathLength = foundPathLength(kind, code, text, pathsMatch);
        memo->epoch = xReportTableEpoch;
        memo->code = code;
        memo->kind = kind;
    }
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    else if (memo->pathLength != foundPathLength(kind, code, text, pathsMatch)) {
        fprintf(stderr, "a remembered held answer differs from a fresh one\n");
        abort();
    }
#endif
    return memo->pathLength >= 0 && length >= memo->pathLength;
}

void xCheckHeldWhenRaised(const ReportRecord *report, int held)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (report->heldWhenRaised && !held) {
        fprintf(stderr, "a report turned away as held is not held when filed\n");
        abort();
    }
#else
    (void)report;
    (void)held;
#endif
}

// Files the report, or returns xReportOff or xReportSame and leaves it with the caller. Only
// xReportInTable means that the table now holds this record; after xReportPathTaken the caller
// still has to drop it.
int xFileReport(ReportRecord *report, const xReportFiling *rule)
{
    if (report->kind < 0 || report->kind >= xReportKindCount ||
        xReportLogLevels[report->kind] == xLogOff)
        return xReportOff;
    // Comes before the search because it creates the table, marks the bucket as used and moves the
    // epoch on. That also covers the branch below that changes only a path.
    ReportRecord **bucket = xReportBucket(report->code);
    ReportRecord *found = xFindReport(report, rule->pathsMatch);
    if (found) {
        if (pathLength(report->path) >= pathLength(found->path)) return xReportSame;
        if (rule->overwritePath) {
            xListFree(&found->path);
            found->path = report->path;
            // The path now belongs to the stored record; clearing it here keeps a later drop of
            // the report from freeing it.
            report->path = nullptr;
            return xReportPathTaken;
        }
        // The new record takes the old one's place in the chain, so the numbers that
        // xReportByNumber gives to the others do not shift.
        ReportRecord **link = bucket;
        while (*link != found) link = &(*link)->next;
        *link = report;
        report->next = found->next;
        found->next = nullptr;
        xHoldReport(report);
        xDropReport(&found);
        return xReportInTable;
    }
    if (rule->atHead) {
        report->next = *bucket;
        *bucket = report;
    } else {
        ReportRecord **link = bucket;
        while (*link) link = &(*link)->next;
        report->next = nullptr;
        *link = report;
    }
    xHoldReport(report);
    return xReportInTable;
}

// Files a null-terminated list of reports, giving each its own copy of the path, and frees the
// list. The report file is written at most once, after the last report.
int xFileTransitionReports(ReportRecord ***reports, TreePath path, const xReportFiling *rule)
{
    int changed = 0;
    for (int i = 0; *reports && (*reports)[i]; i++) {
        ReportRecord *r = (*reports)[i];
        xListFree(&r->path);
        r->path = copyPath(path);
        int result = xFileReport(r, rule);
        xCheckHeldWhenRaised(r, result == xReportSame);
        if (result > 0) changed = 1;
        if (result < xReportInTable) xDropReport(&r);
    }
    xListFree(xAsList(reports));
    if (changed) xWriteReportFile();
    return changed;
}

// Compares addresses, not contents, but reads the report's code to pick the chain, so the pointer
// must still refer to a live record.
int xReportTableHolds(const ReportRecord *report)
{
    if (!xReportTable || !report) return 0;
    for (ReportRecord *r = xReportTable[report->code % xReportBuckets]; r; r = r->next)
        if (r == report) return 1;
    return 0;
}

// Walks buckets in rising order and each chain from its head; null starts the walk. After the last
// record of bucket 5 the search goes on at bucket 6. A marked bucket can still be empty, hence the
// test in the loop.
ReportRecord *xNextReport(const ReportRecord *report)
{
    if (!xReportTable) return nullptr;
    if (report && report->next) return report->next;
    int bucket = report ? (int)(report->code % xReportBuckets) + 1 : 0;
    for (bucket = nextUsedBucket(bucket); bucket < xReportBuckets; bucket = nextUsedBucket(bucket + 1))
        if (xReportTable[bucket]) return xReportTable[bucket];
    return nullptr;
}

ReportRecord *xReportByNumber(int number)
{
    if (number < 1) return nullptr;
    ReportRecord *r = xNextReport(nullptr);
    for (int i = 1; r && i < number; i++) r = xNextReport(r);
    return r;
}

int xCountReports()
{
    int n = 0;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) n++;
    return n;
}

int xCountReportsOfKind(int32_t kind)
{
    int n = 0;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r))
        if (r->kind == kind) n++;
    return n;
}

void xClearReports()
{
    if (!xReportTable) return;
    for (int bucket = nextUsedBucket(0); bucket < xReportBuckets; bucket = nextUsedBucket(bucket + 1)) {
        ReportRecord *r = xReportTable[bucket];
        xReportTable[bucket] = nullptr;
        while (r) {
            ReportRecord *next = r->next;
            // Unlinked before the drop, so a record that someone else still holds does not point
            // to one freed later in this loop.
            r->next = nullptr;
            xDropReport(&r);
            r = next;
        }
    }
    memset(usedBuckets, 0, sizeof usedBuckets);
    xReportTableEpoch++;
}
