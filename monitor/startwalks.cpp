// The start-up walks: sort checks, numbering of the symbol table, canonical
// order of processes and of the initial instances.
#include <cstdio>
#include <cstring>
#include "explore/pidmap.h"
#include "explore/state.h"
#include "explore/statebuf.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/runtime.h"
#include "monitor/output.h"
#include "kernel/output.h"
#include "monitor/startup.h"

// Filled by xNumberIdNodes and freed by xResetNodeNumbering; the list refers to the nodes without
// owning them.
PtrList xChannelNodes = nullptr;


// These counters are file-wide because the walks are recursive: each call goes on from the number
// its predecessor reached.
static int32_t xNodeCounter = 0;
static int32_t xChannelCounter = 0;
static int32_t xOrderCounter = 0;

// The warning formatted in xMessageText passes through the ResultBuffer so
// that it gets the buffer's length cut.
static void xAddSortWarning()
{
    // Whatever ResultBuffer held is lost here, so the checks must not run while a result is being
    // collected in it.
    xResetResult();
    xAppendToResult(xMessageText);
    xAddDeferredWarning(ResultBuffer);
}

// The sort classes that are built from components, the only ones in which xCheckBitField looks for
// bit fields.
static int xIsComponentSortClass(int32_t sortClass)
{
    return sortClass == xStruct_Sort || sortClass == xUnion_Sort || sortClass == xUnionC_Sort ||
           sortClass == xChoice_Sort;
}

// Records which reference and owner sorts the system uses and warns of unsupported ones. The flags
// are only set here, never cleared, so one such sort anywhere in the tree is enough.
static void xCheckOneSort(xSortIdNode *sort)
{
    switch (sort->sortClass) {
    case xRef_Sort:
        xContainsRef = 1;
        break;
    case xOwn_Sort:
        xContainsOwn = 1;
        break;
    case xORef_Sort:
        xContainsORef = 1;
        break;
    case xUnionC_Sort:
        // The two tests are independent: a C union that holds both pointers and PIds gets two
        // warnings.
        if (xContainPointers(sort)) {
            snprintf(xMessageText, sizeof xMessageText,
                     "Feature not implemented: C Union with pointers (in sort %s)", sort->name);
            xAddSortWarning();
        }
        if (xContainPIds(sort)) {
            snprintf(xMessageText, sizeof xMessageText,
                     "Feature not implemented: C Union with PIds (in sort %s)", sort->name);
            xAddSortWarning();
        }
        break;
    case xChoice_Sort: {
        // The tag is the first child of a choice sort. A choice without children, or a tag without
        // a sort, is passed over.
        IdNode *tag = sort->first;
        IdNode *tagSort = tag ? static_cast<xVarIdNode *>(tag)->typeNode : nullptr;
        if (tagSort && static_cast<xSortIdNode *>(tagSort)->sortSize != 4) {
            snprintf(xMessageText, sizeof xMessageText, "%s",
                     "Problem detected: Choice type tag with size different from sizeof(int). "
                     "Please report to support at Quillmark.");
            xAddSortWarning();
        }
        break;
    }
    default:
        break;
    }
}

static void xCheckBitField(xVarIdNode *component)
{
    IdNode *parent = component->parent;
    // An offset of 0xffff marks a component as a bit field. Variables whose parent is not a sort
    // are left out, whatever their offset.
    if (!parent || parent->kind != xSortEC || component->offset != 0xffff)
        return;
    if (!xIsComponentSortClass(static_cast<xSortIdNode *>(parent)->sortClass))
        return;
    // The whole parent sort is tested, not the bit field itself. A struct with one pointer and two
    // bit fields therefore gives two warnings, one naming each bit field.
    if (xContainPointers(parent)) {
        snprintf(xMessageText, sizeof xMessageText,
                 "Feature not implemented: Bitfield together with pointers (%s in sort %s)",
                 component->name, parent->name);
        xAddSortWarning();
    }
    if (xContainPIds(parent)) {
        snprintf(xMessageText, sizeof xMessageText,
                 "Feature not implemented: Bitfield together with PIds (%s in sort %s)",
                 component->name, parent->name);
        xAddSortWarning();
    }
}

void xCheckSortFeatures(IdNode *node)
{
    if (!node)
        return;
    // The node is checked before its children, so warnings about a sort come ahead of those about
    // its bit fields.
    if (node->kind == xSortEC)
        xCheckOneSort(static_cast<xSortIdNode *>(node));
    if (node->kind == xVariableEC)
        xCheckBitField(static_cast<xVarIdNode *>(node));
    for (IdNode *child = node->first; child; child = child->suc)
        xCheckSortFeatures(child);
}

static int xVarHoldsPointers(IdNode *node)
{
    return xContainPointers(static_cast<xVarIdNode *>(node)->typeNode);
}

// Formal parameters, variables and synthesized variables whose sort holds pointers.
static int xDataHoldsPointers(IdNode *owner)
{
    // Looks at direct children only; inherited data is covered by the callers, which repeat this
    // for each super type.
    for (IdNode *child = owner->first; child; child = child->suc)
        if ((child->kind == xFormalParEC || child->kind == xVariableEC || child->kind == xSyntVariableEC) &&
            xVarHoldsPointers(child))
            return 1;
    return 0;
}

