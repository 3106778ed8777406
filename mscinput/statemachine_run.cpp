// The start state of an MSC verification, the advance of every instance
// between events, and the pruning of decided and finished branches.
#include <initializer_list>
#include <cstring>
#include <string>
#include <strings.h>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/pidmap.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/systemstate.h"
#include "kernel/upcalls.h"
#include "mscinput/checkcond.h"
#include "mscinput/checks.h"
#include "mscinput/records.h"
#include "mscinput/statemachine.h"
#include "mscinput/upcalls.h"
#include "mscinput/verifstate.h"

namespace {

// Builds the start state of an MSC verification and the steps that move it on. xMSCAddStartState
// makes one pair of PIds and state tree per entry of xMscInstanceTable, lets the trees run up to
// their first real events, prunes them and then hangs the result on the system state. The position
// in that table is the key throughout: index i names the same instance in the table, in the
// state's instances list and in the update calls. Trees change in place, and pruning takes slots
// rather than nodes so that a child can take its parent's place.
MSCInstance *tableEntry(int i)
{
    return i < xListLength(xMscInstanceTable) ? static_cast<MSCInstance *>(xMscInstanceTable[i]) : nullptr;
}

void bind(MSCInstancePair *pair, PId pid)
{
    xListAppend(&pair->pids, reinterpret_cast<void *>(static_cast<intptr_t>(pid)));
}

// Climbs the parent links, so a process counts as lying in a block at whatever depth it is nested,
// and a node lies in itself.
int lies(IdNode *node, IdNode *scope)
{
    for (; node; node = node->parent)
        if (node == scope)
            return 1;
    return 0;
}

// Shorter names first, then case-insensitive order.
int before(MSCInstance *a, MSCInstance *b)
{
    // A null name counts as empty. Comparing lengths first puts P2 before P10, which plain text
    // order would reverse.
    size_t la = a->name ? std::strlen(a->name) : 0, lb = b->name ? std::strlen(b->name) : 0;
    if (la != lb)
        return la < lb;
    return strcasecmp(a->name ? a->name : "", b->name ? b->name : "") < 0;
}

// 0 when the entity kind is not one an instance can stand for.
int bindPIds(MSCInstancePair *pair, MSCInstance *instance, SystemState *state)
{
    IdNode *entity = instance->entity;
    ProcessInstance **slots = state->instances;
    int n = xListLength(reinterpret_cast<PtrList>(slots));
    // An instance without an entity is accepted and keeps an empty PId list.
    if (!entity)
        return 1;
    if (entity == xEnvProcessNode || entity->kind == xChannelEC) {
        bind(pair, xEnvPId);
        return 1;
    }
    switch (entity->kind) {
    case xSystemEC:
        // Slot 0 is passed over here and in the loops below.
        for (int s = 1; s < n; s++)
            bind(pair, slots[s]->self);
        return 1;
    case xBlockEC:
        for (int s = 1; s < n; s++)
            if (lies(slots[s]->processNode, entity))
                bind(pair, slots[s]->self);
        return 1;
    case xProcessEC: {
        int count = 0;
        for (int s = 1; s < n; s++)
            count += slots[s]->processNode == entity;
        // k is the rank of this instance among the table entries for the same process. With
        // instances P1, P2 and P10 of one process, P10 gets k = 2 and so takes the third slot that
        // runs this process.
        int k = 0;
        for (int j = 0; j < xListLength(xMscInstanceTable); j++) {
            MSCInstance *other = tableEntry(j);
            k += other != instance && other->entity == entity && before(other, instance);
        }
        // With a single running instance the rank is ignored, and each MSC instance of the process
        // binds to that one PId. With two or more, seen counts the matching slots and only the one
        // at position k is bound.
        for (int s = 1, seen = 0; s < n; s++) {
            if (slots[s]->processNode != entity)
                continue;
            if (count < 2 || seen++ == k) {
                bind(pair, slots[s]->self);
                if (count >= 2)
                    return 1;
            }
        }
        // Reached with count >= 2 only when the rank exceeds the running instances. This is
        // reported, but the start state is still built, with no PId for the instance.
        if (count >= 2)
            xPrintString(("Error in MSC file, no matching static process instance " +
                          std::string(instance->name ? instance->name : "") + ":" + entity->name + "\n")
                             .c_str());
        return 1;
    }
    default:
        xPrintString(("*** Unknown entity class in xMSCAddStartState: " + std::to_string(entity->kind) + "\n").c_str());
        return 0;
    }
}

// True when no leaf of the tree waits at a real event: a leaf must have no event, or stand at a
// reference or expression. A missing subtree counts as synched, so absent loop parts do not hold
// the others back.
int synched(MSCInstState *node)
{
    if (!node)
        return 1;
    if (node->kind == xMscBasic)
        return !node->event || node->event->kind == xMscEvReference || node->event->kind == xMscEvExpression;
    for (int j = 0; node->branches && node->branches[j]; j++)
        if (!synched(node->branches[j]))
            return 0;
    return synched(node->body) && synched(node->continuation);
}

// Gives each leaf that has no real event one update, leaves the others alone and tells whether
// something moved. The results are gathered with |= so that one branch moving does not keep its
// siblings from their turn.
int advanceWaiting(MSCVerifState *state, MSCInstState *node, int i)
{
    if (!node)
        return 0;
    if (node->kind == xMscBasic) {
        if (!node->event || node->event->kind == xMscEvReference || node->event->kind == xMscEvExpression)
            return xMSCUpdateState_InstState(state, node, i);
        return 0;
    }
    int moved = 0;
    for (int j = 0; node->branches && node->branches[j]; j++)
        moved |= advanceWaiting(state, node->branches[j], i);
    moved |= advanceWaiting(state, node->body, i);
    moved |= advanceWaiting(state, node->continuation, i);
    return moved;
}

// Every MSC the operator tree reaches through references and HMSCs.
int reaches(MSCOperatorNode *x, MSCDiagram *target, int depth);

// MSCs may refer to each other in a circle, so the depth limit is what ends this search. Both ways
// into another diagram are followed: the HMSC nodes and the events on the instance axes.
int diagramReaches(MSCDiagram *d, MSCDiagram *target, int depth)
{
    if (!d || depth > xMSCMaxNesting)
        return 0;
    if (d == target)
        return 1;
    for (int j = 0; d->nodes && d->nodes[j]; j++)
        if (diagramReaches(d->nodes[j]->referenced, target, depth + 1) || reaches(d->nodes[j]->tree, target, depth + 1))
            return 1;
    // Events with a master are passed over, since the master carries the reference and is searched
    // on its own axis.
    for (MSCInstance *instance = d->instances; instance; instance = instance->next)
        for (MSCEvent *e = instance->firstEvent; e; e = e->next)
            if (!e->master && (diagramReaches(e->referenced, target, depth + 1) || reaches(e->tree, target, depth + 1)))
                return 1;
    return 0;
}

int reaches(MSCOperatorNode *x, MSCDiagram *target, int depth)
{
    if (!x)
        return 0;
    return diagramReaches(x->referenced, target, depth) || reaches(x->left, target, depth) ||
           reaches(x->right, target, depth);
}

// Asks whether some leaf of the tree is in a diagram that the operand can lead to. A null operand
// reaches nothing, so the answer is then 0.
int standsInside(MSCInstState *node, MSCOperatorNode *operand)
{
    if (!node)
        return 0;
    if (node->kind == xMscBasic)
        return node->instance && reaches(operand, node->instance->diagram, 0);
    for (int j = 0; node->branches && node->branches[j]; j++)
        if (standsInside(node->branches[j], operand))
            return 1;
    return standsInside(node->body, operand) || standsInside(node->continuation, operand);
}

// The child takes the node's place in its slot.
void replaceBy(MSCInstState **slot, MSCInstState *child)
{
    MSCInstState *old = *slot;
    *slot = child;
    // Freeing a node also frees its subtrees, so the links to them are cut first; otherwise the
    // child just moved into the slot would be freed with its old parent.
    old->body = old->continuation = nullptr;
    xListFree(xAsList(&old->branches));
    xMSCFreeInstState(&old);
}

}  // namespace

