// Assignment of values by their type information, and the make operator of
// the array sorts.
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/sorts.h"
#include "kernel/sorts_internal.h"

// Flags handed to the components of a value whose bytes are already copied,
// and to values in fresh element records (their bytes are not in place).
static int componentFlags(int flags)
{
    // xAssReleaseFirst is not handed down: the target's component may already hold the source's
    // own pointers, and releasing those would free the data about to be copied.
    return flags & (xAssCopy | xAssCopyIfAssigned | xAssPassOn | xAssMarkAssigned | xAssBytesInPlace);
}

// The mark is forced on whatever the caller asked for, so elements inside a list or GArray count
// as assigned and a later xGenericEqual does not release them.
static int elementFlags(int flags)
{
    return (flags & (xAssCopy | xAssCopyIfAssigned | xAssPassOn)) | xAssMarkAssigned;
}

// Writes the mark that xValueIsAssigned reads back. A character string carries it in the first
// byte of its block, so a null string has nowhere to keep one, and two pointers to the same block
// share one mark. Strings of bits or octets, lists and GArrays keep it in the value itself, where
// any nonzero number reads as assigned.
static void applyMark(void *target, SortTypeInfo *type, int flags)
{
    int32_t c = type->typeClass;
    int assigned = (flags & xAssMarkAssigned) != 0;
    if (xIsCharstringClass(c)) {
        char *p = *static_cast<char **>(target);
        if (p)
            p[0] = assigned ? xAssignedMarker : xTemporaryMarker;
    } else if (c == xBit_string_Type || c == xOctet_string_Type) {
        static_cast<xBit_String *>(target)->isAssigned = assigned ? 8 : 0;
    } else if (xIsListClass(c)) {
        static_cast<xListValue *>(target)->isAssigned = assigned ? 8 : 0;
    } else if (c == xGArray_Type) {
        static_cast<xGArrayValue *>(target)->isAssigned = assigned ? 8 : 0;
    }
}

// Builds a new element chain for a copy, or points the target at the source's chain when copy is 0
// or the list is empty. The target's old chain is overwritten, not freed, so it must have been
// released or be empty before. Setting the mark is left to xGenericAssign.
static void copyList(xListValue *target, xListValue *source, int flags, int copy,
                     xListTypeInfo *t)
{
    if (source->length > 0 && copy) {
        xListElement *first = nullptr, *last = nullptr;
        int isBag = t->typeClass == xBag_Type;
        for (xListElement *e = source->first; e; e = e->next) {
            xListElement *n = xNewListElement(&first, &last, t->elementSize);
            // The assignment below covers just the element's value, so the number of occurrences
            // must be carried over separately.
            if (isBag)
                xBagOf(n)->count = xBagOf(e)->count;
            xGenericAssign(xElementValue(n, t), xElementValue(e, t), elementFlags(flags),
                           t->elementType);
        }
        target->first = first;
        target->last = last;
    } else {
        target->first = source->first;
        target->last = source->last;
    }
    target->length = source->length;
}

// Removes the elements that hold the default value.
static void normaliseGArray(xGArrayValue *v, xGArrayTypeInfo *t)
{
    // Matches are unlinked during one walk: prev stays on the last kept element, so several
    // removals in a row, also at the head, work alike. With default 0 and elements 1->0, 2->5,
    // 3->0, only 2->5 remains, and first and last both point at it.
    void *def = xAt(v, t->defaultOffset);
    xListElement *prev = nullptr;
    xListElement *e = v->first;
    while (e) {
        // Read before the comparison because the record may be freed in this round.
        xListElement *next = e->next;
        if (xGenericEqual(xAt(e, t->valueOffset), def, t->valueType)) {
            if (prev)
                prev->next = next;
            else
                v->first = next;
            if (t->indexType->flags & xFreeFlag)
                xGenericFree(xAt(e, t->indexOffset), t->indexType);
            if (t->valueType->flags & xFreeFlag)
                xGenericFree(xAt(e, t->valueOffset), t->valueType);
            xFreeBlockOf(&e, static_cast<uint32_t>(t->elementSize));
        } else {
            prev = e;
        }
        e = next;
    }
    // If nothing was kept, prev is still null, so first and last both end up null.
    v->last = prev;
}