static int xProcessHasDynamicData(xPrsIdNode *process)
{
    // Follows the super chain, so a process that declares no pointers itself still gets 1 when a
    // type it inherits from does.
    for (; process; process = process->super)
        if (xDataHoldsPointers(process))
            return 1;
    return 0;
}

static int xServiceHasDynamicData(xSrvIdNode *service)
{
    for (; service; service = service->super)
        if (xDataHoldsPointers(service))
            return 1;
    return 0;
}

static int xProcedureHasDynamicData(xPrdIdNode *procedure)
{
    for (; procedure; procedure = procedure->super) {
        // An IN/OUT parameter counts whatever its sort, so even one of a plain integer sort makes
        // the result 1. This is tested at every level of the super chain.
        for (IdNode *child = procedure->first; child; child = child->suc)
            if (child->kind == xFormalParEC && static_cast<xVarIdNode *>(child)->isINOUT)
                return 1;
        if (xDataHoldsPointers(procedure))
            return 1;
    }
    return 0;
}

static int xSignalHasDynamicData(IdNode *signal)
{
    // Only signal parameters count, and no super chain is followed for signals.
    for (IdNode *child = signal->first; child; child = child->suc)
        if (child->kind == xSignalParEC && xVarHoldsPointers(child))
            return 1;
    return 0;
}

// The start-up signal follows its process among the process's siblings.
static int xStartUpSignalHasDynamicData(IdNode *signal)
{
    // Without a parent there is no sibling list in which to find the process.
    if (!signal->parent)
        return 0;
    IdNode *previous = nullptr;
    // The siblings are linked forwards only, so the predecessor is found by walking from the first
    // child. It stays null when the signal is itself the first.
    for (IdNode *sibling = signal->parent->first; sibling && sibling != signal; sibling = sibling->suc)
        previous = sibling;
    if (!previous || (previous->kind != xProcessEC && previous->kind != xProcessTypeEC))
        return 0;
    // The formal parameters of the process decide the result, inherited ones included; its
    // variables do not.
    for (xPrsIdNode *process = static_cast<xPrsIdNode *>(previous); process; process = process->super)
        for (IdNode *child = process->first; child; child = child->suc)
            if (child->kind == xFormalParEC && xVarHoldsPointers(child))
                return 1;
    return 0;
}

static void xSetDynamicDataFlag(IdNode *node)
{
    switch (node->kind) {
    case xProcessEC: {
        auto *process = static_cast<xPrsIdNode *>(node);
        // Cleared first, here and in the other cases, so that the flag reads 0 while its new value
        // is being worked out.
        process->hasDynamicData = 0;
        process->hasDynamicData = xProcessHasDynamicData(process);
        break;
    }
    case xServiceEC: {
        auto *service = static_cast<xSrvIdNode *>(node);
        service->hasDynamicData = 0;
        service->hasDynamicData = xServiceHasDynamicData(service);
        break;
    }
    case xProcedureEC: {
        auto *procedure = static_cast<xPrdIdNode *>(node);
        procedure->hasDynamicData = 0;
        procedure->hasDynamicData = xProcedureHasDynamicData(procedure);
        break;
    }
    // The three kinds share one node type and one rule; the start-up signal has the same node type
    // but takes its answer from the process before it.
    case xSignalEC:
    case xTimerEC:
    case xRPCSignalEC: {
        auto *signal = static_cast<xSignalIdNode *>(node);
        signal->hasDynamicData = 0;
        signal->hasDynamicData = xSignalHasDynamicData(signal);
        break;
    }
    case xStartUpSignalEC: {
        auto *signal = static_cast<xSignalIdNode *>(node);
        signal->hasDynamicData = 0;
        signal->hasDynamicData = xStartUpSignalHasDynamicData(signal);
        break;
    }
    case xSortEC: {
        auto *sort = static_cast<xSortIdNode *>(node);
        sort->hasDynamicData = 0;
        // For a sort the pointer test itself is the answer, with no children to walk here.
        sort->hasDynamicData = xContainPointers(sort);
        break;
    }
    default:
        break;
    }
}

void xResetNodeNumbering()
{
    xNodeCounter = 0;
    xChannelCounter = 0;
    xChannelCount = 0;
    // The list has to go together with the counters, because the position of a channel in it must
    // equal its channel number.
    xListFree(&xChannelNodes);
}

void xNumberIdNodes(IdNode *node)
{
    if (!node)
        return;
    // Channels have a number sequence of their own beside the node numbers. After a reset the
    // first channel gets 0 and sits at index 0 of xChannelNodes, the second gets 1 at index 1.
    // Signal routes get no channel number.
    if (node->kind == xChannelEC) {
        xListAppend(&xChannelNodes, node);
        static_cast<xChannelIdNode *>(node)->channelNumber = xChannelCounter++;
        xChannelCount = xChannelCounter;
    }
    // Numbered before its children, so a node's number is always lower than those of its
    // descendants. A root with children A and B, where A has one child, gives 0 for the root, 1
    // for A, 2 for A's child and 3 for B.
    node->nodeNumber = xNodeCounter++;
    xSetDynamicDataFlag(node);
    for (IdNode *child = node->first; child; child = child->suc)
        xNumberIdNodes(child);
}

