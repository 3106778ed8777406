// Serial form, copy, equality, release and PId renumbering of the MSC part
// of a system state. These run for every generated state, so they only walk
// the trees.
#include "mscinput/verifstate.h"

#include <utility>
#include <vector>

#include "explore/msc_upcalls.h"
#include "explore/serial.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/pid.h"

// Keeps the MSC part of a system state as data: it creates, writes, copies, compares, renumbers
// and frees it. The state owns two structures, a path tree and a list of pairs of PIds and
// instance tree, and the instance trees point into the path tree without owning anything there. A
// copy therefore has to do the paths first and then redirect these pointers. Path ids survive a
// plain copy, which is why comparison and serial form use the id and not the address; only
// xMSCCopyPathRenewed draws fresh ones from this counter.
int32_t xMSCPathStateCounter = 1;

namespace {

int count(void *list) { return xListLength(static_cast<PtrList>(list)); }

void putPath(MSCPathState *node, uint32_t depth)
{
    if (!node)
        return;
    // The depth goes before each node because no child counts are written; it is what shows where
    // a subtree ends.
    xStatePutWord(depth);
    xStatePutWord(node->kind == xMscPathAlt ? 0u : node->kind == xMscPathPar ? 1u : 3u);
    xStatePutWord(static_cast<uint32_t>(node->id));
    xStatePutWord(static_cast<uint32_t>(node->deselected));
    for (int i = 0; i < node->altCount; i++)
        putPath(node->alts[i], depth + 1);
    for (int i = 0; i < node->parCount; i++)
        putPath(node->parts[i], depth + 1);
}

uint32_t instKindCode(int32_t kind)
{
    switch (kind) {
    case xMscAlt: return 1;
    case xMscPar: return 2;
    case xMscLoop: return 3;
    default: return 0;
    }
}

// Paths, diagrams and events are written by their numbers, not their addresses. The walk has the
// same shape as putPath, with the depth leading each node.
void putInst(MSCInstState *node, uint32_t depth)
{
    if (!node)
        return;
    xStatePutWord(depth);
    xStatePutWord(instKindCode(node->kind));
    xStatePutWord(node->path ? static_cast<uint32_t>(node->path->id) : 0u);
    switch (node->kind) {
    case xMscBasic:
        if (node->instance)
            xStatePutWord(node->instance->diagram ? static_cast<uint32_t>(node->instance->diagram->number) : 0u);
        xStatePutWord(node->event ? static_cast<uint32_t>(node->event->sequence) : 0u);
        break;
    case xMscAlt:
    case xMscPar:
        for (int i = 0; node->branches && node->branches[i]; i++)
            putInst(node->branches[i], depth + 1);
        break;
    case xMscLoop:
        xStatePutWord(static_cast<uint32_t>(node->loopCount));
        putInst(node->body, depth + 1);
        putInst(node->continuation, depth + 1);
        break;
    default:
        break;
    }
}

using PathPairs = std::vector<std::pair<MSCPathState *, MSCPathState *>>;

// Copies the whole tree and records each old node with its new one in pairs, for copyInst to look
// up.
MSCPathState *copyPath(MSCPathState *node, PathPairs &pairs)
{
    if (!node)
        return nullptr;
    auto *copy = static_cast<MSCPathState *>(xAllocBlock(sizeof(MSCPathState)));
    *copy = *node;
    // The plain assignment above also took over the child arrays. They are cleared so that the
    // copy never shares an array with the original, even when a count is 0.
    copy->alts = nullptr;
    copy->parts = nullptr;
    pairs.emplace_back(node, copy);
    if (node->altCount > 0) {
        // The arrays hold exactly altCount and parCount slots and no closing null, so the counts
        // must go along with them.
        copy->alts = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *) * node->altCount));
        for (int i = 0; i < node->altCount; i++)
            copy->alts[i] = copyPath(node->alts[i], pairs);
    }
    if (node->parCount > 0) {
        copy->parts = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *) * node->parCount));
        for (int i = 0; i < node->parCount; i++)
            copy->parts[i] = copyPath(node->parts[i], pairs);
    }
    // The list is the copy's own; the diagrams in it stay shared.
    copy->mscList = reinterpret_cast<MSCDiagram **>(xListCopy(reinterpret_cast<PtrList>(node->mscList)));
    return copy;
}

// Looks up the copy of a path node. A node that is not in the copied tree comes back unchanged,
// and so does null.
MSCPathState *mapped(MSCPathState *old, const PathPairs &pairs)
{
    for (const auto &pair : pairs)
        if (pair.first == old)
            return pair.second;
    return old;
}

