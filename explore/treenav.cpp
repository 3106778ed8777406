// Moving through the behaviour tree: by child number, up and down along the
// remembered path, sideways, along a path from the root, at random and to
// the next branch; and the listings of the current node.
#include <string>

#include "explore/exhaustive.h"
#include "explore/msc_upcalls.h"
#include "explore/rootstate.h"
#include "explore/tree.h"
#include "explore/upcalls.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

namespace {

// Moves the current node through the tree and keeps the system state, the remembered path and the
// depth in step with it. Steps down go through xGotoChild, which files reports, makes missing
// children and extends or cuts the path; steps up lower the depth but leave the path's tail, so
// that xGoDown can retrace it. Longer moves down suppress the tool updates of their single steps
// and refresh once at the end. Reading past the end of the path gives 0, which is no child number.
int pathNumber(int index)
{
    return xTreePath && index < xListLength(xTreePath)
               ? static_cast<int>(reinterpret_cast<intptr_t>(xTreePath[index]))
               : 0;
}

// Path lists hold child numbers in their pointer slots, not addresses. A 0 would end the list.
void *asEntry(int number) { return reinterpret_cast<void *>(static_cast<intptr_t>(number)); }

// The remembered path cut to its first count numbers.
void cutPath(int count)
{
    // The copy is made first because the old path is its source.
    TreePath kept = xTreePathFromArray(xTreePath, count);
    xFreeTreePath(&xTreePath);
    xTreePath = kept;
}

int childCount(BehaviourTreeNode *node)
{
    int n = 0;
    for (BehaviourTreeNode *c = node->first; c; c = c->next)
        n++;
    return n;
}

void refreshAfterMove()
{
    xRefreshNavigator();
    xSdlTraceUpdate();
    xMscTraceSelect();
}

// These callers may have rebuilt the remembered path, so the MSC trace is updated as a whole,
// where refreshAfterMove just selects.
void refreshAfterJump()
{
    xMscTraceUpdate();
    xRefreshNavigator();
    xSdlTraceUpdate();
}

// Leaves xCurrentSystemState to the caller, which sets it once after its last step. The current
// node must have a parent.
void stepUp()
{
    xTreeCurrent = xTreeCurrent->parent;
    xTreeDepth--;
}

// Back at the root, the tree below it freed and no path remembered.
void backToRoot()
{
    xTreeCurrent = xTreeRoot;
    // Must come before the children are freed: xFreeTreeNode spares the current state, so a
    // child's state would otherwise stay allocated.
    xCurrentSystemState = xTreeRoot->state;
    xFreeChildren(xTreeRoot);
    xFreeTreePath(&xTreePath);
    xTreeDepth = 0;
}

// The root takes a new state: what it knew about the old one goes.
void restartRoot()
{
    xClearTreeReports(xTreeRoot);
    xTreeRoot->hash1 = xTreeRoot->hash2 = 0;
    xTreeCurrent = xTreeRoot;
    xFreeTreePath(&xTreePath);
    xTreeDepth = 0;
    // The old lines must go before new ones are stored, because their number gives the size of the
    // old id array.
    xFreeNodeMscLines(xTreeRoot);
    xTreeRoot->mscLines = xMscTraceStart();
    int n = xListLength(reinterpret_cast<PtrList>(xTreeRoot->mscLines));
    xTreeRoot->mscIds = n ? static_cast<int32_t *>(xAllocBlock(static_cast<uint32_t>(n) * sizeof(int32_t))) : nullptr;
    xRefreshNavigator();
    xMscTraceUpdate();
    xSdlTraceUpdate();
}

}  // namespace

// Returns the number of the child reached, or 0 when there is none. Numbers out of range are
// clamped: with three children, 5 reaches child 3, and 0 or less reaches child 1.
int xGotoChild(int n, int updateTools)
{
    // Also generates the children on the first visit.
    xStoreNodeReports(xTreeCurrent, 1);
    BehaviourTreeNode *child = xTreeCurrent->first;
    if (!child)
        return 0;
    int i = 1;
    for (; i < n && child->next; i++)
        child = child->next;
    xTreeCurrent = child;
    xCurrentSystemState = child->state;
    enum { kept, cut, appended } how;
    int d = xTreeDepth;
    // A number at this depth means the user has been further down before. With path 1 2 3 at depth
    // 1, going to child 2 keeps the path, while going to child 3 turns it into 1 3.
    if (xListLength(xTreePath) > d) {
        how = pathNumber(d) == i ? kept : cut;
        if (how == cut) {
            cutPath(d);
            xListAppend(&xTreePath, asEntry(i));
        }
    } else {
        how = appended;
        xListAppend(&xTreePath, asEntry(i));
    }
    xTreeDepth = d + 1;
    if (updateTools) {
        if (how == kept)
            xMscTraceSelect();
        else if (how == cut)
            xMscTraceUpdate();
        else {
            xMscTraceAddNode();
            xMscTraceSelect();
        }
        xRefreshNavigator();
        xSdlTraceUpdate();
    }
    return i;
}

int xGotoNext(int n)
{
    return xGotoChild(n, 1);
}

// Stops at the root and returns the steps really taken. The path stays whole for a later xGoDown.
int xGoUp(int n)
{
    int steps = 0;
    while (steps < n && xTreeDepth > 0 && xTreeCurrent->parent) {
        stepUp();
        steps++;
    }
    xCurrentSystemState = xTreeCurrent->state;
    refreshAfterMove();
    return steps;
}