// The elements are handled first, then the default, then the normalisation. The default has to be
// in the target by then, since normaliseGArray compares against the target's default slot.
static void copyGArray(xGArrayValue *target, xGArrayValue *source, int flags, int copy,
                       xGArrayTypeInfo *t)
{
    void *tdef = xAt(target, t->defaultOffset), *sdef = xAt(source, t->defaultOffset);
    if (source->first && copy) {
        xListElement *first = nullptr, *last = nullptr;
        for (xListElement *e = source->first; e; e = e->next) {
            xListElement *n = xNewListElement(&first, &last, t->elementSize);
            xGenericAssign(xAt(n, t->indexOffset), xAt(e, t->indexOffset), elementFlags(flags),
                           t->indexType);
            xGenericAssign(xAt(n, t->valueOffset), xAt(e, t->valueOffset), elementFlags(flags),
                           t->valueType);
        }
        target->first = first;
        target->last = last;
        xGenericAssign(tdef, sdef, (flags & (xAssCopy | xAssCopyIfAssigned | xAssPassOn |
                                             xAssBytesInPlace)) | xAssMarkAssigned,
                       t->valueType);
    } else {
        target->first = source->first;
        target->last = source->last;
        // This branch also serves an empty source. There is no chain to copy then, but the default
        // can own data, so its flags still depend on copy.
        xGenericAssign(tdef, sdef, copy ? 10 : 12, t->valueType);
    }
    normaliseGArray(target, t);
}

// Assigns by type: plain sorts by their bytes, others by copying or taking over what they own, as
// the flags direct. Without xAssReleaseFirst the target's old data is not freed, so fresh memory
// is a valid target. Returns target, or whatever a user function returns.
void *xGenericAssign(void *target, void *source, int flags, SortTypeInfo *type)
{
    for (;;) {
        // A user function replaces the whole operation, flags included. The one nearest to the
        // given type wins, as the parents are tried only afterwards.
        if (type->userFuncs && type->userFuncs->assign)
            return type->userFuncs->assign(target, source, flags);
        if (type->typeClass != xSyntype_Type && type->typeClass != xInherits_Type)
            break;
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    }
    size_t size = static_cast<size_t>(type->sortSize);
    if (!(type->flags & xAssignFlag)) {
        if (target != source)
            memcpy(target, source, size);
        return target;
    }
    // Assigning a value to itself changes nothing but its mark.
    if (target == source) {
        applyMark(target, type, flags);
        return target;
    }
    // This must follow the test for target == source; otherwise the value would be freed and then
    // read as its own source.
    if (flags & xAssReleaseFirst)
        xGenericFree(target, type);
    // xAssCopy duplicates in any case, while xAssCopyIfAssigned duplicates only an assigned
    // source. A temporary "ab" is thus taken over by pointer, an assigned "ab" gets a second
    // block.
    int copy = (flags & xAssCopy) || ((flags & xAssCopyIfAssigned) && xValueIsAssigned(source, type));
    int32_t c = type->typeClass;

    if (xIsCharstringClass(c)) {
        char *s = *static_cast<char **>(source);
        *static_cast<char **>(target) = (s && copy) ? xMakeCharstring(s + 1, s[0]) : s;
        // If the pointer was taken over, this writes into the block the source still points at, so
        // the source shows the new mark too.
        applyMark(target, type, flags);
        return target;
    }
    switch (c) {
    case xBit_string_Type:
    case xOctet_string_Type: {
        auto *t = static_cast<xBit_String *>(target), *s = static_cast<xBit_String *>(source);
        if (s->length > 0 && copy) {
            t->bits = static_cast<unsigned char *>(xAllocBlock(static_cast<uint32_t>(s->length)));
            memcpy(t->bits, s->bits, static_cast<size_t>(s->length));
        } else {
            t->bits = s->bits;
        }
        t->length = s->length;
        break;
    }
    case xObject_identifier_Type:
    case xGPowerSet_Type:
    case xBag_Type:
    case xString_Type:
        copyList(static_cast<xListValue *>(target), static_cast<xListValue *>(source), flags, copy,
                 static_cast<xListTypeInfo *>(type));
        break;
    case xEnum_Type:
    case xChoicePresent_Type: {
        auto *t = static_cast<xEnumTypeInfo *>(type);
        if (t->parent)
            return xGenericAssign(target, source, flags, t->parent);
        memcpy(target, source, size);
        return target;
    }
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        if (!(flags & xAssBytesInPlace))
            memcpy(target, source, size);
        // The bytes were copied as a whole, so nested structs must not copy them again.
        // xAssReleaseFirst is missing because the target's components now alias the source's data.
        int f = (flags & (xAssCopy | xAssCopyIfAssigned | xAssPassOn | xAssMarkAssigned)) |
                xAssBytesInPlace;
        for (int i = 0; i < t->noOfComponents; i++) {
            const xStructComponent &comp = t->components[i];
            // Bit fields have no usable offset. They and the components without xAssignFlag are
            // complete after the raw copy.
            if (comp.offset != xBitFieldOffset && (comp.compType->flags & xAssignFlag))
                xGenericAssign(xAt(target, comp.offset), xAt(source, comp.offset), f, comp.compType);
        }
        return target;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xUnionTag(source, t);
        if (!xTagInRange(tag, t)) {
            memcpy(target, source, size);
            return target;
        }
        // Clearing first keeps bytes of an earlier, larger component from surviving beside a
        // smaller one.
        memset(target, 0, size);
        memcpy(target, source, static_cast<size_t>(t->tagSize));
        // The component's bytes were just cleared, so they are not in place.
        xGenericAssign(xAt(target, t->componentOffset), xAt(source, t->componentOffset),
                       flags & (xAssCopy | xAssCopyIfAssigned | xAssPassOn | xAssMarkAssigned),
                       t->components[tag].compType);
        return target;
    }
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t n = *static_cast<int32_t *>(source);
        // The stored length can exceed the capacity, so the element loop is bounded by maxLength:
        // with maxLength 4 and length 6, four elements are assigned.
        int32_t m = n > t->maxLength ? t->maxLength : n;
        int32_t es = t->elementType->sortSize;
        for (int32_t i = 0; i < m; i++)
            xGenericAssign(xAt(target, t->firstOffset + i * es), xAt(source, t->firstOffset + i * es),
                           componentFlags(flags), t->elementType);
        *static_cast<int32_t *>(target) = n;
        return target;
    }
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t es = t->elementType->sortSize;
        for (int32_t i = 0; i < t->length; i++)
            xGenericAssign(xAt(target, i * es), xAt(source, i * es), componentFlags(flags),
                           t->elementType);
        return target;
    }
    case xGArray_Type:
        copyGArray(static_cast<xGArrayValue *>(target), static_cast<xGArrayValue *>(source), flags,
                   copy, static_cast<xGArrayTypeInfo *>(type));
        break;
    case xOwn_Type: {
        auto *t = static_cast<xRefTypeInfo *>(type);
        void **tp = static_cast<void **>(target), **sp = static_cast<void **>(source);
        // Only xAssCopy makes a second object here; xAssCopyIfAssigned alone moves the pointer and
        // leaves the source null. A null source gives a null target.
        if (*sp && (flags & xAssCopy)) {
            *tp = xNewDynamicAreaOfSort(t->refType->sortSize, t->sortNode);
            xGenericAssign(*tp, *sp, xAssCopy | xAssMarkAssigned, t->refType);
        } else {
            // Ownership moves.
            *tp = *sp;
            *sp = nullptr;
        }
        return target;
    }
    default:
        memcpy(target, source, size);
        return target;
    }
    applyMark(target, type, flags);
    return target;
}