// The event, instance and loop operator pointers stay shared with the original, as they belong to
// the loaded MSC. The path, the branch list and the subtrees become the copy's own.
MSCInstState *copyInst(MSCInstState *node, const PathPairs &pairs)
{
    if (!node)
        return nullptr;
    auto *copy = static_cast<MSCInstState *>(xAllocBlock(sizeof(MSCInstState)));
    *copy = *node;
    copy->path = mapped(node->path, pairs);
    // Without this, the appends below would go into the list of the original.
    copy->branches = nullptr;
    for (int i = 0; node->branches && node->branches[i]; i++)
        xListAppend(xAsList(&copy->branches), copyInst(node->branches[i], pairs));
    copy->body = copyInst(node->body, pairs);
    copy->continuation = copyInst(node->continuation, pairs);
    return copy;
}

// Two missing nodes are equal, a missing and a present one are not. Events and instances are
// compared by address, which works because copies share them.
int eqInst(MSCInstState *a, MSCInstState *b)
{
    if (!a || !b)
        return a == b;
    if (a->kind != b->kind || a->event != b->event || a->instance != b->instance)
        return 0;
    // The two states have separate path trees, so the ids are compared; a missing path counts as
    // 0.
    if ((a->path ? a->path->id : 0) != (b->path ? b->path->id : 0))
        return 0;
    int n = count(a->branches);
    // Equal lengths are checked first because the loop below indexes both lists with the same n.
    if (n != count(b->branches))
        return 0;
    if (a->kind == xMscLoop &&
        (a->loopCount != b->loopCount || a->loopOperator != b->loopOperator || !eqInst(a->body, b->body) ||
         !eqInst(a->continuation, b->continuation)))
        return 0;
    for (int i = 0; i < n; i++)
        if (!eqInst(a->branches[i], b->branches[i]))
            return 0;
    return 1;
}

int eqPath(MSCPathState *a, MSCPathState *b)
{
    if (!a || !b)
        return a == b;
    if (a->id != b->id || a->kind != b->kind || a->deselected != b->deselected || a->altCount != b->altCount ||
        a->parCount != b->parCount)
        return 0;
    for (int i = 0; i < a->altCount; i++)
        if (!eqPath(a->alts[i], b->alts[i]))
            return 0;
    for (int i = 0; i < a->parCount; i++)
        if (!eqPath(a->parts[i], b->parts[i]))
            return 0;
    return 1;
}

// Order matters: the PIds 1, 2 and 2, 1 are different lists.
int eqPIds(PtrList a, PtrList b)
{
    int n = xListLength(a);
    if (n != xListLength(b))
        return 0;
    for (int i = 0; i < n; i++)
        if (!xEqPId(static_cast<PId>(reinterpret_cast<intptr_t>(a[i])),
                    static_cast<PId>(reinterpret_cast<intptr_t>(b[i]))))
            return 0;
    return 1;
}

// Numbers a node before its children. With the counter at 7, a node with two childless
// alternatives and one part becomes 7, the alternatives 8 and 9, the part 10, and the counter ends
// at 11.
void renew(MSCPathState *node)
{
    if (!node)
        return;
    node->id = xMSCPathStateCounter++;
    for (int i = 0; i < node->altCount; i++)
        renew(node->alts[i]);
    for (int i = 0; i < node->parCount; i++)
        renew(node->parts[i]);
}

}  // namespace

// Sets only the id and kind. The child counts and lists are used later without further setup, so
// the block has to come zeroed from xAllocBlock.
MSCPathState *xMSCNewPathState()
{
    auto *node = static_cast<MSCPathState *>(xAllocBlock(sizeof(MSCPathState)));
    node->id = xMSCPathStateCounter++;
    node->kind = xMscPathUndecided;
    return node;
}

// The path is only pointed to: xMSCFreeInstState leaves it alone, and it must live as long as the
// node.
MSCInstState *xMSCNewInstState(int32_t kind, MSCPathState *path)
{
    auto *node = static_cast<MSCInstState *>(xAllocBlock(sizeof(MSCInstState)));
    node->kind = kind;
    node->path = path;
    return node;
}

MSCVerifState *xMSCNewVerifState()
{
    auto *state = static_cast<MSCVerifState *>(xAllocBlock(sizeof(MSCVerifState)));
    state->paths = xMSCNewPathState();
    return state;
}

MSCPathState *xMSCCopyPathRenewed(MSCPathState *node)
{
    PathPairs pairs;
    // copyPath takes the old ids along, and renew then overwrites them. The pairs are not needed
    // here, as no instance tree is copied with the path.
    MSCPathState *copy = copyPath(node, pairs);
    renew(copy);
    return copy;
}

// Frees the whole subtree, so a child that is to survive must be unlinked beforehand. Null and an
// empty slot are accepted.
void xMSCFreeInstState(MSCInstState **node)
{
    if (!node || !*node)
        return;
    MSCInstState *n = *node;
    // The slots keep their pointers until the array goes: its size is
    // counted from them.
    for (int i = 0; n->branches && n->branches[i]; i++) {
        // The call gets a local pointer, so clearing it does not touch the slot in the array.
        MSCInstState *branch = n->branches[i];
        xMSCFreeInstState(&branch);
    }
    xListFree(xAsList(&n->branches));
    xMSCFreeInstState(&n->body);
    xMSCFreeInstState(&n->continuation);
    xFreeBlockOf(node, sizeof(MSCInstState));
}

