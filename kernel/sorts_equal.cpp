// Equality of two values by their type information. Temporary operands are
// released after the comparison.
#include <cstring>

#include "kernel/sorts.h"
#include "kernel/sorts_internal.h"

// Compares the bytes from 'from' up to but not including 'to'; an empty range counts as equal.
static int bytesEqual(void *a, void *b, int32_t from, int32_t to)
{
    if (to <= from)
        return 1;
    return memcmp(xAt(a, from), xAt(b, from), static_cast<size_t>(to - from)) == 0;
}

// Releases the temporary operands; an operand that is the very same value as
// the other (same address or same bytes) is released once.
static void releaseOperands(void *a, void *b, SortTypeInfo *t, int tempA, int tempB)
{
    // Equal bytes mean both operands hold the same pointers. After the one release, b is cleared
    // so that it does not keep pointing at freed data.
    if (tempA && tempB && (a == b || memcmp(a, b, static_cast<size_t>(t->sortSize)) == 0)) {
        xGenericFree(a, t);
        if (b != a)
            memset(b, 0, static_cast<size_t>(t->sortSize));
        return;
    }
    if (tempA)
        xGenericFree(a, t);
    if (tempB && b != a)
        xGenericFree(b, t);
}

// Only the text is compared, not the markers. A null pointer and a block with an empty text both
// read as "", so they are equal.
static int charstringEqual(char **a, char **b)
{
    const char *ta = (*a && (*a)[0]) ? *a + 1 : "";
    const char *tb = (*b && (*b)[0]) ? *b + 1 : "";
    return strcmp(ta, tb) == 0;
}

// Stops at the first difference, which is possible because the caller releases a temporary list as
// a whole afterwards. The final test also needs both chains to end together.
static int listEqualInOrder(xListValue *a, xListValue *b, xListTypeInfo *t)
{
    if (a->length != b->length)
        return 0;
    xListElement *ea = a->first, *eb = b->first;
    for (; ea && eb; ea = ea->next, eb = eb->next)
        if (!xGenericEqual(xElementValue(ea, t), xElementValue(eb, t), t->elementType))
            return 0;
    return ea == nullptr && eb == nullptr;
}

static xListElement *findIn(xListValue *list, void *value, xListTypeInfo *t)
{
    for (xListElement *e = list->first; e; e = e->next)
        if (xGenericEqual(xElementValue(e, t), value, t->elementType))
            return e;
    return nullptr;
}

// Looking in one direction is enough: with equal lengths and no duplicates, finding each element
// of a in b leaves none over in b. Thus {1, 2} equals {2, 1}. The cost grows with the product of
// the lengths.
static int powersetEqual(xListValue *a, xListValue *b, xListTypeInfo *t)
{
    if (a->length != b->length)
        return 0;
    for (xListElement *e = a->first; e; e = e->next)
        if (!findIn(b, xElementValue(e, t), t))
            return 0;
    return 1;
}

// Length counts all occurrences, so it alone does not settle the matter: {x, x, y} and {x, y, y}
// both have length 3, but the record for x has count 2 in one and 1 in the other.
static int bagEqual(xListValue *a, xListValue *b, xListTypeInfo *t)
{
    if (a->length != b->length)
        return 0;
    for (xListElement *e = a->first; e; e = e->next) {
        auto *other = xBagOf(findIn(b, xElementValue(e, t), t));
        if (!other || other->count != xBagOf(e)->count)
            return 0;
    }
    return 1;
}