// Processes whose number of instances cannot grow come first.
void xOrderProcessesFirstPass(IdNode *node)
{
    if (!node)
        return;
    if (node->kind == xProcessEC) {
        auto *process = static_cast<xPrsIdNode *>(node);
        // Equal limits mean that all permitted instances exist from the start. With A at 1 of 1, B
        // at 1 of 5 and C at 2 of 2, this pass gives A 0 and C 1, and the second pass gives B 2.
        if (process->maxNoOfInst == process->noOfInitialInst)
            process->orderNumber = xOrderCounter++;
        // The walk does not go below a process, whether or not it got a number.
        return;
    }
    for (IdNode *child = node->first; child; child = child->suc)
        xOrderProcessesFirstPass(child);
}

void xOrderProcessesSecondPass(IdNode *node)
{
    if (!node)
        return;
    if (node->kind == xProcessEC) {
        auto *process = static_cast<xPrsIdNode *>(node);
        // The exact opposite of the first pass's test, so each process reached gets a number in
        // just one of the passes. The counter must not be reset in between.
        if (process->maxNoOfInst != process->noOfInitialInst)
            process->orderNumber = xOrderCounter++;
        return;
    }
    for (IdNode *child = node->first; child; child = child->suc)
        xOrderProcessesSecondPass(child);
}

void xOrderProcesses(IdNode *system)
{
    xOrderCounter = 0;
    if (!system)
        return;
    // The first pass has to finish for all children before the second starts; otherwise a growing
    // process in one block would come ahead of a fixed one in the next.
    for (IdNode *child = system->first; child; child = child->suc)
        xOrderProcessesFirstPass(child);
    for (IdNode *child = system->first; child; child = child->suc)
        xOrderProcessesSecondPass(child);
}

static int32_t xInstanceOrder(ProcessInstance *instance)
{
    // An instance without a process node sorts with the lowest number, 0.
    return instance->processNode ? instance->processNode->orderNumber : 0;
}

// Stable insertion sort; equal order numbers never move, so the environment
// instance stays in slot 0.
void xSortInitialInstances()
{
    SystemState *state = xCurrentSystemState;
    if (!state)
        return;
    ProcessInstance **table = state->instances;
    int n = xListLength(reinterpret_cast<PtrList>(table));
    // Slots 0 to i are already in order at this point, and the instance in slot i + 1 is moved
    // down to its place.
    for (int i = 0; i + 1 < n; i++) {
        ProcessInstance *moved = table[i + 1];
        if (xInstanceOrder(table[i]) <= xInstanceOrder(moved))
            continue;
        // Made only when an instance really moves, so a table already in order costs no
        // allocation.
        int32_t *map = nullptr;
        int32_t length = 0;
        xNewPIdMap(&map, &length, state);
        // If no earlier slot has a higher order number, slot i is the place, since the test above
        // has shown that its number is higher.
        int j = i;
        for (int k = 0; k < i; k++) {
            if (xInstanceOrder(table[k]) > xInstanceOrder(moved)) {
                j = k;
                break;
            }
        }
        // The ranges overlap, hence memmove. With order numbers 0, 2, 2, 1 and i = 2, j is 1: two
        // pointers shift up by one slot and the moved instance goes into slot 1.
        memmove(&table[j + 1], &table[j], static_cast<size_t>(i + 1 - j) * sizeof table[0]);
        table[j] = moved;
        // The map leads from old slots to new ones, and adding 1 relies on it starting with each
        // slot mapped to itself. In the example above, 3 becomes 1, 1 becomes 2 and 2 becomes 3.
        map[i + 1] = j;
        for (int k = j; k <= i; k++)
            map[k] += 1;
        // PIds stored in the state refer to instances by slot, so they are rewritten after every
        // single move. The next move then starts from a fresh map and a consistent state.
        xSubstPIdInSystemState(map, length, state);
        xFreeBlockOf(&map, static_cast<uint32_t>(length) * sizeof(int32_t));
    }
}

int xGetNoOfInst(IdNode *process)
{
    // Only process nodes and null are accepted; another kind, such as a process type, reports an
    // internal error and counts as 0.
    if (process && process->kind != xProcessEC) {
        xInternalError("xGetNoOfInst: Wrong node type.\n");
        return 0;
    }
    SystemState *state = xCurrentSystemState;
    if (!state || !state->instances)
        return 0;
    int n = xListLength(reinterpret_cast<PtrList>(state->instances));
    int count = 0;
    // Starts at 1 because slot 0 is the environment. With three further instances, two of them of
    // process P, the result is 2 for P and 3 for null.
    for (int k = 1; k < n; k++)
        if (!process || state->instances[k]->processNode == process)
            count++;
    return count;
}