void xMSCAddStartState(SystemState *state)
{
    if (!state)
        return;
    xMSCNestingDepth = 0;
    xMSCResetInstanceCache(state);
    MSCVerifState *verif = xMSCNewVerifState();
    int count = xListLength(xMscInstanceTable);
    for (int i = 0; i < count; i++) {
        auto *pair = static_cast<MSCInstancePair *>(xAllocBlock(sizeof(MSCInstancePair)));
        pair->tree = xMSCNewInstState(xMscBasic, verif->paths);
        xListAppend(xAsList(&verif->instances), pair);
        // With xMSCSynchOnRef set, the trees stay bare basic nodes here, and the advance and
        // pruning below are left out too.
        if (!xMSCSynchOnRef)
            xMSCEnterDiagram(xLoadedMsc, pair->tree, i);
        // On an unknown entity kind the half-built state is dropped, and state->msc keeps what it
        // had.
        if (!bindPIds(pair, tableEntry(i), state)) {
            xMSCFreeState(&verif);
            return;
        }
    }
    xMSCInstStateUpdateCount = 0;
    if (!xMSCSynchOnRef) {
        if (xMscSearchMode == 1) {
            // In this mode the instances go in step: a new round starts only while no relevant
            // instance has reached a real event, and the loop ends when a round moves nothing.
            while (xMSCAllSynched(verif) && xMSCUpdateAll(verif)) {
            }
        } else {
            // Otherwise each relevant instance runs on by itself until its update reports no move.
            // The tree is read from the pair on each pass because an update may have put another
            // node there.
            for (int i = 0; i < count; i++)
                if (xMSCIsRelevantInstance(tableEntry(i)))
                    while (xMSCUpdateState_InstState(verif, verif->instances[i]->tree, i)) {
                    }
        }
        for (int i = 0; i < count; i++)
            xMSCPruneInstState(&verif->instances[i]->tree, verif, i);
    }
    int32_t counter = 0;
    xGenerateCheckCondition(verif, &counter);
    if (xMSCTestGenerationMode)
        xTraceMscTimerEvents(verif, &counter);
    // The old MSC part is released only now that its successor is complete.
    xMSCFreeState(&state->msc);
    state->msc = verif;
}