// Walks all components even after a difference, because comparing a component is also what
// releases its temporaries. An early return would leave the remaining ones unreleased.
static int structEqual(void *a, void *b, xStructTypeInfo *t)
{
    int equal = 1;
    int32_t runStart = 0;     // end of the last ordinary component
    int inRun = 0;
    for (int i = 0; i < t->noOfComponents; i++) {
        const xStructComponent &comp = t->components[i];
        if (comp.offset == xBitFieldOffset) {
            // Bit fields have no offset to compare at. The run is remembered and its bytes are
            // compared once the next ordinary component, or the end of the struct, shows where it
            // stops. With an Integer at offset 0, then bit fields, then a component at offset 8,
            // these are bytes 4 to 7.
            inRun = 1;
            continue;
        }
        if (inRun) {
            if (!bytesEqual(a, b, runStart, comp.offset))
                equal = 0;
            inRun = 0;
        }
        // Set before the presence test, whose continue would otherwise leave the next run starting
        // too early.
        runStart = comp.offset + comp.compType->sortSize;
        void *ca = xAt(a, comp.offset), *cb = xAt(b, comp.offset);
        // A presentOffset of 0 means the component is not optional. Two absent components are
        // equal whatever their bytes hold.
        if (comp.descr && comp.descr->presentOffset) {
            int pa = *static_cast<int32_t *>(xAt(a, comp.descr->presentOffset)) != 0;
            int pb = *static_cast<int32_t *>(xAt(b, comp.descr->presentOffset)) != 0;
            if (!pa && !pb)
                continue;
            if (pa != pb) {
                equal = 0;
                // The component is not compared here, so the side that is present has to be
                // released explicitly.
                xReleaseIfTemporary(pa ? ca : cb, comp.compType);
                continue;
            }
        }
        if (!xGenericEqual(ca, cb, comp.compType))
            equal = 0;
    }
    if (inRun && !bytesEqual(a, b, runStart, t->sortSize))
        equal = 0;
    return equal;
}

static int unionEqual(void *a, void *b, xUnionTypeInfo *t)
{
    int32_t ta = xUnionTag(a, t), tb = xUnionTag(b, t);
    int okA = xTagInRange(ta, t), okB = xTagInRange(tb, t);
    void *ca = xAt(a, t->componentOffset), *cb = xAt(b, t->componentOffset);
    // Values of different components cannot be compared with each other, so each is released by
    // its own type. A tag outside the table names no type, and its side is skipped.
    if (ta != tb) {
        if (okA)
            xReleaseIfTemporary(ca, t->components[ta].compType);
        if (okB)
            xReleaseIfTemporary(cb, t->components[tb].compType);
        return 0;
    }
    // Both tags are the same unknown number, which leaves the raw bytes as the only thing to
    // compare.
    if (!okA)
        return bytesEqual(a, b, 0, t->sortSize);
    return xGenericEqual(ca, cb, t->components[ta].compType);
}

// Like structEqual, this goes on after a difference so that temporaries in the later elements are
// released too.
static int arrayEqual(void *a, void *b, SortTypeInfo *elem, int32_t n)
{
    int equal = 1;
    for (int32_t i = 0; i < n; i++)
        if (!xGenericEqual(xAt(a, i * elem->sortSize), xAt(b, i * elem->sortSize), elem))
            equal = 0;
    return equal;
}

// Checks that b reads the same value as a at each index stored in a. An index missing in b reads
// as b's default, so an element that merely repeats the default does not make two GArrays differ.
static int garrayHalfEqual(xGArrayValue *a, xGArrayValue *b, xGArrayTypeInfo *t)
{
    for (xListElement *e = a->first; e; e = e->next) {
        void *other = xGenericGArrayExtract(b, xAt(e, t->indexOffset), t);
        if (!xGenericEqual(xAt(e, t->valueOffset), other, t->valueType))
            return 0;
    }
    return 1;
}

