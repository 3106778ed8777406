/*
 * Works on two linked descriptions of a sort: the symbol table's nodes, walked upwards through
 * their parents, and the type information, searched downwards through elements and components. The
 * node walk ends in a root sort, from which the type information or the pointer sort is taken. The
 * downward search decides whether values hold pointers and remembers each answer by type and mode,
 * so type information must not change once it has been asked about. Array counts draw on both
 * descriptions, and the start-up check compares the two.
 */
#include "explore/sortwalk.h"

#include <cstdio>
#include <unordered_map>

#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/upcalls.h"

namespace {

int isSortNode(const IdNode *n) { return n && (n->kind == xSortEC || n->kind == xSyntypeEC); }

int isPointerClass(int32_t c) { return c == xRef_Type || c == xOwn_Type || c == xORef_Type; }

// mode 0, 1: holds pointers with PIds compared, ignored; 2: holds Refs.
int computeHolds(SortTypeInfo *type, int mode);

// Answers are kept under the type as passed, before it is taken to its root, so a syntype and its
// parent have an entry each. A null type holds nothing.
int cachedHolds(SortTypeInfo *type, int mode)
{
    static std::unordered_map<SortTypeInfo *, char> caches[3];
    if (!type) return 0;
    auto it = caches[mode].find(type);
    if (it != caches[mode].end()) return it->second;
    int result = computeHolds(type, mode);
    // Looked up afresh because computeHolds may have added entries for nested types to the same
    // table meanwhile.
    caches[mode][type] = (char)result;
    return result;
}

// A struct of an integer and a PId, without user functions, gives 0 in mode 0, 1 in mode 1 and 0
// in mode 2.
int computeHolds(SortTypeInfo *type, int mode)
{
    type = xRootTypeInfo(type);
    int refs = mode == 2;
    int32_t c = type->typeClass;
    // Answered before any target is looked at, so a type that refers to itself through a pointer
    // does not recurse.
    if (isPointerClass(c)) return 1;
    // With user functions the free flag decides and the components are not searched; the search
    // for Refs still looks inside.
    if (type->userFuncs && !refs) return (type->flags & xFreeFlag) != 0;
    switch (c) {
    case xCharstring_Type: case xIA5String_Type: case xNumericString_Type:
    case xPrintableString_Type: case xVisibleString_Type: case xBit_string_Type:
    case xOctet_string_Type: case xObject_identifier_Type:
        return !refs;
    // The value counts as a pointer itself in modes 0 and 1; only the search for Refs depends on
    // the elements.
    case xString_Type: case xGPowerSet_Type: case xBag_Type:
        return !refs || cachedHolds(static_cast<xListTypeInfo *>(type)->elementType, mode);
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        return !refs || cachedHolds(t->indexType, mode) || cachedHolds(t->valueType, mode);
    }
    case xPid_Type:
        return mode == 1;
    case xArray_Type: case xCarray_Type:
        return cachedHolds(static_cast<xArrayTypeInfo *>(type)->elementType, mode);
    case xLString_Type:
        return cachedHolds(static_cast<xLStringTypeInfo *>(type)->elementType, mode);
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset && cachedHolds(t->components[i].compType, mode))
                return 1;
        return 0;
    }
    case xUnion_Type: case xUnionC_Type: case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (cachedHolds(t->components[i].compType, mode)) return 1;
        return 0;
    }
    case xUserdef_Type:
        return !refs && (type->flags & xFreeFlag) != 0;
    default:
        return 0;
    }
}

const char *indexName(xArrayTypeInfo *type)
{
    return type->indexType && type->indexType->name ? type->indexType->name : "";
}

}  // namespace

xSortIdNode *xValueRootSort(IdNode *sortNode)
{
    IdNode *n = xSkipInherits(sortNode);
    while (isSortNode(n)) {
        auto *s = static_cast<xSortIdNode *>(n);
        // A syntype or inherits without a parent ends the walk and is its own root.
        if ((n->kind == xSyntypeEC || s->sortClass == xInherits_Sort) && s->parentSort)
            n = s->parentSort;
        else
            break;
    }
    return isSortNode(n) ? static_cast<xSortIdNode *>(n) : nullptr;
}

