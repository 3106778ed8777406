#include "explore/pidmap.h"
#include "explore/serial_writer.h"

#include <cstring>

#include "explore/instcopy.h"
#include "explore/msc_upcalls.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

xPIdMapObserver xSubstPIdObserver = nullptr;

namespace {

int changes(const int32_t *map, int32_t length, PId v)
{
    return (uint32_t)v < (uint32_t)length && map[v] != v;
}

void renumber(const int32_t *map, int32_t length, PId *v)
{
    if ((uint32_t)*v < (uint32_t)length) *v = map[*v];
}


int typeContainsPIds(SortTypeInfo *type)
{
    if (!type) return 0;
    type = xRootTypeInfo(type);
    switch (type->typeClass) {
    case xPid_Type:
        return 1;
    case xArray_Type: case xCarray_Type:
        return typeContainsPIds(static_cast<xArrayTypeInfo *>(type)->elementType);
    case xString_Type: case xGPowerSet_Type: case xBag_Type:
        return typeContainsPIds(static_cast<xListTypeInfo *>(type)->elementType);
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        return typeContainsPIds(t->indexType) || typeContainsPIds(t->valueType);
    }
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset && typeContainsPIds(t->components[i].compType)) return 1;
        return 0;
    }
    case xUnion_Type: case xUnionC_Type: case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (typeContainsPIds(t->components[i].compType)) return 1;
        return 0;
    }
    default:
        return 0;
    }
}

// Visits every PId inside a value (pointers are not followed); stops when
// visit answers 1 and gives 1 then.
template <class Visit>
int forEachPId(void *value, SortTypeInfo *type, Visit &visit)
{
    if (!type || !typeContainsPIds(type)) return 0;
    type = xRootTypeInfo(type);
    char *data = static_cast<char *>(value);
    switch (type->typeClass) {
    case xPid_Type:
        return visit(reinterpret_cast<PId *>(data));
    case xArray_Type: case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        for (int32_t i = 0; i < t->length; i++)
            if (forEachPId(data + i * t->elementType->sortSize, t->elementType, visit)) return 1;
        return 0;
    }
    case xString_Type: case xGPowerSet_Type: case xBag_Type: {
        auto *t = static_cast<xListTypeInfo *>(type);
        for (xListElement *e = reinterpret_cast<xListValue *>(data)->first; e; e = e->next)
            if (forEachPId(reinterpret_cast<char *>(e) + t->valueOffset, t->elementType, visit)) return 1;
        return 0;
    }
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        if (forEachPId(data + t->defaultOffset, t->valueType, visit)) return 1;
        for (xListElement *e = reinterpret_cast<xGArrayValue *>(data)->first; e; e = e->next) {
            char *entry = reinterpret_cast<char *>(e);
            if (forEachPId(entry + t->indexOffset, t->indexType, visit)) return 1;
            if (forEachPId(entry + t->valueOffset, t->valueType, visit)) return 1;
        }
        return 0;
    }
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset &&
                forEachPId(data + t->components[i].offset, t->components[i].compType, visit))
                return 1;
        return 0;
    }
    case xUnion_Type: case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xGetTag(t->tagSize, data);
        if (tag < 0 || tag >= t->noOfComponents) return 0;
        return forEachPId(data + t->componentOffset, t->components[tag].compType, visit);
    }
    default:
        return 0;
    }
}

SortTypeInfo *typeOfSort(IdNode *sort)
{
    IdNode *root = xSerialRootSort(sort);
    if (!root || (root->kind != xSortEC && root->kind != xSyntypeEC)) return nullptr;
    if (root == &xPidSortNode) return &xPidTypeInfo;
    return static_cast<xSortIdNode *>(root)->typeInfo;
}

int valueHoldsChangedPId(const int32_t *map, int32_t length, void *value, IdNode *sort)
{
    auto visit = [&](PId *p) { return changes(map, length, *p); };
    return forEachPId(value, typeOfSort(sort), visit);
}