// Returns 1 for equal and 0 for different. Comparing can consume the operands: temporary data is
// released on the way, so a caller that needs a value afterwards must pass it marked as assigned.
int xGenericEqual(void *a, void *b, SortTypeInfo *type)
{
    for (;;) {
        if (type->userFuncs && type->userFuncs->equal)
            return type->userFuncs->equal(a, b);
        if (type->typeClass != xSyntype_Type && type->typeClass != xInherits_Type)
            break;
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    }
    // Sorts without xEqualFlag are compared over their full size and have nothing to release.
    if (!(type->flags & xEqualFlag))
        return bytesEqual(a, b, 0, type->sortSize);

    int32_t c = type->typeClass;
    if (xIsCharstringClass(c)) {
        char **pa = static_cast<char **>(a), **pb = static_cast<char **>(b);
        int tempA = *pa && (*pa)[0] == xTemporaryMarker;
        int tempB = *pb && (*pb)[0] == xTemporaryMarker;
        int result = charstringEqual(pa, pb);
        releaseOperands(a, b, type, tempA, tempB);
        return result;
    }
    // Noted before the comparison and used by the cases that break out of the switch. Those that
    // return directly leave the releasing to the comparison of their parts.
    int tempA = !xValueIsAssigned(a, type);
    int tempB = !xValueIsAssigned(b, type);
    int result;
    switch (c) {
    case xBit_string_Type:
    case xOctet_string_Type: {
        auto *va = static_cast<xBit_String *>(a), *vb = static_cast<xBit_String *>(b);
        result = va->length == vb->length &&
                 (va->length == 0 ||
                  memcmp(va->bits, vb->bits, static_cast<size_t>(va->length)) == 0);
        break;
    }
    case xObject_identifier_Type:
    case xString_Type:
        result = listEqualInOrder(static_cast<xListValue *>(a), static_cast<xListValue *>(b),
                                  static_cast<xListTypeInfo *>(type));
        break;
    case xGPowerSet_Type:
        result = powersetEqual(static_cast<xListValue *>(a), static_cast<xListValue *>(b),
                               static_cast<xListTypeInfo *>(type));
        break;
    case xBag_Type:
        result = bagEqual(static_cast<xListValue *>(a), static_cast<xListValue *>(b),
                          static_cast<xListTypeInfo *>(type));
        break;
    case xEnum_Type:
    case xChoicePresent_Type: {
        auto *t = static_cast<xEnumTypeInfo *>(type);
        return t->parent ? xGenericEqual(a, b, t->parent) : bytesEqual(a, b, 0, t->sortSize);
    }
    case xStruct_Type:
        return structEqual(a, b, static_cast<xStructTypeInfo *>(type));
    case xUnion_Type:
    case xChoice_Type:
        return unionEqual(a, b, static_cast<xUnionTypeInfo *>(type));
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t na = *static_cast<int32_t *>(a), nb = *static_cast<int32_t *>(b);
        if (na != nb)
            return 0;
        // The lengths are equal here, so bounding one is enough to keep both element walks within
        // the capacity.
        if (na > t->maxLength)
            na = t->maxLength;
        return arrayEqual(xAt(a, t->firstOffset), xAt(b, t->firstOffset), t->elementType, na);
    }
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        return arrayEqual(a, b, t->elementType, t->length);
    }
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        auto *va = static_cast<xGArrayValue *>(a), *vb = static_cast<xGArrayValue *>(b);
        // Both directions are needed. With default 0, a = {1->5} and b = {1->5, 2->6}, the first
        // pass succeeds, and only the second finds that a reads 0 at index 2.
        result = xGenericEqual(xAt(a, t->defaultOffset), xAt(b, t->defaultOffset), t->valueType) &&
                 garrayHalfEqual(va, vb, t) && garrayHalfEqual(vb, va, t);
        break;
    }
    case xOwn_Type: {
        void *pa = *static_cast<void **>(a), *pb = *static_cast<void **>(b);
        // Two null pointers are equal, and a null never equals an object. Otherwise the objects
        // are compared by content, so separate copies can be equal.
        if (!pa || !pb)
            return pa == pb;
        return xGenericEqual(pa, pb, static_cast<xRefTypeInfo *>(type)->refType);
    }
    default:
        return bytesEqual(a, b, 0, type->sortSize);
    }
    releaseOperands(a, b, type, tempA, tempB);
    return result;
}
