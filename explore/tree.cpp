// The behaviour tree's nodes: growing a node's children from successor
// generation, filing their reports, paths, and releasing subtrees.
#include "explore/tree.h"

#include <cstring>

#include "explore/rules.h"
#include "explore/serial.h"
#include "explore/successors.h"
#include "explore/upcalls.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

// Grows the behaviour tree on demand and files the reports found on the way. xExpandTreeNode turns
// each successor state into a child that takes over the step's state, events, reports and MSC
// lines; xStoreNodeReports expands a node and then files its children's reports with their paths.
// When there is no successor, the reports wait in one shared record until xStoreNodeReports moves
// them to the node. The release functions keep the root and the current system state alive, and
// reset references to the nodes they free.
BehaviourTreeNode *xTreeRoot = nullptr;
BehaviourTreeNode *xTreeCurrent = nullptr;
TreePath xTreePath = nullptr;
int32_t xTreeDepth = 0;

namespace {

// The reports that the latest expansion of a node without successors raised
// (a Deadlock, say), kept for that node's filing.
struct DeadEnd {
    BehaviourTreeNode *node;
    ReportRecord **reports;
    int32_t worstAction;
};
// There is room for one node. The next expansion that really generates successors discards what is
// here, so pending reports have to be filed before another node is expanded.
DeadEnd deadEnd = {nullptr, nullptr, 0};

// Gives up this list's hold on each record and then frees the list, leaving records to their other
// holders.
void dropReportList(ReportRecord ***reports)
{
    xListFreeAll(xAsList(reports), [](void **slot) { xDropReport(reinterpret_cast<ReportRecord **>(slot)); });
    *reports = nullptr;
}

void forgetDeadEnd()
{
    dropReportList(&deadEnd.reports);
    deadEnd = {nullptr, nullptr, 0};
}

// One id per line, or null without lines. The size is not stored, so xFreeNodeMscLines works it
// out again from the line list.
int32_t *newStatementIds(char **lines)
{
    int n = xListLength(reinterpret_cast<PtrList>(lines));
    return n ? static_cast<int32_t *>(xAllocBlock(static_cast<uint32_t>(n) * sizeof(int32_t))) : nullptr;
}

// A step without progress back to a state met since the last progress. The
// ancestor whose own step made progress is still compared: that step lies
// outside the cycle, its state inside it.
void checkLoop(BehaviourTreeNode *parent, BehaviourTreeNode *child, SystemState *state)
{
    // The hashes are stored even when the step made progress, because later descendants compare
    // themselves with this node.
    xHashSystemState(state, &child->hash1, &child->hash2);
    if (child->progress)
        return;
    for (BehaviourTreeNode *a = parent; a; a = a->parent) {
        // The hashes rule out most states cheaply; the full comparison keeps two different states
        // with equal hashes from being reported as a loop.
        if (a->hash1 == child->hash1 && a->hash2 == child->hash2 && xEqSystemState(a->state, state)) {
            xReport(xLoopReport, "Loop detected\n", child->hash1);
            return;
        }
        if (a->progress)
            return;
    }
}

// Takes the holds that dropReportList later gives back, one for each entry.
void holdAll(ReportRecord **reports)
{
    for (int i = 0; reports && reports[i]; i++)
        xHoldReport(reports[i]);
}

// Child numbers start at 1, so the third child gives 3. The node must have a parent.
int position(BehaviourTreeNode *node)
{
    int k = 1;
    for (BehaviourTreeNode *c = node->parent->first; c && c != node; c = c->next)
        k++;
    return k;
}

// Files the reports in a node's list; 1 when the table changed.
int fileNodeReports(BehaviourTreeNode *node)
{
    int changed = 0;
    // The index moves on only when a report stays: after a removal the next report has slid into
    // the same slot.
    for (int i = 0; node->reports && node->reports[i];) {
        ReportRecord *report = node->reports[i];
        if (xReportLogLevels[report->kind] == xLogOff) {
            xListRemoveAt(xAsList(&node->reports), i);
            xDropReport(&report);
            continue;
        }
        // A report that already has a path keeps it.
        if (!report->path)
            report->path = xNodePath(node);
        if (xFileReport(report, &xTreeFiling) > 0)
            changed = 1;
        i++;
    }
    return changed;
}

}  // namespace

