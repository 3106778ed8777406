// Reports met by the bit-state search, filed with the path of the stack, and
// the statistics of a search.
#include <cstdio>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/serial.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"

namespace {

// Entries 1 to n of the stack below the start path: n is the top + 1 when
// that entry holds the state of the step just made, else the top.
int32_t pathEntries()
{
    int32_t d = xBitStateDepth;
    if (d < 0) return 0;
    return d + 1 <= xBitStateIterationDepth && d + 1 < xBitStateStackEntries && xBitStateStack[d + 1].state ? d + 1
                                                                                                    : d;
}

// The start path's child numbers followed by those of entries 1 to n.
TreePath currentPath(int32_t n)
{
    int32_t length = xBitStateStartPathLength + n;
    auto path = static_cast<TreePath>(xAllocBlock((uint32_t)((length + 1) * sizeof(void *))));
    for (int32_t i = 0; i < xBitStateStartPathLength; i++) path[i] = xBitStateStartPath[i];
    for (int32_t i = 1; i <= n; i++)
        path[xBitStateStartPathLength + i - 1] = reinterpret_cast<void *>((intptr_t)xBitStateStack[i].childNumber);
    return path;
}

// The number at 0-based position i of the current path of length n.
intptr_t currentAt(int32_t i)
{
    if (i < xBitStateStartPathLength) return reinterpret_cast<intptr_t>(xBitStateStartPath[i]);
    return xBitStateStack[i - xBitStateStartPathLength + 1].childNumber;
}

}  // namespace

int xBitStatePathMatches(TreePath stored, int32_t n)
{
    int32_t length = xBitStateStartPathLength + n;
    if (!stored) return length == 0;
    for (int32_t i = 0; i < length && stored[i]; i++)
        if (reinterpret_cast<intptr_t>(stored[i]) != currentAt(i)) return 0;
    return 1;
}

namespace {

// The entries of the path the reports being filed would get.
int32_t filedEntries = 0;

int matchesStack(TreePath stored, TreePath) { return xBitStatePathMatches(stored, filedEntries); }

// The same report held with a path no longer than the current one keeps its
// own path: the report goes as it came, and building its path is saved.
int heldAsItIs(int32_t kind, uint32_t code, const char *text, int32_t n, xReportPathMatch pathsMatch)
{
    filedEntries = n;
    return xReportHeldWithin(kind, code, text, xBitStateStartPathLength + n, pathsMatch);
}

// A record without a path agrees only with an empty path, which the step's
// may not be, so it is passed over. Where the filing finds it first, it
// leaves the report as it is all the same.
int matchesBelowStep(TreePath stored, TreePath) { return stored && xBitStatePathMatches(stored, filedEntries); }

}  // namespace

int xBitStateReportHeld(int32_t kind, uint32_t code, const char *text)
{
    // The step's reports are filed with entries 1 to d or d + 1, d the depth
    // now. A record held with a path no longer than d entries is held as it
    // is with either: the positions compared are its own. Filing the step's
    // reports before this one only shortens stored paths or adds records
    // with the current path, so the answer still holds at the filing.
    return heldAsItIs(kind, code, text, xBitStateDepth, matchesBelowStep);
}

void xBitStateFileReports()
{
    if (!xPendingReports) return;
    int32_t n = pathEntries();
    int changed = 0;
    for (int i = 0; xPendingReports[i]; i++) {
        ReportRecord *report = xPendingReports[i];
        int32_t kind = report->kind;
        if (kind < 0 || kind >= xReportKindCount || xReportLogLevels[kind] == xLogOff) {
            xDropReport(&report);
            continue;
        }
        int held = heldAsItIs(kind, report->code, report->text, n, matchesStack);
        xCheckHeldWhenRaised(report, held);
        if (held) {
            xDropReport(&report);
            continue;
        }
        xListFree(&report->path);
        report->path = currentPath(n);
        int result = xFileReport(report, &xExplorationFiling);
        if (result > 0) changed = 1;
        if (result < xReportInTable) xDropReport(&report);
    }
    xListFree(xAsList(&xPendingReports));
    xPendingReports = nullptr;
    if (changed) xWriteReportFile();
}

void xBitStateStatistics()
{
    char text[200];
    xRouteOutput("\n** Bit state exploration statistics **\n");
    snprintf(text, sizeof text, "No of reports: %d.\n", xCountReports());
    xPrintString(text);
    snprintf(text, sizeof text, "Generated states: %lld.\n", (long long)xBitStateGenerated);
    xPrintString(text);
    snprintf(text, sizeof text, "Truncated paths: %lld.\n", (long long)xBitStateTruncated);
    xPrintString(text);
    snprintf(text, sizeof text, "Unique system states: %lld.\n", (long long)xBitStateUnique);
    xPrintString(text);
    int64_t bits = xGetBitStateTableBits();
    snprintf(text, sizeof text, "Size of hash table: %lld (%d bytes)\n", (long long)bits,
             xGetBitStateHashTableSize());
    xPrintString(text);
    int64_t set = xBitStateCountBits();
    xBitStateBitsSet = set;
    snprintf(text, sizeof text, "No of bits set in hash table: %lld\n", (long long)set);
    xPrintString(text);
    snprintf(text, sizeof text, "Collision risk: %d %c\n", bits > 0 ? (int)(set * 100.0 / bits) : 0, '%');
    xPrintString(text);
    snprintf(text, sizeof text, "Max depth: %d\n", xBitStateMaxDepth);
    xPrintString(text);
    snprintf(text, sizeof text, "Current depth: %d\n", xBitStateDepth);
    xPrintString(text);
    snprintf(text, sizeof text, "Min state size: %d\n", xSmallestStateSize);
    xPrintString(text);
    snprintf(text, sizeof text, "Max state size: %d\n", xLargestStateSize);
    xPrintString(text);
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    snprintf(text, sizeof text, "Symbol coverage : %6.2f\n", total > 0 ? covered * 100.0 / total : 0.0);
    xPrintString(text);
}
