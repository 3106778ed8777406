// A small hand-built behaviour tree: nodes with MSC lines and trace events,
// for the tool front ends.
#pragma once
#include <string>
#include <vector>

struct BehaviourTreeNode;

// A node with the given MSC lines, appended as the last child of parent
// (the root when parent is null; it becomes xTreeRoot and xTreeCurrent).
BehaviourTreeNode *AddNode(BehaviourTreeNode *parent, std::vector<std::string> lines);
// A trace event with the reference and text, appended to the node.
void AddEvent(BehaviourTreeNode *node, const char *reference, const char *text);
