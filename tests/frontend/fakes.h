// A Switchboard client that answers each request at once from a table, and
// a small hand-built behaviour tree, for the tool front ends.
#pragma once
#include <map>
#include <string>
#include <vector>

struct BehaviourTreeNode;

struct SentRequest {
    int tool;
    int message;
    std::string text;
};

extern std::vector<SentRequest> gRequests;
// Reply body per request number; a request without one gets no reply (the
// read fails).
extern std::map<int, std::string> gAnswers;

void InstallAnsweringClient();
// Requests of one number, in order.
std::vector<std::string> Bodies(int message);

// A node with the given MSC lines, appended as the last child of parent
// (the root when parent is null; it becomes xTreeRoot and xTreeCurrent).
BehaviourTreeNode *AddNode(BehaviourTreeNode *parent, std::vector<std::string> lines);
// A trace event with the reference and text, appended to the node.
void AddEvent(BehaviourTreeNode *node, const char *reference, const char *text);
