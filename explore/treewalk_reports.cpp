// Reports met by a tree-walk pass, filed with the pass path followed by the
// child numbers of the stack.
#include <vector>

#include "explore/reports.h"
#include "explore/tree.h"
#include "explore/treewalk.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"

namespace {

// Entries 1 to n: n is the top + 1 when that entry holds the state of the
// step just made, else the top.
int32_t pathEntries()
{
    int32_t d = xTreeWalkTop;
    if (d < 0) return 0;
    return d + 1 <= xTreeWalkMaxDepth && xTreeWalkStack[d + 1].state ? d + 1 : d;
}

intptr_t currentAt(int32_t i, int32_t startLength)
{
    if (i < startLength) return reinterpret_cast<intptr_t>(xTreeWalkPassRecord->path[i]);
    return xTreeWalkStack[i - startLength + 1].childNumber;
}

TreePath currentPath(int32_t n)
{
    int32_t startLength = xListLength(xTreeWalkPassRecord->path);
    std::vector<void *> numbers;
    for (int32_t i = 0; i < startLength + n; i++)
        numbers.push_back(reinterpret_cast<void *>(currentAt(i, startLength)));
    return xTreePathFromArray(numbers.data(), (int)numbers.size());
}

}  // namespace

int xTreeWalkPathMatches(TreePath stored, int32_t n)
{
    int32_t startLength = xListLength(xTreeWalkPassRecord->path);
    int32_t length = startLength + n;
    if (!stored) return 1;
    for (int32_t i = 0; i < length && stored[i]; i++)
        if (reinterpret_cast<intptr_t>(stored[i]) != currentAt(i, startLength)) return 0;
    return 1;
}

namespace {

// A record without a path agrees only with an empty path, which the step's
// may not be, so it is passed over. Where the filing finds it first, it
// leaves the report as it is all the same.
int matchesBelowStep(TreePath stored, TreePath) { return stored && xTreeWalkPathMatches(stored, xTreeWalkTop); }

}  // namespace

int xTreeWalkReportHeld(int32_t kind, uint32_t code, const char *text)
{
    // Filed with the pass path and entries 1 to d or d + 1, d the top now: as
    // for the bit-state search, a record held within d entries is held with
    // either.
    int32_t length = xListLength(xTreeWalkPassRecord->path) + xTreeWalkTop;
    return xReportHeldWithin(kind, code, text, length, matchesBelowStep);
}

void xTreeWalkFileReports()
{
    if (!xPendingReports) return;
    TreePath path = currentPath(pathEntries());
    xFileTransitionReports(&xPendingReports, path, &xExplorationFiling);
    xPendingReports = nullptr;
    xFreeTreePath(&path);
}
