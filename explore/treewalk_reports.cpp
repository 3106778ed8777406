// Reports met by a tree-walk pass, filed with the pass path followed by the
// child numbers of the stack.
#include <vector>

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

void xTreeWalkFileReports()
{
    if (!xPendingReports) return;
    TreePath path = currentPath(pathEntries());
    xFileTransitionReports(&xPendingReports, path, &xExplorationFiling);
    xPendingReports = nullptr;
    xFreeTreePath(&path);
}
