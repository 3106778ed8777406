// Concurrent TTCN: a test case split into the tree of the main test
// component and one tree per parallel component (one per environment
// channel), synchronised at MSC conditions by coordination messages.
// Everything here does nothing while Concurrent TTCN is Off.
#pragma once

#include "kernel/lists.h"

struct TestEvent;

// Sets the test case list aside and fills a new one with the trees of the
// given test case, or of every test case when it is null. Needs the test
// configuration built.
void xSplitConcurrentTestCases(TestEvent *testCase);
// Frees the split list and puts the saved one back.
void xRestoreTestCaseList();
// 1 while a split list stands in for the test case list.
int xTestCaseListSplit();

void initNewTests(TestEvent *testCase);
// The receptions of "Ready_Indication" for the named PCOs, below container,
// each order ending in the condition's subtree (the last order takes the
// subtree itself, the others copies).
void receiveReadyCMs(TestEvent *condition, TestEvent *container, const PtrList pcoNames, int totalOrdering);

void xRemoveCreateOfTree(const char *treeName);
void xRenameCreateReferences(const char *oldName, const char *newName);

// The test case list item removed from a DONE list text, by whole names.
void xRemoveFromDoneList(char **list, const char *name);
