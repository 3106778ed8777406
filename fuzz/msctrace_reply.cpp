// The MSC editor's replies as the MSC trace reads them: the input, cut at
// new lines, gives one reply body per request in turn (the broker's answers
// about the editor included). A small tree is traced on, entered, selected,
// rebuilt and traced off; every node is freed again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"

namespace {

std::vector<std::string> replies;
size_t nextReply = 0;
// Requests sent but not yet answered, oldest first, so several sends may come before the first
// read.
std::vector<int> waiting;

int FuzzSend(int, int message, const char *)
{
    // 1104 / 100 % 10 is 1, so it waits for a reply, numbered 1204; queuing a message that gets
    // none would number later replies wrongly.
    if (message / 100 % 10 == 1)
        waiting.push_back(message);
    return 0;
}

int FuzzRead(int, int *sender, int *message, char **data, int *length)
{
    // Failing instead of waiting keeps a run finite once the input is used up.
    if (waiting.empty() || nextReply >= replies.size())
        return -1;
    const std::string &body = replies[nextReply++];
    *sender = 0;
    *message = waiting.front() + 100;
    waiting.erase(waiting.begin());
    *data = static_cast<char *>(xMalloc(body.size() + 1));
    // Copied by size since a body may hold zero bytes; the length passed back leaves out the
    // terminator.
    std::memcpy(*data, body.data(), body.size());
    (*data)[body.size()] = '\0';
    *length = static_cast<int>(body.size());
    return 0;
}

int FuzzError() { return 1003; }
int FuzzClose() { return 0; }
const SBClient kClient = {FuzzSend, FuzzRead, FuzzError, FuzzClose};

BehaviourTreeNode *node(BehaviourTreeNode *parent, const char *line)
{
    auto *n = static_cast<BehaviourTreeNode *>(xAllocBlock(sizeof(BehaviourTreeNode)));
    size_t size = std::strlen(line) + 1;
    char *text = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(size)));
    std::memcpy(text, line, size);
    xListAppend(reinterpret_cast<PtrList *>(&n->mscLines), text);
    n->parent = parent;
    if (parent)
        parent->first = n;
    return n;
}

// The lines go first, as their list hangs off the node. The caller's pointers stay set, so the
// tree globals need clearing afterwards.
void freeNode(BehaviourTreeNode *n)
{
    xFreeNodeMscLines(n);
    xFreeBlockOf(&n, sizeof(BehaviourTreeNode));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        xInitAllocator();
        xSBSetClient(&kClient);
        ready = true;
    }
    replies.clear();
    nextReply = 0;
    waiting.clear();
    std::string text(reinterpret_cast<const char *>(data), size);
    // The bound includes the end of the text, so empty input gives one empty reply, and "a" with a
    // closing new line gives "a" and an empty one.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        replies.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    xBrokerConnected = 1;
    xMscEditorToolId = 0;
    xMscTraceDiagram = 0;
    BehaviourTreeNode *root = node(nullptr, "env_0 : instancehead;\n");
    BehaviourTreeNode *child = node(root, "a : in \"s\" from env_0;\n");
    xTreeRoot = xTreeCurrent = root;
    xTreeDepth = 0;
    xMscTraceOn();
    // The step to the child is made by hand: current node, path and depth must agree, so one path
    // entry goes with depth 1.
    xTreeCurrent = child;
    xListAppend(&xTreePath, reinterpret_cast<void *>(intptr_t{1}));
    xTreeDepth = 1;
    xMscTraceAddNode();
    xMscTraceSelect();
    xMscTraceUpdate();
    xMscTraceOff();
    xFreeTreePath(&xTreePath);
    freeNode(child);
    freeNode(root);
    xTreeRoot = xTreeCurrent = nullptr;
    return 0;
}
