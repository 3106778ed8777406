// The MSC text of the current path: the lines of every behaviour-tree node
// from the root to the current node, root first, each unchanged, then the
// end of the chart.
#include <cstdio>
#include <vector>

#include "comm/sbclient.h"
#include "explore/tree.h"

void xWriteMscPath(FILE *file)
{
    // A path can be long: no recursion.
    std::vector<BehaviourTreeNode *> path;
    for (BehaviourTreeNode *node = xTreeCurrent; node; node = node->parent)
        path.push_back(node);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        for (int i = 0; (*it)->mscLines && (*it)->mscLines[i]; i++)
            fputs((*it)->mscLines[i], file);
    fputs("endmsc;\n", file);
}
