/*
 * Tests the kernel's containers: null-terminated pointer arrays, copied strings, a growing string
 * vector and singly linked lists. Array operations are run from a table in which each list is
 * written as text, built by Make, changed by one operation and turned back into text by Show. A
 * null list and an empty array both have length 0 but are told apart in that text, since
 * operations differ in which of them they leave. Tests that watch the heap install a counting one
 * before they allocate and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "tests/kernel/heapcount.h"
#include "tests/support/forkrun.h"

namespace {

// Items are letters; a list is shown as "null" or "[...]".
char gItems[26];
// The address itself is the item, so letters give distinct non-null pointers without allocating
// anything. The argument has to be 'a' to 'z' to stay inside gItems.
void *Item(char c) { return &gItems[c - 'a']; }

// Turns a pointer back into its letter by its distance from gItems: an entry at gItems + 2 is
// shown as 'c'. It works just for entries made by Item.
std::string Show(PtrList list)
{
    if (!list)
        return "null";
    std::string s = "[";
    for (int i = 0; list[i]; i++)
        s += static_cast<char>('a' + (static_cast<char *>(list[i]) - gItems));
    return s + "]";
}

// The reverse of Show. Appending nothing would leave a null list, so "[]" needs the detour of
// adding an entry and removing it by index.
PtrList Make(const std::string &shown)
{
    PtrList list = nullptr;
    if (shown == "null")
        return list;
    // Drops the brackets: "[abc]" has 5 characters, and the 3 from position 1 are "abc".
    std::string letters = shown.substr(1, shown.size() - 2);
    if (letters.empty()) {
        xListAppend(&list, Item('z'));
        xListRemoveAt(&list, 0);   // the one-slot empty array
        return list;
    }
    for (char c : letters)
        xListAppend(&list, Item(c));
    return list;
}

// The operation gets the address of the list variable because it may replace the array or set the
// variable to null. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct ListCase {
    const char *name;
    const char *before;
    std::function<void(PtrList *)> op;
    const char *after;
};

// Removing the last entry by value or by pop gives null, while removing it by index leaves the
// empty array. An insert index beyond the end appends, as 9 does in "[ab]", and null items are
// ignored.
const ListCase kListCases[] = {
    {"AppendNullToNull", "null", [](PtrList *l) { EXPECT_EQ(xListAppend(l, nullptr), nullptr); }, "null"},
    {"AppendNullToList", "[ab]", [](PtrList *l) { xListAppend(l, nullptr); }, "[ab]"},
    {"Append", "[ab]", [](PtrList *l) { EXPECT_EQ(xListAppend(l, Item('c')), *l); }, "[abc]"},
    {"AppendToEmptyArray", "[]", [](PtrList *l) { xListAppend(l, Item('a')); }, "[a]"},
    {"InsertAt5IntoNull", "null", [](PtrList *l) { xListInsertAt(l, Item('a'), 5); }, "[a]"},
    {"InsertPastCount", "[ab]", [](PtrList *l) { xListInsertAt(l, Item('c'), 9); }, "[abc]"},
    {"InsertAtFront", "[ab]", [](PtrList *l) { xListInsertAt(l, Item('c'), 0); }, "[cab]"},
    {"InsertInMiddle", "[ab]", [](PtrList *l) { xListInsertAt(l, Item('c'), 1); }, "[acb]"},
    {"InsertNull", "[ab]", [](PtrList *l) { xListInsertAt(l, nullptr, 1); }, "[ab]"},
    {"RemoveAbsent", "[ab]", [](PtrList *l) { xListRemove(l, Item('c')); }, "[ab]"},
    {"RemoveFirstOfTwoEqual", "[aba]", [](PtrList *l) { xListRemove(l, Item('a')); }, "[ba]"},
    {"RemoveOnly", "[a]", [](PtrList *l) { xListRemove(l, Item('a')); }, "null"},
    {"RemoveAtOnly", "[a]", [](PtrList *l) { xListRemoveAt(l, 0); }, "[]"},
    {"RemoveAtCount", "[ab]", [](PtrList *l) { xListRemoveAt(l, 2); }, "[ab]"},
    {"RemoveAtMiddle", "[abc]", [](PtrList *l) { xListRemoveAt(l, 1); }, "[ac]"},
    {"RemoveAtOnNull", "null", [](PtrList *l) { xListRemoveAt(l, 0); }, "null"},
    {"PopOnly", "[a]", [](PtrList *l) { EXPECT_EQ(xListPop(l), Item('a')); }, "null"},
    {"PopLast", "[ab]", [](PtrList *l) { EXPECT_EQ(xListPop(l), Item('b')); }, "[a]"},
    {"PopNull", "null", [](PtrList *l) { EXPECT_EQ(xListPop(l), nullptr); }, "null"},
    {"PopEmptyArray", "[]", [](PtrList *l) { EXPECT_EQ(xListPop(l), nullptr); }, "[]"},
    {"AddUniquePtrPresent", "[ab]", [](PtrList *l) { EXPECT_EQ(xListAddUniquePtr(l, Item('b')), Item('b')); }, "[ab]"},
    {"AddUniquePtrAbsent", "[ab]", [](PtrList *l) { EXPECT_EQ(xListAddUniquePtr(l, Item('c')), nullptr); }, "[abc]"},
    {"DeleteAtCallsFreeOnSlot", "[abc]",
     [](PtrList *l) {
         // Static because the callback below has no captures and can still reach such a variable.
         // It is reset on each run, so an earlier call cannot satisfy the check.
         static void **seen;
         seen = nullptr;
         // The callback receives the address of the slot, not the item, and may clear it. The list
         // closes the gap afterwards all the same.
         xListDeleteAt(l, 1, [](void **slot) { seen = slot; EXPECT_EQ(*slot, Item('b')); *slot = nullptr; });
         EXPECT_NE(seen, nullptr);
     },
     "[ac]"},
    {"DeleteAtPastCountCallsNothing", "[a]",
     [](PtrList *l) { xListDeleteAt(l, 1, [](void **) { ADD_FAILURE(); }); }, "[a]"},
};

// GoogleTest finds this function by argument type and prints the name instead of the raw bytes of
// the case.
void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class ListOpTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListOpTest, GivesContents)
{
    const ListCase &c = GetParam();
    PtrList list = Make(c.before);
    c.op(&list);
    EXPECT_EQ(Show(list), c.after);
    // The count is taken from the expected text: "[abc]" is 5 characters less 2 brackets, so 3.
    // "null" has to be singled out, as the same sum would give 2.
    int expected = std::strcmp(c.after, "null") == 0 ? 0 : static_cast<int>(std::strlen(c.after)) - 2;
    EXPECT_EQ(xListLength(list), expected);
    EXPECT_EQ(xListIsEmpty(list), expected == 0 ? 1 : 0);
    // Released with its exact size; the checked build verifies it.
    xListFree(&list);
    EXPECT_EQ(list, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ListOpTest, ::testing::ValuesIn(kListCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Compares by identity, so the searches and comparisons that take a predicate must agree with
// their pointer versions.
int SameLetter(void *entry, void *key) { return entry == key; }

TEST(ListTest, SearchesOnNullListGiveMinusOne)
{
    EXPECT_EQ(xListIndexOf(nullptr, Item('a')), -1);
    EXPECT_EQ(xListFindIf(nullptr, Item('a'), SameLetter), -1);
    // The letter b occurs twice, which shows that a search gives the first index, 1 and not 3.
    PtrList list = Make("[abcb]");
    EXPECT_EQ(xListIndexOf(list, Item('b')), 1);
    EXPECT_EQ(xListFindIf(list, Item('c'), SameLetter), 2);
    EXPECT_EQ(xListFindIf(list, Item('d'), SameLetter), -1);
    // The return value tells the two outcomes apart: the entry already present when nothing is
    // added, null when the item has been appended.
    EXPECT_EQ(xListAddUnique(&list, Item('c'), SameLetter), Item('c'));
    EXPECT_EQ(xListAddUnique(&list, Item('d'), SameLetter), nullptr);
    EXPECT_EQ(Show(list), "[abcbd]");
    xListFree(&list);
}

// Null and the empty array count as equal. A list and its own beginning are tried in both orders,
// so that stopping at the end of the shorter one cannot pass for equality.
TEST(ListTest, Equality)
{
    struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"null", "null", 1}, {"null", "[]", 1}, {"[]", "null", 1}, {"[]", "[]", 1},
        {"null", "[a]", 0},  {"[ab]", "[a]", 0}, {"[a]", "[ab]", 0}, {"[ab]", "[ab]", 1},
        {"[ab]", "[ac]", 0},
    };
    for (auto &c : cases) {
        PtrList a = Make(c.a), b = Make(c.b);
        EXPECT_EQ(xListEqualPtr(a, b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(xListEqual(a, b, SameLetter), c.equal) << c.a << " " << c.b;
        xListFree(&a);
        xListFree(&b);
    }
}

// A copy has a new array with the same pointers, while a map with xDupStringMap also has new
// strings. Hence just the mapped list is released together with its entries; the others point at
// local arrays.
TEST(ListTest, CopyAndMapOfStrings)
{
    EXPECT_EQ(xListCopy(nullptr), nullptr);
    EXPECT_EQ(xListMap(nullptr, xDupStringMap), nullptr);
    PtrList names = nullptr;
    char one[] = "one", two[] = "two";
    xListAppend(&names, one);
    xListAppend(&names, two);
    PtrList copy = xListCopy(names);
    EXPECT_NE(copy, names);
    EXPECT_EQ(xListEqualPtr(copy, names), 1);
    PtrList deep = xListMap(names, xDupStringMap);
    EXPECT_NE(deep[0], one);
    EXPECT_EQ(xListEqual(deep, names, xStrEqualPred), 1);
    EXPECT_EQ(xListEqualPtr(deep, names), 0);
    xListFreeAll(&deep, xFreeStringSlot);
    EXPECT_EQ(deep, nullptr);
    xListFree(&copy);
    xListFree(&names);
}

TEST(ListTest, FreeAllFreesEachStringOnceAndTheArrayWithItsSize)
{
    xInitAllocator();
    // Direct mode has to be off, because the last check relies on freed small blocks being kept
    // for reuse by size.
    xSetAllocatorDirect(0);
    InstallCountingHeap();
    // Strings above the recycled sizes go back to the heap, so each free shows.
    std::string text(250, 'x');
    PtrList list = nullptr;
    for (int i = 0; i < 3; i++)
        xListAppend(&list, xDupString(text.c_str()));
    // The addresses are noted now, since the list is gone by the time they are compared.
    void *strings[3] = {list[0], list[1], list[2]};
    void *array = list;
    // Forgets whatever was freed while the list grew, so that the three entries expected below are
    // the three strings.
    gHeap.freed.clear();
    xListFreeAll(&list, xFreeStringSlot);
    EXPECT_EQ(list, nullptr);
    ASSERT_EQ(gHeap.freed.size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(gHeap.freed[i], strings[i]);
    // The four-slot array went to its free list.
    EXPECT_EQ(xAllocBlock(4 * sizeof(void *)), array);
    RemoveCountingHeap();
}

TEST(ListTest, HeapFlavourUsesTheHeapWrappers)
{
    InstallCountingHeap();
    PtrList list = nullptr;
    xHeapListAppend(&list, Item('a'));
    xHeapListAppend(&list, Item('b'));
    EXPECT_EQ(Show(list), "[ab]");
    // Each append allocates an array of the new size, and the second one releases the first: two
    // allocations, one free. Releasing the list then adds one more free for its array, while the
    // callback is called once for each of the two entries.
    EXPECT_EQ(gHeap.mallocs, 2);
    EXPECT_EQ(gHeap.frees, 1);
    static int calls;
    calls = 0;
    xHeapListFreeAll(&list, [](void **) { calls++; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(gHeap.frees, 2);
    RemoveCountingHeap();
}

TEST(StringTest, DupFreeAndCompare)
{
    xSetAllocatorDirect(0);
    EXPECT_EQ(xDupString(nullptr), nullptr);
    char *copy = xDupString("abc");
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(xStrEqual(copy, "abc"), 1);
    EXPECT_EQ(xStrEqual(copy, "abcd"), 0);
    EXPECT_EQ(xStrEqual("", ""), 1);
    void *old = copy;
    // Takes the address of the variable so that it can be set to null, which makes the second call
    // below harmless.
    xFreeString(&copy);
    EXPECT_EQ(copy, nullptr);
    xFreeString(&copy);
    xFreeString(nullptr);
    xFreeText(nullptr);
    // Released as a 4-byte block.
    EXPECT_EQ(xAllocBlock(4), old);
}

// Fifty texts fit into the first step exactly; the next one raises the capacity from 50 to 100.
// Indexes outside 0 to count - 1 give an empty text instead of null, and clearing keeps the
// capacity for reuse.
TEST(StringVectorTest, GrowsBy50)
{
    StringVector *v = xStringVectorNew();
    EXPECT_EQ(v->capacity, 0);
    EXPECT_EQ(v->items, nullptr);
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(xStringVectorAdd(v, std::to_string(i).c_str()), i);
    EXPECT_EQ(v->capacity, 50);
    EXPECT_EQ(xStringVectorAdd(v, "fifty"), 50);
    EXPECT_EQ(v->capacity, 100);
    EXPECT_EQ(xStringVectorCount(v), 51);
    EXPECT_STREQ(xStringVectorGet(v, 7), "7");
    EXPECT_STREQ(xStringVectorGet(v, 50), "fifty");
    EXPECT_STREQ(xStringVectorGet(v, -1), "");
    EXPECT_STREQ(xStringVectorGet(v, 51), "");
    xStringVectorClear(v);
    EXPECT_EQ(xStringVectorCount(v), 0);
    EXPECT_EQ(v->capacity, 100);
    EXPECT_STREQ(xStringVectorGet(v, 0), "");
    xStringVectorFree(v);
}

TEST(StringVectorTest, CopiesTextsAndStoresEmptyOnes)
{
    StringVector *v = xStringVectorNew();
    char text[] = "abc";
    EXPECT_EQ(xStringVectorAdd(v, text), 0);
    text[0] = 'x';
    EXPECT_STREQ(xStringVectorGet(v, 0), "abc");
    // An empty text is a real entry with its own index and storage, whereas a null text is refused
    // with -1 and leaves the count alone.
    EXPECT_EQ(xStringVectorAdd(v, ""), 1);
    ASSERT_NE(v->items[1], nullptr);
    EXPECT_STREQ(v->items[1], "");
    EXPECT_EQ(xStringVectorAdd(v, nullptr), -1);
    EXPECT_EQ(xStringVectorAdd(nullptr, "x"), -1);
    EXPECT_EQ(xStringVectorCount(v), 2);
    EXPECT_EQ(xStringVectorCount(nullptr), 0);
    EXPECT_STREQ(xStringVectorGet(nullptr, 0), "");
    xStringVectorFree(v);
    xStringVectorFree(nullptr);
    xStringVectorClear(nullptr);
}

// The link has to stay the first member: the tests pass an Elem to the list functions as an
// xSLElement, which puts the link at the start.
struct Elem {
    Elem *next;
    char name;
};

std::string Walk(Elem *list)
{
    std::string s;
    for (; list; list = list->next)
        s += list->name;
    return s;
}

TEST(SingleListTest, AppendAndUnlink)
{
    Elem a{nullptr, 'a'}, b{nullptr, 'b'}, c{nullptr, 'c'}, d{nullptr, 'd'};
    Elem *list = nullptr;
    auto var = reinterpret_cast<xSLElement **>(&list);
    addlSL(var, reinterpret_cast<xSLElement *>(&a));
    addlSL(var, reinterpret_cast<xSLElement *>(&b));
    addlSL(var, reinterpret_cast<xSLElement *>(&c));
    EXPECT_EQ(Walk(list), "abc");
    // An element that is not in the list is ignored and nothing is unlinked in its place.
    delSL(var, reinterpret_cast<xSLElement *>(&d));
    EXPECT_EQ(Walk(list), "abc");
    delSL(var, reinterpret_cast<xSLElement *>(&b));
    EXPECT_EQ(Walk(list), "ac");
    EXPECT_EQ(b.next, &c);   // the unlinked element keeps its link
    // Removing the head has to change the list variable itself, which is why these functions take
    // its address.
    delSL(var, reinterpret_cast<xSLElement *>(&a));
    EXPECT_EQ(Walk(list), "c");
}

TEST(SingleListTest, NullListVariablePrintsOnStdout)
{
    // Run in a child process so that its standard output and exit status can be examined. Status 0
    // shows that both calls return after their message instead of ending the program.
    ForkResult r = RunInChild([] {
        xSLElement e{nullptr};
        addlSL(nullptr, &e);
        delSL(nullptr, &e);
    });
    EXPECT_EQ(r.out, "Internal error in addlSL: list == NULL\nInternal error in delSL: list == NULL\n");
    EXPECT_EQ(r.status, 0);
}

} // namespace
