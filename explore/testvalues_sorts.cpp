// Default test values per sort and the values computed for sorts that have
// none: struct and array combinations, references, restricted sorts.
#include <cstring>
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/lists.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"

namespace {

// Reference sorts already followed in the current walk. Without it a struct with a reference to
// itself would lead from struct to reference to struct without end. It lasts across calls until
// xForgetVisitedRefSorts.
std::vector<IdNode *> visitedRefs;    // by xAddDefaultSortValues
std::vector<IdNode *> computingRefs;  // by xComputeTestValues

void warn(const std::string &text) { xAddDeferredWarning(text.c_str()); }

xSortIdNode *asSort(IdNode *node) { return static_cast<xSortIdNode *>(node); }

// At least 1, so a sort of size 0 still gets a block. Blocks are allocated and freed here with
// this same size, and the two must agree.
uint32_t sizeOf(IdNode *sort)
{
    int32_t n = asSort(sort)->sortSize;
    return static_cast<uint32_t>(n > 0 ? n : 1);
}

// A new zero value of the sort.
void *newValue(IdNode *sort) { return xAllocBlock(sizeOf(sort)); }

// The sort's list takes over the block, so the caller must not free it.
void append(IdNode *sort, void *value) { xListAppend(reinterpret_cast<PtrList *>(&asSort(sort)->testValues), value); }

// Copies no more than the smaller of the two sizes: a 4-byte v in an 8-byte sort fills the first
// four bytes and leaves the rest zero.
template <class T>
void add(IdNode *sort, T v)
{
    void *value = newValue(sort);
    std::memcpy(value, &v, sizeof v < sizeOf(sort) ? sizeof v : sizeOf(sort));
    append(sort, value);
}

// Builds a string of two elements, one byte each. Bit strings and octet strings share this layout,
// so it serves both.
void addBits(IdNode *sort, unsigned char first, unsigned char second)
{
    auto *v = static_cast<xBit_String *>(newValue(sort));
    v->length = 2;
    v->isAssigned = 1;
    v->bits = static_cast<unsigned char *>(xAllocBlock(2));
    v->bits[0] = first;
    v->bits[1] = second;
    append(sort, v);
}

void addPredefined(IdNode *sort)
{
    SortTypeInfo *type = asSort(sort)->typeInfo;
    switch (type ? type->typeClass : 0) {
    case xBoolean_Type: add<int32_t>(sort, 1), add<int32_t>(sort, 0); break;
    case xBit_Type: add<unsigned char>(sort, 1), add<unsigned char>(sort, 0); break;
    case xOctet_Type: add<unsigned char>(sort, 0x00), add<unsigned char>(sort, 0xFF); break;
    case xCharacter_Type: add<char>(sort, 'a'); break;
    // The value is the string pointer itself, so the block holds the pointer and not the
    // characters.
    case xCharstring_Type: add<char *>(sort, xMakeCharstring("test", xAssignedMarker)); break;
    case xInteger_Type: add<int32_t>(sort, 0), add<int32_t>(sort, -55), add<int32_t>(sort, 55); break;
    case xNatural_Type: add<int32_t>(sort, 0), add<int32_t>(sort, 55); break;
    case xReal_Type: add<double>(sort, 0.0), add<double>(sort, -55.0), add<double>(sort, 55.0); break;
    case xDuration_Type:
    case xTime_Type: add<TimeValue>(sort, xMakeTime(0, 0)); break;
    case xPid_Type: add<int32_t>(sort, xEnvPId); break;
    case xBit_string_Type: addBits(sort, 0, 1); break;
    case xOctet_string_Type: addBits(sort, 0x00, 0xFF); break;
    default: warn(std::string("Unable to generate test values for sort: ") + sort->name + "."); break;
    }
}

// Every value low..high when there are fewer than the limit, else the two
// bounds (the width in 64 bits: a full 32-bit range has 2^32 values).
void addRange(IdNode *sort)
{
    auto *s = asSort(sort);
    uint32_t size = sizeOf(sort);
    if (size != 1 && size != 2 && size != 4) {
        warn(std::string("xAddDefaultSortValues: Unexpected size of syntype ") + sort->name + ".");
        return;
    }
    // Stores v in the width of the sort. Narrowing keeps the bit pattern: 200 in one byte is
    // stored as 0xC8, which reads as 200 again when taken as unsigned.
    auto put = [&](int64_t v) {
        void *value = newValue(sort);
        if (size == 1) *static_cast<int8_t *>(value) = static_cast<int8_t>(v);
        if (size == 2) *static_cast<int16_t *>(value) = static_cast<int16_t>(v);
        if (size == 4) *static_cast<int32_t *>(value) = static_cast<int32_t>(v);
        append(sort, value);
    };
    int64_t low = s->rangeLow, high = s->rangeHigh;
    // Compares the distance, not the count. With a limit of 10, the range 0..9 has distance 9 and
    // gives all ten values, while 0..10 gives just 0 and 10. A range with low above high gives
    // none, as the loop does not start.
    if (high - low < xMaxTestValues) {
        for (int64_t v = low; v <= high; v++) put(v);
    } else {
        put(low);
        put(high);
    }
}

IdNode *structComponentSort(const xStructComponent &c) { return c.compType ? c.compType->sortNode : nullptr; }

}  // namespace