int xMSCAllSynched(MSCVerifState *state)
{
    return state ? xMSCAllRelevant(state, "xMSCAllSynched: missing event structure", synched) : 0;
}

// One round over the relevant instances. The result is nonzero if at least one of them moved,
// which is what keeps the caller's loop going.
int xMSCUpdateAll(MSCVerifState *state)
{
    if (!state)
        return 0;
    int moved = 0;
    for (int i = 0; state->instances && state->instances[i]; i++) {
        if (!xMSCIsRelevantInstance(tableEntry(i)))
            continue;
        if (!state->instances[i]->tree) {
            xInternalError("xMSCUpdateAll: missing event structure");
            return 0;
        }
        moved |= advanceWaiting(state, state->instances[i]->tree, i);
    }
    return moved;
}

// Works from the leaves up: the children are pruned first, so the decision at a node already sees
// what became of them. The slot may hold a different node afterwards, so callers must read it
// again.
void xMSCPruneInstState(MSCInstState **slot, MSCVerifState *state, int index)
{
    MSCInstState *p = slot ? *slot : nullptr;
    if (!p)
        return;
    switch (p->kind) {
    case xMscAlt:
        // j advances only when the branch stays, because removal shifts the next one into position
        // j.
        for (int j = 0; p->branches && p->branches[j];) {
            xMSCPruneInstState(&p->branches[j], state, index);
            MSCInstState *b = p->branches[j];
            if (b->path && b->path->deselected) {
                xListRemoveAt(xAsList(&p->branches), j);
                xMSCFreeInstState(&b);
            } else {
                j++;
            }
        }
        // An alternative with no branch left marks its own path deselected, which lets the node
        // above drop it in turn. With one branch left there is no choice any more, and that branch
        // replaces the node.
        if (!p->branches || !p->branches[0])
            p->path->deselected = 1;
        else if (!p->branches[1])
            replaceBy(slot, p->branches[0]);
        break;
    case xMscPar:
        if (p->path && p->path->deselected)
            break;
        for (int j = 0; p->branches && p->branches[j];) {
            xMSCPruneInstState(&p->branches[j], state, index);
            MSCInstState *b = p->branches[j];
            // A parallel node drops its finished branches, but unlike an alternative it stays in
            // place even with one or none left.
            if (xMSCInstStateFinished(b)) {
                xListRemoveAt(xAsList(&p->branches), j);
                xMSCFreeInstState(&b);
            } else {
                j++;
            }
        }
        break;
    case xMscLoop: {
        xMSCPruneInstState(&p->body, state, index);
        xMSCPruneInstState(&p->continuation, state, index);
        // Frees a deselected part through its own slot, so the tests below find null there.
        for (MSCInstState **part : {&p->body, &p->continuation})
            if (*part && (*part)->path && (*part)->path->deselected)
                xMSCFreeInstState(part);
        // With only the body left, the loop node is still needed while the body stands in a
        // diagram reachable from the loop's operand. Once it is outside, or no operand is known,
        // the body takes the loop's place.
        if (!p->body && !p->continuation)
            p->path->deselected = 1;
        else if (!p->body)
            replaceBy(slot, p->continuation);
        else if (!p->continuation && !standsInside(p->body, p->loopOperator ? p->loopOperator->left : nullptr))
            replaceBy(slot, p->body);
        break;
    }
    default:
        break;
    }
}
