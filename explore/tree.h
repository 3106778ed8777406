// The behaviour tree: its root holds the start state, and the children of a
// node are the successors of its state, made the first time a command needs
// them. Each node keeps the trace, reports and MSC lines of the step into it.
#pragma once
#include <cstdint>
#include <cstdio>

#include "explore/reports.h"   // TreePath
#include "explore/state.h"
#include "kernel/pid.h"

struct TraceEvent;

struct BehaviourTreeNode {
    SystemState *state;
    TraceEvent **events;        // PtrList; the first one's text describes the node
    ReportRecord **reports;     // PtrList; each record counts this list as a holder
    int32_t reportStatus;       // 0 Continue (or not evaluated), 1 Prune, 2 Abort
    int32_t progress;
    char **mscLines;            // PtrList of MSC trace lines
    int32_t *mscIds;            // one statement id per MSC line, null when none
    uint32_t hash1;
    uint32_t hash2;
    BehaviourTreeNode *parent;
    BehaviourTreeNode *first;
    BehaviourTreeNode *prev;
    BehaviourTreeNode *next;
    PId self;
    // Set once the reports of a node without successors are filed, so that
    // later visits do not generate its successors (and its reports) again.
    int32_t evaluated;
};

extern BehaviourTreeNode *xTreeRoot;
extern BehaviourTreeNode *xTreeCurrent;
// The remembered path: its first xTreeDepth numbers lead to the current
// node, the numbers after them to where the user came from.
extern TreePath xTreePath;
extern int32_t xTreeDepth;

void xCreateTreeRoot();
void xExpandTreeNode(BehaviourTreeNode *node);
int xStoreNodeReports(BehaviourTreeNode *node, int depth);
TreePath xNodePath(BehaviourTreeNode *node);

int xGotoChild(int n, int updateTools);
int xGotoNext(int n);
int xGoUp(int n);
int xGoDown(int n);
int xGoRight(int n);
int xGoLeft(int n);
int xGotoPath(TreePath path);
int xRandomDown(int n);
int xContinueUntilBranch(int n);
int xContinueUpUntilBranch();
int xCountNextNodes();
void xListNextNodes();

TreePath xCopyCurrentPath();
TreePath xTreePathFromArray(TreePath array, int count);
int xEqTreePath(TreePath a, TreePath b);
void xFreeTreePath(TreePath *path);
int xCurrentNodeDepth();

void xResetBehaviourTree();
void xDefineRootOriginal();
void xDefineRootCurrent();
void xPrintNodeTrace(BehaviourTreeNode *node);
void xPrintCurrentNodeTrace();
void xExamineState(FILE *file);

void xClearTreeReports(BehaviourTreeNode *node);
void xFreeTreeNode(BehaviourTreeNode *node);
void xFreeChildren(BehaviourTreeNode *node);
void xFreeNodeMscLines(BehaviourTreeNode *node);
