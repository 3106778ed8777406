// Semantic error table and report, the unit-list searches and the
// attribute pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msc/gen_files/mabldtab.h"
#include "msc/gen_files/msctree_fields.h"
#include "msc/msclib.h"
#include "msc/sema/maemptynode.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/sema/masrchtab.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Record stands in for the library's message sink and stores each message in gGot, where the tests
// read its code, class and text. The fixture installs it for tests that report, while the
// remaining tests check the error table, the searches and list operations on unit nodes, and the
// attribute pool directly. Lists here end in a shared empty node of a matching kind, not in null,
// and the searches and list edits are tested against that end as well.
struct Delivered {
    int code, cls;
    std::string text;
};
std::vector<Delivered> gGot;

// The text is copied into a std::string, so the record doesn't depend on how long the sender keeps
// its buffer.
int Record(int code, int cls, const MscPosition *, const char *text) {
    gGot.push_back({code, cls, text});
    return 0;
}

NamePair Name(const char *text) { return msc_InternName(text, strlen(text)); }

// Sink, limit and counts are global, so SetUp resets them before each test and TearDown puts the
// default handler back; otherwise later tests would go on recording into gGot.
struct MscSemErrors : testing::Test {
    MscPosition pos{};
    void SetUp() override {
        msc_InitLibrary();
        msc_SetMessageLimit(0);
        msc_ResetMessageCounts();
        gGot.clear();
        xMscLibMessageSink = Record;
    }
    void TearDown() override { xMscLibMessageSink = msc_DefaultMessageHandler; }
};

TEST_F(MscSemErrors, ReportsByTheRow) {
    NamePair a = Name("My_ Msc");
    // The last argument has to suit the row's info class: a NamePair pointer for a name, a C
    // string for a string, null where the row takes none.
    msc_ReportSemError(8, &pos, &a);
    msc_ReportSemError(11, &pos, nullptr);
    msc_ReportSemError(24, &pos, &a);
    msc_ReportSemError(19, &pos, nullptr);
    msc_ReportSemError(62, &pos, "timed events");
    ASSERT_EQ(gGot.size(), 5u);
    // The sink gets the code counted from ERR_NONE, which is 7: row 8 arrives as 1 and row 24 as
    // 17.
    EXPECT_EQ(gGot[0].code, 1);
    EXPECT_EQ(gGot[0].cls, Error);
    // The message shows the name as written, not its normalised form.
    EXPECT_EQ(gGot[0].text, "Instance already declared: My_ Msc");
    EXPECT_EQ(gGot[1].cls, Information);
    EXPECT_EQ(gGot[1].text, "Previous definition location");
    EXPECT_EQ(gGot[2].cls, Warning);
    EXPECT_EQ(gGot[2].code, 17);
    EXPECT_EQ(gGot[3].text, "Missing 'endconcurrent' for 'concurrent'");
    EXPECT_EQ(gGot[4].text, "Not supported: timed events");
}

TEST(MscSemErrorTable, ClassesAndInfo) {
    // Rows are found by position, so row i must hold code i + ERR_NONE; the lambda below indexes
    // the same way.
    for (int i = 0; i < msc_SemErrorCount; ++i) EXPECT_EQ(msc_SemErrorTable[i].code, i + ERR_NONE);
    auto row = [](int code) { return msc_SemErrorTable[code - ERR_NONE]; };
    for (int code : {11, 12, 33}) EXPECT_EQ(row(code).cls, Information) << code;
    for (int code : {24, 47, 49, 60, 61, 71}) EXPECT_EQ(row(code).cls, Warning) << code;
    for (int code : {11, 18, 29, 32, 39, 51, 56, 65}) EXPECT_EQ(row(code).infoClass, kInfoNone) << code;
    EXPECT_EQ(row(62).infoClass, kInfoString);
    EXPECT_EQ(row(55).infoClass, kInfoName);
    EXPECT_STREQ(row(50).text, "Inline expression brunch gate interfaces are not identical");
}

TEST(MscSemErrorTableDeathTest, CodesOutOfRangeAbort) {
    msc_InitLibrary();
    MscPosition pos{};
    // Both bounds are exclusive, so valid codes run from 8 to 71.
    EXPECT_DEATH(msc_ReportSemError(7, &pos, nullptr), "code > ERR_NONE && code < ERR_MAX_CODE");
    EXPECT_DEATH(msc_ReportSemError(72, &pos, nullptr), "code > ERR_NONE && code < ERR_MAX_CODE");
}

TEST(MscSemErrorTableDeathTest, RowOutOfPlaceEndsTheProgram) {
    std::vector<SemErrorRow> copy(msc_SemErrorTable, msc_SemErrorTable + msc_SemErrorCount);
    // Row 12 belongs to code 19, as 12 + 7. With 28 there the check ends the program and names the
    // row by its text. The change is made on a copy to leave the real table intact.
    copy[12].code = 28;
    EXPECT_EXIT(msc_CheckSemErrorRows(copy.data(), msc_SemErrorCount), testing::ExitedWithCode(1),
                "^Error code diverges at: Missing 'endconcurrent' for 'concurrent'\n$");
}

