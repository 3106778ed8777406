// Frame gates, message pairing, creates and timers, order links and the
// labels of MSC expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msc/gen_files/mabldtab.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"
#include "tests/msc/unitsfix.h"

namespace {

const std::string &H = kTwoHeads, &T = kTwoEnds;

TEST(MscLinks, SemanticTable) {
    const SemRow rows[] = {
        {"w49", H + "a: out m to b;\n" + T, "4,4 Warning Message target not defined, making it lost: m"},
        {"s46", H + "b: in m from a;\n" + T, "4,4 Error Message source not defined: m"},
        {"w71", H + "a: out m(1) to b;\nb: in m from a;\n" + T, "5,4 Warning Empty parameter list in message: m"},
        {"a44", H + "a: out m to b;\na: out m to b;\nb: in m from a;\nb: in m from a;\n" + T,
         "6,4 Error Ambiguous message source: m"},
        {"c27", "msc M;\na: instance;\na: create c;\na: create c;\nc: instance;\nc: endinstance;\na: endinstance;\nendmsc;\n",
         "4,4 Error Instance is created twice: c"},
        {"o56", H + "a: out m to b before L9;\nb: in m from a;\n" + T, "4,4 Error Order destination not defined"},
        {"g13", "msc M;\ngate g out m to a;\ngate g out n to a;\na: instance;\na: in m from env via g;\na: endinstance;\nendmsc;\n",
         "3,6 Error Duplicate gate: g | 2,6 Information Previous definition location"},
        {"h58", "msc Top;\nexpr L1;\nL1: A seq (L2);\nL2: end;\nL2: end;\nendmsc;\n",
         "5,1 Error Duplicate MSC expression label: L2 | 4,1 Information Previous definition location"},
        {"h59", "msc Top;\nexpr L1;\nL1: A seq (L9);\nendmsc;\n", "3,1 Error Undefined MSC expression label: L9"},
        {"o57", "msc M;\ngate g out m to a;\na: instance;\na: in m from env via g;\na: action 'x' before env via g;\n"
                "a: endinstance;\nendmsc;\n",
         "5,4 Error Must be order in gate: g"},
        {"nohead", "msc M;\ninst a, c;\na: instance;\na: create c;\na: endinstance;\nendmsc;\n",
         "4,4 Error No created instance head: c"},
    };
    ExpectSemRows(rows);
}

// One element of a list, printed alone.
std::string PrintOne(MscNode *unit) {
    // Field 0 links to the next unit, and printing follows it. The end node put there for the time
    // of the print stops it after one unit; the old link must go back, because the tests go on
    // using the same lists.
    MscNode *next = unit->f(0).node;
    unit->f(0).node = msc_EmptyNode(kNoEventUnit);
    std::string s = PrintMsc(unit);
    unit->f(0).node = next;
    return s;
}

std::vector<MscNode *> Messages(MscNode *unit) {
    std::vector<MscNode *> out;
    // The list ends in a node of another kind, not in a null pointer, so the loop tests the kind.
    for (MscNode *m = unit->f(fMscAsEventsUnit_msgs).node; msc_IsType(m, kMsgNode); m = m->f(fMsgNode_next).node)
        out.push_back(m);
    return out;
}
// The attribute sits in a node field of the tree but has a layout of its own, hence the cast.
MscMsgAttr *MsgAttr(MscNode *m) { return reinterpret_cast<MscMsgAttr *>(m->f(fMsgNode_attr).node); }

TEST(MscLinks, MessagePairsAndIdsRestartPerDocument) {
    const std::string text = H + "a: out m to b;\nb: in m from a;\n" + T;
    // The same text is built twice in one process. The id must be 1 in both rounds, which fails if
    // the numbering carries on from the build before.
    for (int round = 0; round < 2; ++round) {
        Built got = BuildUnits(text);
        ASSERT_TRUE(got.ok) << got.messages;
        std::vector<MscNode *> msgs = Messages(got.msc);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(MsgAttr(msgs[0])->id, 1);
        // Index 0 of an axis is its instance head, so index 1 is the first event after it.
        MscNode *out = Events(Axes(got.msc)[0])[1], *in = Events(Axes(got.msc)[1])[1];
        EXPECT_EQ(MsgAttr(msgs[0])->source, out);
        EXPECT_EQ(MsgAttr(msgs[0])->target, in);
        EXPECT_EQ(PrintOne(out), "out m to b; ");
        EXPECT_EQ(PrintOne(in), "in m from a; ");
    }
}

TEST(MscLinks, InstanceLabelsPairCrossedMessages) {
    // Without the labels 1 and 2 this text is the ambiguous case of row a44 above. With them, the
    // first output pairs with the second input (index 2) and the second output with the first
    // input (index 1).
    Built got = BuildUnits(H + "a: out m,1 to b;\na: out m,2 to b;\nb: in m,2 from a;\nb: in m,1 from a;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> msgs = Messages(got.msc);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(MsgAttr(msgs[0])->target, Events(Axes(got.msc)[1])[2]);
    EXPECT_EQ(MsgAttr(msgs[1])->target, Events(Axes(got.msc)[1])[1]);
}

TEST(MscLinks, ImplicitGatePairs) {
    // The gate has no name in the text. It gets "in_m", from the direction seen by the instance:
    // the gate sends m out, the instance takes it in.
    Built got = BuildUnits("msc M;\ngate out m to a;\na: instance;\na: in m from env;\na: endinstance;\nendmsc;\n");
    ASSERT_TRUE(got.ok) << got.messages;
    ASSERT_EQ(Messages(got.msc).size(), 1u);
    MscNode *gate = got.msc->f(fMscAsEventsUnit_gates).node;
    ASSERT_EQ(gate->kind, kMsgOutGateUnit);
    EXPECT_STREQ(msc_NameText(gate->f(fGateUnit_name).name), "in_m");
    EXPECT_EQ(MsgAttr(Messages(got.msc)[0])->source, gate);
    // An output to the environment gets the frame gate of its implicit name.
    got = BuildUnits("msc M;\na: instance;\na: out n to env;\na: endinstance;\nendmsc;\n");
    // This text declares no gate at all, so the one found here was made by the build for the
    // output.
    ASSERT_TRUE(got.ok) << got.messages;
    gate = got.msc->f(fMscAsEventsUnit_gates).node;
    ASSERT_EQ(gate->kind, kMsgInGateUnit);
    EXPECT_STREQ(msc_NameText(gate->f(fGateUnit_name).name), "out_n");
}

TEST(MscLinks, UndefinedTargetOption) {
    const std::string text = H + "a: out m to b;\n" + T;
    const char *expected[] = {"", "4,4 Error Message target not defined: m",
                              "4,4 Warning Message target not defined, making it lost: m"};
    // The option is a global read during the build, so it is set before each call. 0 keeps quiet,
    // 1 gives an error, 2 gives a warning and treats the message as lost.
    for (int option = 0; option <= 2; ++option) {
        ANO_undefinedMsgTarget = option;
        Built got = BuildUnits(text);
        EXPECT_EQ(got.messages, expected[option]) << option;
    }
    // The value 2 stays set after the test; it is also the one that gives the warning expected in
    // row w49.
    ANO_undefinedMsgTarget = 2;
    // An output written as lost names b without needing an input there, so even option 2 has
    // nothing to report.
    Built lost = BuildUnits(H + "a: out m to lost b;\n" + T);
    EXPECT_EQ(lost.messages, "");
    EXPECT_EQ(PrintOne(Events(Axes(lost.msc)[0])[1]), "out m to lost b; ");
}

TEST(MscLinks, OrderLinkToALabel) {
    Built got = BuildUnits(H + "a: out m to b;\nb: label L1; in m from a;\na: action 'x' before L1;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    // Index 2 is the action, after the head and the output. On b the label takes no index of its
    // own: the input it marks is still event 1.
    MscNode *action = Events(Axes(got.msc)[0])[2];
    MscNode *link = action->f(fEventUnit_orderLinks).node;
    ASSERT_EQ(link->kind, kEventOrderLink);
    EXPECT_EQ(link->f(fEventOrderLink_event).node, Events(Axes(got.msc)[1])[1]);
    EXPECT_FALSE(msc_IsType(link->f(fEventOrderLink_next).node, kOrderLink));
    EXPECT_EQ(PrintOne(action), "action 'x' before L1; ");
}

TEST(MscLinks, TimersPairInTextOrder) {
    // Both sets use the same timer name, so only text order can tell the pairs apart: events 1 and
    // 2 form the first timer, events 3 and 4 the second. The partner links must run both ways, and
    // each pair has a timer node of its own.
    Built got = BuildUnits(H + "a: set T;\na: reset T;\na: set T;\na: timeout T;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> ev = Events(Axes(got.msc)[0]);
    MscNode *first = got.msc->f(fMscAsEventsUnit_timers).node;
    ASSERT_EQ(first->kind, kTimerNode);
    MscNode *second = first->f(0).node;
    ASSERT_EQ(second->kind, kTimerNode);
    EXPECT_EQ(reinterpret_cast<MscIdAttr *>(first->f(4).node)->id, 1);
    EXPECT_EQ(reinterpret_cast<MscIdAttr *>(second->f(4).node)->id, 2);
    EXPECT_EQ(msc_EventAttr(ev[1])->partner, ev[2]);
    EXPECT_EQ(msc_EventAttr(ev[2])->partner, ev[1]);
    EXPECT_EQ(msc_EventAttr(ev[3])->partner, ev[4]);
    EXPECT_EQ(ev[1]->f(fEventUnit_detail).node, first);
    EXPECT_EQ(ev[4]->f(fEventUnit_detail).node, second);
}

TEST(MscLinks, ExpressionLabelsPrint) {
    // The document tree is printed after the units were built from it, so the target of seq must
    // still come out as its label L2.
    Built got = BuildUnits("msc Top;\nexpr L1;\nL1: A seq (L2);\nL2: end;\nendmsc;\n");
    ASSERT_TRUE(got.ok) << got.messages;
    EXPECT_EQ(PrintMsc(got.doc), "msc Top; expr L1; L1: A seq ( L2 ); L2: end; endmsc; ");
}

} // namespace
