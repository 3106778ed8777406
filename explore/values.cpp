/*
 * Copies and releases values in depth by walking their type descriptions. The entry points turn a
 * sort into a type, and copyTyped and releaseTyped then branch on its class and call themselves
 * for the parts. Both test in the same order: Own and Ref pointers, types without pointers to
 * follow, user-defined functions, generic classes, and last the composite classes. Own areas are
 * matched with the area list of a system state, while areas behind Ref pointers are remembered in
 * lists that last for one outermost call.
 */
#include "explore/values.h"

#include <cstdio>
#include <cstring>

#include "explore/refcheck.h"
#include "explore/sortwalk.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"

// Parallel lists: the copy of the area at xRefCopyFrom[i] is at xRefCopyTo[i], so both must grow
// and be freed together.
PtrList xRefCopyFrom = nullptr;
PtrList xRefCopyTo = nullptr;
PtrList xRefReleaseVisited = nullptr;

int32_t xInsidePointerCompare = 0;
// When set, copied Own and Ref areas come from the dynamic-area allocators and not from
// xCopyOwnAreaOfState or xAllocBlock.
int32_t xRegisterCopiedAreas = 0;
// When 0, releasing a value leaves its Own pointers and their areas untouched.
int32_t xReleaseOwnValues = 1;

