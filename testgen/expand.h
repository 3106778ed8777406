// Cutting a generated test event tree into test cases, one per choice of
// sends, with the verdicts the tree does not yet carry.
#pragma once

struct TestEvent;

// Files the test cases in the test case list and frees the tree.
void xExpandTestCase(TestEvent *generated);
int xHasMessageEvent(const TestEvent *node);
void xMarkIncompletePassPaths(TestEvent *node);
void xMarkPreliminaryPass(int level, TestEvent *node);
// 1 when an event other than a condition or marker lies below the node.
int xAssignLeafVerdicts(TestEvent *node, int side);