struct VarScan {
    const int32_t *map;
    int32_t length;
    char *data;
    int frame;     // IN/OUT parameters of frames are addresses
    int found;
};

void scanVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarScan *>(context);
    if (c->found) return;
    if (c->frame && var->kind == xFormalParEC && var->isINOUT) return;
    if (!xContainPIds(var->typeNode)) return;
    if (valueHoldsChangedPId(c->map, c->length, c->data + var->offset, var->typeNode) ||
        (var->offsetExp && valueHoldsChangedPId(c->map, c->length, c->data + var->offsetExp, var->typeNode)))
        c->found = 1;
}

void substVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarScan *>(context);
    if (c->frame && var->kind == xFormalParEC && var->isINOUT) return;
    if (!xContainPIds(var->typeNode)) return;
    xSubstPIdInValue(c->map, c->length, c->data + var->offset, var->typeNode);
    if (var->offsetExp) xSubstPIdInValue(c->map, c->length, c->data + var->offsetExp, var->typeNode);
}

struct ParamScan {
    const int32_t *map;
    int32_t length;
    SignalRecord *signal;
    int found;
};

void scanParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<ParamScan *>(context);
    if (!c->found && xContainPIds(param->typeNode) &&
        valueHoldsChangedPId(c->map, c->length, xDataAt(c->signal, param->offset), param->typeNode))
        c->found = 1;
}

void substParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<ParamScan *>(context);
    if (xContainPIds(param->typeNode))
        xSubstPIdInValue(c->map, c->length, xDataAt(c->signal, param->offset), param->typeNode);
}

int signalChanges(const int32_t *map, int32_t length, SignalRecord *signal)
{
    if (!signal) return 0;
    if (changes(map, length, signal->receiver) || changes(map, length, signal->sender)) return 1;
    ParamScan c{map, length, signal, 0};
    xForEachSignalParam(signal->signalNode, scanParam, &c);
    return c.found;
}

int framesChange(const int32_t *map, int32_t length, ProcedureFrame *frame)
{
    for (; frame; frame = frame->callingFrame) {
        if (signalChanges(map, length, frame->heldSignal)) return 1;
        VarScan c{map, length, reinterpret_cast<char *>(frame), 1, 0};
        xForEachProcedureVar(frame->procedureNode, scanVar, &c);
        if (c.found) return 1;
    }
    return 0;
}

void substFrames(const int32_t *map, int32_t length, ProcedureFrame *frame)
{
    for (; frame; frame = frame->callingFrame) {
        if (frame->heldSignal) xSubstPIdInSignal(map, length, frame->heldSignal);
        VarScan c{map, length, reinterpret_cast<char *>(frame), 1, 0};
        xForEachProcedureVar(frame->procedureNode, substVar, &c);
    }
}

void makePrivate(int32_t index, SystemState *state)
{
    if (index != xUndefinedPId) xTouchSystemState(state, index, -1, -1);
}

// The list may be shared with other states: it is written as its own.
void substPIdList(const int32_t *map, int32_t length, PId **own)
{
    bool any = false;
    for (PId *list = *own; list && *list && !any; list++) any = changes(map, length, *list);
    if (!any) return;
    xOwnPIdList(own);
    for (PId *list = *own; list && *list; list++) renumber(map, length, list);
}

}  // namespace

int xContainPIds(IdNode *sortNode)
{
    return typeContainsPIds(typeOfSort(sortNode));
}

void xSubstPIdInValue(const int32_t *map, int32_t length, void *value, IdNode *sortNode)
{
    auto visit = [&](PId *p) {
        renumber(map, length, p);
        return 0;
    };
    forEachPId(value, typeOfSort(sortNode), visit);
}

void xNewPIdMap(PIdMap *map, int32_t *length, SystemState *state)
{
    int32_t n = xInstanceCount(state);
    *length = n;
    *map = static_cast<PIdMap>(xAllocBlock((uint32_t)(n * sizeof(int32_t))));
    for (int32_t i = 0; i < n; i++) (*map)[i] = i;
}

