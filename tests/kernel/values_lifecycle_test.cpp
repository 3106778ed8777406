// A make/assign/compare/free script over every type class must give back
// every kernel block it takes.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "values_sorts.h"

using namespace vt;

namespace {

// Runs one value of each listed type through copying, comparison, takeover and release, and
// compares the kernel's count of outstanding blocks before and after. A row of kCases pairs a type
// descriptor with a builder that fills zeroed storage, and the Lifecycle test then works through
// the generic functions with only that descriptor. Where a type has an assigned mark the builders
// set it, because the kernel may take over or release data that counts as temporary. A leak or a
// double release in one type's handling therefore shows up in the test that carries that row's
// name.
int32_t gTarget = 5;          // referenced by Ref and Oref values, never owned
// Static storage, not a kernel block: a ComBuf value is only a pointer to it, so it adds nothing
// to the block count.
int32_t gComBufBlock[4] = {0, 0, 11, 12};

// Its header fields are written out in the order VT_TYPE uses, since values_sorts.h undefines that
// macro at its end.
xRefTypeInfo ORefInt = {{xORef_Type, 0, sizeof(void *), nullptr, "ORefInt", nullptr, nullptr},
                               &xIntegerTypeInfo};

// The build function must write the layout that type describes, because nothing checks the void
// pointer. The name becomes the test's suffix, so it must be unique among the rows.
struct LifeCase {
    const char *name;
    SortTypeInfo *type;
    void (*build)(void *value);
};

void buildInt(void *v) { *static_cast<int32_t *>(v) = 12; }
void buildReal(void *v) { *static_cast<double *>(v) = 2.5; }
void buildChar(void *v) { *static_cast<char *>(v) = 'q'; }
void buildTime(void *v) { *static_cast<TimeValue *>(v) = {3, 4}; }
void buildStr(void *v) { *static_cast<char **>(v) = str("text"); }
void buildBits(void *v)
{
    // bits() copies these bytes into a kernel block and marks the value assigned by default.
    const unsigned char b[] = {1, 0, 1};
    *static_cast<xBit_String *>(v) = bits(b, 3);
}
void buildOid(void *v)
{
    auto *l = static_cast<xListValue *>(v);
    for (int32_t n : {1, 2, 3})
        xGenericAppendElement(l, &n, &xObject_identifierTypeInfo);
    // Without this mark the list counts as temporary, and the first comparison would release its
    // records.
    l->isAssigned = 8;
}
void buildEnum(void *v) { *static_cast<int32_t *>(v) = 2; }
// The value owns two kernel blocks: the text and the single list record.
void buildRec(void *v)
{
    auto *r = static_cast<Rec *>(v);
    r->n = 4;
    r->name = str("rec");
    appendInt(&r->list, 8);
    // The nested list carries its own mark, separate from the marker byte in name.
    r->list.isAssigned = 8;
}
void buildUnionStr(void *v)
{
    auto *u = static_cast<Uni *>(v);
    // Tag 1 selects the Charstring entry of UniComps, so the pointer member is the one to fill.
    u->tag = 1;
    u->u.s = str("u");
}
void buildSmallSet(void *v) { *static_cast<uint32_t *>(v) = 0x5; }
void buildStrSet(void *v)
{
    auto *l = static_cast<xListValue *>(v);
    for (const char *t : {"b", "a"}) {
        // The 'T' marker makes the text temporary, so the inclusion consumes it and there is
        // nothing to free here.
        char *s = str(t, 'T');
        xGenericInclElement(&s, l, &StrPowerSet);
    }
    l->isAssigned = 8;
}
void buildStrBag(void *v)
{
    auto *l = static_cast<xListValue *>(v);
    // The repeated "x" raises a count instead of adding a record: two records stand for three
    // elements.
    for (const char *t : {"x", "x", "y"}) {
        char *s = str(t, 'T');
        xGenericInclElement(&s, l, &StrBag);
    }
    l->isAssigned = 8;
}
void buildStrString(void *v)
{
    auto *l = static_cast<xListValue *>(v);
    for (const char *t : {"p", "q"}) {
        char *s = str(t);
        xGenericAppendElement(l, &s, &StrString);
        // Appending copied the assigned text, so the original is still owned here and has to be
        // released.
        xGenericFree(&s, &xCharstringTypeInfo);
    }
    l->isAssigned = 8;
}
void buildLString(void *v)
{
    auto *l = static_cast<LStr *>(v);
    // Two of the four slots are in use; the others stay null from the zeroed buffer.
    l->length = 2;
    l->items[0] = str("l0");
    l->items[1] = str("l1");
}
void buildIntArray(void *v)
{
    int32_t *a = static_cast<int32_t *>(v);
    a[0] = 1, a[1] = 2, a[2] = 3;
}
void buildStrArray(void *v)
{
    char **a = static_cast<char **>(v);
    a[0] = str("c0");
    a[1] = str("c1");
}
void buildStrGArray(void *v)
{
    auto *g = static_cast<GStrArr *>(v);
    g->def = str("d");
    char *i = str("i");
    char *val = str("v");
    // Modify adds an element whose value is a copy of the default "d". Flag 16 releases that copy,
    // and 8 without 1 or 2 stores val's own block, which is why val is not freed below.
    xGenericAssign(xGenericGArrayModify(g, &i, &StrGArray), &val, 16 + 8, &xCharstringTypeInfo);
    // The element holds its own copy of the index, so this one can go.
    xGenericFree(&i, &xCharstringTypeInfo);
    g->head.isAssigned = 8;
}
void buildOwnStr(void *v)
{
    // Two blocks again: the area that the Own pointer refers to, and the text whose pointer is
    // stored in that area.
    char **area = static_cast<char **>(xAllocBlock(sizeof(char *)));
    *area = str("owned");
    *static_cast<void **>(v) = area;
}
void buildRef(void *v) { *static_cast<void **>(v) = &gTarget; }
// Copies just the two bytes that Userdef2's size allows.
void buildUserdef(void *v) { memcpy(v, "\x01\xab", 2); }
void buildNothing(void *) {}
void buildComBuf(void *v) { *static_cast<void **>(v) = gComBufBlock; }

// Rows share a builder where the same bytes suit several types. A new row needs a builder that
// matches its layout and marks its data as assigned.
const LifeCase kCases[] = {
    {"Integer", &xIntegerTypeInfo, buildInt},
    {"Real", &xRealTypeInfo, buildReal},
    {"Natural", &xNaturalTypeInfo, buildInt},
    {"Boolean", &xBooleanTypeInfo, buildInt},
    {"Character", &xCharacterTypeInfo, buildChar},
    {"Time", &xTimeTypeInfo, buildTime},
    {"Duration", &xDurationTypeInfo, buildTime},
    {"Pid", &xPidTypeInfo, buildInt},
    {"Charstring", &xCharstringTypeInfo, buildStr},
    {"Bit", &xBitTypeInfo, buildChar},
    {"Bit_string", &xBit_stringTypeInfo, buildBits},
    {"Octet", &xOctetTypeInfo, buildChar},
    {"Octet_string", &xOctet_stringTypeInfo, buildBits},
    {"IA5String", &xIA5StringTypeInfo, buildStr},
    {"NumericString", &xNumericStringTypeInfo, buildStr},
    {"PrintableString", &xPrintableStringTypeInfo, buildStr},
    {"VisibleString", &xVisibleStringTypeInfo, buildStr},
    {"NULL", &xNULLTypeInfo, buildNothing},
    {"Object_identifier", &xObject_identifierTypeInfo, buildOid},
    {"Syntype", &IntSyntype, buildInt},
    {"Enum", &Colour, buildEnum},
    {"Struct", &RecStruct, buildRec},
    {"Union", &IntStrUnion, buildUnionStr},
    {"Choice", &IntStrChoice, buildUnionStr},
    {"PowerSet", &SmallSet, buildSmallSet},
    {"GPowerSet", &StrPowerSet, buildStrSet},
    {"Bag", &StrBag, buildStrBag},
    {"String", &StrString, buildStrString},
    {"LString", &StrLString, buildLString},
    {"Array", &IntArray3, buildIntArray},
    {"Carray", &StrArray2, buildStrArray},
    {"GArray", &StrGArray, buildStrGArray},
    {"Own", &OwnStr, buildOwnStr},
    {"ORef", &ORefInt, buildRef},
    {"Ref", &RefInt, buildRef},
    {"Userdef", &Userdef2, buildUserdef},
    {"EmptyType", &Empty, buildNothing},
    {"ComBuf", &IntComBuf, buildComBuf},
};

class Lifecycle : public ::testing::TestWithParam<LifeCase> {};

TEST_P(Lifecycle, MakeAssignCompareFreeGivesEveryBlockBack)
{
    const LifeCase &c = GetParam();
    SortTypeInfo *t = c.type;
    // The zero bytes matter: the targets must start as valid empty values, and a builder may write
    // only part of its buffer. The alignment suits the pointers and doubles stored in them.
    alignas(16) unsigned char a[128] = {}, b[128] = {}, d[128] = {}, tmp[128] = {};
    // Checked before anything is built, since a larger sort would write past the buffers.
    ASSERT_LE(t->sortSize, 128);
    int64_t start = xOutstandingKernelBlocks();

    c.build(a);
    // Flag 1 asks for a copy and flag 8 marks the result as assigned.
    xGenericAssign(b, a, 1 + 8, t);                 // an assigned copy
    EXPECT_EQ(xGenericEqual(a, b, t), 1);
    EXPECT_EQ(xValueIsAssigned(b, t), 1);

    xGenericAssign(tmp, a, 1, t);                   // a temporary copy
    EXPECT_EQ(xGenericEqual(b, tmp, t), 1);         // consumes the temporary
    // Releases whatever the comparison left in tmp, and does nothing more if it is already empty.
    xGenericFree(tmp, t);

    // a is assigned: copied; an Own value moves instead (the source ends null).
    bool moves = t->typeClass == xOwn_Type;
    xGenericAssign(d, a, 2 + 8, t);
    if (moves) {
        // With the source null there is nothing left to compare d with, so the equality check is
        // kept for the other types.
        EXPECT_EQ(*reinterpret_cast<void **>(a), nullptr);
    } else {
        EXPECT_EQ(xGenericEqual(d, a, t), 1);
    }
    // For an Own value b moves as well: the block that came from a is released and b ends null, so
    // d is then the only owner.
    xGenericAssign(d, b, 16 + 2 + 8, t);            // old value released first
    if (!moves) {
        EXPECT_EQ(xGenericEqual(d, b, t), 1);
    }

    // In the Struct row a, b and d each own two blocks at this point, so the three calls give back
    // six.
    xGenericFree(a, t);
    xGenericFree(b, t);
    xGenericFree(d, t);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);

    // Freed values are valid and free again without harm.
    xGenericFree(a, t);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

INSTANTIATE_TEST_SUITE_P(EveryTypeClass, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifeCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
