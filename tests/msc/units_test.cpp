// The units builder: the semantic findings per MSC text, the model it
// builds, ids and the printed units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "msc/gen_files/mabldtab.h"
#include "msc/msclib.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"
#include "tests/msc/unitsfix.h"

namespace {

const std::string &H = kTwoHeads, &T = kTwoEnds;

TEST(MscUnitsBuild, SemanticTable) {
    const SemRow rows[] = {
        {"i8", "msc M;\ninst a, b, a;\na: instance;\nb: instance;\n" + T, "2,12 Error Instance already declared: a"},
        {"i9", "msc Nothing;\nendmsc;\n", "1,1 Error Msc contains no instances: Nothing"},
        {"k16", "msc M;\ninst a : process P;\ninstance a : process Q;\naction 'x';\nendinstance;\nendmsc;\n",
         "3,1 Error Instance kind not identical: a | 2,6 Information Previous definition location"},
        {"n14", "msc M;\ninst a;\na: instance;\nb: instance;\na: endinstance;\nendmsc;\n",
         "4,1 Error Instance not in MSC/event interface: b"},
        {"m29", H + "a, b: action 'x';\n" + T, "4,7 Error Multi instance event required"},
        {"l55", H + "a: label L1; out m to b;\na: label L1; out n to b;\nb: in m from a;\nb: in n from a;\n" + T,
         "5,4 Error Duplicate event label: L1 | 4,4 Information Previous definition location"},
        {"c18", "msc M;\na: instance;\na: endconcurrent;\na: endinstance;\nendmsc;\n",
         "3,4 Error Missing 'concurrent' for 'endconcurrent'"},
        {"c19", "msc M;\na: instance;\na: concurrent;\na: action 'x';\nendmsc;\n",
         "3,4 Error Missing 'endconcurrent' for 'concurrent'"},
        {"c20", "msc M;\na: instance;\na: concurrent;\na: endinstance;\na: endconcurrent;\nendmsc;\n",
         "4,4 Error Orderable event required in coregion"},
    };
    ExpectSemRows(rows);
}

TEST(MscUnitsBuild, WellFormedModel) {
    Built got = BuildUnits(H + "a: out m to b;\nb: in m from a;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    EXPECT_EQ(got.messages, "");
    std::vector<MscNode *> axes = Axes(got.msc);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(EventKinds(axes[0]), "InstanceHeadUnit MsgOutputUnit InstanceEndUnit");
    EXPECT_EQ(EventKinds(axes[1]), "InstanceHeadUnit MsgInputUnit InstanceEndUnit");
    // Ids are relative to the first axis and event of this build.
    int a0 = msc_AxisId(axes[0]), e0 = msc_EventId(Events(axes[0])[0]);
    EXPECT_EQ(msc_AxisId(axes[1]), a0 + 1);
    std::vector<int> ids;
    for (MscNode *axis : axes)
        for (MscNode *e : Events(axis)) ids.push_back(msc_EventId(e) - e0);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 4, 1, 3, 5}));
    // A second build goes on counting.
    Built again = BuildUnits(H + "a: out m to b;\nb: in m from a;\n" + T);
    EXPECT_EQ(msc_AxisId(Axes(again.msc)[0]), a0 + 2);
    EXPECT_EQ(msc_EventId(Events(Axes(again.msc)[0])[0]), e0 + 6);
}

TEST(MscUnitsBuild, InstanceNamesAndStop) {
    Built got = BuildUnits("msc M;\nAb: instance;\nAB: endinstance;\nendmsc;\n");
    ASSERT_TRUE(got.ok) << got.messages;
    ASSERT_EQ(Axes(got.msc).size(), 1u);
    EXPECT_STREQ(msc_NameText(msc_InstanceName(Axes(got.msc)[0])), "Ab");
    got = BuildUnits("msc M;\na: instance;\na: stop;\na: endinstance;\nendmsc;\n");
    ASSERT_TRUE(got.ok) << got.messages;
    EXPECT_EQ(EventKinds(Axes(got.msc)[0]), "InstanceHeadUnit StopUnit");
}