MscNode *Names(std::initializer_list<const char *> names) {
    // Starts from the shared end node, so an empty initialiser gives a valid empty list.
    MscNode *list = msc_EmptyNode(kNoNameItem);
    for (const char *n : names) list = msc_NewNameItem(list, Name(n));
    return list;
}

TEST(MscSearches, NamesCompareNormalised) {
    msc_InitLibrary();
    MscNode *list = Names({"a", "My_ Msc", "b"});
    MscNode *found = nullptr;
    EXPECT_TRUE(msc_SearchName(list, Name("mymsc"), &found));
    EXPECT_STREQ(msc_NameText(found->f(fNameItem_name).name), "My_ Msc");
    // The result pointer may be null when only the answer is wanted.
    EXPECT_FALSE(msc_SearchName(list, Name("c"), nullptr));
    EXPECT_FALSE(msc_SearchName(msc_EmptyNode(kNoNameItem), Name("a"), nullptr));
    // Compared as sets: order and repeated names make no difference, but a name missing on one
    // side does.
    EXPECT_TRUE(msc_IsEqualNameList(Names({"a", "b"}), Names({"b", "a", "a"})));
    EXPECT_FALSE(msc_IsEqualNameList(Names({"a", "b"}), Names({"a"})));
    EXPECT_TRUE(msc_IsEqualNameList(msc_EmptyNode(kNoNameItem), msc_EmptyNode(kNoNameItem)));
}

TEST(MscSearches, EmptyNodesAreShared) {
    msc_InitLibrary();
    for (int k : {int(kNoInstanceAxis), int(kNoEventUnit), int(kNoGateUnit), int(kNoNameItem)}) {
        // One node serves all lists of its kind, so the end of a list can be recognised by
        // pointer, and writing to it would affect every list that ends there.
        EXPECT_EQ(msc_EmptyNode(k), msc_EmptyNode(k));
        EXPECT_EQ(msc_EmptyNode(k)->kind, k);
    }
    EXPECT_NE(msc_EmptyNode(kNoEventUnit), msc_EmptyNode(kNoGateUnit));
}

TEST(MscSearchesDeathTest, AListOfAnotherKindAborts) {
    msc_InitLibrary();
    // The search checks the kind of the list first, so a name list aborts instead of being read as
    // axes. The pattern is the asserted condition, with its parentheses and bars escaped for the
    // regular expression.
    EXPECT_DEATH(msc_SearchInstanceAxis(Names({"a"}), Name("a"), nullptr),
                 "msc_IsType \\(list, kInstanceAxisList\\) \\|\\| msc_IsType \\(list, kNoInstanceAxis\\)");
}

TEST_F(MscSemErrors, SearchOrReport) {
    MscNode *list = Names({"a"});
    MscNode *found;
    // The search function is passed in, and code 14 is reported only when it finds nothing: "A"
    // matches "a" silently, "b" gives one message.
    EXPECT_TRUE(msc_SearchOrReport(msc_SearchName, list, Name("A"), 14, &pos, &found));
    EXPECT_TRUE(gGot.empty());
    EXPECT_FALSE(msc_SearchOrReport(msc_SearchName, list, Name("b"), 14, &pos, &found));
    ASSERT_EQ(gGot.size(), 1u);
    EXPECT_EQ(gGot[0].text, "Instance not in MSC/event interface: b");
}

TEST(MscSearches, LabelledEventsAndAppend) {
    msc_InitLibrary();
    MscNode *end = msc_EmptyNode(kNoEventUnit);
    MscNode *units[3];
    MscNode *chain = end, *list = end;
    for (int i = 0; i < 3; ++i) {
        units[i] = msc_MakeNode(kActionUnit);
        // Units 0 and 2 share a label, so the unit found tells which way the chain runs.
        units[i]->f(fEventUnit_label).name = Name(i == 1 ? "L1" : "L0");
        units[i]->f(fEventUnit_nextLabelled).node = chain;
        chain = units[i];
        // Each unit sits in two lists through separate links: the label chain grows at its head,
        // while the append keeps the events in order and returns the unchanged head.
        list = msc_AppendEventUnit(list, units[i]);
    }
    MscNode *found;
    EXPECT_TRUE(msc_SearchLabelledEvent(chain, Name("l0"), &found));
    EXPECT_EQ(found, units[2]);   // the chain runs newest first
    // The reversal returns a new head, units[0], so the first declared of two equal labels is now
    // found first.
    chain = msc_ReverseLabelledEvents(chain);
    EXPECT_TRUE(msc_SearchLabelledEvent(chain, Name("l0"), &found));
    EXPECT_EQ(found, units[0]);
    EXPECT_EQ(list, units[0]);
    EXPECT_EQ(units[0]->f(fEventUnit_next).node, units[1]);
    EXPECT_EQ(units[2]->f(fEventUnit_next).node, end);
}