void xAddDefaultSortValues(IdNode *sortNode)
{
    // Sorts built on one other sort are followed by replacing node and going round again; only
    // struct components need recursion. A null parentSort ends the loop.
    for (IdNode *node = sortNode; node;) {
        // Defaults do not count as a modification, so the mark is cleared before any are added,
        // and also on a sort that keeps its present values.
        if (node->kind == xSortEC || node->kind == xSyntypeEC) asSort(node)->testValuesModified = 0;
        // A syntype gets no further than the cleared mark, and a sort that already has values is
        // not looked into.
        if (node->kind != xSortEC || !xListIsEmpty(static_cast<PtrList>(asSort(node)->testValues))) return;
        auto *s = asSort(node);
        switch (s->sortClass) {
        case xPredef_Sort: addPredefined(node); return;
        case xEnum_Sort: {
            uint32_t size = sizeOf(node);
            if (size != 1 && size != 4) {
                warn(std::string("xAddDefaultSortValues: Unexpected size of enumtype ") + node->name + ".");
                return;
            }
            for (IdNode *l = node->first; l; l = l->suc) {
                // Other children of the sort are not values and are passed over.
                if (l->kind != xLiteralEC) continue;
                int32_t v = static_cast<xLiteralIdNode *>(l)->literalValue;
                if (size == 1)
                    add<int8_t>(node, static_cast<int8_t>(v));
                else
                    add<int32_t>(node, v);
            }
            return;
        }
        case xStruct_Sort: {
            auto *type = static_cast<xStructTypeInfo *>(s->typeInfo);
            // The struct itself gets no values here, only its components do.
            // xComputeStructTestValues combines them when the struct's values are asked for.
            for (int i = 0; type && i < type->noOfComponents; i++)
                if (IdNode *c = structComponentSort(type->components[i])) xAddDefaultSortValues(c);
            return;
        }
        case xArray_Sort:
        case xCarray_Sort:
        case xString_Sort:
        case xPowerSet_Sort:
        case xComponentSort15:
            // Nothing is stored on the sort itself; the defaults go to the sort it is built on.
            node = s->parentSort;
            continue;
        case xRef_Sort:
            // A reference met before ends the walk, since its parent sort has been dealt with or
            // is being dealt with further up.
            for (IdNode *v : visitedRefs)
                if (v == node) return;
            visitedRefs.push_back(node);
            node = s->parentSort;
            continue;
        case xOwn_Sort:
        // A single zero value is the only default.
        case xORef_Sort: append(node, newValue(node)); return;
        case xInherits_Sort:
            // Both bounds 0 stand for "no range". The parent then gets the defaults, and
            // xComputeTestValues later picks from them those that this sort accepts.
            if (s->rangeLow == 0 && s->rangeHigh == 0) {
                node = s->parentSort;
                continue;
            }
            addRange(node);
            return;
        default: warn(std::string("Unable to generate test values for sort: ") + node->name + "."); return;
        }
    }
}