namespace {

constexpr int32_t kPointerSize = (int32_t)sizeof(void *);

int copyDepth = 0;
int releaseDepth = 0;

char *at(void *value, int32_t offset) { return static_cast<char *>(value) + offset; }

void printSortMessage(const char *format, const char *name)
{
    char text[400];
    snprintf(text, sizeof text, format, name ? name : "");
    xPrintString(text);
}

void internalErrorOf(const char *format, const char *name)
{
    char text[300];
    snprintf(text, sizeof text, format, name ? name : "");
    xInternalError(text);
}

// Classes copied and freed as a whole by xGenericAssign and xGenericFree. A class left out here
// needs its own case in both switches below, or it ends in their unknown-type error.
int isGenericClass(int32_t c)
{
    switch (c) {
    case xCharstring_Type: case xIA5String_Type: case xNumericString_Type:
    case xPrintableString_Type: case xVisibleString_Type: case xBit_string_Type:
    case xOctet_string_Type: case xObject_identifier_Type: case xString_Type:
    case xLString_Type: case xGPowerSet_Type: case xBag_Type:
        return 1;
    default:
        return 0;
    }
}

// ---- copy ----

void copyTyped(void *source, void *target, SortTypeInfo *given);

void copyOwn(void **source, void **target, xRefTypeInfo *type)
{
    void *p = *source;
    SortTypeInfo *ref = type->refType;
    if (!p || !ref) {
        *target = p;
        return;
    }
    if (xRegisterCopiedAreas) {
        void *area = xNewDynamicAreaOfSort(ref->sortSize, type->sortNode);
        *target = area;
        copyTyped(p, area, ref);
        return;
    }
    // An area the target state does not list gives null, and the copy then shares the source's
    // pointer. The same happens when no target state is set.
    void *area = xCopyTargetState ? xCopyOwnAreaOfState(xCopyTargetState, p, ref->sortSize, type->sortNode) : nullptr;
    if (!area) {
        *target = p;
        return;
    }
    *target = area;
    // The new area already holds the bytes of the old one; this pass replaces the inner pointers
    // with copies of their own.
    copyTyped(p, area, ref);
}

void copyRef(void **source, void **target, xRefTypeInfo *type)
{
    void *p = *source;
    SortTypeInfo *ref = type->refType;
    // Without xRefCopyCheck a Ref pointer is copied as a plain address, and source and target
    // share the area.
    if (!p || !ref || !xRefCopyCheck) {
        *target = p;
        return;
    }
    int i = xListIndexOf(xRefCopyFrom, p);
    if (i >= 0) {
        *target = xRefCopyTo[i];
        return;
    }
    void *area = xRegisterCopiedAreas ? xNewDynamicArea(ref->sortSize) : xAllocBlock((uint32_t)ref->sortSize);
    *target = area;
    // The pair is recorded before the contents are copied, so that a cycle ends. If a node's Ref
    // leads back to itself, the inner visit finds the node in the list and stores the address of
    // the new area.
    xListAppend(&xRefCopyFrom, p);
    xListAppend(&xRefCopyTo, area);
    copyTyped(p, area, ref);
}

void copyGArray(void *source, void *target, xGArrayTypeInfo *type)
{
    auto *from = static_cast<xGArrayValue *>(source);
    auto *to = static_cast<xGArrayValue *>(target);
    to->isAssigned = from->isAssigned;
    // The target is taken as raw memory: entries it held before are dropped from the header, not
    // freed.
    to->first = to->last = nullptr;
    copyTyped(at(source, type->defaultOffset), at(target, type->defaultOffset), type->valueType);
    // Appends at the end, so the copy keeps the order of the source.
    for (xListElement *e = from->first; e; e = e->next) {
        auto *entry = static_cast<xListElement *>(xAllocBlock((uint32_t)type->elementSize));
        copyTyped(at(e, type->indexOffset), at(entry, type->indexOffset), type->indexType);
        copyTyped(at(e, type->valueOffset), at(entry, type->valueOffset), type->valueType);
        if (to->last)
            to->last->next = entry;
        else
            to->first = entry;
        to->last = entry;
    }
}

void copyUserDefined(void *source, void *target, SortTypeInfo *type, int32_t size)
{
    // The user's assign function is called only for pointer-sized values. The target is zeroed
    // first, so that it starts from a null pointer and not from leftover bytes. Without such a
    // function, or at another size, a message is printed and the bytes are copied, so pointers
    // inside stay shared.
    if (type->userFuncs->assign && size == kPointerSize) {
        memset(target, 0, (size_t)size);
        xGenericAssign(target, source, xAssCopy | xAssMarkAssigned, type);
        return;
    }
    if (!type->userFuncs->assign)
        printSortMessage("\nERROR: No assign function defined for %s\nThe data area is copied using memcpy.\n",
                         type->name);
    else
        printSortMessage("\nERROR: User-defined types that are dynamically allocated must be pointers. Type: %s\n"
                         "The data area is copied using memcpy.\n",
                         type->name);
    memcpy(target, source, (size_t)size);
}

void copyTyped(void *source, void *target, SortTypeInfo *given)
{
    if (!given) return;
    SortTypeInfo *type = xRootTypeInfo(given);
    // The size comes from the type as given, while the class and the parts come from its root
    // type.
    int32_t size = given->sortSize;
    int32_t c = type->typeClass;
    if (c == xOwn_Type) return copyOwn(static_cast<void **>(source), static_cast<void **>(target),
                                       static_cast<xRefTypeInfo *>(type));
    if (c == xRef_Type) return copyRef(static_cast<void **>(source), static_cast<void **>(target),
                                       static_cast<xRefTypeInfo *>(type));
    // ORef and Pid values can hold pointers, but these are not followed: the copy refers to the
    // same thing as the source.
    if (c == xORef_Type || c == xPid_Type || !xTypeHoldsPointers(type)) {
        memcpy(target, source, (size_t)size);
        return;
    }
    // Tested before the generic classes, so a type with user functions uses them whatever its
    // class.
    if (type->userFuncs) return copyUserDefined(source, target, type, size);
    if (isGenericClass(c)) {
        xGenericAssign(target, source, xAssCopy | xAssMarkAssigned, type);
        return;
    }
    switch (c) {
    case xGArray_Type:
        copyGArray(source, target, static_cast<xGArrayTypeInfo *>(type));
        return;
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t n = xArrayElementCount(t, "xCopyValue");
        int32_t es = t->elementType->sortSize;
        // Elements lie es bytes apart: with es = 8, element 2 is at offset 16.
        for (int32_t i = 0; i < n; i++) copyTyped(at(source, i * es), at(target, i * es), t->elementType);
        return;
    }
    case xStruct_Type: {
        // Present flags and bit fields travel with the bytes.
        auto *t = static_cast<xStructTypeInfo *>(type);
        memcpy(target, source, (size_t)size);
        for (int i = 0; i < t->noOfComponents; i++) {
            const xStructComponent &f = t->components[i];
            // The byte copy has put the source's pointers into the target; each component now
            // overwrites its own with a deep copy. Bit fields have no byte offset to work with and
            // are complete already.
            if (f.offset != xBitFieldOffset) copyTyped(at(source, f.offset), at(target, f.offset), f.compType);
        }
        return;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        memcpy(target, source, (size_t)size);
        int32_t tag = xGetTag(t->tagSize, source);
        // With three components the valid tags are 0 to 2. On a bad tag the bytes have been copied
        // but nothing in depth, as the component's type is unknown.
        if (tag < 0 || tag >= t->noOfComponents) {
            xInternalError("xCopyValue-xUnion/xChoice: illegal tag value");
            return;
        }
        copyTyped(at(source, t->componentOffset), at(target, t->componentOffset), t->components[tag].compType);
        return;
    }
    // No tag is read for this class, so the member in use is not known. Pointers inside are shared
    // by the copy, and the release leaves them alone.
    case xUnionC_Type:
        memcpy(target, source, (size_t)size);
        return;
    default:
        internalErrorOf("Unknown type in xCopyValue %s", type->name);
        return;
    }
}

// ---- release ----

void releaseTyped(void *value, SortTypeInfo *given);

