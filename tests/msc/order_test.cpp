// Event order per instance and the matching of shared events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msc/gen_files/mabldtab.h"
#include "tests/msc/mscfix.h"
#include "tests/msc/unitsfix.h"

namespace {

const std::string &H = kTwoHeads, &T = kTwoEnds;

TEST(MscEventOrder, SemanticTable) {
    const SemRow rows[] = {
        {"multi", "msc M;\na: out m to b;\nb: instance;\nb: in m from a;\nc: instance;\nc: instance;\nendmsc;\n",
         "2,4 Error Event before head of instance: a | 4,4 Warning Missing end of instance: b | "
         "6,4 Error Duplicate instance head: c"},
        {"w24", H + "a: out m to b;\nb: in m from a;\na: endinstance;\nendmsc;\n",
         "5,4 Warning Missing end of instance: b"},
        {"e23", "msc M;\nb: instance;\na, b: alt begin;\na: instance;\nalt;\nalt end;\nb: endinstance;\nendmsc;\n",
         "3,7 Error Missing end of instance: a"},
        {"e25", "msc M;\na: instance;\na: alt begin;\naction 'x';\nendinstance;\nalt;\naction 'y';\nalt end;\n"
                "a: endinstance;\nendmsc;\n",
         "5,1 Error Misplaced end of instance: a"},
        {"e26", "msc M;\na: instance;\na: stop;\na: action 'x';\nendmsc;\n", "4,4 Error Event after end of instance: a"},
        {"s34", H + "a: condition Ready shared b;\nb: condition Busy shared a;\n" + T,
         "5,4 Error Condition name list is not identical | 4,4 Information Conflicting event location"},
        {"s32", H + "a: condition C shared b;\na: reference R shared b;\nb: reference R shared a;\n"
                    "b: condition C shared a;\n" + T,
         "6,4 Error Cannot associate shared event to"},
        {"crossing", H + "a: condition C shared b;\na: condition D shared b;\nb: condition D shared a;\n"
                         "b: condition C shared a;\n" + T,
         "6,4 Error Condition name list is not identical | 4,4 Information Conflicting event location"},
        {"e30", H + "a: alt begin shared b;\nb: action 'x';\nalt end;\n" + T,
         "5,1 Error Event list expected in shared inline expression"},
        {"never", H + "a: condition C shared b;\n" + T, "4,4 Error Cannot associate shared event to"},
        {"refname", H + "a: reference X: R shared b;\nb: reference Y: R shared a;\n" + T,
         "5,4 Error MSC reference name is not identical | 4,4 Information Conflicting event location"},
        {"refexpr", H + "a: reference R shared b;\nb: reference S shared a;\n" + T,
         "5,4 Error MSC reference expression is not identical | 4,4 Information Conflicting event location"},
        {"branches", H + "a: alt begin shared b;\naction 'x';\nalt;\naction 'y';\nalt end;\n"
                         "b: alt begin shared a;\naction 'z';\nalt end;\n" + T,
         "9,4 Error Inline expression branch number is not identical | "
         "4,4 Information Conflicting event location"},
    };
    ExpectSemRows(rows);
}

// Every row of the order table, as (state, class, context) -> (next, code).
TEST(MscEventOrder, TableRows) {
    enum { Hd = kEventHead, En = kEventEnd, St = kEventStop, Ot = kEventOther, Eol = kEventEndOfList };
    // State 1 waits for the head, 2 is inside the instance, 3 follows an end, 4 a stop, and 6 is
    // the state after an error. For example, {2, Hd, 0, 6, 22} is a second head: the step goes
    // from 2 to 6 with code 22. The last row shows that state 6 stays put and gives no further
    // code, so one fault is not reported again. The context matters too: at the end of a list,
    // state 2 gives code 24 in context 0 but none in context 2.
    const int cases[][5] = {
        {1, Hd, 0, 2, 0},  {1, Eol, 3, 1, 0},  {1, Ot, 0, 6, 21}, {1, En, 0, 6, 21},
        {2, Hd, 0, 6, 22}, {2, Eol, 0, 6, 24}, {2, Eol, 2, 2, 0}, {2, Eol, 1, 5, 0},  {2, Ot, 5, 2, 0},
        {2, En, 1, 3, 0},  {2, En, 0, 3, 0},   {2, St, 1, 4, 0},  {2, St, 0, 4, 0},  {2, En, 2, 6, 25},
        {2, St, 2, 6, 25}, {3, Eol, 0, 3, 0},  {3, Ot, 0, 6, 26}, {4, Eol, 0, 4, 0}, {4, En, 2, 3, 0},
        {4, Ot, 0, 6, 26}, {5, Eol, 0, 6, 23}, {5, Eol, 5, 5, 0}, {5, En, 1, 6, 25}, {5, Ot, 1, 6, 23},
        {6, Hd, 0, 6, 0},
    };
    for (const auto &c : cases) {
        // The start value -1 is no valid result, so a row that expects 0 also proves that the step
        // writes the code.
        int code = -1;
        EXPECT_EQ(msc_EventOrderStep(c[0], c[1], c[2], &code), c[3]) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_EQ(code, c[4]) << c[0] << " " << c[1] << " " << c[2];
    }
}

// Short walks over event classes: [branch{head, end}], [branch{head}, end
// of list], [head, branch{head}], [head, end of list].
TEST(MscEventOrder, BranchWalks) {
    struct Walk {
        const char *text;
        const char *messages;
    };
    // A head inside a branch needs its end in that same branch, and a missing one is an error
    // there; at the outer level, as in the fourth walk, it is only a warning. A stop inside a
    // branch is misplaced when the head stands outside. Its column is 1 because that line has no
    // instance prefix.
    const Walk walks[] = {
        {"msc M;\na: alt begin;\na: instance;\na: endinstance;\nalt end;\nendmsc;\n", ""},
        {"msc M;\na: alt begin;\na: instance;\nalt end;\nendmsc;\n", "2,4 Error Missing end of instance: a"},
        {"msc M;\na: instance;\na: alt begin;\na: instance;\nalt end;\nendmsc;\n", "4,4 Error Duplicate instance head: a"},
        {"msc M;\na: instance;\nendmsc;\n", "2,4 Warning Missing end of instance: a"},
        {"msc M;\na: instance;\na: alt begin;\nstop;\nalt end;\nendmsc;\n", "4,1 Error Misplaced end of instance: a"},
    };
    for (const Walk &w : walks) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(BuildUnits(w.text).messages, w.messages);
    }
}

