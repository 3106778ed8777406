// Sorts of every type class for the value tests, laid out as generated code
// lays them out: typed structs, sizes and offsets from sizeof/offsetof.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/sorts.h"

namespace vt {

// Describes sample types to the generic value functions: each descriptor gives a type class,
// flags, size and name, and most add element types and offsets into a C++ struct declared beside
// it. The generic code reaches a value only through those sizes and offsets, so a struct and its
// descriptor have to change together. kDyn joins the free, equal and assign flags and is what the
// descriptors with block-owning parts carry. The helpers at the end make Charstring, list and bit
// string values whose data comes from the kernel allocator, and whoever calls them must see that
// it is released.
constexpr int32_t kDyn = xFreeFlag | xEqualFlag | xAssignFlag;

// Expands to the braced header that comes first in the descriptors below; the three null fields
// are left unset.
#define VT_TYPE(cls, flags, size, name) \
    {cls, flags, static_cast<int32_t>(size), nullptr, name, nullptr, nullptr}

// ---- element records ----
struct IntElem {
    // The link comes first, so the address of a record is also the address of its xListElement
    // part. List code walks records through that part and finds the value by its offset.
    xListElement *next;
    int32_t value;
};
struct StrElem {
    xListElement *next;
    char *value;
};
struct BagIntElem {
    xListElement *next;
    // Number of times the value was included. It is read through xBagOf without an offset from the
    // descriptor, so it has to stay directly behind the link.
    int32_t count;
    int32_t value;
};
struct BagStrElem {
    xListElement *next;
    int32_t count;
    // With 8-byte pointers there is padding after count: value sits at offset 16 and the record
    // takes 24 bytes. This is why the descriptor uses offsetof and sizeof.
    char *value;
};

inline xListTypeInfo IntString = {VT_TYPE(xString_Type, kDyn, sizeof(xListValue), "IntString"),
                                  &xIntegerTypeInfo, sizeof(IntElem), offsetof(IntElem, value)};
inline xListTypeInfo StrString = {VT_TYPE(xString_Type, kDyn, sizeof(xListValue), "StrString"),
                                  &xCharstringTypeInfo, sizeof(StrElem), offsetof(StrElem, value)};
inline xListTypeInfo IntPowerSet = {VT_TYPE(xGPowerSet_Type, kDyn, sizeof(xListValue), "IntSet"),
                                    &xIntegerTypeInfo, sizeof(IntElem), offsetof(IntElem, value)};
// Shares its record layout with StrString. The type class makes the difference: including a text
// that is already present adds no record.
inline xListTypeInfo StrPowerSet = {VT_TYPE(xGPowerSet_Type, kDyn, sizeof(xListValue), "StrSet"),
                                    &xCharstringTypeInfo, sizeof(StrElem),
                                    offsetof(StrElem, value)};
inline xListTypeInfo IntBag = {VT_TYPE(xBag_Type, kDyn, sizeof(xListValue), "IntBag"),
                               &xIntegerTypeInfo, sizeof(BagIntElem), offsetof(BagIntElem, value)};
inline xListTypeInfo StrBag = {VT_TYPE(xBag_Type, kDyn, sizeof(xListValue), "StrBag"),
                               &xCharstringTypeInfo, sizeof(BagStrElem),
                               offsetof(BagStrElem, value)};

// ---- GArray ----
struct GIntElem {
    xListElement *next;
    // Looked up by value: modifying an index that has no element adds a record for it.
    int32_t index;
    int32_t value;
};
struct GIntArr {
    xGArrayValue head;
    // Stands for the value at each index without an element. Extract returns the address of this
    // field for such an index, so writing through that result would change the default itself.
    int32_t def;
};
inline xGArrayTypeInfo IntGArray = {VT_TYPE(xGArray_Type, kDyn, sizeof(GIntArr), "IntGArray"),
                                    &xIntegerTypeInfo, &xIntegerTypeInfo, sizeof(GIntElem),
                                    offsetof(GIntElem, index), offsetof(GIntElem, value),
                                    offsetof(GIntArr, def)};
struct GStrElem {
    xListElement *next;
    char *index;
    char *value;
};
// Owns the default text besides its records. With one element that makes four blocks: record,
// index text, value text and default text.
struct GStrArr {
    xGArrayValue head;
    char *def;
};
inline xGArrayTypeInfo StrGArray = {VT_TYPE(xGArray_Type, kDyn, sizeof(GStrArr), "StrGArray"),
                                    &xCharstringTypeInfo, &xCharstringTypeInfo, sizeof(GStrElem),
                                    offsetof(GStrElem, index), offsetof(GStrElem, value),
                                    offsetof(GStrArr, def)};

// ---- structs ----
// a, optional b (Present flag), c.
struct Opt {
    int32_t a;
    int32_t b;
    int32_t c;
    // Zero means b is absent and its stored value is ignored, so b may then hold anything.
    int32_t bPresent;
};
// The first field is the offset of the Present flag. The null fields mean no default value and no
// access functions.
inline xComponentDescr OptB = {offsetof(Opt, bPresent), nullptr, nullptr, nullptr};
inline int32_t OptBDefault = 42;
inline xComponentDescr OptBWithDefault = {offsetof(Opt, bPresent), &OptBDefault, nullptr, nullptr};
inline xStructComponent OptComps[] = {
    {&xIntegerTypeInfo, "a", offsetof(Opt, a), nullptr},
    {&xIntegerTypeInfo, "b", offsetof(Opt, b), &OptB},
    {&xIntegerTypeInfo, "c", offsetof(Opt, c), nullptr},
};
// Equality has to look at bPresent: a plain byte comparison would tell b = 5 from b = 9 even when
// both are absent. No part owns a block, so the other two flags are not set.
inline xStructTypeInfo OptStruct = {VT_TYPE(xStruct_Type, xEqualFlag, sizeof(Opt), "Opt"),
                                    OptComps, 3};
inline xStructComponent OptDefComps[] = {
    {&xIntegerTypeInfo, "a", offsetof(Opt, a), nullptr},
    {&xIntegerTypeInfo, "b", offsetof(Opt, b), &OptBWithDefault},
    {&xIntegerTypeInfo, "c", offsetof(Opt, c), nullptr},
};
// Describes the same Opt layout as OptStruct; only the descriptor for b differs, which here points
// to a default of 42.
inline xStructTypeInfo OptDefStruct = {VT_TYPE(xStruct_Type, xEqualFlag, sizeof(Opt), "OptDef"),
                                       OptDefComps, 3};

// a, two bit fields, c: the bit fields are compared as the bytes between a and c.
struct Bits {
    int32_t a;
    uint8_t f1;   // bit field storage, read and written through the descriptor
    uint8_t f2;
    // These bytes lie between f2 and c and take part in the comparison, so equal values need equal
    // padding. Start from a zeroed struct.
    uint8_t pad[2];
    int32_t c;
};
inline int32_t getF1(void *s) { return static_cast<Bits *>(s)->f1; }
// Keeps the low 8 bits only: 256 reads back as 0 and -1 as 255.
inline void setF1(void *s, int32_t v) { static_cast<Bits *>(s)->f1 = static_cast<uint8_t>(v); }
inline int32_t getF2(void *s) { return static_cast<Bits *>(s)->f2; }
inline void setF2(void *s, int32_t v) { static_cast<Bits *>(s)->f2 = static_cast<uint8_t>(v); }
// The access functions stand in for an offset, which a real bit field could not have.
inline xComponentDescr F1 = {0, nullptr, getF1, setF1};
inline xComponentDescr F2 = {0, nullptr, getF2, setF2};
// f1 and f2 carry xBitFieldOffset instead of a position, so their run is bounded by the
// neighbours: a ends at byte 4 and c starts at byte 8, which leaves bytes 4 to 7.
inline xStructComponent BitsComps[] = {
    {&xIntegerTypeInfo, "a", offsetof(Bits, a), nullptr},
    {&xIntegerTypeInfo, "f1", xBitFieldOffset, &F1},
    {&xIntegerTypeInfo, "f2", xBitFieldOffset, &F2},
    {&xIntegerTypeInfo, "c", offsetof(Bits, c), nullptr},
};
inline xStructTypeInfo BitsStruct = {VT_TYPE(xStruct_Type, xEqualFlag, sizeof(Bits), "Bits"),
                                     BitsComps, 4};

// A struct owning dynamic data: a name and a list.
struct Rec {
    int32_t n;
    char *name;
    // Stored inside the struct, not behind a pointer, with its own assigned mark.
    xListValue list;
};
inline xStructComponent RecComps[] = {
    {&xIntegerTypeInfo, "n", offsetof(Rec, n), nullptr},
    {&xCharstringTypeInfo, "name", offsetof(Rec, name), nullptr},
    {&IntString, "list", offsetof(Rec, list), nullptr},
};
// Copying the bytes alone would leave two values sharing one text and one chain of records, so the
// generic code must go through the components.
inline xStructTypeInfo RecStruct = {VT_TYPE(xStruct_Type, kDyn, sizeof(Rec), "Rec"), RecComps, 3};

// ---- union and choice: an Integer tag, then Integer or Charstring ----
struct Uni {
    // Index into the component table: 0 selects the Integer and 1 the Charstring. Other values
    // select nothing, and the union is then handled as plain bytes.
    int32_t tag;
    union {
        int32_t i;
        char *s;
    } u;
};
inline xUnionComponent UniComps[] = {{&xIntegerTypeInfo, "a"}, {&xCharstringTypeInfo, "b"}};
// The 2 must match the entries in UniComps, because it is the bound that keeps a bad tag from
// indexing past the table.
inline xUnionTypeInfo IntStrUnion = {VT_TYPE(xUnion_Type, kDyn, sizeof(Uni), "Uni"), UniComps, 2,
                                     offsetof(Uni, u), 4, &xIntegerTypeInfo};
inline xUnionTypeInfo IntStrChoice = {VT_TYPE(xChoice_Type, kDyn, sizeof(Uni), "Cho"), UniComps, 2,
                                      offsetof(Uni, u), 4, &xIntegerTypeInfo};
inline xUnionComponent IntIntComps[] = {{&xIntegerTypeInfo, "a"}, {&xIntegerTypeInfo, "b"}};
// Neither component owns a block, so there is nothing to release and no flag is set.
inline xUnionTypeInfo IntIntUnion = {VT_TYPE(xUnion_Type, 0, sizeof(Uni), "Uni2"), IntIntComps,
                                     2, offsetof(Uni, u), 4, &xIntegerTypeInfo};
inline xUnionTypeInfo IntIntChoice = {VT_TYPE(xChoice_Type, kDyn, sizeof(Uni), "Cho2"),
                                      IntIntComps, 2, offsetof(Uni, u), 4, &xIntegerTypeInfo};

// ---- Own, Ref ----
inline xRefTypeInfo OwnInt = {VT_TYPE(xOwn_Type, kDyn, sizeof(void *), "OwnInt"),
                              &xIntegerTypeInfo};
// The value is a pointer to a kernel block that it owns, and that block holds a Charstring pointer
// which owns its text. A copy therefore takes two new blocks.
inline xRefTypeInfo OwnStr = {VT_TYPE(xOwn_Type, kDyn, sizeof(void *), "OwnStr"),
                              &xCharstringTypeInfo};
// Same size as an Own value but without ownership, so releasing it leaves the target alone.
inline xRefTypeInfo RefInt = {VT_TYPE(xRef_Type, 0, sizeof(void *), "RefInt"), &xIntegerTypeInfo};

// A linked node: x and a Ref to the next node.
struct Node {
    int32_t x;
    Node *next;
};
// Breaks a cycle: RefNode needs the address of NodeStruct, NodeComps needs RefNode, and NodeStruct
// needs NodeComps.
extern inline xStructTypeInfo NodeStruct;
inline xRefTypeInfo RefNode = {VT_TYPE(xRef_Type, 0, sizeof(void *), "RefNode"), &NodeStruct};
inline xStructComponent NodeComps[] = {
    {&xIntegerTypeInfo, "x", offsetof(Node, x), nullptr},
    {&RefNode, "next", offsetof(Node, next), nullptr},
};
inline xStructTypeInfo NodeStruct = {VT_TYPE(xStruct_Type, 0, sizeof(Node), "Node"), NodeComps, 2};

// ---- arrays ----
inline xArrayTypeInfo IntArray3 = {VT_TYPE(xArray_Type, 0, 3 * sizeof(int32_t), "IntArray3"),
                                   &xIntegerTypeInfo, 3, &xIntegerTypeInfo, 1};
inline xArrayTypeInfo StrArray2 = {VT_TYPE(xCarray_Type, kDyn, 2 * sizeof(char *), "StrArray2"),
                                   &xCharstringTypeInfo, 2, &xIntegerTypeInfo, 0};
// The size is that of a pointer: the elements lie in a block outside the value.
inline xArrayTypeInfo IntComBuf = {VT_TYPE(xComBuf_Type, 0, sizeof(void *), "ComBuf"),
                                   &xIntegerTypeInfo, 2, &xIntegerTypeInfo, 0};
struct LStr {
    // Number of items in use, from 0 to 4.
    int32_t length;
    char *items[4];
};
// The 4 repeats the bound of LStr::items and has to follow it.
inline xLStringTypeInfo StrLString = {VT_TYPE(xLString_Type, kDyn, sizeof(LStr), "StrLString"),
                                      &xCharstringTypeInfo, 4, offsetof(LStr, items)};

// ---- enum, bounded powerset, others ----
inline xLiteralEntry ColourLiterals[] = {{0, "red"}, {1, "green"}, {2, "blue"}};
inline xEnumTypeInfo Colour = {VT_TYPE(xEnum_Type, 0, sizeof(int32_t), "Colour"), nullptr, 3,
                               ColourLiterals};
// The members are kept as bits in the value itself, so unlike IntPowerSet it needs no records and
// no flags.
inline xPowersetTypeInfo SmallSet = {VT_TYPE(xPowerSet_Type, 0, sizeof(uint32_t), "SmallSet"),
                                     &xIntegerTypeInfo, 8, 1};
inline SortTypeInfo Userdef2 = VT_TYPE(xUserdef_Type, 0, 2, "Userdef2");
// With size 0 there is no byte in which two values could differ.
inline SortTypeInfo Empty = VT_TYPE(xEmptyType_Type, 0, 0, "Empty");
inline xSyntypeTypeInfo IntSyntype = {VT_TYPE(xSyntype_Type, 0, sizeof(int32_t), "IntSyn"),
                                      &xIntegerTypeInfo};

#undef VT_TYPE

// ---- value builders ----
inline char *str(const char *text, char marker = 'V')
{
    // The marker is the first byte of the block and the text follows: str("abc") gives "Vabc". 'V'
    // marks an assigned text; 'T' marks a temporary one, which a kernel call may take over or
    // release.
    return xMakeCharstring(text, marker);
}

// Appends an element holding v (an address of an element value) as an
// assigned copy.
inline void append(xListValue *list, void *v, xListTypeInfo *t)
{
    // The caller keeps its own value and still has to free it.
    xGenericAppendElement(list, v, t);
}

inline void appendInt(xListValue *list, int32_t v, xListTypeInfo *t = &IntString)
{
    // Passing the address of the parameter is fine because the record stores a copy.
    xGenericAppendElement(list, &v, t);
}

inline xBit_String bits(const unsigned char *bytes, int32_t n, int32_t assigned = 8)
{
    xBit_String v{n, assigned, nullptr};
    // A length of 0 takes no block and leaves bits null, the same state as a freed value.
    // Otherwise one byte is stored for each unit of length.
    if (n) {
        v.bits = static_cast<unsigned char *>(xAllocBlock(static_cast<uint32_t>(n)));
        std::memcpy(v.bits, bytes, static_cast<size_t>(n));
    }
    return v;
}

}  // namespace vt