void xForgetVisitedRefSorts() { visitedRefs.clear(); }

// The copies share no blocks with the source list, so either can be freed first. A null or empty
// list gives null.
PtrList xCopyTestValueList(void *list, IdNode *sort)
{
    PtrList copy = nullptr;
    for (int i = 0; list && static_cast<PtrList>(list)[i]; i++) {
        void *value = newValue(sort);
        xCopyValue(static_cast<PtrList>(list)[i], value, sort);
        xListAppend(&copy, value);
    }
    return copy;
}

// The sort must be the one the blocks were made for: it decides both how the contents are released
// and the size given back.
void xFreeTestValueList(PtrList *list, IdNode *sort)
{
    // The slots stay set until the list goes: its size follows its count.
    for (int i = 0; *list && (*list)[i]; i++) {
        void *value = (*list)[i];
        xReleaseValue(value, sort);
        xFreeBlock(&value, sizeOf(sort));
    }
    xListFree(list);
    *list = nullptr;
}

PtrList xComputeTestValues(IdNode *sortNode)
{
    if (!sortNode || (sortNode->kind != xSortEC && sortNode->kind != xSyntypeEC)) {
        xInternalError("xComputeTestValues: Non sort node as parameter.\n");
        return nullptr;
    }
    auto *s = asSort(sortNode);
    // Even stored values are handed out as copies, so the caller can free the result without
    // asking where it came from.
    if (!xListIsEmpty(static_cast<PtrList>(s->testValues))) return xCopyTestValueList(s->testValues, sortNode);
    auto unable = [&] { warn(std::string("Unable to compute test values for sort: ") + sortNode->name + "."); };
    switch (s->sortClass) {
    // These sorts have only stored values, and nothing can be derived when there are none. No
    // warning is made here; that is left to the callers.
    case xPredef_Sort:
    case xEnum_Sort: return nullptr;
    case xStruct_Sort: return xComputeStructTestValues(sortNode);
    case xArray_Sort:
    case xCarray_Sort: return xComputeArrayTestValues(sortNode);
    case xOwn_Sort:
    case xORef_Sort: {
        PtrList list = nullptr;
        xListAppend(&list, newValue(sortNode));
        return list;
    }
    case xRef_Sort: {
        // The null reference; references to computed data are not offered.
        for (IdNode *c : computingRefs)
            if (c == sortNode) return nullptr;
        PtrList list = nullptr;
        xListAppend(&list, newValue(sortNode));
        return list;
    }
    case xInherits_Sort: {
        // With a range, the values are those xAddDefaultSortValues stores on the sort itself; they
        // are not derived from the parent.
        if (s->rangeLow != 0 || s->rangeHigh != 0) return nullptr;
        IdNode *parent = s->parentSort;
        // Takes the parent's values and keeps those that pass this sort's test. If the parent
        // holds the integer defaults 0, -55 and 55 and the test accepts only positive numbers,
        // just 55 is kept. Without a test function all are kept.
        PtrList from = parent ? xComputeTestValues(parent) : nullptr;
        PtrList kept = nullptr;
        for (int i = 0; from && from[i]; i++) {
            if (s->testFunc && !s->testFunc(from[i])) continue;
            void *value = newValue(sortNode);
            // The source is a value of the parent, so it is copied as one, into a block sized for
            // this sort.
            xCopyValue(from[i], value, parent);
            xListAppend(&kept, value);
        }
        // The parent's list was made for this call, so it is freed as values of the parent once
        // the accepted ones are copied.
        if (from) xFreeTestValueList(&from, parent);
        // Reached both when the parent had no values and when the test refused all of them.
        if (!kept) unable();
        return kept;
    }
    default: unable(); return nullptr;
    }
}
