// Structured values: struct Present flags and bit fields, Bag and PowerSet
// inclusion, GArray normalisation and access, unions and bad tags, and
// values used again after being freed.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/sorts.h"
#include "values_sorts.h"

using namespace vt;

namespace {

// Checks how the generic functions treat values built from parts, by making small values on the
// stack and passing them together with a descriptor from values_sorts.h. Equality is tested
// against what a value means, such as Present flags, tags, bag counts and array defaults, and not
// just against its bytes. Other tests look at the record links and pointers left behind by
// inclusion, indexing, making and freeing. Lists and arrays that are to survive a comparison are
// marked assigned first, and the tests release what they build.
struct PresentCase {
    int32_t aPresent, bPresent;
    int32_t aValue, bValue;
    int expected;
};

class StructPresent : public ::testing::TestWithParam<PresentCase> {};

TEST_P(StructPresent, AbsentComponentsCompareByPresence)
{
    const PresentCase &c = GetParam();
    // The braces follow the member order a, b, c, bPresent, so the flag comes last. Since a and c
    // are the same in both values, only b and its flag can decide: 5 against 9 is still equal when
    // both flags are 0.
    Opt a{1, c.aValue, 3, c.aPresent};
    Opt b{1, c.bValue, 3, c.bPresent};
    EXPECT_EQ(xGenericEqual(&a, &b, &OptStruct), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StructPresent,
                         ::testing::Values(PresentCase{0, 0, 5, 9, 1},    // both absent
                                           PresentCase{1, 0, 5, 5, 0},    // one absent
                                           PresentCase{0, 1, 5, 5, 0},
                                           PresentCase{1, 1, 5, 5, 1},
                                           PresentCase{1, 1, 5, 6, 0}));

TEST(ValuesStructured, BitFieldRunIsComparedAsBytes)
{
    // Zeroing also clears the padding, which would otherwise make the first comparison
    // unpredictable.
    Bits a{}, b{};
    a.a = b.a = 1;
    a.c = b.c = 2;
    setF1(&a, 3);
    setF1(&b, 3);
    EXPECT_EQ(xGenericEqual(&a, &b, &BitsStruct), 1);
    setF2(&b, 1);
    EXPECT_EQ(xGenericEqual(&a, &b, &BitsStruct), 0);
    // Takes back the earlier difference, so the padding byte is the only one left.
    setF2(&b, 0);
    b.pad[1] = 7;   // inside the run, so it counts
    EXPECT_EQ(xGenericEqual(&a, &b, &BitsStruct), 0);
}

TEST(ValuesStructured, InclElementRaisesBagCountButNotPowerSet)
{
    xListValue bag{}, set{};
    for (int32_t v : {4, 7}) {
        xGenericInclElement(&v, &bag, &IntBag);
        xGenericInclElement(&v, &set, &IntPowerSet);
    }
    int32_t four = 4;
    xGenericInclElement(&four, &bag, &IntBag);
    xGenericInclElement(&four, &set, &IntPowerSet);
    // The length counts inclusions, not records: 4, 7 and 4 again give 3 in two records.
    EXPECT_EQ(bag.length, 3);
    // The repeated 4 is counted in the record it already had, which stays in first place.
    EXPECT_EQ(xBagOf(bag.first)->count, 2);
    EXPECT_EQ(xBagOf(bag.first->next)->count, 1);
    EXPECT_EQ(set.length, 2);
    // The set ignored the second 4, so the record for 7 is the last one.
    EXPECT_EQ(set.first->next->next, nullptr);
    ASSERT_NE(xGenericFindElement(&four, &set, &IntPowerSet), nullptr);
    int32_t five = 5;
    EXPECT_EQ(xGenericFindElement(&five, &set, &IntPowerSet), nullptr);
    xGenericFree(&bag, &IntBag);
    xGenericFree(&set, &IntPowerSet);
}

TEST(ValuesStructured, InclElementConsumesATemporaryCharstring)
{
    xListValue set{};
    int64_t start = xOutstandingKernelBlocks();
    char *t1 = str("a", 'T');
    // The address of the pointer is passed so that the call can set it to null once the text
    // belongs to the set.
    xGenericInclElement(&t1, &set, &StrPowerSet);
    EXPECT_EQ(t1, nullptr);
    char *t2 = str("a", 'T');
    xGenericInclElement(&t2, &set, &StrPowerSet);   // already there: released
    EXPECT_EQ(t2, nullptr);
    EXPECT_EQ(set.length, 1);
    EXPECT_EQ(xOutstandingKernelBlocks() - start, 2);   // record and text
    // An assigned text is only read by the search, so it is still owned here and is freed below.
    char *v = str("a", 'V');
    EXPECT_NE(xGenericFindElement(&v, &set, &StrPowerSet), nullptr);
    EXPECT_NE(v, nullptr);
    xGenericFree(&v, &xCharstringTypeInfo);
    xGenericFree(&set, &StrPowerSet);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

TEST(ValuesStructured, BagEqualityCountsEachElement)
{
    xListValue a{}, b{};
    for (int32_t v : {4, 4, 7})
        xGenericInclElement(&v, &a, &IntBag);
    // Both bags have length 3 and the same two distinct values, but 4 occurs twice in a and once
    // in b, so comparing lengths and membership alone would not tell them apart.
    for (int32_t v : {7, 4, 7})
        xGenericInclElement(&v, &b, &IntBag);
    // Unmarked bags would count as temporaries and be released by the first comparison, but a is
    // needed again for the second.
    a.isAssigned = b.isAssigned = 8;
    EXPECT_EQ(xGenericEqual(&a, &b, &IntBag), 0);
    xGenericFree(&b, &IntBag);
    // Same counts as a in a different order, which must not matter.
    for (int32_t v : {7, 4, 4})
        xGenericInclElement(&v, &b, &IntBag);
    b.isAssigned = 8;
    EXPECT_EQ(xGenericEqual(&a, &b, &IntBag), 1);
    xGenericFree(&a, &IntBag);
    xGenericFree(&b, &IntBag);
}

TEST(ValuesStructured, GArrayAssignmentDropsElementsHoldingTheDefault)
{
    GIntArr source{};
    source.def = 0;
    // Index 2 gets 0, which is the default; 1 and 3 get 10 and 30. Writing through the slot does
    // not remove the element, so the source keeps three.
    for (int32_t i : {1, 2, 3})
        *static_cast<int32_t *>(xGenericGArrayModify(&source, &i, &IntGArray)) = i == 2 ? 0 : 10 * i;
    source.head.isAssigned = 8;
    GIntArr target{};
    xGenericAssign(&target, &source, 2 + 8, &IntGArray);
    int n = 0;
    for (xListElement *e = target.head.first; e; e = e->next, n++)
        EXPECT_NE(reinterpret_cast<GIntElem *>(e)->value, 0);
    EXPECT_EQ(n, 2);
    // Leaving out the middle element must still end with last on the final copied record, since
    // appending relies on it.
    EXPECT_EQ(reinterpret_cast<GIntElem *>(target.head.last)->index, 3);
    // Equal although the number of records differs: index 2 yields 0 on both sides, once from a
    // record and once from the default.
    EXPECT_EQ(xGenericEqual(&target, &source, &IntGArray), 1);
    xGenericFree(&target, &IntGArray);
    xGenericFree(&source, &IntGArray);
}

TEST(ValuesStructured, GArrayExtractAndModifyOfAnAbsentIndex)
{
    GIntArr g{};
    int32_t def = 9;
    xGenericMake(&g, &IntGArray, &def);
    EXPECT_EQ(g.def, 9);
    int32_t index = 5;
    // Reading an absent index hands out the default's own address and adds no element.
    EXPECT_EQ(xGenericGArrayExtract(&g, &index, &IntGArray), &g.def);
    EXPECT_EQ(g.head.first, nullptr);
    // Modify has to return a place of its own, so it adds a record that starts with a copy of the
    // default 9. Writing to the slot then leaves the other indexes unchanged.
    int32_t *slot = static_cast<int32_t *>(xGenericGArrayModify(&g, &index, &IntGArray));
    ASSERT_NE(g.head.first, nullptr);
    EXPECT_EQ(*slot, 9);
    EXPECT_NE(slot, &g.def);
    // The index is now present, so extract finds the record and no longer the default.
    EXPECT_EQ(xGenericGArrayExtract(&g, &index, &IntGArray), slot);
    EXPECT_EQ(xGenericGArrayModify(&g, &index, &IntGArray), slot);   // no second element
    EXPECT_EQ(g.head.first->next, nullptr);
    xGenericFree(&g, &IntGArray);
}

TEST(ValuesStructured, GArrayModifyCopiesATemporaryDefault)
{
    GStrArr g{};
    char *def = str("d", 'T');
    xGenericMake(&g, &StrGArray, &def);   // takes the temporary over
    // The local def still points to the block after the takeover. The array owns it now, so def
    // must not be freed separately.
    EXPECT_EQ(g.def, def);
    char *index = str("k", 'V');
    char **slot = static_cast<char **>(xGenericGArrayModify(&g, &index, &StrGArray));
    // A temporary would normally be taken over, but slot and default would then share one text,
    // and freeing the array would release it twice.
    EXPECT_NE(*slot, g.def);
    EXPECT_STREQ(*slot + 1, "d");
    xGenericFree(&g, &StrGArray);
    xGenericFree(&index, &xCharstringTypeInfo);
}

TEST(ValuesStructured, FreeOfAUnionZeroesTheWholeValue)
{
    Uni u{};
    u.tag = 1;
    u.u.s = str("abc");
    // The tag decides what is released, so it must still be 1 when the call starts; only
    // afterwards is the value cleared.
    xGenericFree(&u, &IntStrUnion);
    Uni zero{};
    EXPECT_EQ(memcmp(&u, &zero, sizeof u), 0);
}

TEST(ValuesStructured, UnionEqualityAndAssignmentFollowTheTag)
{
    Uni a{}, b{};
    a.tag = b.tag = 1;
    a.u.s = str("x");
    xGenericAssign(&b, &a, 1 + 8, &IntStrUnion);
    // Different pointers show that the text itself was copied, so a and b can be freed
    // independently.
    EXPECT_NE(b.u.s, a.u.s);
    EXPECT_EQ(xGenericEqual(&a, &b, &IntStrUnion), 1);
    Uni c{};
    c.tag = 0;
    c.u.i = 0;
    // Different tags settle the result, so the Integer in c is not read as a text pointer. c owns
    // no block and needs no free.
    EXPECT_EQ(xGenericEqual(&a, &c, &IntStrUnion), 0);
    xGenericFree(&a, &IntStrUnion);
    xGenericFree(&b, &IntStrUnion);
}

TEST(ValuesStructured, TagIsReadBySize)
{
    const unsigned char ff[] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(xGetTag(2, ff), -1);
    // A one-byte tag is read as unsigned, while two and four bytes are signed. A signed read would
    // turn the 200 used below into -56.
    EXPECT_EQ(xGetTag(1, ff), 255);
    EXPECT_EQ(xGetTag(4, ff), -1);
    unsigned char out[4] = {};
    xSetTag(2, out, -2);
    EXPECT_EQ(xGetTag(2, out), -2);
    xSetTag(1, out, 200);
    EXPECT_EQ(xGetTag(1, out), 200);
}

// A tag of 7 with 2 components, or below 0, selects no component.
class BadTag : public ::testing::TestWithParam<xUnionTypeInfo *> {};

TEST_P(BadTag, OperationsStayInsideTheComponentTable)
{
    xUnionTypeInfo *t = GetParam();
    for (int32_t tag : {7, -1}) {
        Uni a{}, b{};
        a.tag = b.tag = tag;
        // If the payload were taken for a Charstring, the kernel would follow 3 as a pointer. It
        // has to be handled as bytes.
        a.u.i = b.u.i = 3;
        // There is no component to ask, so the value counts as assigned.
        EXPECT_EQ(xValueIsAssigned(&a, t), 1);
        EXPECT_EQ(xGenericEqual(&a, &b, t), 1);
        b.u.i = 4;
        // With equal tags that select nothing, the payload bytes decide: 3 against 4.
        EXPECT_EQ(xGenericEqual(&a, &b, t), 0);
        Uni c{};
        xGenericAssign(&c, &a, 2 + 8, t);
        EXPECT_EQ(memcmp(&c, &a, sizeof a), 0);
        // Nothing is released here, but the tag is still reset, so a ends as a valid value with
        // tag 0. b and c own no block either.
        xGenericFree(&a, t);
        EXPECT_EQ(a.tag, 0);
        EXPECT_EQ(a.u.i, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(UnionAndChoice, BadTag, ::testing::Values(&IntStrUnion, &IntStrChoice));

TEST(ValuesStructured, FreedValuesCanBeUsedAgain)
{
    const unsigned char b[] = {1, 1};
    xBit_String bs = bits(b, 2);
    xGenericFree(&bs, &xBit_stringTypeInfo);
    EXPECT_EQ(bs.length, 0);
    EXPECT_EQ(bs.bits, nullptr);
    xBit_String copy{};
    // A freed value is a valid source: the copy is simply empty and takes no bits.
    xGenericAssign(&copy, &bs, 1 + 8, &xBit_stringTypeInfo);
    EXPECT_EQ(copy.length, 0);
    EXPECT_EQ(xGenericEqual(&copy, &bs, &xBit_stringTypeInfo), 1);

    xListValue list{};
    appendInt(&list, 1);
    appendInt(&list, 2);
    xGenericFree(&list, &IntString);
    EXPECT_EQ(list.length, 0);
    // The next append links through last, so a stale pointer here would write into a released
    // record.
    EXPECT_EQ(list.last, nullptr);
    appendInt(&list, 3);
    EXPECT_EQ(list.length, 1);
    EXPECT_EQ(list.first, list.last);
    list.isAssigned = 8;
    xListValue other{};
    xGenericAssign(&other, &list, 1 + 8, &IntString);
    EXPECT_EQ(xGenericEqual(&other, &list, &IntString), 1);
    xGenericFree(&other, &IntString);
    xGenericFree(&list, &IntString);

    GIntArr g{};
    int32_t i = 1;
    *static_cast<int32_t *>(xGenericGArrayModify(&g, &i, &IntGArray)) = 5;
    xGenericFree(&g, &IntGArray);
    // Both ends are reset for the same reason as in the list, so index 2 becomes the only record
    // afterwards.
    EXPECT_EQ(g.head.first, nullptr);
    EXPECT_EQ(g.head.last, nullptr);
    i = 2;
    *static_cast<int32_t *>(xGenericGArrayModify(&g, &i, &IntGArray)) = 6;
    EXPECT_EQ(g.head.first, g.head.last);
    g.head.isAssigned = 8;
    GIntArr h{};
    xGenericAssign(&h, &g, 1 + 8, &IntGArray);
    EXPECT_EQ(xGenericEqual(&h, &g, &IntGArray), 1);
    xGenericFree(&h, &IntGArray);
    xGenericFree(&g, &IntGArray);
}

TEST(ValuesStructured, MakeFillsEveryArrayElement)
{
    int32_t a[3] = {};
    int32_t seven = 7;
    xGenericMake(a, &IntArray3, &seven);
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a[2], 7);

    char *s[2] = {};
    char *t = str("e", 'T');
    xGenericMake(s, &StrArray2, &t);
    EXPECT_EQ(s[0], t);   // the temporary is taken over by the first element
    // The other element needs its own copy, or freeing the array would release one block twice.
    EXPECT_NE(s[1], t);
    EXPECT_STREQ(s[1] + 1, "e");
    xGenericFree(s, &StrArray2);
    EXPECT_EQ(s[0], nullptr);
    EXPECT_EQ(s[1], nullptr);
}

}  // namespace