TEST(MscUnitsBuild, SharedConditionsShareOneId) {
    Built got = BuildUnits(H + "a, b: condition C;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> axes = Axes(got.msc);
    MscNode *ca = Events(axes[0])[1], *cb = Events(axes[1])[1];
    ASSERT_EQ(ca->kind, kConditionUnit);
    ASSERT_EQ(cb->kind, kConditionUnit);
    EXPECT_EQ(ca->f(fSharedUnit_shared).node, cb->f(fSharedUnit_shared).node);
    EXPECT_EQ(msc_EventId(ca), msc_EventId(cb));
    EXPECT_EQ(msc_EventId(ca), msc_EventId(Events(axes[1])[0]) + 1);
}

TEST(MscUnitsBuild, CoregionAndInlineAxes) {
    Built got = BuildUnits(H +
                           "a: concurrent;\naction 'x';\naction 'y';\nendconcurrent;\n"
                           "a, b: alt begin;\na: action 'p';\nalt;\nb: action 'q';\nalt end;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> axes = Axes(got.msc);
    EXPECT_EQ(EventKinds(axes[0]), "InstanceHeadUnit CoregionUnit InlineExprUnit InstanceEndUnit");
    MscNode *co = Events(axes[0])[1];
    EXPECT_EQ(EventKinds(co->f(fCoregionUnit_events).node), "ActionUnit ActionUnit");
    MscNode *inl = Events(axes[0])[2];
    MscNode *first = msc_EventAttr(inl)->branchAxes;
    ASSERT_TRUE(msc_IsType(first, kInlineAxis));
    EXPECT_EQ(EventKinds(first), "ActionUnit");
    MscNode *second = first->f(fInlineAxis_nextBranch).node;
    ASSERT_TRUE(msc_IsType(second, kInlineAxis));
    EXPECT_EQ(EventKinds(second), "");
    MscNode *node = inl->f(fSharedUnit_shared).node;
    ASSERT_EQ(node->kind, kAltExprNode);
    MscNode *b1 = node->f(fInlineExprNode_branches).node;
    ASSERT_EQ(b1->kind, kInlineBranchUnit);
    EXPECT_EQ(msc_BranchId(b1->f(fInlineBranchUnit_next).node), msc_BranchId(b1) + 1);
}

TEST(MscUnitsBuild, TwoMscsTheFirstFailing) {
    Built got = BuildUnits("msc Nothing;\nendmsc;\n" + H + "a: out m to b;\nb: in m from a;\n" + T +
                           "msc M;\na: instance;\na: endinstance;\nendmsc;\n");
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.messages, "1,1 Error Msc contains no instances: Nothing");
    EXPECT_EQ(PrintMsc(got.doc), "msc M; inst a, b; endmsc; msc M; inst a; endmsc; ");
}

TEST(MscUnitsBuild, PrintedUnits) {
    Built got = BuildUnits(H + "a: out m to b;\nb: in m from a;\n" + T);
    EXPECT_EQ(PrintMsc(got.doc), "msc M; inst a, b; endmsc; ");
    got = BuildUnits("mscdocument D;\n" + H + "a: out m to b;\nb: in m from a;\n" + T);
    EXPECT_EQ(PrintMsc(got.doc), "mscdocument D; msc M; inst a, b; endmsc; ");
}

TEST(MscUnitsBuild, DuplicateMscCheck) {
    const std::string twice = "msc M;\na: instance;\na: endinstance;\nendmsc;\nmsc M;\nb: instance;\nb: endinstance;\nendmsc;\n";
    Built got = BuildUnits(twice);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(PrintMsc(got.doc), "msc M; inst a; endmsc; msc M; inst b; endmsc; ");
    ANO_checkDuplicateMsc = 1;
    got = BuildUnits(twice);
    ANO_checkDuplicateMsc = 0;
    EXPECT_EQ(got.messages, "5,1 Error Msc already defined: M | 1,1 Information Previous definition location");
    EXPECT_EQ(PrintMsc(got.doc), "msc M; inst a; endmsc; ");
}

} // namespace

namespace {

// Every file of the semantic corpus gives the messages of its .err file,
// and is true exactly when none of them is an Error.
TEST(MscUnitsBuild, SemanticCorpusReplays) {
    const std::string dir = std::string(IRU_SOURCE_DIR) + "/tests/msc/corpus/sem/";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".mpr") continue;
        ++files;
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::string expected = ReadFile(dir + entry.path().stem().string() + ".err"), joined;
        for (size_t at = 0, nl; (nl = expected.find('\n', at)) != std::string::npos; at = nl + 1)
            joined += (joined.empty() ? "" : " | ") + expected.substr(at, nl - at);
        Built got = BuildUnits(ReadFile(entry.path().string()), name.c_str());
        EXPECT_EQ(got.messages, joined);
        EXPECT_EQ(got.ok, joined.find("Error") == std::string::npos);
    }
    EXPECT_GT(files, 0);
}

} // namespace
