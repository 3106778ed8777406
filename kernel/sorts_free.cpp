// Releasing the dynamic data of a value. A freed value is a valid empty value
// of its sort, so it can be used again.
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/sorts.h"
#include "kernel/sorts_internal.h"

// Frees each element's data before its record, as the data is reached through the record. The
// header ends up empty and can be appended to again; its isAssigned is not changed.
static void freeList(xListValue *v, xListTypeInfo *t)
{
    int dynamic = t->elementType->flags & xFreeFlag;
    xListElement *e = v->first;
    while (e) {
        // Taken first, because the record is freed before the loop moves on.
        xListElement *next = e->next;
        if (dynamic)
            xGenericFree(xElementValue(e, t), t->elementType);
        xFreeBlockOf(&e, static_cast<uint32_t>(t->elementSize));
        e = next;
    }
    v->first = nullptr;
    v->last = nullptr;
    v->length = 0;
}

// Frees the elements and then the default, which the GArray owns as well. A default without
// dynamic data, such as an Integer, passes through xGenericFree unchanged and stays usable.
static void freeGArray(xGArrayValue *v, xGArrayTypeInfo *t)
{
    int dynIndex = t->indexType->flags & xFreeFlag;
    int dynValue = t->valueType->flags & xFreeFlag;
    xListElement *e = v->first;
    while (e) {
        xListElement *next = e->next;
        if (dynIndex)
            xGenericFree(xAt(e, t->indexOffset), t->indexType);
        if (dynValue)
            xGenericFree(xAt(e, t->valueOffset), t->valueType);
        xFreeBlockOf(&e, static_cast<uint32_t>(t->elementSize));
        e = next;
    }
    v->first = nullptr;
    v->last = nullptr;
    xGenericFree(xAt(v, t->defaultOffset), t->valueType);
}

// Frees what the value owns, not the memory of the value itself, which stays with the caller.
// Marks are not checked: assigned data is freed as well, so callers that must spare it ask
// xValueIsAssigned first, as xReleaseIfTemporary does.
void xGenericFree(void *value, SortTypeInfo *type)
{
    for (;;) {
        // A user function does the whole job, and the parent's data handling is not run after it.
        if (type->userFuncs && type->userFuncs->free) {
            type->userFuncs->free(value);
            return;
        }
        if (type->typeClass != xSyntype_Type && type->typeClass != xInherits_Type)
            break;
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    }
    int32_t c = type->typeClass;
    if (xIsCharstringClass(c)) {
        char **p = static_cast<char **>(value);
        // The marker is the first character strlen counts, so the size matches xMakeCharstring:
        // for "abc" strlen gives 4, and 4 + 1 is the 5 bytes allocated.
        if (*p)
            xFreeBlockOf(p, static_cast<uint32_t>(strlen(*p) + 1));
        return;
    }
    switch (c) {
    case xBit_string_Type:
    case xOctet_string_Type: {
        auto *v = static_cast<xBit_String *>(value);
        // The length is also the size of the block, so it may be reset only after this call.
        if (v->bits)
            xFreeBlockOf(&v->bits, static_cast<uint32_t>(v->length));
        v->bits = nullptr;
        v->length = 0;
        return;
    }
    case xObject_identifier_Type:
    case xGPowerSet_Type:
    case xBag_Type:
    case xString_Type:
        freeList(static_cast<xListValue *>(value), static_cast<xListTypeInfo *>(type));
        return;
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++) {
            const xStructComponent &comp = t->components[i];
            // Components that own nothing keep their values, so a freed struct is not cleared as a
            // whole.
            if (comp.offset != xBitFieldOffset && (comp.compType->flags & xFreeFlag))
                xGenericFree(xAt(value, comp.offset), comp.compType);
        }
        return;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xUnionTag(value, t);
        // A tag outside the component table selects nothing to free.
        if (xTagInRange(tag, t)) {
            SortTypeInfo *ct = t->components[tag].compType;
            if (ct->flags & xFreeFlag)
                xGenericFree(xAt(value, t->componentOffset), ct);
        }
        // The clearing also sets the tag to 0, so it has to wait until the tag has been used to
        // find the component.
        memset(value, 0, static_cast<size_t>(t->sortSize));
        return;
    }
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t n = *static_cast<int32_t *>(value);
        // Bounded as in xGenericAssign, which fills at most maxLength elements. The stored length
        // is kept, and the elements it counts are now empty values.
        if (n > t->maxLength)
            n = t->maxLength;
        int32_t size = t->elementType->sortSize;
        for (int32_t i = 0; i < n; i++)
            xGenericFree(xAt(value, t->firstOffset + i * size), t->elementType);
        return;
    }
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        if (!(t->elementType->flags & xFreeFlag))
            return;
        int32_t size = t->elementType->sortSize;
        for (int32_t i = 0; i < t->length; i++)
            xGenericFree(xAt(value, i * size), t->elementType);
        return;
    }
    case xGArray_Type:
        freeGArray(static_cast<xGArrayValue *>(value), static_cast<xGArrayTypeInfo *>(type));
        return;
    case xOwn_Type: {
        auto *t = static_cast<xRefTypeInfo *>(type);
        void **p = static_cast<void **>(value);
        if (*p) {
            // The object's contents go first, since they are reached through the area freed next.
            // The size given there equals the one xGenericAssign allocates with, the sortSize of
            // refType. A null pointer owns nothing and is skipped.
            if (t->refType->flags & xFreeFlag)
                xGenericFree(*p, t->refType);
            xFreeDynamicArea(p, t->refType->sortSize);
        }
        return;
    }
    // Sorts without dynamic data end up here, so callers may pass them without testing xFreeFlag
    // first.
    default:
        return;
    }
}