void xFreePIdMap(PIdMap *map, int32_t length)
{
    xFreeBlock(reinterpret_cast<void **>(map), (uint32_t)(length * sizeof(int32_t)));
}

void xSubstPIdInSignal(const int32_t *map, int32_t length, SignalRecord *signal)
{
    renumber(map, length, &signal->receiver);
    renumber(map, length, &signal->sender);
    ParamScan c{map, length, signal, 0};
    xForEachSignalParam(signal->signalNode, substParam, &c);
}

int xSignalHoldsChangedPId(int32_t index, const int32_t *map, int32_t length, SignalRecord *signal, SystemState *state)
{
    if (!signalChanges(map, length, signal)) return 0;
    makePrivate(index, state);
    return 1;
}

int xInstanceHoldsChangedPId(int32_t index, const int32_t *map, int32_t length, SystemState *state)
{
    ProcessInstance *inst = state->instances[index];
    int found = changes(map, length, inst->self) || changes(map, length, inst->parent) ||
                changes(map, length, inst->offspring) || changes(map, length, inst->sender);
    if (!found && inst->signal && !inst->signal->links.next) found = signalChanges(map, length, inst->signal);
    for (SignalRecord *s = xPortFirst(inst); s && !found; s = xPortNext(inst, s))
        found = signalChanges(map, length, s);
    if (!found) found = signalChanges(map, length, inst->heldSignal);
    if (!found) {
        VarScan c{map, length, reinterpret_cast<char *>(inst), 0, 0};
        xForEachProcessVar(inst->processNode, scanVar, &c);
        found = c.found;
    }
    if (!found) found = framesChange(map, length, inst->activePrd);
    for (ServiceInstance *srv = inst->services; srv && !found; srv = srv->next) {
        found = signalChanges(map, length, srv->heldSignal);
        if (!found) {
            VarScan c{map, length, reinterpret_cast<char *>(srv), 0, 0};
            xForEachServiceVar(srv->serviceNode, scanVar, &c);
            found = c.found;
        }
        if (!found) found = framesChange(map, length, srv->activePrd);
    }
    if (found) makePrivate(index, state);
    return found;
}