int xGoDown(int n)
{
    int steps = 0;
    // The step takes the number already remembered at this depth, so the path is kept; the end of
    // the path reads as 0 and stops the loop.
    while (steps < n && pathNumber(xTreeDepth) != 0) {
        if (xGotoChild(pathNumber(xTreeDepth), 0) == 0)
            break;
        steps++;
    }
    refreshAfterMove();
    return steps;
}

int xGoRight(int n)
{
    if (xTreeDepth == 0)
        return 0;
    // Read before going up, which lowers the depth. The result is the distance really moved: from
    // child 2 of 4, asking for 5 to the right gives 4 - 2 = 2.
    int k = pathNumber(xTreeDepth - 1);
    xGoUp(1);
    return xGotoChild(k + n, 1) - k;
}

int xGoLeft(int n)
{
    if (xTreeDepth == 0)
        return 0;
    int k = pathNumber(xTreeDepth - 1);
    xGoUp(1);
    // A target below 1 is clamped to the first child, so from child 2, asking for 5 to the left
    // gives 2 - 1 = 1.
    return k - xGotoChild(k - n, 1);
}

int xGotoPath(TreePath path)
{
    // The path may be the remembered one, which the way back frees.
    TreePath steps = xTreePathFromArray(path, xListLength(path));
    backToRoot();
    int followed = 0;
    for (int i = 0; steps[i]; i++) {
        int n = static_cast<int>(reinterpret_cast<intptr_t>(steps[i]));
        int reached = xGotoChild(n, 0);
        if (reached == 0)
            break;
        // A smaller number means the wanted child does not exist and xGotoChild stopped at the
        // last one. That step is taken back and does not count as followed.
        if (reached < n) {
            stepUp();
            xCurrentSystemState = xTreeCurrent->state;
            break;
        }
        followed++;
    }
    xFreeTreePath(&steps);
    refreshAfterJump();
    return followed;
}

int xRandomDown(int n)
{
    int steps = 0;
    for (; steps < n; steps++) {
        int k = xCountNextNodes();
        if (k == 0)
            break;
        int r = xRandom();
        // Mixes higher bits into the low ones before taking the remainder. With three children, a
        // mixed value of 10 gives 10 % 3 + 1 = child 2.
        xGotoChild(((r ^ (r >> 8)) % k) + 1, 0);
    }
    refreshAfterJump();
    return steps;
}

int xContinueUntilBranch(int n)
{
    int steps = 1;
    if (xGotoChild(n, 0) != 0) {
        // The limit of 100 steps, the first one included, ends the descent when single successors
        // go on without a branch.
        while (steps < 100 && xCountNextNodes() == 1) {
            xGotoChild(1, 0);
            steps++;
        }
    }
    refreshAfterJump();
    return steps;
}

int xContinueUpUntilBranch()
{
    if (xTreeDepth == 0 || !xTreeCurrent->parent)
        return 0;
    int steps = 0;
    // The first step up is taken without looking at the number of children, so the walk can leave
    // a branch node it starts from. It ends at the root or at a node with several children.
    do {
        stepUp();
        steps++;
    } while (xTreeCurrent->parent && xTreeDepth > 0 && childCount(xTreeCurrent) == 1);
    xCurrentSystemState = xTreeCurrent->state;
    refreshAfterMove();
    return steps;
}

int xCountNextNodes()
{
    // Filing generates the children first; an unexpanded node would count as 0.
    xStoreNodeReports(xTreeCurrent, 1);
    return childCount(xTreeCurrent);
}

void xListNextNodes()
{
    xStoreNodeReports(xTreeCurrent, 1);
    if (!xTreeCurrent->first) {
        xPrintString("No next (down) nodes\n");
        return;
    }
    int k = 1;
    for (BehaviourTreeNode *child = xTreeCurrent->first; child; child = child->next, k++) {
        xPrintString((std::to_string(k) + ":\n").c_str());
        if (child->events && child->events[0] && child->events[0]->text)
            xPrintString(child->events[0]->text);
    }
}

void xPrintNodeTrace(BehaviourTreeNode *node)
{
    for (int i = 0; node->events && node->events[i]; i++)
        if (node->events[i]->text)
            xPrintString(node->events[i]->text);
    for (int i = 0; node->reports && node->reports[i]; i++) {
        xPrintString("\n");
        xPrintString(node->reports[i]->text);
    }
}

void xPrintCurrentNodeTrace()
{
    xPrintNodeTrace(xTreeCurrent);
}

void xExamineState(FILE *file)
{
    const char *dashes = "-----------------------------------------------\n";
    if (file)
        fputs(dashes, file);
    else
        xPrintString(dashes);
    xPrintSystemState(xTreeCurrent->state, file);
    if (file)
        fputs(dashes, file);
    else
        xPrintString(dashes);
}

void xResetBehaviourTree()
{
    backToRoot();
    refreshAfterJump();
}

void xDefineRootCurrent()
{
    SystemState *state = xCurrentSystemState;
    // Frees the subtree but spares this state because it is still the current one. The root can
    // then take it over.
    xFreeTreeNode(xTreeRoot);
    // When the current node is the root itself, both are the same state, which must not be freed.
    if (xTreeRoot->state != state)
        xFreeSystemState(xTreeRoot->state);
    xTreeRoot->state = state;
    xCurrentSystemState = state;
    restartRoot();
}

void xDefineRootOriginal()
{
    xClearExhaustiveExploration();
    // With no current state, xFreeTreeNode spares none of the states below the root.
    xCurrentSystemState = nullptr;
    xFreeTreeNode(xTreeRoot);
    xFreeSystemState(xTreeRoot->state);
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
    if (xMscActive)
        xMSCAddStartState(xTreeRoot->state);
    restartRoot();
}
