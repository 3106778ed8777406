/*
 * Checks that copying a value described by a sort gives an independent copy of the same shape, and
 * that releasing the copy frees just what the copy added. The tests build a source by hand, run
 * xCopyValue or xCopySystemState on it, and compare addresses to tell new areas from aliased ones.
 * Where memory matters, xOutstandingKernelBlocks is read first and the expected difference is
 * counted in blocks. Behaviour during state copies and signal copies is chosen by global switches,
 * which these tests set just before the calls concerned and put back after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "explore/sortwalk.h"
#include "explore/state.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/runtime.h"
#include "tests/explore/deepval_sorts.h"
#include "tests/explore/refcheck_world.h"

using dv::Node;

namespace {

Node *node(int32_t x, Node *next = nullptr) { return rw::newNode(x, next); }

}  // namespace

TEST(DeepCopy, RefCycleCopiesIntoTwoAreasFormingTheSameCycle)
{
    dv::init();
    Node *a = node(1);
    Node *b = node(2, a);
    // The ring can only be closed here, since b needed a's address when it was made. The baseline
    // below is read after both nodes exist, so the expected 2 counts the copied nodes alone.
    a->next = b;
    int64_t before = xOutstandingKernelBlocks();
    Node *copy = nullptr;
    xCopyValue(&a, &copy, &dv::RefNodeSort);
    EXPECT_EQ(xOutstandingKernelBlocks(), before + 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_NE(copy->next, b);
    // Two steps from the copy lead back to the copy itself: the second visit to a must be answered
    // with the area already made for it. Without that the walk around the ring would not end.
    EXPECT_EQ(copy->next->next, copy);
    EXPECT_EQ(copy->x, 1);
    EXPECT_EQ(copy->next->x, 2);
    EXPECT_EQ(xRefCopyFrom, nullptr);   // the map ends with the outermost copy
    // The release goes round the same ring and has to free each of the two areas once, which
    // brings the count back to the baseline.
    xReleaseValue(&copy, &dv::RefNodeSort);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_EQ(xRefReleaseVisited, nullptr);
}

TEST(DeepCopy, TwoFieldsSharingOneAreaCopyIntoOneArea)
{
    dv::init();
    Node *shared = node(7);
    dv::Pair pair{shared, shared};
    int64_t before = xOutstandingKernelBlocks();
    dv::Pair copy{};
    xCopyValue(&pair, &copy, &dv::PairSort);
    // One new block, not two: the second field finds the area that the first field's copy made.
    // Two separate areas would have equal contents but lose the sharing, so a change through
    // copy.a would no longer show through copy.b.
    EXPECT_EQ(xOutstandingKernelBlocks(), before + 1);
    EXPECT_NE(copy.a, shared);
    EXPECT_EQ(copy.a, copy.b);
    EXPECT_EQ(copy.a->x, 7);
    xReleaseValue(&copy, &dv::PairSort);   // frees the one area once
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

TEST(DeepCopy, RefPointersAreCopiedAsTheyAreDuringAStateCopy)
{
    dv::init();
    Node *n = node(3);
    Node *copy = nullptr;
    // With the switch at 0 the copy is an alias of n, not an area of its own. That is why the
    // release below also runs with its switch at 0: following the pointer there would free the
    // node that n still uses.
    xRefCopyCheck = 0;
    xCopyValue(&n, &copy, &dv::RefNodeSort);
    xRefCopyCheck = 1;
    EXPECT_EQ(copy, n);
    xRefReleaseCheck = 0;
    xReleaseValue(&copy, &dv::RefNodeSort);   // not followed either
    xRefReleaseCheck = 1;
    EXPECT_EQ(n->x, 3);
}

TEST(DeepCopy, ArrayElementCountComesFromTheIndexSort)
{
    dv::init();
    char *range[3] = {dv::text("a"), dv::text("b"), dv::text("c")};
    char *copy[3] = {};
    xCopyValue(range, copy, &dv::RangeArrSort);
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(copy[i], nullptr);
        EXPECT_NE(copy[i], range[i]);
        // Both sides are read from their second character on, so the leading one takes no part in
        // this check.
        EXPECT_STREQ(copy[i] + 1, range[i] + 1);
    }
    // Read after the copy, so the drop of 3 is one block for each copied text; the arrays
    // themselves are local and count for nothing.
    int64_t before = xOutstandingKernelBlocks();
    xReleaseValue(copy, &dv::RangeArrSort);
    EXPECT_EQ(xOutstandingKernelBlocks(), before - 3);
    xReleaseValue(range, &dv::RangeArrSort);
}

TEST(DeepCopy, UnknownIndexSortCopiesNoElement)
{
    dv::init();
    char *from[2] = {dv::text("a"), dv::text("b")};
    char *to[2] = {};
    testing::internal::CaptureStdout();
    // An Integer index gives no number of elements, so the copy reports the index sort by name and
    // leaves the zeroed target as it was.
    xCopyValue(from, to, &dv::IntArrSort);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\nINTERNAL ERROR: Unknown index type in xCopyValue Integer\n");
    EXPECT_EQ(to[0], nullptr);
    EXPECT_EQ(to[1], nullptr);
}

TEST(DeepCopy, GArrayEntriesAreCopiedInOrder)
{
    dv::init();
    dv::GArr from{};
    from.def = 9;
    // A value other than 1, so that the check on the copy shows the field is carried over as it is
    // and not reduced to a plain flag.
    from.head.isAssigned = 8;
    // The entries are appended as 4 and then 2, against the order of their indexes. A copy that
    // sorted them, or put each new one in front, would have 2 first and fail below.
    for (int32_t i : {4, 2}) {
        auto *e = static_cast<dv::GElem *>(xAllocBlock(sizeof(dv::GElem)));
        e->index = i;
        e->value = i * 10;
        // The cast relies on GElem starting with the link that xListElement describes; a member
        // placed before it would break the list.
        auto *link = reinterpret_cast<xListElement *>(e);
        if (from.head.last)
            from.head.last->next = link;
        else
            from.head.first = link;
        from.head.last = link;
    }
    dv::GArr to{};
    xCopyValue(&from, &to, &dv::GArrSort);
    EXPECT_EQ(to.def, 9);
    EXPECT_EQ(to.head.isAssigned, 8);
    auto *first = reinterpret_cast<dv::GElem *>(to.head.first);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(to.head.first, from.head.first);
    EXPECT_EQ(first->index, 4);
    auto *second = reinterpret_cast<dv::GElem *>(first->next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 20);
    // The tail must be the copy's own second entry. If it still pointed into the source, appending
    // to the copy would alter the source's list.
    EXPECT_EQ(to.head.last, first->next);
    EXPECT_TRUE(xEqValue(&from, &to, &dv::GArrSort));
    int64_t before = xOutstandingKernelBlocks();
    xReleaseValue(&to, &dv::GArrSort);
    EXPECT_EQ(xOutstandingKernelBlocks(), before - 2);
    EXPECT_EQ(to.head.first, nullptr);
    xReleaseValue(&from, &dv::GArrSort);
}

// The touch of an instance gives the copied state its own area for an Own
// value; the source keeps its area and entry.
TEST(DeepCopy, OwnValueIsCopiedIntoTheTargetStatesOwnArea)
{
    xContainsOwn = 1;
    SystemState *root = rw::newRootState();
    // Read between making the root and making the area. The area and its registration are gone
    // again at the end, so only the root's own blocks are missing from the count.
    int64_t before = xOutstandingKernelBlocks();
    auto *area = static_cast<int32_t *>(xAllocBlock(sizeof(int32_t)));
    *area = 42;
    rw::registerArea(area, &dv::OwnIntSort);
    rw::var<int32_t *>(rw::instanceOf(root), rw::world.o) = area;

    SystemState *copy = xCopySystemState(root, 1, -1, -1);
    int32_t *mine = rw::var<int32_t *>(rw::instanceOf(copy), rw::world.o);
    EXPECT_NE(mine, area);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(*mine, 42);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(copy->areas)), 1);
    EXPECT_EQ(copy->areas[0]->area, mine);
    EXPECT_EQ(copy->areas[0]->sort, &dv::OwnIntSort);
    // A count of 1 on both sides means the two states do not share an entry. Freeing the copy
    // therefore leaves the root's area alone, and it still reads 42 afterwards.
    EXPECT_EQ(root->areas[0]->area, area);
    EXPECT_EQ(root->areas[0]->shareCount, 1);
    EXPECT_EQ(copy->areas[0]->shareCount, 1);

    xFreeSystemState(copy);
    EXPECT_EQ(*area, 42);
    xCurrentSystemState = root;
    xFreeSystemState(root);
    EXPECT_EQ(xOutstandingKernelBlocks(), before - 3);   // the root's record, instance and table
}

TEST(DeepCopy, CopiedSignalAreasAreRegisteredWithTheCurrentState)
{
    SystemState *root = rw::newRootState();
    Node *n = node(5);
    xRegisterCopiedAreas = 1;
    Node *copy = nullptr;
    xCopyValue(&n, &copy, &dv::RefNodeSort);
    int32_t *own = static_cast<int32_t *>(xAllocBlock(sizeof(int32_t)));
    int32_t *ownCopy = nullptr;
    xCopyValue(&own, &ownCopy, &dv::OwnIntSort);
    xRegisterCopiedAreas = 0;
    // Two entries, in the order of the copies: the sources n and own are not listed, although own
    // was allocated while the switch was on.
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(root->areas)), 2);
    EXPECT_EQ(root->areas[0]->area, copy);
    EXPECT_EQ(root->areas[0]->sort, nullptr);   // learned later by the reference check
    EXPECT_EQ(root->areas[1]->area, ownCopy);
    EXPECT_EQ(root->areas[1]->sort, &dv::OwnIntSort);
    xReleaseValue(&ownCopy, &dv::OwnIntSort);   // leaves the list with its area
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(root->areas)), 1);
    EXPECT_EQ(ownCopy, nullptr);
}

// The count an index sort gives must be the count the type information
// holds; a sort whose index tells no count is left to the walks.
TEST(DeepCopy, StartUpCheckReportsArrayCountsThatDisagree)
{
    dv::init();
    static xArrayTypeInfo shortType = dv::BoolArrType;
    static xSortIdNode shortSort;
    static IdNode scope;
    // The copied type keeps its Boolean index, which gives 2 elements, while its length now says
    // 3. The objects are static because the shared dv sorts below keep a parent pointer to scope
    // after the test returns.
    shortType.length = 3;
    dv::makeSort(shortSort, "Short", xArray_Sort, &shortType);
    scope.kind = xPackageEC;
    xInsertIdNode(&scope);
    // Only the last sort may be reported: the Boolean and range arrays agree with their types, and
    // the Integer one gives no count to compare.
    for (xSortIdNode *s : {&dv::BoolArrSort, &dv::RangeArrSort, &dv::IntArrSort, &shortSort}) {
        s->parent = &scope;
        xInsertIdNode(s);
    }
    testing::internal::CaptureStdout();
    xCheckArrayCounts(&scope);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\nINTERNAL ERROR: Array sort Short has 2 elements by its index sort, 3 by its type\n");
}

namespace {

struct Uni {
    int32_t tag;
    union {
        int32_t i;
        char *s;
    } u;
};
// The position in this table is the tag value: 0 selects i, 1 selects s, and 7 matches no variant.
xUnionComponent UniComps[] = {{&xIntegerTypeInfo, "i"}, {&xCharstringTypeInfo, "s"}};
// Size and variant offset follow Uni by themselves, but the count 2 must be kept equal to the
// number of entries in UniComps.
xUnionTypeInfo UniType = {{xChoice_Type, dv::kDyn, (int32_t)sizeof(Uni), nullptr, "Uni", nullptr, nullptr},
                          UniComps, 2, (int32_t)offsetof(Uni, u), 4, &xIntegerTypeInfo};
xSortIdNode UniSort;

}  // namespace

TEST(DeepCopy, ChoiceCopiesTheSelectedVariantOnly)
{
    dv::makeSort(UniSort, "Uni", xChoice_Sort, &UniType);
    Uni text{1, {}};
    text.u.s = dv::text("t");
    Uni copy{};
    xCopyValue(&text, &copy, &UniSort);
    EXPECT_EQ(copy.tag, 1);
    EXPECT_NE(copy.u.s, text.u.s);
    EXPECT_TRUE(xEqValue(&text, &copy, &UniSort));
    xReleaseValue(&copy, &UniSort);
    EXPECT_EQ(copy.u.s, nullptr);

    Uni number{0, {}};
    number.u.i = 5;
    Uni other{};
    xCopyValue(&number, &other, &UniSort);
    EXPECT_EQ(other.u.i, 5);
    EXPECT_FALSE(xEqValue(&number, &text, &UniSort));

    // With no variant to choose, each of the three operations prints its own message, and equality
    // answers no even for a value compared with itself.
    Uni bad{7, {}};
    testing::internal::CaptureStdout();
    xCopyValue(&bad, &other, &UniSort);
    xReleaseValue(&bad, &UniSort);
    EXPECT_FALSE(xEqValue(&bad, &bad, &UniSort));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nINTERNAL ERROR: xCopyValue-xUnion/xChoice: illegal tag value\n"
              "\nINTERNAL ERROR: xReleaseValue-xUnion: illegal tag value\n"
              "\nINTERNAL ERROR: xEqValue-xUnion/xChoice: illegal tag value\n");
}
