/*
 * Checks how dynamic areas are registered in the current system state: which entries remain, with
 * which sort and share count, and which reports come out. A table of cases drives one
 * parameterized test through the registration calls, while separate tests cover allocating and
 * freeing an area, working with no current state, and an entry shared between states. Each test
 * begins with freshState, because the pending reports and the current state are globals that
 * outlive a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explore/reports.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/predefined.h"
#include "kernel/reports.h"

namespace {

// A Ref sort to Integer, and a sort that refers to nothing.
xSortIdNode &refSort()
{
    // Static, so that each call returns the same address: the table and the checks compare sorts
    // by pointer.
    static xSortIdNode s;
    s.kind = xSortEC;
    s.name = "RefInt";
    s.sortClass = xRef_Sort;
    s.sortSize = (int32_t)sizeof(void *);
    s.parentSort = &xIntegerSortNode;
    return s;
}

SystemState *freshState()
{
    // Frees what an earlier test left pending, so that reports() returns only the texts raised
    // since this call.
    while (auto *r = static_cast<ReportRecord *>(xListPop(reinterpret_cast<PtrList *>(&xPendingReports))))
        xFreeReport(&r);
    xCurrentSystemState = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    return xCurrentSystemState;
}

std::vector<std::string> reports()
{
    std::vector<std::string> texts;
    for (ReportRecord **r = xPendingReports; r && *r; r++) texts.push_back((*r)->text);
    return texts;
}

int entries(SystemState *s) { return xListLength(reinterpret_cast<PtrList>(s->areas)); }

struct RegCase {
    const char *name;
    std::function<void(void *a, void *b)> run;
    const char *report;   // "" for none
    std::vector<IdNode *> sorts;   // of the entries left, in order; null for no sort
};

const std::vector<RegCase> kCases = {
    {"UserMallocWithNull", [](void *, void *) { UserMalloc(nullptr); }, "Calling UserMalloc with parameter NULL\n", {}},
    {"UserMalloc2WithNull", [](void *, void *) { UserMalloc2(nullptr, &refSort()); },
     "Calling UserMalloc2 with parameter NULL\n", {}},
    {"UserFreeWithNull", [](void *, void *) { UserFree(nullptr); }, "Calling UserFree with parameter NULL\n", {}},
    {"UserFreeOfAnUnknownArea", [](void *a, void *) { UserFree(a); },
     "Calling UserFree without dynamically allocated memory\n", {}},
    {"UserFreeOfAnAreaRegisteredTwiceRemovesTheFirst",
     [](void *a, void *) {
         // Registers the same area twice, giving the sorts null and RefInt in that order. UserFree
         // takes out the first match only, so the RefInt entry is the one left.
         UserMalloc(a);
         UserMalloc2(a, &refSort());
         UserFree(a);
     },
     "", {&refSort()}},
    {"SortWithoutReferencedSortIsNotKept", [](void *a, void *) { UserMalloc2(a, &xIntegerSortNode); }, "", {nullptr}},
    {"EntriesKeepTheirOrder",
     [](void *a, void *b) {
         // The list grows to a, b, a. Freeing b removes the middle entry and the others close up,
         // leaving RefInt and then null.
         UserMalloc2(a, &refSort());
         UserMalloc(b);
         UserMalloc(a);
         UserFree(b);
     },
     "", {&refSort(), nullptr}},
};

class Registration : public testing::TestWithParam<RegCase> {};

}  // namespace

TEST_P(Registration, Case)
{
    const RegCase &c = GetParam();
    SystemState *s = freshState();
    void *a = xAllocBlock(8), *b = xAllocBlock(8);
    c.run(a, b);
    std::vector<std::string> texts = reports();
    if (c.report[0])
        EXPECT_EQ(texts, std::vector<std::string>{c.report});
    else
        EXPECT_TRUE(texts.empty());
    // Stops the test on a wrong count, since the loop below would otherwise index past the end of
    // the list.
    ASSERT_EQ(entries(s), (int)c.sorts.size());
    for (size_t i = 0; i < c.sorts.size(); i++) {
        EXPECT_EQ(s->areas[i]->sort, c.sorts[i]);
        EXPECT_EQ(s->areas[i]->shareCount, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Registration, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RegCase> &info) { return std::string(info.param.name); });

TEST(DynamicAreas, NewAndFreeRegisterAndUnregister)
{
    SystemState *s = freshState();
    // Counted after freshState, so an equal count at the end shows that the area, its entry and
    // the list were all released.
    int64_t before = xOutstandingKernelBlocks();
    void *area = xNewDynamicAreaOfSort(4, &refSort());
    ASSERT_EQ(entries(s), 1);
    EXPECT_EQ(s->areas[0]->area, area);
    EXPECT_EQ(s->areas[0]->sort, &refSort());
    EXPECT_EQ(*static_cast<int32_t *>(area), 0);
    xFreeDynamicArea(&area, 4);
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(entries(s), 0);
    EXPECT_EQ(s->areas, nullptr);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_TRUE(reports().empty());
}

TEST(DynamicAreas, WithoutAStateAreasArePlainBlocks)
{
    freshState();
    // freshState was needed only to empty the pending reports; with its state detached there is no
    // list to enter the area in.
    xCurrentSystemState = nullptr;
    int64_t before = xOutstandingKernelBlocks();
    void *area = xNewDynamicArea(16);
    EXPECT_FALSE(xIsUserArea(area));
    xFreeDynamicArea(&area, 16);
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_TRUE(reports().empty());
}

// An entry shared with another state is only unlisted: the other state
// still holds the area.
TEST(DynamicAreas, SharedEntryKeepsItsArea)
{
    SystemState *s = freshState();
    void *area = xNewDynamicAreaOfSort(4, &refSort());
    EXPECT_TRUE(xIsUserArea(area));
    UserArea *entry = s->areas[0];
    // Set by hand to stand for a second state holding the entry. Freeing lowers it from 2 to 1 and
    // nulls the pointer passed in, so a copy is passed and area keeps the address for the checks.
    entry->shareCount = 2;
    void *p = area;
    xFreeDynamicArea(&p, 4);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(entries(s), 0);
    EXPECT_EQ(entry->shareCount, 1);
    EXPECT_EQ(entry->area, area);
    EXPECT_FALSE(xIsUserArea(area));
}
