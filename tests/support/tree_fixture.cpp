/*
 * Builds a behaviour tree by hand from the kernel's own allocators and lists. AddNode without a
 * parent sets the root, so that call comes first; its result is the parent for further nodes and
 * the target for AddEvent.
 */
#include "tests/support/tree_fixture.h"

#include <cstring>

#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/trace_upcalls.h"

namespace {

char *copy(const char *text)
{
    char *out = static_cast<char *>(xMalloc(std::strlen(text) + 1));
    std::strcpy(out, text);
    return out;
}

}  // namespace

BehaviourTreeNode *AddNode(BehaviourTreeNode *parent, std::vector<std::string> lines)
{
    auto *node = static_cast<BehaviourTreeNode *>(xAllocBlock(sizeof(BehaviourTreeNode)));
    for (const std::string &line : lines) {
        char *text = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(line.size() + 1)));
        std::memcpy(text, line.c_str(), line.size() + 1);
        xListAppend(reinterpret_cast<PtrList *>(&node->mscLines), text);
    }
    node->parent = parent;
    if (!parent) {
        xTreeRoot = xTreeCurrent = node;
        return node;
    }
    // Ends at the link to fill: parent->first for a first child, otherwise next of the last
    // sibling, which prev then holds.
    BehaviourTreeNode **slot = &parent->first;
    BehaviourTreeNode *prev = nullptr;
    while (*slot) {
        prev = *slot;
        slot = &(*slot)->next;
    }
    *slot = node;
    node->prev = prev;
    return node;
}

void AddEvent(BehaviourTreeNode *node, const char *reference, const char *text)
{
    auto *event = static_cast<TraceEvent *>(xCalloc(1, sizeof(TraceEvent)));
    // The reference may be null, but the text may not, since its length is taken.
    event->reference = reference ? copy(reference) : nullptr;
    event->text = copy(text);
    xListAppend(reinterpret_cast<PtrList *>(&node->events), event);
}