TEST(MscSearches, InlineAxesReverseByTheirBranchLink) {
    msc_InitLibrary();
    MscNode *end = msc_EmptyNode(kNoInstanceAxis), *chain = end, *axes[3];
    for (int i = 0; i < 3; ++i) {
        axes[i] = msc_MakeNode(kInlineAxis);
        // Both links are set, so a reversal that went by the wrong one would show.
        axes[i]->f(fInstanceAxis_next).node = end;
        axes[i]->f(fInlineAxis_nextBranch).node = chain;
        chain = axes[i];
    }
    chain = msc_ReverseInlineAxes(chain);
    EXPECT_EQ(chain, axes[0]);
    EXPECT_EQ(axes[0]->f(fInlineAxis_nextBranch).node, axes[1]);
    EXPECT_EQ(axes[2]->f(fInlineAxis_nextBranch).node, end);
    EXPECT_EQ(axes[0]->f(fInstanceAxis_next).node, end); // the other link is left alone
    EXPECT_EQ(msc_ReverseInlineAxes(end), end);
}

TEST(MscSearches, ListReplaceTakesThePlaceOfTheFirstOfAKind) {
    msc_InitLibrary();
    MscNode *end = msc_EmptyNode(kNoEvent);
    MscNode *action = msc_MakeNode(kAction), *stop = msc_MakeNode(kStop), *stop2 = msc_MakeNode(kStop);
    // Field 0 is the link to the next event, giving the chain action, stop, stop2, end.
    action->f(0).node = stop;
    stop->f(0).node = stop2;
    stop2->f(0).node = end;
    MscNode *fresh = msc_MakeNode(kCondition);
    // Only the first stop is replaced: fresh takes over its link, and stop2 stays in the chain.
    MscNode *list = msc_ReplaceInList(action, kStop, 0, fresh);
    EXPECT_EQ(list, action);
    EXPECT_EQ(action->f(0).node, fresh);
    EXPECT_EQ(fresh->f(0).node, stop2);
    // The head itself, and a kind the chain lacks: then at the end.
    MscNode *head = msc_MakeNode(kAction);
    // Replacing the first node changes the head, so callers must go on with the returned list.
    EXPECT_EQ(msc_ReplaceInList(action, kAction, 0, head), head);
    EXPECT_EQ(head->f(0).node, fresh);
    MscNode *last = msc_MakeNode(kSet);
    EXPECT_EQ(msc_ReplaceInList(head, kSet, 0, last), head);
    // With no kSet in the chain the new node goes between the last event and the end node.
    EXPECT_EQ(stop2->f(0).node, last);
    EXPECT_EQ(last->f(0).node, end);
    MscNode *only = msc_MakeNode(kSet);
    // An empty chain has no node to link from, so the new node becomes the head itself.
    EXPECT_EQ(msc_ReplaceInList(end, kSet, 0, only), only);
    EXPECT_EQ(only->f(0).node, end);
}

TEST(MscAttributePool, RecordsCarryTheirKind) {
    std::vector<unsigned char *> records;
    for (int i = 0; i < 5000; ++i) {
        // Kinds 8 and 9 alternate, so a record written over by its neighbour can be told by its
        // first byte.
        auto *r = static_cast<unsigned char *>(msc_TakeAttribute(i % 2 ? 9 : 8, 24));
        EXPECT_EQ(r[0], i % 2 ? 9 : 8);
        EXPECT_EQ(r[1] | r[2], 0);
        // Fills the record from after the kind and two zero bytes to its last byte, 3 + 21 = 24,
        // so any overlap would damage another record's kind.
        memset(r + 3, 0xAB, 21);
        records.push_back(r);
    }
    // No record overlaps another, across block boundaries too.
    for (size_t i = 0; i + 1 < records.size(); ++i) EXPECT_EQ(records[i + 1][0], i % 2 ? 8 : 9);
    // The smallest records still hold the kind and the zero word apart.
    auto *a = static_cast<unsigned char *>(msc_TakeAttribute(1, 1));
    auto *b = static_cast<unsigned char *>(msc_TakeAttribute(5, 1));
    // The record taken later lies lower in memory, at least three bytes away although one byte was
    // asked for; any closer, its zero bytes would overwrite the kind of the first.
    EXPECT_GE(a - b, 3);
    EXPECT_EQ(a[0], 1);
    msc_ReleaseAttributes();
    // Releasing again with nothing taken in between must do no harm.
    msc_ReleaseAttributes();
}

} // namespace