void releaseOwn(void **slot, xRefTypeInfo *type)
{
    void *p = *slot;
    if (!p || !xReleaseOwnValues) return;
    // The same choice of state as in UserFree: the state being released comes before the current
    // one.
    SystemState *state = xReleasedState ? xReleasedState : xCurrentSystemState;
    int listing = state ? xUnlistUserArea(state, p) : -1;
    *slot = nullptr;
    // Only the answer 1 keeps the area. An area the state does not list (-1) is released and freed
    // like one whose last entry has just gone (0).
    if (listing == 1) return;   // another state still holds the area
    if (type->refType) {
        // The contents go first, since the pointers to inner areas are stored in the block freed
        // next.
        releaseTyped(p, type->refType);
        xFreeBlock(&p, (uint32_t)type->refType->sortSize);
    }
}

void releaseRef(void **slot, xRefTypeInfo *type)
{
    void *p = *slot;
    if (!p || !xRefReleaseCheck || !type->refType) return;
    if (xListIndexOf(xRefReleaseVisited, p) >= 0) return;
    // Recorded before going into the area, so that a cycle of Ref pointers ends and an area
    // reached by two paths is freed once.
    xListAppend(&xRefReleaseVisited, p);
    releaseTyped(p, type->refType);
    // An area the current state lists leaves the list with it.
    if (xCurrentSystemState && xUnlistUserArea(xCurrentSystemState, p) == 1) return;
    xFreeBlock(&p, (uint32_t)type->refType->sortSize);
}

void releaseGArray(void *value, xGArrayTypeInfo *type)
{
    auto *g = static_cast<xGArrayValue *>(value);
    xListElement *e = g->first;
    g->first = g->last = nullptr;
    while (e) {
        // Read before the entry is freed, as the link is part of the freed block.
        xListElement *next = e->next;
        releaseTyped(at(e, type->indexOffset), type->indexType);
        releaseTyped(at(e, type->valueOffset), type->valueType);
        xFreeBlock(reinterpret_cast<void **>(&e), (uint32_t)type->elementSize);
        e = next;
    }
    releaseTyped(at(value, type->defaultOffset), type->valueType);
}

void releaseTyped(void *value, SortTypeInfo *given)
{
    if (!given) return;
    SortTypeInfo *type = xRootTypeInfo(given);
    int32_t c = type->typeClass;
    if (c == xOwn_Type) return releaseOwn(static_cast<void **>(value), static_cast<xRefTypeInfo *>(type));
    if (c == xRef_Type) return releaseRef(static_cast<void **>(value), static_cast<xRefTypeInfo *>(type));
    // Nothing is owned through these values, so there is nothing to free; this must agree with the
    // classes that copyTyped copies by bytes.
    if (c == xORef_Type || c == xPid_Type || !xTypeHoldsPointers(type)) return;
    if (type->userFuncs) {
        // Without a free function the value is left as it is and only a message is printed.
        if (type->userFuncs->free)
            xGenericFree(value, type);
        else
            printSortMessage("\nERROR: No free function defined for %s\n", type->name);
        return;
    }
    if (isGenericClass(c)) {
        xGenericFree(value, type);
        return;
    }
    switch (c) {
    case xGArray_Type:
        releaseGArray(value, static_cast<xGArrayTypeInfo *>(type));
        return;
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t n = xArrayElementCount(t, "xReleaseValue");
        int32_t es = t->elementType->sortSize;
        for (int32_t i = 0; i < n; i++) releaseTyped(at(value, i * es), t->elementType);
        return;
    }
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset)
                releaseTyped(at(value, t->components[i].offset), t->components[i].compType);
        return;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xGetTag(t->tagSize, value);
        // On a bad tag nothing is released, since no component type can be chosen.
        if (tag < 0 || tag >= t->noOfComponents) {
            xInternalError("xReleaseValue-xUnion: illegal tag value");
            return;
        }
        releaseTyped(at(value, t->componentOffset), t->components[tag].compType);
        return;
    }
    case xUnionC_Type:
        return;
    default:
        internalErrorOf("Unknown type in xReleaseValue %s", type->name);
        return;
    }
}

}  // namespace

void xCopyValue(void *source, void *target, IdNode *sortNode)
{
    // Without a type description the value is copied as plain bytes, with the size taken from the
    // sort node itself.
    SortTypeInfo *type = xValueTypeOfSort(sortNode);
    if (!type) {
        memcpy(target, source, (size_t)static_cast<xSortIdNode *>(sortNode)->sortSize);
        return;
    }
    // Areas reached twice through Ref pointers are copied once per outermost copy.
    copyDepth++;
    copyTyped(source, target, type);
    // A copy started within another one takes the depth from 1 to 2 and back to 1, and the lists
    // stay for the outer copy. Freed there, an area met again later would be copied a second time,
    // and two pointers to one area would become pointers to two.
    if (--copyDepth == 0) {
        xListFree(&xRefCopyFrom);
        xListFree(&xRefCopyTo);
    }
}

void xReleaseValue(void *value, IdNode *sortNode)
{
    SortTypeInfo *type = xValueTypeOfSort(sortNode);
    if (!type) return;
    // Areas reached twice through Ref pointers are freed once per outermost release.
    releaseDepth++;
    releaseTyped(value, type);
    if (--releaseDepth == 0) xListFree(&xRefReleaseVisited);
}
