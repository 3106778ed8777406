// The walks that the reference finder, the rewriting and the holder
// description share: every pointer slot inside a value, and every value a
// state holds, in the order the checks search them.
#pragma once
#include <cstdint>

#include "explore/sortwalk.h"
#include "explore/state.h"
#include "kernel/output.h"
#include "kernel/sorts.h"

// Calls slot(address, pointer type) for each Ref, Own and ORef value inside
// the value, stopping when it answers 1 (the walk then answers 1). The
// pointers are not followed. operation names the walk in internal errors.
template <class Slot>
int xForEachPointerSlot(void *value, SortTypeInfo *given, Slot &slot, const char *operation)
{
    if (!given || !xTypeHoldsRefs(given)) return 0;
    SortTypeInfo *type = xRootTypeInfo(given);
    char *data = static_cast<char *>(value);
    switch (type->typeClass) {
    case xRef_Type: case xOwn_Type: case xORef_Type:
        return slot(reinterpret_cast<void **>(data), static_cast<xRefTypeInfo *>(type));
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset &&
                xForEachPointerSlot(data + t->components[i].offset, t->components[i].compType, slot, operation))
                return 1;
        return 0;
    }
    case xArray_Type: case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t n = xArrayElementCount(t, operation);
        for (int32_t i = 0; i < n; i++)
            if (xForEachPointerSlot(data + i * t->elementType->sortSize, t->elementType, slot, operation)) return 1;
        return 0;
    }
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t n = *reinterpret_cast<int32_t *>(data);
        if (n > t->maxLength) n = t->maxLength;
        for (int32_t i = 0; i < n; i++)
            if (xForEachPointerSlot(data + t->firstOffset + i * t->elementType->sortSize, t->elementType, slot,
                                    operation))
                return 1;
        return 0;
    }
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        if (xForEachPointerSlot(data + t->defaultOffset, t->valueType, slot, operation)) return 1;
        for (xListElement *e = reinterpret_cast<xGArrayValue *>(data)->first; e; e = e->next) {
            char *entry = reinterpret_cast<char *>(e);
            if (xForEachPointerSlot(entry + t->indexOffset, t->indexType, slot, operation)) return 1;
            if (xForEachPointerSlot(entry + t->valueOffset, t->valueType, slot, operation)) return 1;
        }
        return 0;
    }
    case xString_Type: case xGPowerSet_Type: case xBag_Type: {
        auto *t = static_cast<xListTypeInfo *>(type);
        for (xListElement *e = reinterpret_cast<xListValue *>(data)->first; e; e = e->next)
            if (xForEachPointerSlot(reinterpret_cast<char *>(e) + t->valueOffset, t->elementType, slot, operation))
                return 1;
        return 0;
    }
    case xUnion_Type: case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xGetTag(t->tagSize, data);
        if (tag < 0 || tag >= t->noOfComponents) return 0;
        return xForEachPointerSlot(data + t->componentOffset, t->components[tag].compType, slot, operation);
    }
    default:
        return 0;
    }
}

// Where a value of a state is held.
enum xRefHolderKind : int32_t {
    xHolderSignal,     // parameter of a signal held by an instance, service or frame
    xHolderVariable,   // variable or parameter
    xHolderExported,   // exported copy of a variable
    xHolderTimer,
    xHolderChannel,
    xHolderTrace,      // signal of a trace event of the current transition
    xHolderArea,       // inside another user-allocated area
};

struct xRefHolder {
    int32_t kind;
    xVarIdNode *var;             // the variable or signal parameter
    xSignalIdNode *signal;       // signal holders
    ProcessInstance *instance;
    xSrvIdNode *service;
    xPrdIdNode *procedure;
    IdNode *areaSort;            // referenced sort of an area holder
};

// Called for each value; answering 1 ends the walk.
using xRefValueVisitor = int (*)(const xRefHolder &holder, void *value, SortTypeInfo *type, void *context);

int xWalkSignalValues(SignalRecord *signal, xRefHolder holder, xRefValueVisitor visit, void *context);
int xWalkFrameValues(ProcedureFrame *frame, xRefHolder holder, xRefValueVisitor visit, void *context);
int xWalkInstanceValues(ProcessInstance *instance, xRefValueVisitor visit, void *context);
int xWalkAreaValues(SystemState *state, xRefValueVisitor visit, void *context);
int xWalkStateValues(SystemState *state, xRefValueVisitor visit, void *context);
// The Ref, Own or ORef sort node that an entry records for a pointer type.
IdNode *xEntrySortOfType(xRefTypeInfo *type);