void xSubstPIdInSystemState(const int32_t *map, int32_t length, SystemState *state)
{
    if (xSubstPIdObserver) xSubstPIdObserver(map, length, state);
    int n = xInstanceCount(state);
    for (int i = 1; i < n; i++) {
        if (!xInstanceHoldsChangedPId(i, map, length, state)) continue;
        ProcessInstance *inst = state->instances[i];
        renumber(map, length, &inst->self);
        renumber(map, length, &inst->parent);
        renumber(map, length, &inst->offspring);
        renumber(map, length, &inst->sender);
        if (inst->signal && !inst->signal->links.next) xSubstPIdInSignal(map, length, inst->signal);
        for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) xSubstPIdInSignal(map, length, s);
        if (inst->heldSignal) xSubstPIdInSignal(map, length, inst->heldSignal);
        VarScan c{map, length, reinterpret_cast<char *>(inst), 0, 0};
        xForEachProcessVar(inst->processNode, substVar, &c);
        substFrames(map, length, inst->activePrd);
        for (ServiceInstance *srv = inst->services; srv; srv = srv->next) {
            if (srv->heldSignal) xSubstPIdInSignal(map, length, srv->heldSignal);
            VarScan v{map, length, reinterpret_cast<char *>(srv), 0, 0};
            xForEachServiceVar(srv->serviceNode, substVar, &v);
            substFrames(map, length, srv->activePrd);
        }
    }
    substPIdList(map, length, &state->readyList);
    int t = xListLength(reinterpret_cast<PtrList>(state->timers));
    for (int i = 0; i < t; i++) {
        if (!signalChanges(map, length, state->timers[i])) continue;
        xTouchSystemState(state, xUndefinedPId, i, -1);
        xSubstPIdInSignal(map, length, state->timers[i]);
    }
    substPIdList(map, length, &state->waitingList);
    if (state->channelQueues) {
        for (int c = 0; c < xChannelCount; c++) {
            ChannelQueue *q = state->channelQueues[c];
            int count = q ? xListLength(reinterpret_cast<PtrList>(q->signals)) : 0;
            for (int k = 0; k < count; k++) {
                if (!xSignalHoldsChangedPId(xUndefinedPId, map, length, state->channelQueues[c]->signals[k], state))
                    continue;
                xTouchSystemState(state, xUndefinedPId, -1, c);
                xSubstPIdInSignal(map, length, state->channelQueues[c]->signals[k]);
            }
        }
    }
    for (TraceEvent **e = xTransitionEvents; e && *e; e++) {
        if ((*e)->kind == 13) renumber(map, length, &(*e)->value);
        if ((*e)->signalShare && (*e)->signalShare->shareCount < 2) xSubstPIdInSignal(map, length, (*e)->signalShare);
    }
    int a = xListLength(reinterpret_cast<PtrList>(state->areas));
    for (int i = 0; i < a; i++) {
        UserArea *entry = state->areas[i];
        if (!entry->sort || !entry->area) continue;
        IdNode *ref = static_cast<xSortIdNode *>(entry->sort)->parentSort;
        if (!ref || !valueHoldsChangedPId(map, length, entry->area, ref)) continue;
        if (entry->shareCount > 1) {
            // Shared with other states: renumber a private entry and area.
            int32_t size = static_cast<xSortIdNode *>(ref)->sortSize;
            auto *mine = static_cast<UserArea *>(xAllocBlock(sizeof(UserArea)));
            *mine = *entry;
            mine->shareCount = 1;
            mine->area = xAllocBlock((uint32_t)size);
            memcpy(mine->area, entry->area, (size_t)size);
            entry->shareCount--;
            state->areas[i] = entry = mine;
        }
        xSubstPIdInValue(map, length, entry->area, ref);
    }
}

int32_t xInsertInstance(ProcessInstance *instance, SignalRecord *startUpSignal)
{
    SystemState *state = xCurrentSystemState;
    int n = xInstanceCount(state);
    int32_t order = instance->processNode->orderNumber;
    int i = 1;
    while (i < n && order >= state->instances[i]->processNode->orderNumber) i++;
    if (i == n) {
        xListAppend(reinterpret_cast<PtrList *>(&state->instances), instance);
    } else {
        PIdMap map;
        int32_t length;
        xNewPIdMap(&map, &length, state);
        for (int k = i; k < n; k++) map[k] = k + 1;
        xSubstPIdInSystemState(map, length, state);
        if (state->msc) xMSCSubstPIds(map, length, state->msc);
        if (startUpSignal) xSubstPIdInSignal(map, length, startUpSignal);
        xListInsertAt(reinterpret_cast<PtrList *>(&state->instances), instance, i);
        xFreePIdMap(&map, length);
    }
    if (xInstanceTouchedCount >= xInstanceTouchedSize) {
        int32_t size = xInstanceTouchedCount + 5;
        auto *flags = static_cast<int32_t *>(xCalloc((size_t)size, sizeof(int32_t)));
        if (xInstanceTouchedCount) memcpy(flags, xInstanceTouched, (size_t)xInstanceTouchedCount * sizeof(int32_t));
        xFree(xInstanceTouched);
        xInstanceTouched = flags;
        xInstanceTouchedSize = size;
    }
    int at = i < xInstanceTouchedCount ? i : xInstanceTouchedCount;
    memmove(xInstanceTouched + at + 1, xInstanceTouched + at,
            (size_t)(xInstanceTouchedCount - at) * sizeof(int32_t));
    xInstanceTouched[at] = 1;
    xInstanceTouchedCount++;
    return i;
}

void xMSCResetInstanceCache(SystemState *state)
{
    int n = xInstanceCount(state);
    for (int i = 0; i < n; i++) state->instances[i]->mscCache = -1;
}
