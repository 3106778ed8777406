// Assigned and temporary values: which operations take data over, copy it or
// release it, counted in kernel blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/sorts.h"
#include "values_sorts.h"

using namespace vt;

namespace {

// Follows which kernel blocks change hands when values are compared, assigned and freed.
// BlockCounter remembers the outstanding count at its construction, and delta() gives the change
// since then: positive for blocks taken, negative for blocks released. Its place in a test
// therefore matters, because blocks made before it are not counted until they are freed, when they
// push the result below zero. The tests combine this count with pointer comparisons to tell a
// takeover from a copy.
struct BlockCounter {
    int64_t start = xOutstandingKernelBlocks();
    int64_t delta() const { return xOutstandingKernelBlocks() - start; }
};

TEST(ValuesTemporaries, EqualReleasesTheTemporaryCharstring)
{
    char *v = str("abc", 'V');
    char *t = str("abc", 'T');
    // Starts after both texts exist, so -1 means that exactly one of them, the temporary, was
    // released.
    BlockCounter blocks;
    EXPECT_EQ(xGenericEqual(&v, &t, &xCharstringTypeInfo), 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(blocks.delta(), -1);
    EXPECT_STREQ(v, "Vabc");
    xGenericFree(&v, &xCharstringTypeInfo);
}

TEST(ValuesTemporaries, EqualOfTheSameTemporaryReleasesItOnce)
{
    char *t = str("x", 'T');
    // Two variables name one block. Releasing each operand on its own would free it twice, so the
    // comparison has to notice the shared address and still set both pointers to null.
    char *alias = t;
    BlockCounter blocks;
    EXPECT_EQ(xGenericEqual(&t, &alias, &xCharstringTypeInfo), 1);
    EXPECT_EQ(blocks.delta(), -1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(alias, nullptr);
}

TEST(ValuesTemporaries, NullCharstringEqualsMarkerOnlyBlock)
{
    char *null = nullptr;
    // Takes a real block that holds only the marker and the terminating zero. It must equal a null
    // pointer in either argument order.
    char *empty = str("", 'V');
    char *other = str("a", 'V');
    EXPECT_EQ(xGenericEqual(&null, &empty, &xCharstringTypeInfo), 1);
    EXPECT_EQ(xGenericEqual(&empty, &null, &xCharstringTypeInfo), 1);
    EXPECT_EQ(xGenericEqual(&null, &other, &xCharstringTypeInfo), 0);
    // The 'V' marker protects the block, so it is still there to be freed.
    EXPECT_NE(empty, nullptr);
    xGenericFree(&empty, &xCharstringTypeInfo);
    xGenericFree(&other, &xCharstringTypeInfo);
}

// One row of the table: the assign flags and the source's marker go in. Expected are whether the
// target shares the source's block, which marker it carries, and how many blocks the call takes.
struct CharstringAssignCase {
    int flags;
    char sourceMarker;
    bool sameBlock;
    char targetMarker;
    int64_t blocksTaken;
};

class CharstringAssign : public ::testing::TestWithParam<CharstringAssignCase> {};

TEST_P(CharstringAssign, TakesOverOrCopiesAndMarks)
{
    const CharstringAssignCase &c = GetParam();
    char *source = str("text", c.sourceMarker);
    char *target = nullptr;
    BlockCounter blocks;
    xGenericAssign(&target, &source, c.flags, &xCharstringTypeInfo);
    EXPECT_EQ(target == source, c.sameBlock);
    // The target's marker depends on flag 8, not on the source: 'V' with it and 'T' without. When
    // the block is shared, the source sees the same change.
    EXPECT_EQ(target[0], c.targetMarker);
    EXPECT_STREQ(target + 1, "text");
    EXPECT_EQ(blocks.delta(), c.blocksTaken);
    // After a takeover both pointers name one block, which must be released only once.
    if (target != source)
        xGenericFree(&target, &xCharstringTypeInfo);
    xGenericFree(&source, &xCharstringTypeInfo);
}

// Flag 1 copies whatever the marker is. Flag 2 takes over a 'T' source but copies a 'V' one, and 8
// alone shares even a 'V' block. So 2 + 8 costs no block from 'T' and one block from 'V'.
INSTANTIATE_TEST_SUITE_P(
    Flags, CharstringAssign,
    ::testing::Values(CharstringAssignCase{2 + 8, 'T', true, 'V', 0},
                      CharstringAssignCase{2 + 8, 'V', false, 'V', 1},
                      CharstringAssignCase{1 + 8, 'T', false, 'V', 1},
                      CharstringAssignCase{8, 'V', true, 'V', 0},
                      CharstringAssignCase{1, 'V', false, 'T', 1},
                      CharstringAssignCase{2, 'T', true, 'T', 0}));

TEST(ValuesTemporaries, ReleaseFirstOnTheSameValueOnlyMarks)
{
    char *s = str("keep", 'V');
    char *before = s;
    BlockCounter blocks;
    // Flag 16 normally releases the target's old value first, which here would free the very text
    // being assigned. The call must see that both are the same block and change only the marker,
    // to 'T' because 8 is missing.
    xGenericAssign(&s, &s, 16, &xCharstringTypeInfo);
    EXPECT_EQ(s, before);
    EXPECT_EQ(s[0], 'T');
    xGenericAssign(&s, &s, 16 + 8, &xCharstringTypeInfo);
    EXPECT_EQ(s[0], 'V');
    EXPECT_STREQ(s + 1, "keep");
    EXPECT_EQ(blocks.delta(), 0);
    xGenericFree(&s, &xCharstringTypeInfo);
}

TEST(ValuesTemporaries, ReleaseFirstFreesTheOldTarget)
{
    char *target = str("old", 'V');
    char *source = str("new", 'V');
    BlockCounter blocks;
    // Flag 16 gives back "old" and flag 1 takes a new block for "new". Without 16 the old text
    // would be lost and the delta would be 1.
    xGenericAssign(&target, &source, 16 + 1 + 8, &xCharstringTypeInfo);
    EXPECT_STREQ(target, "Vnew");
    EXPECT_EQ(blocks.delta(), 0);   // one released, one taken
    xGenericFree(&target, &xCharstringTypeInfo);
    xGenericFree(&source, &xCharstringTypeInfo);
}

TEST(ValuesTemporaries, OwnMovesWithoutCopyFlagAndCopiesWithIt)
{
    void *source = xAllocBlock(sizeof(int32_t));
    *static_cast<int32_t *>(source) = 77;
    void *target = nullptr;
    BlockCounter blocks;
    // An Own value carries no marker to tell temporary from assigned, so without flag 1 the
    // pointer moves and the source becomes null, which leaves a single owner.
    xGenericAssign(&target, &source, 2 + 8, &OwnInt);
    EXPECT_EQ(source, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(*static_cast<int32_t *>(target), 77);
    EXPECT_EQ(blocks.delta(), 0);

    void *copy = nullptr;
    xGenericAssign(&copy, &target, 1 + 8, &OwnInt);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, target);
    EXPECT_EQ(xGenericEqual(&copy, &target, &OwnInt), 1);
    EXPECT_EQ(blocks.delta(), 1);
    xGenericFree(&copy, &OwnInt);
    xGenericFree(&target, &OwnInt);
    // The source's block was taken before the counter started. Freeing the copy brings the delta
    // from 1 to 0, and freeing the moved block brings it to -1.
    EXPECT_EQ(blocks.delta(), -1);
    EXPECT_EQ(target, nullptr);
}

TEST(ValuesTemporaries, OwnOfCharstringCopiesTheReferencedText)
{
    char **area = static_cast<char **>(xAllocBlock(sizeof(char *)));
    *area = str("inner", 'V');
    void *source = area;
    void *target = nullptr;
    BlockCounter blocks;
    xGenericAssign(&target, &source, 1 + 8, &OwnStr);
    EXPECT_EQ(blocks.delta(), 2);   // the area and the text
    // Copying only the area would give two owners to one text.
    EXPECT_NE(*static_cast<char **>(target), *area);
    EXPECT_STREQ(*static_cast<char **>(target), "Vinner");
    xGenericFree(&target, &OwnStr);
    xGenericFree(&source, &OwnStr);
    // The copy returns its two blocks, which gives 0, and the original's two were not counted when
    // taken.
    EXPECT_EQ(blocks.delta(), -2);
}

TEST(ValuesTemporaries, BitStringTemporariesAreTakenOverAndReleased)
{
    const unsigned char b[] = {1, 0, 1};
    // The third argument 0 makes the value temporary; here the isAssigned field plays the part of
    // the marker byte.
    xBit_String temp = bits(b, 3, 0);
    xBit_String target{};
    BlockCounter blocks;
    xGenericAssign(&target, &temp, 2 + 8, &xBit_stringTypeInfo);
    // Unlike the source of an Own move, temp keeps its pointer after the takeover. The block now
    // belongs to target, so temp is not freed.
    EXPECT_EQ(target.bits, temp.bits);
    EXPECT_EQ(target.isAssigned, 8);
    EXPECT_EQ(blocks.delta(), 0);

    xBit_String copy{};
    // Same flags as before, but this source is assigned, so the bits are copied.
    xGenericAssign(&copy, &target, 2 + 8, &xBit_stringTypeInfo);
    EXPECT_NE(copy.bits, target.bits);
    EXPECT_EQ(blocks.delta(), 1);

    xBit_String temp2 = bits(b, 3, 0);
    EXPECT_EQ(xGenericEqual(&copy, &temp2, &xBit_stringTypeInfo), 1);
    EXPECT_EQ(temp2.bits, nullptr);
    EXPECT_EQ(temp2.length, 0);
    // temp2 raised the count to 2 and the comparison brought it back to 1.
    EXPECT_EQ(blocks.delta(), 1);
    xGenericFree(&copy, &xBit_stringTypeInfo);
    xGenericFree(&target, &xBit_stringTypeInfo);
    EXPECT_EQ(blocks.delta(), -1);
}

TEST(ValuesTemporaries, StringListCopiesEveryElementOfAnAssignedSource)
{
    xListValue source{};
    char *a = str("a"), *b = str("b");
    // The list stores copies, so a and b remain owned by the test and are freed at the end.
    append(&source, &a, &StrString);
    append(&source, &b, &StrString);
    source.isAssigned = 8;
    BlockCounter blocks;

    xListValue copy{};
    xGenericAssign(&copy, &source, 2 + 8, &StrString);
    EXPECT_EQ(copy.length, 2);
    EXPECT_NE(copy.first, source.first);
    EXPECT_EQ(copy.isAssigned, 8);
    EXPECT_EQ(blocks.delta(), 4);   // two records, two texts
    EXPECT_EQ(xGenericEqual(&copy, &source, &StrString), 1);

    // A temporary is taken over, and released by the comparison.
    xListValue moved{};
    // Clearing the mark by hand turns the copy into a temporary, so the next assignment may take
    // its records over.
    copy.isAssigned = 0;
    xGenericAssign(&moved, &copy, 2 + 8, &StrString);
    // moved now owns the records that copy still points to, which is why copy is not freed below.
    EXPECT_EQ(moved.first, copy.first);
    EXPECT_EQ(blocks.delta(), 4);
    xListValue temp{};
    xGenericAssign(&temp, &source, 1, &StrString);   // a copy marked temporary
    EXPECT_EQ(temp.isAssigned, 0);
    EXPECT_EQ(blocks.delta(), 8);
    // Only the unmarked operand is released: the four blocks of temp go, while moved keeps its
    // own.
    EXPECT_EQ(xGenericEqual(&moved, &temp, &StrString), 1);
    EXPECT_EQ(temp.first, nullptr);
    EXPECT_EQ(blocks.delta(), 4);
    xGenericFree(&moved, &StrString);
    xGenericFree(&source, &StrString);
    xGenericFree(&a, &xCharstringTypeInfo);
    xGenericFree(&b, &xCharstringTypeInfo);
    // From 4, freeing moved gives 0, source takes it to -4, and the two loose texts to -6.
    EXPECT_EQ(blocks.delta(), -6);
}

TEST(ValuesTemporaries, GArrayCopyAndTemporaryComparison)
{
    GStrArr source{};
    source.def = str("d");
    char *i1 = str("k1"), *v1 = str("x");
    // Stores v1's block in the element without copying it, so only i1 is left to free.
    xGenericAssign(xGenericGArrayModify(&source, &i1, &StrGArray), &v1, 16 + 8, &xCharstringTypeInfo);
    source.head.isAssigned = 8;
    BlockCounter blocks;

    GStrArr copy{};
    xGenericAssign(&copy, &source, 2 + 8, &StrGArray);
    EXPECT_EQ(blocks.delta(), 4);   // record, index, value and default texts
    EXPECT_EQ(xGenericEqual(&copy, &source, &StrGArray), 1);
    EXPECT_EQ(blocks.delta(), 4);

    GStrArr temp{};
    xGenericAssign(&temp, &source, 1, &StrGArray);
    // Flag 1 without 8 copies the array and leaves it unmarked, hence the release in the
    // comparison that follows.
    EXPECT_EQ(temp.head.isAssigned, 0);
    EXPECT_EQ(xGenericEqual(&copy, &temp, &StrGArray), 1);
    EXPECT_EQ(temp.head.first, nullptr);
    // The default text is released along with the records, so all four blocks of temp are gone.
    EXPECT_EQ(temp.def, nullptr);
    EXPECT_EQ(blocks.delta(), 4);
    xGenericFree(&copy, &StrGArray);
    xGenericFree(&source, &StrGArray);
    xGenericFree(&i1, &xCharstringTypeInfo);
    // From 4, the copy and the source give back four blocks each, which makes -4, and i1 is the
    // fifth.
    EXPECT_EQ(blocks.delta(), -5);
}

}  // namespace
