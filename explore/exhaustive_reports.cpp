// Reports met by the exhaustive search, filed with the path of the stack,
// and the statistics of a search.
#include <cstdio>

#include "explore/exhaustive_internal.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/serial.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"

namespace {

// The start path's child numbers followed by those of entries 1 to n.
TreePath currentPath(int32_t n)
{
    int32_t length = xExhaustiveStartPathLength + n;
    auto path = static_cast<TreePath>(xAllocBlock((uint32_t)((length + 1) * sizeof(void *))));
    for (int32_t i = 0; i < xExhaustiveStartPathLength; i++) path[i] = xExhaustiveStartPath[i];
    for (int32_t i = 1; i <= n; i++)
        path[xExhaustiveStartPathLength + i - 1] =
            reinterpret_cast<void *>((intptr_t)xExhaustiveStack[i].childNumber);
    return path;
}

intptr_t currentAt(int32_t i)
{
    if (i < xExhaustiveStartPathLength) return reinterpret_cast<intptr_t>(xExhaustiveStartPath[i]);
    return xExhaustiveStack[i - xExhaustiveStartPathLength + 1].childNumber;
}

void printNumber(const char *format, long long value, int routed)
{
    char text[120];
    snprintf(text, sizeof text, format, value);
    if (routed)
        xRouteOutput(text);
    else
        xPrintString(text);
}

}  // namespace

int xExhaustivePathMatches(TreePath stored, int32_t n)
{
    int32_t length = xExhaustiveStartPathLength + n;
    if (!stored) return length == 0;
    for (int32_t i = 0; i < length && stored[i]; i++)
        if (reinterpret_cast<intptr_t>(stored[i]) != currentAt(i)) return 0;
    return 1;
}

namespace {

// A record without a path agrees only with an empty path, which the step's
// may not be, so it is passed over. Where the filing finds it first, it
// leaves the report as it is all the same.
int matchesBelowStep(TreePath stored, TreePath)
{
    return stored && xExhaustivePathMatches(stored, xExhaustiveDepth);
}

}  // namespace

int xExhaustiveReportHeld(int32_t kind, uint32_t code, const char *text)
{
    // Filed with entries 1 to d or d + 1, d the depth now: as for the
    // bit-state search, a record held within d entries is held with either.
    return xReportHeldWithin(kind, code, text, xExhaustiveStartPathLength + xExhaustiveDepth,
                             matchesBelowStep);
}

void xExhaustiveFileReports(int32_t n)
{
    if (!xPendingReports) return;
    TreePath path = currentPath(n);
    xFileTransitionReports(&xPendingReports, path, &xExplorationFiling);
    xFreeTreePath(&path);
    xPendingReports = nullptr;
}

void xExhaustiveStatistics()
{
    xRouteOutput("\n** Exhaustive exploration statistics **\n");
    printNumber("No of reports: %lld\n", xCountReports(), 0);
    printNumber("Generated states: %lld\n", xExhaustiveGenerated, 0);
    printNumber("Truncated paths: %lld.\n", xExhaustiveTruncated, 1);
    printNumber("Unique system states: %lld.\n", xExhaustiveGenerated - xExhaustiveDuplicates, 1);
    char text[120];
    int64_t buckets = xExhaustiveTableSize > 0 ? xExhaustiveTableSize : xGetExhaustiveHashTableSize();
    snprintf(text, sizeof text, "Size of hash table: %lld (%lld bytes)\n", (long long)buckets, (long long)(4 * buckets));
    xPrintString(text);
    if (xExhaustiveDebug) {
        int64_t hits = 0;
        for (int32_t b = 0; b < xExhaustiveTableSize; b++)
            if (xExhaustiveTable[b]) hits++;
        printNumber("No of hits: %lld\n", hits, 0);
        printNumber("No of states: %lld\n", xExhaustiveRecords, 0);
        printNumber("No of collisions: %lld\n", xExhaustiveRecords - hits, 0);
    }
    printNumber("Current depth: %lld\n", xExhaustiveDepth, 0);
    printNumber("Max depth: %lld\n", xExhaustiveMaxDepth, 0);
    printNumber("Min state size: %lld\n", xSmallestStateSize, 0);
    printNumber("Max state size: %lld\n", xLargestStateSize, 0);
}