void xMSCFreePathState(MSCPathState **node)
{
    if (!node || !*node)
        return;
    MSCPathState *n = *node;
    // Here the slots themselves may be passed on, since altCount and parCount give the array sizes
    // and not the slots' contents.
    for (int i = 0; i < n->altCount; i++)
        xMSCFreePathState(&n->alts[i]);
    if (n->alts)
        xFreeBlockOf(&n->alts, sizeof(MSCPathState *) * n->altCount);
    for (int i = 0; i < n->parCount; i++)
        xMSCFreePathState(&n->parts[i]);
    if (n->parts)
        xFreeBlockOf(&n->parts, sizeof(MSCPathState *) * n->parCount);
    // Frees the list only; the diagrams in it belong to the loaded MSC.
    xListFree(xAsList(&n->mscList));
    xFreeBlockOf(node, sizeof(MSCPathState));
}

// Writes the path tree, then for each instance its index, its PIds and its tree. Equal states must
// give equal words, so the order of this walk matters.
void xMSCSerializeState(MSCVerifState *state)
{
    if (!state)
        return;
    putPath(state->paths, 0);
    for (int i = 0; state->instances && state->instances[i]; i++) {
        MSCInstancePair *pair = state->instances[i];
        xStatePutWord(static_cast<uint32_t>(i));
        for (int p = 0; pair->pids && pair->pids[p]; p++)
            xStatePutWord(static_cast<uint32_t>(reinterpret_cast<intptr_t>(pair->pids[p])));
        putInst(pair->tree, 0);
    }
}

MSCVerifState *xMSCCopyState(MSCVerifState *state)
{
    if (!state)
        return nullptr;
    auto *copy = static_cast<MSCVerifState *>(xAllocBlock(sizeof(MSCVerifState)));
    PathPairs pairs;
    // The paths must come first: this call fills pairs, and copyInst below would otherwise keep
    // pointers into the original's tree.
    copy->paths = copyPath(state->paths, pairs);
    for (int i = 0; state->instances && state->instances[i]; i++) {
        MSCInstancePair *pair = state->instances[i];
        auto *newPair = static_cast<MSCInstancePair *>(xAllocBlock(sizeof(MSCInstancePair)));
        newPair->tree = copyInst(pair->tree, pairs);
        newPair->pids = xListIsEmpty(pair->pids) ? nullptr : xListCopy(pair->pids);
        xListAppend(xAsList(&copy->instances), newPair);
    }
    return copy;
}

// Compares the instances pair by pair and the path trees last.
int xMSCEqState(MSCVerifState *a, MSCVerifState *b)
{
    if (!a || !b)
        return a == b;
    int n = count(a->instances);
    if (n != count(b->instances))
        return 0;
    for (int i = 0; i < n; i++) {
        MSCInstancePair *pa = a->instances[i], *pb = b->instances[i];
        if (!eqPIds(pa->pids, pb->pids) || !eqInst(pa->tree, pb->tree))
            return 0;
    }
    return eqPath(a->paths, b->paths);
}

void xMSCFreeState(MSCVerifState **state)
{
    if (!state || !*state)
        return;
    MSCVerifState *s = *state;
    // The pairs are local copies of the slots, so the list stays intact until it is freed after
    // the loop.
    for (int i = 0; s->instances && s->instances[i]; i++) {
        MSCInstancePair *pair = s->instances[i];
        xListFree(&pair->pids);
        xMSCFreeInstState(&pair->tree);
        xFreeBlockOf(&pair, sizeof(MSCInstancePair));
    }
    xListFree(xAsList(&s->instances));
    xMSCFreePathState(&s->paths);
    xFreeBlockOf(state, sizeof(MSCVerifState));
}

// Renumbers the bound PIds in place, with the old PId as index into map. With map 0, 2, 1 and
// length 3, PId 1 becomes 2 and PId 5 stays.
void xMSCSubstPIds(const int32_t *map, int32_t length, MSCVerifState *state)
{
    if (!state || !map)
        return;
    for (int i = 0; state->instances && state->instances[i]; i++) {
        PtrList pids = state->instances[i]->pids;
        for (int p = 0; pids && pids[p]; p++) {
            // Taken as unsigned, a negative PId becomes a very large number and fails the range
            // test, so it is left as it is.
            auto pid = static_cast<uint32_t>(reinterpret_cast<intptr_t>(pids[p]));
            if (pid < static_cast<uint32_t>(length))
                pids[p] = reinterpret_cast<void *>(static_cast<intptr_t>(map[pid]));
        }
    }
}
