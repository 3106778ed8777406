// The sorted string list: order, replacement, removal, split, copy and
// the null arguments, counted in kernel blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/sortedlist.h"

namespace {

// Copies the keys into strings, so the result stays usable after the list is freed. A null list
// gives an empty result, since xSortedListFirst returns null for it.
std::vector<std::string> keys(SortedStringList *list)
{
    std::vector<std::string> k;
    for (SortedListItem *i = xSortedListFirst(list); i; i = i->next)
        k.push_back(xSortedListKey(i));
    return k;
}

using Keys = std::vector<std::string>;

TEST(SortedList, KeepsKeysInOrderAndReplacesEqualOnes)
{
    int64_t start = xOutstandingKernelBlocks();
    SortedStringList *list = xSortedListNew();
    // The data are local variables: the list stores just their addresses and must not try to free
    // them.
    int da = 1, db = 2, dc = 3, db2 = 4;
    xSortedListAddData(list, "b", &db);
    xSortedListAddData(list, "a", &da);
    xSortedListAddData(list, "c", &dc);
    EXPECT_EQ(keys(list), (Keys{"a", "b", "c"}));
    EXPECT_EQ(xSortedListCount(list), 3);
    // Adding an existing key keeps the count at 3 and swaps the data pointer, which the next
    // lookup shows by address.
    xSortedListAddData(list, "b", &db2);
    EXPECT_EQ(xSortedListCount(list), 3);
    EXPECT_EQ(xSortedListData(xSortedListFind(list, "b")), &db2);
    EXPECT_EQ(db, 2);   // the replaced data is left alone
    EXPECT_EQ(keys(list), (Keys{"a", "b", "c"}));
    // head, three items and their keys: the replaced key went back
    EXPECT_EQ(xOutstandingKernelBlocks() - start, 7);
    xSortedListFree(list);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

TEST(SortedList, FindOfAbsentOrNull)
{
    SortedStringList *list = xSortedListNew();
    xSortedListAdd(list, "x");
    EXPECT_EQ(xSortedListFind(list, "y"), nullptr);
    // A null key or a null list is treated as not found, the same result as for a key that is
    // absent.
    EXPECT_EQ(xSortedListFind(list, nullptr), nullptr);
    EXPECT_EQ(xSortedListFind(nullptr, "x"), nullptr);
    EXPECT_NE(xSortedListFind(list, "x"), nullptr);
    // An item added without data has null data, so a null from xSortedListData does not prove that
    // the key is absent; the result of xSortedListFind does.
    EXPECT_EQ(xSortedListData(xSortedListFind(list, "x")), nullptr);
    // The accessors accept a null item, which lets the result of a lookup be passed straight on
    // without a check in between.
    EXPECT_EQ(xSortedListKey(nullptr), nullptr);
    EXPECT_EQ(xSortedListData(nullptr), nullptr);
    xSortedListFree(list);
}

TEST(SortedList, RemoveTheOnlyItem)
{
    int64_t start = xOutstandingKernelBlocks();
    SortedStringList *list = xSortedListNew();
    xSortedListAdd(list, "only");
    // Removing an absent key returns null and leaves the list as it was.
    EXPECT_EQ(xSortedListRemove(list, "other"), nullptr);
    // Removal detaches the item but does not free it. Its key can still be read, and the caller
    // has to free it with xSortedListFreeItem, or the block count at the end would be too high.
    SortedListItem *item = xSortedListRemove(list, "only");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(xSortedListKey(item), "only");
    // With the last item gone the head stays valid and empty, so the list can still be queried and
    // has to be freed on its own.
    EXPECT_EQ(list->first, nullptr);
    EXPECT_EQ(xSortedListCount(list), 0);
    EXPECT_EQ(xSortedListFirst(list), nullptr);
    EXPECT_EQ(xSortedListRemove(list, "only"), nullptr);
    xSortedListFreeItem(item, nullptr);
    xSortedListFreeItem(nullptr, nullptr);
    xSortedListFree(list);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

TEST(SortedList, NullListArguments)
{
    xSortedListAdd(nullptr, "a");
    xSortedListAddData(nullptr, "a", nullptr);
    SortedStringList *list = xSortedListNew();
    // A null key is ignored, so the list stays empty.
    xSortedListAdd(list, nullptr);
    EXPECT_EQ(xSortedListCount(list), 0);
    EXPECT_EQ(xSortedListCount(nullptr), 0);
    EXPECT_EQ(xSortedListFirst(nullptr), nullptr);
    EXPECT_EQ(xSortedListRemove(nullptr, "a"), nullptr);
    // Copying no list gives no list, not an empty one.
    EXPECT_EQ(xSortedListCopy(nullptr), nullptr);
    xSortedListFree(nullptr);
    xSortedListFreeWithData(nullptr, nullptr);
    xSortedListFree(list);
}

// The pieces are the expected keys in list order, so they must be written sorted and without
// duplicates.
struct SplitCase {
    const char *text, *separator;
    Keys pieces;
};

class SortedListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SortedListSplit, PiecesAsASortedSet)
{
    const SplitCase &c = GetParam();
    int64_t start = xOutstandingKernelBlocks();
    SortedStringList *list = xSortedListSplit(c.text, c.separator);
    // An assertion is needed because a split can return null, and the checks below would then
    // blame the keys.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(keys(list), c.pieces);
    EXPECT_EQ(xSortedListCount(list), static_cast<int32_t>(c.pieces.size()));
    xSortedListFree(list);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

// The text "a,b,,a" splits into a, b, an empty piece and a; the set keeps "", "a" and "b". In
// ",a," the empty pieces at both ends become one key. The separator is matched as a whole, so
// "x:y" is not split at "::", and a text without the separator gives itself as the only piece.
INSTANTIATE_TEST_SUITE_P(Table, SortedListSplit,
                         ::testing::Values(SplitCase{"a,b,,a", ",", {"", "a", "b"}},
                                           SplitCase{"x::y", "::", {"x", "y"}},
                                           SplitCase{",a,", ",", {"", "a"}},
                                           SplitCase{"x:y", "::", {"x:y"}},
                                           SplitCase{"only", ",", {"only"}}));

// The result is null and not a list with one empty key, so a caller has to allow for null even
// when its arguments are not null.
TEST(SortedList, SplitOfAnEmptyTextOrSeparatorGivesNoList)
{
    EXPECT_EQ(xSortedListSplit("", ","), nullptr);
    EXPECT_EQ(xSortedListSplit("a,b", ""), nullptr);
    EXPECT_EQ(xSortedListSplit(nullptr, ","), nullptr);
}

TEST(SortedList, CopyKeepsKeysAndDropsData)
{
    SortedStringList *list = xSortedListNew();
    int d = 5;
    xSortedListAddData(list, "k1", &d);
    xSortedListAddData(list, "k2", &d);
    SortedStringList *copy = xSortedListCopy(list);
    EXPECT_EQ(keys(copy), (Keys{"k1", "k2"}));
    for (SortedListItem *i = xSortedListFirst(copy); i; i = i->next) {
        EXPECT_EQ(xSortedListData(i), nullptr);
        // The pointers differ although the texts are equal: the copy has its own keys, so it can
        // be freed first and the source is still whole.
        EXPECT_NE(xSortedListKey(i), xSortedListKey(xSortedListFind(list, xSortedListKey(i))));
    }
    xSortedListFree(copy);
    xSortedListFree(list);
}

TEST(SortedList, Disjoint)
{
    SortedStringList *a = xSortedListSplit("p,q,r", ",");
    SortedStringList *b = xSortedListSplit("s,q", ",");
    SortedStringList *c = xSortedListSplit("s,t", ",");
    // The lists share q, which gives 0; p, q, r against s, t share nothing, which gives 1.
    EXPECT_EQ(xSortedListDisjoint(a, b), 0);
    EXPECT_EQ(xSortedListDisjoint(a, c), 1);
    // A null list shares no key with another, on either side, and counts as disjoint.
    EXPECT_EQ(xSortedListDisjoint(a, nullptr), 1);
    EXPECT_EQ(xSortedListDisjoint(nullptr, a), 1);
    xSortedListFree(a);
    xSortedListFree(b);
    xSortedListFree(c);
}

int gFreedData;
// Adds up the values instead of counting calls, so a total of 1 + 2 = 3 shows that the data of
// both items were passed. It frees nothing, as the data are local variables of the test.
void countFree(void *data) { gFreedData += *static_cast<int *>(data); }

TEST(SortedList, FreeWithDataCallsTheFunctionOnEachItem)
{
    SortedStringList *list = xSortedListNew();
    int one = 1, two = 2;
    xSortedListAddData(list, "a", &one);
    xSortedListAddData(list, "b", &two);
    // The sum is global and is set to zero here, so the test does not depend on what ran before.
    gFreedData = 0;
    xSortedListFreeWithData(list, countFree);
    EXPECT_EQ(gFreedData, 3);
    SortedStringList *other = xSortedListNew();
    xSortedListAddData(other, "c", &one);
    xSortedListFreeWithData(other, nullptr);   // as xSortedListFree
    EXPECT_EQ(gFreedData, 3);
}

}  // namespace
