// Helpers shared by the generic value operations.
#pragma once
#include <cstdint>

#include "kernel/sorts.h"

inline unsigned char *xBytes(void *p)
{
    return static_cast<unsigned char *>(p);
}

inline void *xAt(void *base, int32_t offset)
{
    return static_cast<unsigned char *>(base) + offset;
}

inline int xIsListClass(int32_t c)
{
    return c == xObject_identifier_Type || c == xGPowerSet_Type || c == xBag_Type ||
           c == xString_Type;
}

inline int xIsUnionClass(int32_t c)
{
    return c == xUnion_Type || c == xChoice_Type;
}

inline int xIsArrayClass(int32_t c)
{
    return c == xArray_Type || c == xCarray_Type;
}

inline int xIsRefClass(int32_t c)
{
    return c == xOwn_Type || c == xORef_Type || c == xRef_Type;
}

inline void *xElementValue(xListElement *e, const xListTypeInfo *t)
{
    return xAt(e, t->valueOffset);
}

// The tag of a Union or Choice value, and whether it selects a component.
inline int32_t xUnionTag(void *value, const xUnionTypeInfo *t)
{
    return xGetTag(t->tagSize, value);
}

inline int xTagInRange(int32_t tag, const xUnionTypeInfo *t)
{
    return tag >= 0 && tag < t->noOfComponents;
}

// A zero-filled scratch block for one value of the type, and its release.
void *xNewScratchValue(SortTypeInfo *type);
void xFreeScratchValue(void **scratch, SortTypeInfo *type);

// Appends a zero-filled element record at the end of a list.
xListElement *xNewListElement(xListElement **first, xListElement **last, int32_t size);

// Releases a temporary value (one that owns dynamic data and is not assigned).
void xReleaseIfTemporary(void *value, SortTypeInfo *type);
