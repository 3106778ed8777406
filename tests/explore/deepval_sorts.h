// Sorts for the deep value and reference tests: sort nodes and type
// information linked both ways, laid out as generated code lays them out.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"

namespace dv {

// The sorts below that hold a Charstring or an owned pointer carry all three flags, as does GArr.
// Node and Pair take xEqualFlag alone, and the Ref and ORef sorts take none.
constexpr int32_t kDyn = xFreeFlag | xEqualFlag | xAssignFlag;
constexpr int32_t kPtr = (int32_t)sizeof(void *);

// Fills the common head that each type-information object starts with. Its pointers begin as null,
// and makeSort() sets sortNode and name later, so a type is not complete before init() has run.
#define DV_TYPE(cls, flags, size) {cls, flags, (int32_t)(size), nullptr, nullptr, nullptr, nullptr}

// A linked node: x and a Ref to the next node.
struct Node {
    int32_t x;
    Node *next;
};
// Two Ref fields.
struct Pair {
    Node *a;
    Node *b;
};
// A PId beside a name.
struct PIdRec {
    PId p;
    char *name;
};
// a, then an optional Charstring b with its Present flag.
struct Opt {
    int32_t a;
    char *b;
    int32_t bPresent;
};
// GArray of Integer to Integer.
struct GElem {
    // The link comes first in the element. GArrType tells the kernel where index and value lie
    // behind it: with 8-byte pointers at 8 and 12, in an element of 16 bytes.
    xListElement *next;
    int32_t index;
    int32_t value;
};
struct GArr {
    xGArrayValue head;
    int32_t def;
};

// Node and its Ref sort refer to each other, and NodeComps can only be declared after both. The
// component pointer therefore starts as null and init() sets it. The count is already 2, so
// nothing may walk the components before that.
inline xStructTypeInfo NodeType = {DV_TYPE(xStruct_Type, xEqualFlag, sizeof(Node)), nullptr, 2};
inline xRefTypeInfo RefNodeType = {DV_TYPE(xRef_Type, 0, kPtr), &NodeType};
inline xStructComponent NodeComps[] = {
    {&xIntegerTypeInfo, "x", offsetof(Node, x), nullptr},
    {&RefNodeType, "next", offsetof(Node, next), nullptr},
};

// Both fields have the same Ref sort, so a and b of one value can point to the same Node.
inline xStructComponent PairComps[] = {
    {&RefNodeType, "a", offsetof(Pair, a), nullptr},
    {&RefNodeType, "b", offsetof(Pair, b), nullptr},
};
inline xStructTypeInfo PairType = {DV_TYPE(xStruct_Type, xEqualFlag, sizeof(Pair)), PairComps, 2};
inline xRefTypeInfo RefPairType = {DV_TYPE(xRef_Type, 0, kPtr), &PairType};

// Own and ORef point to the same Integer sort but differ in class and flags: only the Own sort has
// the free, equal and assign flags.
inline xRefTypeInfo OwnIntType = {DV_TYPE(xOwn_Type, kDyn, kPtr), &xIntegerTypeInfo};
inline xRefTypeInfo ORefIntType = {DV_TYPE(xORef_Type, 0, kPtr), &xIntegerTypeInfo};

inline xStructComponent PIdRecComps[] = {
    {&xPidTypeInfo, "p", offsetof(PIdRec, p), nullptr},
    {&xCharstringTypeInfo, "name", offsetof(PIdRec, name), nullptr},
};
inline xStructTypeInfo PIdRecType = {DV_TYPE(xStruct_Type, kDyn, sizeof(PIdRec)), PIdRecComps, 2};

inline xRefTypeInfo RefPIdRecType = {DV_TYPE(xRef_Type, 0, kPtr), &PIdRecType};

inline char *OptBDefault = nullptr;   // set to "d" by init()
// Holds the address of OptBDefault, not the string itself, so the default that init() makes later
// is seen here without a change to this descriptor.
inline xComponentDescr OptB = {offsetof(Opt, bPresent), &OptBDefault, nullptr, nullptr};
inline xStructComponent OptComps[] = {
    {&xIntegerTypeInfo, "a", offsetof(Opt, a), nullptr},
    {&xCharstringTypeInfo, "b", offsetof(Opt, b), &OptB},
};
inline xStructTypeInfo OptType = {DV_TYPE(xStruct_Type, kDyn, sizeof(Opt)), OptComps, 2};

inline xGArrayTypeInfo GArrType = {DV_TYPE(xGArray_Type, kDyn, sizeof(GArr)), &xIntegerTypeInfo,
                                   &xIntegerTypeInfo, sizeof(GElem), offsetof(GElem, index),
                                   offsetof(GElem, value), offsetof(GArr, def)};

// Arrays of Charstring: by Boolean (2 elements), by a range 1..3, and by
// plain Integer (an index sort that tells no count).
inline xArrayTypeInfo BoolArrType = {DV_TYPE(xArray_Type, kDyn, 2 * kPtr), &xCharstringTypeInfo, 2,
                                     &xBooleanTypeInfo, 0};
// The bounds are not part of the type information. init() writes them into RangeSort, which is
// reached through sortNode.
inline xSyntypeTypeInfo RangeType = {DV_TYPE(xSyntype_Type, 0, 4), &xIntegerTypeInfo};
inline xArrayTypeInfo RangeArrType = {DV_TYPE(xArray_Type, kDyn, 3 * kPtr), &xCharstringTypeInfo, 3,
                                      &RangeType, 1};
inline xArrayTypeInfo IntArrType = {DV_TYPE(xArray_Type, kDyn, 2 * kPtr), &xCharstringTypeInfo, 2,
                                    &xIntegerTypeInfo, 0};

inline xSortIdNode NodeSort, RefNodeSort, PairSort, RefPairSort, OwnIntSort, ORefIntSort, PIdRecSort, RefPIdRecSort, OptSort,
    GArrSort, BoolArrSort, RangeSort, RangeArrSort, IntArrSort;

// Links a sort node and its type information both ways and copies the size from the type. The name
// pointer is stored as it is, in both objects, so the string must outlive them; the calls below
// pass literals.
inline void makeSort(xSortIdNode &n, const char *name, int32_t sortClass, SortTypeInfo *t, IdNode *parent = nullptr)
{
    // Both the sort class and the type class must say syntype. Among the sorts here only Range
    // meets this, and the others become xSortEC.
    n.kind = sortClass == xSyntype_Sort && t->typeClass == xSyntype_Type ? xSyntypeEC : xSortEC;
    n.name = name;
    n.sortClass = sortClass;
    n.sortSize = t->sortSize;
    n.parentSort = parent;
    n.typeInfo = t;
    t->sortNode = &n;
    t->name = name;
}

// Must run before the sorts are used. Later calls return at once, so a test may call it without
// caring whether another did, and the default string of Opt is made only once.
inline void init()
{
    static bool done = false;
    if (done) return;
    done = true;
    NodeType.components = NodeComps;
    OptBDefault = xMakeCharstring("d", xAssignedMarker);
    makeSort(NodeSort, "Node", xStruct_Sort, &NodeType);
    makeSort(RefNodeSort, "RefNode", xRef_Sort, &RefNodeType, &NodeSort);
    makeSort(PairSort, "Pair", xStruct_Sort, &PairType);
    makeSort(RefPairSort, "RefPair", xRef_Sort, &RefPairType, &PairSort);
    makeSort(OwnIntSort, "OwnInt", xOwn_Sort, &OwnIntType, &xIntegerSortNode);
    makeSort(ORefIntSort, "ORefInt", xORef_Sort, &ORefIntType, &xIntegerSortNode);
    makeSort(PIdRecSort, "PIdRec", xStruct_Sort, &PIdRecType);
    makeSort(RefPIdRecSort, "RefPIdRec", xRef_Sort, &RefPIdRecType, &PIdRecSort);
    makeSort(OptSort, "Opt", xStruct_Sort, &OptType);
    makeSort(GArrSort, "GArr", 5, &GArrType);
    makeSort(BoolArrSort, "BoolArr", xArray_Sort, &BoolArrType);
    makeSort(RangeSort, "Range", xSyntype_Sort, &RangeType, &xIntegerSortNode);
    // makeSort() takes no bounds, so they are set afterwards. They must agree with RangeArrType: 1
    // to 3 gives 3 - 1 + 1 = 3 elements, the length stated there.
    RangeSort.rangeLow = 1;
    RangeSort.rangeHigh = 3;
    makeSort(RangeArrSort, "RangeArr", xArray_Sort, &RangeArrType);
    makeSort(IntArrSort, "IntArr", xArray_Sort, &IntArrType);
}

// Makes a Charstring value with the same marker as the default of Opt, for use in the fields and
// arrays above.
inline char *text(const char *t) { return xMakeCharstring(t, xAssignedMarker); }

}  // namespace dv