TEST(MscSharedEvents, MatchedConditionFormsOneNode) {
    Built got = BuildUnits(H + "a: condition Ready shared b;\nb: condition Ready shared a;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> axes = Axes(got.msc);
    // Index 0 holds the instance head, so index 1 is the condition on each axis.
    MscNode *ca = Events(axes[0])[1], *cb = Events(axes[1])[1];
    MscNode *node = ca->f(fSharedUnit_shared).node;
    ASSERT_TRUE(msc_IsType(node, kConditionNode));
    EXPECT_EQ(cb->f(fSharedUnit_shared).node, node);
    // The shared node is also the first in the list of the whole msc, and the next check shows
    // that it is the only one: two events, one node.
    EXPECT_EQ(got.msc->f(fMscAsEventsUnit_shared1).node, node);
    EXPECT_FALSE(msc_IsType(node->f(fConditionNode_next).node, kSharedNode));
    EXPECT_EQ(msc_EventId(ca), msc_EventId(cb));
    // The two halves of a shared event count as one and have the same id, which follows directly
    // on that of the head of b.
    EXPECT_EQ(msc_EventId(ca), msc_EventId(Events(axes[1])[0]) + 1);
}

TEST(MscSharedEvents, SharedInlineBranchesJoinTheNode) {
    // Both expressions need the same number of branches, two here, or the build reports the
    // "branches" row of the table above. A branch may be empty, like the second one of b.
    Built got = BuildUnits(H + "a: alt begin shared b;\naction 'x';\nalt;\naction 'y';\nalt end;\n"
                               "b: alt begin shared a;\naction 'z';\nalt;\nalt end;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    MscNode *ia = Events(Axes(got.msc)[0])[1];
    MscNode *node = ia->f(fSharedUnit_shared).node;
    ASSERT_TRUE(msc_IsType(node, kAltExprNode));
    // A branch of the shared node gathers one axis per instance: the first is that of a with its
    // single action 'x', and the next one is that of b.
    MscNode *first = node->f(fInlineExprNode_branches).node;
    ASSERT_TRUE(msc_IsType(first, kInlineBranchUnit));
    MscNode *axis = first->f(fInlineBranchUnit_axes).node;
    ASSERT_TRUE(msc_IsType(axis, kInlineAxis));
    EXPECT_TRUE(msc_IsType(axis->f(fInstanceAxis_next).node, kInlineAxis));
    EXPECT_EQ(EventKinds(axis), "ActionUnit");
}

TEST(MscEventOrder, ValidatorTrace) {
    const std::string trace =
        "msc AlarmClockTrace; /* #KRVMSCTRACE(2.0) */\n"
        "text 'Validator trace\ngenerated by\nVUZ Irurizove';\n"
        "env_0 : instancehead;\nButtons_1 : instancehead Buttons;\nMemory_2 : instancehead Memory;\n"
        "Control_3 : instancehead Control;\nDisplay_4 : instancehead Display;\n"
        "Buttons_1 : condition idle; /*  */\nMemory_2 : condition idle; /*  */\n"
        "Control_3 : condition idle; /*  */\nDisplay_4 : condition idle; /*  */\n"
        "env_0 : out setTimeButton,5 to Buttons_1; /* */\n"
        "Buttons_1 : in setTimeButton,5 from env_0; /*  */\n"
        "Buttons_1 : out setTime,9 to Control_3; /*  */\n"
        "Buttons_1 : condition idle; /*  */\n"
        "Control_3 : in setTime,9 from Buttons_1; /*  */\n"
        "Control_3 : out displayTime,10(0, 0) to Display_4; /*  */\n"
        "Control_3 : condition SettingTime; /*  */\n"
        "Display_4 : in displayTime,10(0, 0) from Control_3; /*  */\n"
        "Display_4 : out showTime,11(0, 0) to env_0; /*  */\n"
        "env_0 : in showTime,11(0, 0) from Display_4;\n"
        "Display_4 : condition idle; /*  */\n"
        "endmsc;\n";
    Built got = BuildUnits(trace, "trace.mpr");
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.messages,
              "23,9 Warning Missing end of instance: env_0 | 17,13 Warning Missing end of instance: Buttons_1 | "
              "11,12 Warning Missing end of instance: Memory_2 | 20,13 Warning Missing end of instance: Control_3 | "
              "24,13 Warning Missing end of instance: Display_4");
}

TEST(MscEventOrder, RoadFilesBuild) {
    // These files are in the instance oriented and the expression form going by their names alone,
    // so the trace names the file that fails; both must build without a single message.
    for (const char *file : {"ok/old.mpr", "ok/hmsc.mpr"}) {
        SCOPED_TRACE(file);
        Built got = BuildUnits(ReadFile(CorpusDir() + file), file);
        EXPECT_TRUE(got.ok);
        EXPECT_EQ(got.messages, "");
    }
}

} // namespace