SortTypeInfo *xValueTypeOfSort(IdNode *sortNode)
{
    xSortIdNode *root = xValueRootSort(sortNode);
    if (root == &xPidSortNode) return &xPidTypeInfo;
    if (root && root->typeInfo) return root->typeInfo;
    // A root without type information falls back to that of the sort asked about.
    return isSortNode(sortNode) ? static_cast<xSortIdNode *>(sortNode)->typeInfo : nullptr;
}

IdNode *xPointerRootSort(IdNode *sortNode)
{
    xSortIdNode *root = xValueRootSort(sortNode);
    if (!root) return nullptr;
    int32_t c = root->sortClass;
    if ((c == xRef_Sort || c == xOwn_Sort || c == xORef_Sort) && root->parentSort) return root;
    return nullptr;
}

IdNode *xReferencedSortOf(IdNode *pointerSort)
{
    if (!isSortNode(pointerSort)) return nullptr;
    return static_cast<xSortIdNode *>(pointerSort)->parentSort;
}

int32_t xArrayCountOfIndex(xArrayTypeInfo *type)
{
    IdNode *own = type->sortNode;
    // A Carray node holds its highest index, counted from 0: a high of 9 gives 10 elements.
    if (isSortNode(own) && static_cast<xSortIdNode *>(own)->sortClass == xCarray_Sort)
        return static_cast<xSortIdNode *>(own)->high + 1;
    // The nearest range up the syntype chain wins: 3 to 7 gives 5. Two zero bounds count as no
    // range, and the walk goes on to the parent.
    for (SortTypeInfo *s = type->indexType; s;) {
        if (isSortNode(s->sortNode)) {
            auto *n = static_cast<xSortIdNode *>(s->sortNode);
            if (n->rangeLow || n->rangeHigh) return n->rangeHigh - n->rangeLow + 1;
        }
        if (s->typeClass != xSyntype_Type && s->typeClass != xInherits_Type) break;
        s = static_cast<xSyntypeTypeInfo *>(s)->parent;
    }
    SortTypeInfo *index = type->indexType ? xRootTypeInfo(type->indexType) : nullptr;
    if (!index) return -1;
    switch (index->typeClass) {
    case xCharacter_Type: return 128;
    case xBoolean_Type: return 2;
    case xEnum_Type: return static_cast<xEnumTypeInfo *>(index)->noOfLiterals;
    default: return -1;
    }
}

int32_t xArrayElementCount(xArrayTypeInfo *type, const char *operation)
{
    int32_t n = xArrayCountOfIndex(type);
    if (n < 0) {
        char text[300];
        snprintf(text, sizeof text, "Unknown index type in %s %s", operation, indexName(type));
        xInternalError(text);
        return -1;
    }
    // The smaller count wins, so a walk over the elements stays within the type's length: 10 by
    // the index and 8 by the type gives 8.
    return n < type->length ? n : type->length;
}

void xCheckArrayCounts(IdNode *node)
{
    // Checks the nodes below the given one, at every depth, but not the node itself.
    for (IdNode *n = node ? node->first : nullptr; n; n = n->suc) {
        if (isSortNode(n)) {
            SortTypeInfo *t = static_cast<xSortIdNode *>(n)->typeInfo;
            if (t && (t->typeClass == xArray_Type || t->typeClass == xCarray_Type)) {
                auto *a = static_cast<xArrayTypeInfo *>(t);
                int32_t count = xArrayCountOfIndex(a);
                // An index sort that tells no count (-1) is passed over here without a message.
                if (count >= 0 && count != a->length) {
                    char text[300];
                    snprintf(text, sizeof text, "Array sort %s has %d elements by its index sort, %d by its type",
                             n->name ? n->name : "", (int)count, (int)a->length);
                    xInternalError(text);
                }
            }
        }
        xCheckArrayCounts(n);
    }
}

// The mode is chosen at each call, so answers stay right when PIds change between ignored and
// compared.
int xTypeHoldsPointers(SortTypeInfo *type) { return cachedHolds(type, xPIdsIgnored() ? 1 : 0); }

int xTypeHoldsRefs(SortTypeInfo *type) { return cachedHolds(type, 2); }