// Fills an array with value, or makes a GArray without elements whose default is value. The
// target's earlier contents are overwritten without being freed, and sorts of other classes are
// left untouched.
void *xGenericMake(void *target, SortTypeInfo *type, void *value)
{
    type = xRootTypeInfo(type);
    if (xIsArrayClass(type->typeClass)) {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        SortTypeInfo *et = t->elementType;
        int32_t es = et->sortSize;
        if (!(t->flags & xAssignFlag)) {
            for (int32_t i = 0; i < t->length; i++)
                memcpy(xAt(target, i * es), value, static_cast<size_t>(es));
            return target;
        }
        // Element 0 may take over the data of a temporary value; the others must each get a copy,
        // or several elements would own one block. For length 3 and a temporary "ab", element 0
        // keeps the block and elements 1 and 2 get new ones. Without xAssMarkAssigned the result
        // is itself temporary.
        for (int32_t i = 0; i < t->length; i++)
            xGenericAssign(xAt(target, i * es), value, i == 0 ? xAssCopyIfAssigned : xAssCopy, et);
    } else if (type->typeClass == xGArray_Type) {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        // Null element pointers make each index read as the default, and the cleared isAssigned
        // marks the new GArray as temporary.
        memset(target, 0, static_cast<size_t>(t->sortSize));
        xGenericAssign(xAt(target, t->defaultOffset), value, xAssCopyIfAssigned, t->valueType);
    }
    return target;
}