void xCreateTreeRoot()
{
    xTreeRoot = static_cast<BehaviourTreeNode *>(xAllocBlock(sizeof(BehaviourTreeNode)));
    xTreeRoot->mscLines = xMscTraceStart();
    xTreeRoot->mscIds = newStatementIds(xTreeRoot->mscLines);
    xTreeCurrent = xTreeRoot;
}

void xExpandTreeNode(BehaviourTreeNode *node)
{
    // A node with children, or one whose dead end was already filed, is not generated again. Its
    // state still becomes the current one, as on the normal way out.
    if (node->first || node->evaluated) {
        xCurrentSystemState = node->state;
        return;
    }
    forgetDeadEnd();
    SuccessorIterator *it = nullptr;
    TraceEvent **events = nullptr;
    ReportRecord **reports = nullptr;
    char **lines = nullptr;
    BehaviourTreeNode *previous = nullptr;
    SystemState *s = xFirstSuccessor(node->state, &it, &events, &reports, &lines);
    if (!s) {
        // The lists of the failed enumeration: its reports wait for filing.
        xFreeTraceEvents(&events);
        xListFreeAll(xAsList(&lines), [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
        // The holds keep the reports alive until xStoreNodeReports files them or forgetDeadEnd
        // drops them.
        holdAll(reports);
        // The worst action is copied now, because later steps reuse the global.
        deadEnd = {node, reports, xWorstReportAction};
    }
    for (; s; s = xNextSuccessor(node->state, &it, &events, &reports, &lines)) {
        // The rule is tested before the child takes over the pending list, so a report it raises
        // belongs to this step.
        if (xUserRule && !xUserRuleSuspended && UREval(xUserRule, s))
            xReportUserRule(xUserRule);
        auto *child = static_cast<BehaviourTreeNode *>(xAllocBlock(sizeof(BehaviourTreeNode)));
        // Must be set before checkLoop, which skips the ancestor search for a step that made
        // progress.
        child->progress = xTransitionProgress;
        child->parent = node;
        child->prev = previous;
        child->self = xTransitionSelf;
        if (previous)
            previous->next = child;
        else
            node->first = child;
        previous = child;
        if (xLoopReportsWanted())
            checkLoop(node, child, s);
        // A report raised after the step may have moved the list: read the
        // step's lists from the globals.
        child->state = s;
        child->events = xTransitionEvents;
        child->reports = xPendingReports;
        holdAll(child->reports);
        child->reportStatus = xWorstReportAction;
        child->mscLines = MscTraceLines;
        child->mscIds = newStatementIds(child->mscLines);
    }
    xCurrentSystemState = node->state;
}

// Returns the number of nodes visited below this one, down to the given depth. At depth 2, two
// unpruned children with three successors each give 2 + 3 + 3 = 8. A node whose status is already
// above 0 is not expanded and gives 0.
int xStoreNodeReports(BehaviourTreeNode *node, int depth)
{
    if (node->reportStatus > 0)
        return 0;
    xExpandTreeNode(node);
    // Pending reports count only when they came from this very node; otherwise the loop below
    // handles the children, if there are any.
    ReportRecord **pending = deadEnd.node == node ? deadEnd.reports : nullptr;
    if (node->first || !pending) {
        int count = 0;
        for (BehaviourTreeNode *child = node->first; child; child = child->next) {
            count++;
            if (fileNodeReports(child))
                xWriteReportFile();
            // The search does not go below a child whose reports asked for Prune or Abort.
            if (depth > 1 && child->reportStatus == 0)
                count += xStoreNodeReports(child, depth - 1);
        }
        return count;
    }
    // No successors, and their generation raised reports: they are the
    // node's own. The pending list passes its holds on to the node's list.
    for (int i = 0; pending[i]; i++)
        xListAppend(xAsList(&node->reports), pending[i]);
    // Frees the list but not the records, whose holds now belong to the node. Resetting deadEnd
    // afterwards prevents a second drop.
    xListFree(xAsList(&deadEnd.reports));
    node->reportStatus = deadEnd.worstAction;
    deadEnd = {nullptr, nullptr, 0};
    node->evaluated = 1;
    if (fileNodeReports(node))
        xWriteReportFile();
    return 0;
}

// Counts the depth first, then fills the numbers from the end while climbing. For the second child
// of the root's first child, d is 2, slot 1 gets 2 and slot 0 gets 1; the extra slot is the
// terminator. The root gives an empty path.
TreePath xNodePath(BehaviourTreeNode *node)
{
    int d = 0;
    for (BehaviourTreeNode *n = node; n->parent; n = n->parent)
        d++;
    auto path = static_cast<TreePath>(xAllocBlock(static_cast<uint32_t>((d + 1) * sizeof(void *))));
    int slot = d;
    for (BehaviourTreeNode *n = node; n->parent; n = n->parent)
        path[--slot] = reinterpret_cast<void *>(static_cast<intptr_t>(position(n)));
    return path;
}

// Copies at most count numbers and stops early at the terminator. An empty result is still an
// allocated list, so callers can index it without a null test.
TreePath xTreePathFromArray(TreePath array, int count)
{
    TreePath path = nullptr;
    for (int i = 0; i < count && array && array[i]; i++)
        xListAppend(&path, array[i]);
    if (!path)
        path = static_cast<TreePath>(xAllocBlock(sizeof(void *)));
    return path;
}

TreePath xCopyCurrentPath()
{
    return xTreePathFromArray(xTreePath, xTreeDepth);
}

int xEqTreePath(TreePath a, TreePath b)
{
    int n = xListLength(a);
    if (n != xListLength(b))
        return 0;
    // Equal lengths are settled before the comparison, and two empty paths match without reading
    // their memory.
    return n == 0 || memcmp(a, b, static_cast<size_t>(n) * sizeof(void *)) == 0;
}

void xFreeTreePath(TreePath *path)
{
    xListFree(path);
    *path = nullptr;
}

// Counts the root as well, so it gives 1 where xTreeDepth is 0.
int xCurrentNodeDepth()
{
    int n = 0;
    for (BehaviourTreeNode *node = xTreeCurrent; node; node = node->parent)
        n++;
    return n;
}

void xFreeNodeMscLines(BehaviourTreeNode *node)
{
    // The length must be taken before the lines are freed, since it gives the size of the id
    // array.
    int n = xListLength(reinterpret_cast<PtrList>(node->mscLines));
    xListFreeAll(xAsList(&node->mscLines), [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
    node->mscLines = nullptr;
    if (node->mscIds)
        xFreeBlockOf(&node->mscIds, static_cast<uint32_t>(n) * sizeof(int32_t));
}

void xFreeChildren(BehaviourTreeNode *node)
{
    for (BehaviourTreeNode *child = node->first; child;) {
        // The link is read before the child that holds it is freed.
        BehaviourTreeNode *next = child->next;
        xFreeTreeNode(child);
        child = next;
    }
    node->first = nullptr;
}

// For the root only the subtree goes; the root node and its state stay.
void xFreeTreeNode(BehaviourTreeNode *node)
{
    xFreeChildren(node);
    if (node == xTreeRoot)
        return;
    if (deadEnd.node == node)
        forgetDeadEnd();
    // The state in current use is spared. xDefineRootCurrent relies on this to move it into the
    // root.
    if (node->state != xCurrentSystemState)
        xFreeSystemState(node->state);
    xFreeTraceEvents(&node->events);
    dropReportList(&node->reports);
    xFreeNodeMscLines(node);
    // The current node falls back to the root instead of pointing at freed memory; xTreeDepth and
    // xTreePath are left to the caller.
    if (node == xTreeCurrent)
        xTreeCurrent = xTreeRoot;
    xFreeBlockOf(&node, sizeof(BehaviourTreeNode));
}

// Keeps the nodes and their states. Clearing evaluated lets a node without successors generate its
// reports again at the next filing.
void xClearTreeReports(BehaviourTreeNode *node)
{
    if (deadEnd.node == node)
        forgetDeadEnd();
    dropReportList(&node->reports);
    node->reportStatus = 0;
    node->evaluated = 0;
    for (BehaviourTreeNode *child = node->first; child; child = child->next)
        xClearTreeReports(child);
}
