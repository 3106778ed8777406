/*
 * Compares two values of the same sort by walking their type descriptions in step, stopping at the
 * first difference. The entry point turns the sort node into type information, and eqTyped picks
 * the comparison from the type class; the struct, array, choice and pointer branches call back
 * into it for their parts. Types that hold no pointers are mostly settled by comparing bytes. The
 * global xInsidePointerCompare is the one piece of state carried through the recursion, and it
 * limits how deep pointers are followed.
 */
#include <cstdio>
#include <cstring>

#include "explore/sortwalk.h"
#include "explore/values.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"

namespace {

constexpr int32_t kPointerSize = (int32_t)sizeof(void *);

char *at(void *value, int32_t offset) { return static_cast<char *>(value) + offset; }

int bytesEqual(void *a, void *b, int32_t size) { return memcmp(a, b, (size_t)size) == 0; }

int eqTyped(void *a, void *b, SortTypeInfo *given);

// Two nulls are equal and a null never equals a non-null; with no known target type the addresses
// decide. While the targets are compared, any pointer met inside them counts as equal unread, so
// cyclic data cannot recurse forever. Two references to records {3, next} are thus equal even if
// their next pointers differ.
int eqPointer(void *a, void *b, xRefTypeInfo *type)
{
    // Only one level of pointers is followed.
    if (xInsidePointerCompare) return 1;
    void *pa = *static_cast<void **>(a);
    void *pb = *static_cast<void **>(b);
    if (!pa || !pb) return pa == pb;
    if (!type->refType) return pa == pb;
    xInsidePointerCompare = 1;
    int equal = eqTyped(pa, pb, type->refType);
    xInsidePointerCompare = 0;
    return equal;
}

// Valid only for a component whose presentOffset is non-zero, since zero marks a component without
// a presence flag.
int32_t presentFlag(void *value, const xComponentDescr *d) { return *reinterpret_cast<int32_t *>(at(value, d->presentOffset)); }

int eqField(void *a, void *b, const xStructComponent &f)
{
    // A bit field has no byte offset to compare at, so its value is fetched through getBits;
    // without that getter the field cannot make the structs differ.
    if (f.offset == xBitFieldOffset) {
        if (f.descr && f.descr->getBits) return f.descr->getBits(a) == f.descr->getBits(b);
        return 1;
    }
    return eqTyped(at(a, f.offset), at(b, f.offset), f.compType);
}

// Absent optional fields with a default compare as that default.
int eqStructWithDefaults(void *a, void *b, xStructTypeInfo *type)
{
    for (int i = 0; i < type->noOfComponents; i++) {
        const xStructComponent &f = type->components[i];
        const xComponentDescr *d = f.offset == xBitFieldOffset ? nullptr : f.descr;
        if (!d || !d->presentOffset) {
            if (!eqField(a, b, f)) return 0;
            continue;
        }
        int32_t fa = presentFlag(a, d), fb = presentFlag(b, d);
        if (d->defaultValue) {
            void *va = fa ? at(a, f.offset) : d->defaultValue;
            void *vb = fb ? at(b, f.offset) : d->defaultValue;
            // When both are absent, va and vb are the same default and need no comparison. With
            // default 5, an absent field equals a present 5, whereas eqStruct would call the two
            // structs different.
            if (va != vb && !eqTyped(va, vb, f.compType)) return 0;
            continue;
        }
        if (fa && !eqField(a, b, f)) return 0;
        if (fa != fb) return 0;
    }
    return 1;
}

// Presence itself counts here: a field present on one side only makes the structs unequal,
// whatever its default. If absent on both sides, its contents are not looked at.
int eqStruct(void *a, void *b, xStructTypeInfo *type)
{
    for (int i = 0; i < type->noOfComponents; i++) {
        const xStructComponent &f = type->components[i];
        const xComponentDescr *d = f.offset == xBitFieldOffset ? nullptr : f.descr;
        if (d && d->presentOffset) {
            int32_t fa = presentFlag(a, d), fb = presentFlag(b, d);
            if (fa && !eqField(a, b, f)) return 0;
            if (fa != fb) return 0;
            continue;
        }
        if (!eqField(a, b, f)) return 0;
    }
    return 1;
}

// The element of g held for index (first entry with an equal index), else its default.
void *gArrayElement(void *g, void *index, xGArrayTypeInfo *type)
{
    for (xListElement *e = static_cast<xGArrayValue *>(g)->first; e; e = e->next)
        if (eqTyped(at(e, type->indexOffset), index, type->indexType)) return at(e, type->valueOffset);
    return at(g, type->defaultOffset);
}

// Checks one direction only: each entry of from must equal what other yields at that index.
// Entries found only in other go unnoticed, hence the two calls in eqGArray.
int gArrayCovered(void *from, void *other, xGArrayTypeInfo *type)
{
    for (xListElement *e = static_cast<xGArrayValue *>(from)->first; e; e = e->next)
        if (!eqTyped(at(e, type->valueOffset), gArrayElement(other, at(e, type->indexOffset), type), type->valueType))
            return 0;
    return 1;
}

// Equality is by content, not by list layout or order. With default 0 on both sides, an array
// storing 3 -> 0 equals an empty one. If a is empty and b stores 3 -> 7, the first pass has
// nothing to check and the second finds 7 against 0.
int eqGArray(void *a, void *b, xGArrayTypeInfo *type)
{
    if (!eqTyped(at(a, type->defaultOffset), at(b, type->defaultOffset), type->valueType)) return 0;
    return gArrayCovered(a, b, type) && gArrayCovered(b, a, type);
}

int eqUserDefined(void *a, void *b, SortTypeInfo *type, int32_t size)
{
    char text[400];
    if (!type->userFuncs->equal) {
        snprintf(text, sizeof text,
                 "\nERROR: No equal function defined for %s.\nThe data areas are compared using memcmp.\n",
                 type->name ? type->name : "");
        xPrintString(text);
        return bytesEqual(a, b, size);
    }
    // The generic comparison is used only for values that are a single pointer wide; other sizes
    // are reported and compared as raw bytes, so pointers inside them match by address.
    if (size != kPointerSize) {
        snprintf(text, sizeof text,
                 "\nERROR: User-defined types that are dynamically allocated must be pointers. Type: %s\n"
                 "The data areas are compared using memcmp.\n",
                 type->name ? type->name : "");
        xPrintString(text);
        return bytesEqual(a, b, size);
    }
    return xGenericEqual(a, b, type);
}

// The order of the tests matters. The size comes from the given type, while the class comes from
// its root type. A missing type counts as equal.
int eqTyped(void *a, void *b, SortTypeInfo *given)
{
    if (!given) return 1;
    SortTypeInfo *type = xRootTypeInfo(given);
    int32_t size = given->sortSize;
    int32_t c = type->typeClass;
    if (c == xRef_Type || c == xOwn_Type || c == xORef_Type)
        return eqPointer(a, b, static_cast<xRefTypeInfo *>(type));
    if (c == xPid_Type) return xEqPId(*static_cast<PId *>(a), *static_cast<PId *>(b));
    // Detailed-Exa-Var: the struct-default flag of the writer decides here too.
    if (c == xStruct_Type && xStructDefaultComponents())
        return eqStructWithDefaults(a, b, static_cast<xStructTypeInfo *>(type));
    // This must follow the struct-default test, or an absent field and its explicit default would
    // differ by their bytes. A choice is kept out so that only its tag and selected component
    // count, not leftover bytes.
    if (c != xChoice_Type && !xTypeHoldsPointers(type)) return bytesEqual(a, b, size);
    if (type->userFuncs && xTypeHoldsPointers(type)) return eqUserDefined(a, b, type, size);
    if (xIsCharstringClass(c)) return xEqCharstring(static_cast<char **>(a), static_cast<char **>(b));
    switch (c) {
    case xBit_string_Type: case xOctet_string_Type: case xObject_identifier_Type:
    case xString_Type: case xLString_Type: case xGPowerSet_Type: case xBag_Type:
        return xGenericEqual(a, b, type);
    case xStruct_Type:
        return eqStruct(a, b, static_cast<xStructTypeInfo *>(type));
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t n = xArrayElementCount(t, "xEqValue");
        int32_t es = t->elementType->sortSize;
        for (int32_t i = 0; i < n; i++)
            if (!eqTyped(at(a, i * es), at(b, i * es), t->elementType)) return 0;
        return 1;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xGetTag(t->tagSize, a);
        if (tag != xGetTag(t->tagSize, b)) return 0;
        // The tags are already known to match, so one range check covers both values before the
        // tag indexes components.
        if (tag < 0 || tag >= t->noOfComponents) {
            xInternalError("xEqValue-xUnion/xChoice: illegal tag value");
            return 0;
        }
        return eqTyped(at(a, t->componentOffset), at(b, t->componentOffset), t->components[tag].compType);
    }
    case xGArray_Type:
        return eqGArray(a, b, static_cast<xGArrayTypeInfo *>(type));
    case xUnionC_Type:
        return bytesEqual(a, b, size);
    default: {
        char text[300];
        snprintf(text, sizeof text, "Unknown type in xEqValue %s", type->name ? type->name : "");
        xInternalError(text);
        return 0;
    }
    }
}

}  // namespace

int xEqValue(void *a, void *b, IdNode *sortNode)
{
    SortTypeInfo *type = xValueTypeOfSort(sortNode);
    // A sort without type information is compared bytewise over the size held in its node.
    if (!type) return bytesEqual(a, b, static_cast<xSortIdNode *>(sortNode)->sortSize);
    return eqTyped(a, b, type);
}
