// Gates of MSC references and inline expressions: building and comparing
// them, external gates, joins through implicit gates, incomplete messages
// and order destinations at reference and inline gates.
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

TEST(MscGates, SemanticTable) {
    const std::string refA = H + "a: reference R: X shared b;\ngate g in m from a;\nb: reference R: X shared a;\n";
    // Expected messages read "line,column severity text" and are joined by " | " in the order they
    // are reported. A row lists them all, so a follow-up message such as the 5,6 Information
    // belongs to it.
    const SemRow rows[] = {
        {"g40", refA + "gate g out m to a;\n" + T,
         "7,6 Error Gate type is not identical: g | 5,6 Information Previous definition location"},
        {"g41", refA + "gate g in n from a;\n" + T,
         "7,6 Error Gate message is not identical: g | 5,6 Information Previous definition location"},
        {"g42", refA + "gate g in m from b;\n" + T,
         "7,6 Error Gate destination is not identical: g | 5,6 Information Previous definition location"},
        {"g43",
         H + "a: alt begin shared b;\ngate g out k to a external in k from env;\naction 'x';\nalt end;\n"
             "b: alt begin shared a;\ngate g out k to a external in k from b;\naction 'y';\nalt end;\n" + T,
         "9,6 Error Gate external is not identical: g | 5,6 Information Previous definition location"},
        {"g13r", H + "a, b: reference R: X;\ngate g in m from a;\ngate g in n from b;\n" + T,
         "6,6 Error Duplicate gate: g | 5,6 Information Previous definition location"},
        {"g54", H + "a: alt begin;\ngate out k to a external in j from b;\nin k from env;\nalt end;\n" + T,
         "5,1 Error Internal and external gates must have the same message identifier: in_k"},
        {"j63", H + "a: alt begin;\nout m to env;\nout m to env;\nalt end;\n" + T,
         "4,4 Error Duplicate implicit gate: out_m"},
        {"c51", H + "a: alt begin;\nout m to b;\nalt end;\n" + T,
         "5,1 Warning Message target not defined, making it lost: m | 5,1 Error Wrong incomplete message destination"},
        {"c69", H + "a: out m to reference R;\n" + T,
         "4,4 Warning Message target not defined, making it lost: m | 4,4 Error Reference not defined: R"},
        {"c70", H + "a: out n to lost inline Q;\n" + T, "4,4 Error Inline expression not defined: Q"},
        {"o56r",
         H + "a, b: reference R: X;\ngate g;\na: action 'x' before reference R via g;\n"
             "b: action 'y' before reference S via g;\n" + T,
         "7,4 Error Order destination not defined"},
        {"o57i",
         H + "a: alt begin Q;\ngate g external before L1;\naction 'z';\nalt end;\nb: label L1; action 'y';\n"
             "a: action 'x' before inline Q via g;\n" + T,
         "9,4 Error Must be order in gate: g"},
    };
    ExpectSemRows(rows);
}

// Follows the field next from n for as long as the node is of the given type, and so stops at the
// empty node that ends a list. The type may be a family: kGateUnit also takes in kMsgInGateUnit
// and kMsgOutGateUnit. The field index must fit every member of that family.
std::vector<MscNode *> List(MscNode *n, int next, int kind) {
    std::vector<MscNode *> out;
    for (; msc_IsType(n, kind); n = n->f(next).node) out.push_back(n);
    return out;
}
std::vector<MscNode *> Gates(MscNode *list) { return List(list, fGateUnit_next, kGateUnit); }
std::vector<MscNode *> Messages(MscNode *unit) {
    return List(unit->f(fMscAsEventsUnit_msgs).node, fMsgNode_next, kMsgNode);
}
// The attribute record is kept in a node field and has to be cast back. Its source and target are
// the two ends of the message, each an event or a gate.
MscMsgAttr *MsgAttr(MscNode *m) { return reinterpret_cast<MscMsgAttr *>(m->f(fMsgNode_attr).node); }
std::string Name(NamePair n) { return msc_NameText(n); }
std::string GateName(MscNode *g) { return Name(g->f(fGateUnit_name).name); }
// Tells on which side a gate lies: kGateActual at a reference, kGateBranch inside an inline
// expression, kGateExternal on its outside.
int Context(MscNode *g) { return g->f(fGateUnit_external).num; }

TEST(MscGates, ReferenceGatesCarryMessagesBothWays) {
    // The output to R stands before R itself, so the join can't depend on the order of the text.
    // Neither gate has a name, and they get in_m and out_n from direction and message.
    Built got = BuildUnits(H + "a: out m to reference R;\na, b: reference R: X;\ngate in m from a;\ngate out n to b;\n"
                               "b: in n from reference R;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    MscNode *ref = got.msc->f(fMscAsEventsUnit_shared3).node;
    std::vector<MscNode *> gates = Gates(ref->f(fMscReferenceNode_gates).node);
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(GateName(gates[0]), "in_m");
    EXPECT_EQ(gates[0]->kind, kMsgInGateUnit);
    EXPECT_EQ(GateName(gates[1]), "out_n");
    EXPECT_EQ(Context(gates[1]), kGateActual);
    // The reference stands directly in the MSC, so the MSC is the place of its gate. For a gate
    // inside a branch it would be the branch, as the nested test below shows.
    EXPECT_EQ(msc_GateData(gates[0])->where, got.msc);
    std::vector<MscNode *> msgs = Messages(got.msc);
    ASSERT_EQ(msgs.size(), 2u);
    // Index 0 of an axis is the event from its head, so a's output is at 1. A message into the
    // reference ends at the in gate, and one out of it starts at the out gate.
    EXPECT_EQ(MsgAttr(msgs[0])->source, Events(Axes(got.msc)[0])[1]);
    EXPECT_EQ(MsgAttr(msgs[0])->target, gates[0]);
    EXPECT_EQ(MsgAttr(msgs[1])->source, gates[1]);
    // Without a gate, an output to a reference gets an implicit actual gate.
    got = BuildUnits(H + "a: out m to reference R;\na, b: reference R: X;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    gates = Gates(got.msc->f(fMscAsEventsUnit_shared3).node->f(fMscReferenceNode_gates).node);
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(GateName(gates[0]), "in_m");
    // The same name in_m as before, but now the gate was made by the join and not written in the
    // text.
    EXPECT_TRUE(msc_GateData(gates[0])->flags & kGateImplicitName);
    EXPECT_EQ(MsgAttr(Messages(got.msc)[0])->target, gates[0]);
}

TEST(MscGates, SharedReferencesCollectGatesOfEveryUnit) {
    // Gate g is given alike in both parts and has to become one gate. Gate h is given for b alone,
    // so the shared reference ends up with two gates and not three.
    Built got = BuildUnits(H + "a: reference R: X shared b;\ngate g in m from a;\nb: reference R: X shared a;\n"
                               "gate g in m from a;\ngate h out n to b;\na: out m to reference R via g;\n"
                               "b: in n from reference R via h;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    MscNode *ref = got.msc->f(fMscAsEventsUnit_shared3).node;
    std::vector<MscNode *> gates = Gates(ref->f(fMscReferenceNode_gates).node);
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(GateName(gates[0]), "g");
    EXPECT_EQ(GateName(gates[1]), "h");
    EXPECT_EQ(Messages(got.msc).size(), 2u);
}

TEST(MscGates, ExternalGateJoinsTheOutsideToTheBranch) {
    // One gate line makes two gates: out k on the inside of the branch and in k on the outside.
    // The outer one gets the name in_k, which b uses in its via.
    Built got = BuildUnits(H + "a: alt begin X;\ngate out k to a external in k from b;\nin k from env;\nalt end;\n"
                               "b: out k to inline X via in_k;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    MscNode *node = got.msc->f(fMscAsEventsUnit_shared2).node;
    MscNode *branch = node->f(fInlineExprNode_branches).node;
    std::vector<MscNode *> inner = Gates(branch->f(fInlineBranchUnit_gates).node);
    std::vector<MscNode *> outer = Gates(node->f(fInlineExprNode_gates).node);
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(inner[0]->kind, kMsgOutGateUnit);
    EXPECT_EQ(Context(inner[0]), kGateBranch);
    EXPECT_EQ(outer[0]->kind, kMsgInGateUnit);
    EXPECT_EQ(Context(outer[0]), kGateExternal);
    // The two sides know each other, and this link is how a message can be followed through the
    // frame of the inline expression.
    EXPECT_EQ(msc_GateData(inner[0])->peer, outer[0]);
    EXPECT_EQ(msc_GateData(outer[0])->peer, inner[0]);
    // Outside: b's output to the external gate; inside: the branch gate to a.
    std::vector<MscNode *> msgs = Messages(got.msc);
    ASSERT_EQ(msgs.size(), 2u);
    // The way from b to a is cut at the frame into two messages: from b's output to the outer
    // gate, and from the inner gate to a's input.
    EXPECT_EQ(MsgAttr(msgs[0])->source, Events(Axes(got.msc)[1])[1]);
    EXPECT_EQ(MsgAttr(msgs[0])->target, outer[0]);
    EXPECT_EQ(MsgAttr(msgs[1])->source, inner[0]);
    EXPECT_EQ(msc_GateData(inner[0])->msg, msgs[1]);
}

TEST(MscGates, EnvironmentInsideNestedBranchesJoinsLevelByLevel) {
    // Neither env event names a gate, so the gates on the way out of the loop and the opt have to
    // be made by the join.
    Built got = BuildUnits(H + "all: loop begin;\nb: in n from env;\na: opt begin;\nout n to env;\nopt end;\nloop end;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    // Each end reaches the frame through the gates of every inline around it.
    EXPECT_EQ(Messages(got.msc).size(), 5u);
    std::vector<MscNode *> frame = Gates(got.msc->f(fMscAsEventsUnit_gates).node);
    ASSERT_EQ(frame.size(), 2u);
    MscNode *loop = got.msc->f(fMscAsEventsUnit_shared2).node;
    // Nested inline expressions are in one flat list of the unit, so the opt follows the loop
    // there and does not hang below its branch.
    MscNode *opt = loop->f(fInlineExprNode_next).node;
    std::string loopName = Name(loop->f(fInlineExprNode_name).name), optName = Name(opt->f(fInlineExprNode_name).name);
    // Checks that the name starts with "inl_" and leaves the number open, as the counter's value
    // is no part of the rule.
    EXPECT_EQ(loopName.rfind("inl_", 0), 0u);
    EXPECT_EQ(optName.rfind("inl_", 0), 0u);
    EXPECT_NE(loopName, optName);
    // Just the two frame gates are printed, each with the loop and the loop's gate it is joined
    // to. The opt does not appear, because the frame sees the outermost inline expression alone.
    EXPECT_EQ(PrintMsc(got.doc), "msc M; inst a, b; gate in_n out n to inline " + loopName +
                                     " via in_n; gate out_n in n from inline " + loopName + " via out_n; endmsc; ");
    std::vector<MscNode *> optOuter = Gates(opt->f(fInlineExprNode_gates).node);
    ASSERT_EQ(optOuter.size(), 1u);
    // The outer gate of the opt lies inside the loop's branch, one level up from the opt itself.
    EXPECT_EQ(msc_GateData(optOuter[0])->where, loop->f(fInlineExprNode_branches).node);
}

TEST(MscGates, CoregionOfASharedBranchLiesInTheBranch) {
    Built got = BuildUnits(H + "a: alt begin shared b;\nconcurrent;\nout m to env;\nendconcurrent;\nalt end;\n"
                               "b: alt begin shared a;\naction 'x';\nalt end;\n" + T);
    // Empty messages are checked as well, because a warning could be reported although the result
    // is ok.
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.messages, "");
    std::vector<MscNode *> frame = Gates(got.msc->f(fMscAsEventsUnit_gates).node);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(GateName(frame[0]), "out_m");
    // a's output reaches the inner gate, and the outer gate reaches the frame gate out_m. The
    // branch part for b adds no message.
    EXPECT_EQ(Messages(got.msc).size(), 2u);
}

TEST(MscGates, GeneratedNamesSkipNamesInUse) {
    // inl_0 and ref_0 are names of the text, so the counters move on.
    Built got = BuildUnits(H + "a: out inl_0 to b;\nb: in inl_0 from a;\na: out ref_0 to b;\nb: in ref_0 from a;\n"
                               "a: alt begin;\naction 'x';\nalt end;\na: opt begin;\naction 'y';\nopt end;\n"
                               "a: reference X;\nb: reference Y;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    MscNode *alt = got.msc->f(fMscAsEventsUnit_shared2).node, *opt = alt->f(fInlineExprNode_next).node;
    // Expressions and references are in lists of their own, in the order of the text, so x is the
    // reference on a and y the one on b.
    MscNode *x = got.msc->f(fMscAsEventsUnit_shared3).node, *y = x->f(fMscReferenceNode_next).node;
    std::string names[] = {Name(alt->f(fInlineExprNode_name).name), Name(opt->f(fInlineExprNode_name).name),
                           Name(x->f(fMscReferenceNode_name).name), Name(y->f(fMscReferenceNode_name).name)};
    EXPECT_NE(names[0], "inl_0");
    EXPECT_EQ(names[0].rfind("inl_", 0), 0u);
    // Cuts the four characters of the prefix: "inl_12" gives 12. As the first name is not inl_0,
    // the rising order also keeps the second one off it.
    EXPECT_LT(std::stoi(names[0].substr(4)), std::stoi(names[1].substr(4)));
    EXPECT_NE(names[2], "ref_0");
    EXPECT_EQ(names[2].rfind("ref_", 0), 0u);
    EXPECT_LT(std::stoi(names[2].substr(4)), std::stoi(names[3].substr(4)));
}

TEST(MscGates, FrameGatesOfOneImplicitNameAreNotAmbiguous) {
    // Has its own frame text, since a single instance is enough. Both gates have the same message
    // and direction and would both get the name out_m.
    Built got = BuildUnits("msc M;\ngate out m to a;\ngate out m to a;\na: instance;\na: in m from env;\n"
                           "a: in m from env;\na: endinstance;\nendmsc;\n");
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> gates = Gates(got.msc->f(fMscAsEventsUnit_gates).node);
    ASSERT_EQ(gates.size(), 2u);
    for (MscNode *g : gates)
        EXPECT_EQ(msc_GateData(g)->flags, kGateImplicitName | kGateSharedImplicitName);
    std::vector<MscNode *> msgs = Messages(got.msc);
    ASSERT_EQ(msgs.size(), 2u);
    // The gates are used up in order: the first input takes the first gate and the second input
    // the next one. Were one gate to serve both, the other would stay without a message.
    EXPECT_EQ(MsgAttr(msgs[0])->source, gates[0]);
    EXPECT_EQ(MsgAttr(msgs[1])->source, gates[1]);
}

TEST(MscGates, OrderDestinationsAtReferenceAndInlineGates) {
    Built got = BuildUnits(H + "a, b: reference R: X;\ngate g;\na: alt begin Q;\ngate h before L2 external;\n"
                               "label L2; action 'z';\nalt end;\na: action 'x' before reference R via g, inline Q via h;\n" +
                           T);
    ASSERT_TRUE(got.ok) << got.messages;
    // On a's axis the head is 0, the reference 1, the alt 2 and this action 3. The action 'z' does
    // not count, since it lies inside the branch.
    MscNode *action = Events(Axes(got.msc)[0])[3];
    ASSERT_EQ(action->kind, kActionUnit);
    // The links are in the order of the text, reference first. Both go through a gate, so the gate
    // link's fields can be read on them.
    std::vector<MscNode *> links = List(action->f(fEventUnit_orderLinks).node, fGateOrderLink_next, kOrderLink);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->f(fGateOrderLink_via).num, kViaReference);
    EXPECT_EQ(Name(links[0]->f(fGateOrderLink_name).name), "R");
    EXPECT_EQ(links[1]->f(fGateOrderLink_via).num, kViaInline);
    EXPECT_EQ(Name(links[1]->f(fGateOrderLink_gate).name), "h");
    // The branch's order gate leads to the label inside the branch.
    MscNode *node = got.msc->f(fMscAsEventsUnit_shared2).node;
    MscNode *inner = node->f(fInlineExprNode_branches).node->f(fInlineBranchUnit_gates).node;
    // The kind is checked before the orders field is read. Seen from inside the branch, h is an
    // order out gate, and its link goes straight to an event and through no further gate.
    ASSERT_EQ(inner->kind, kOrderOutGateUnit);
    EXPECT_EQ(inner->f(fGateUnit_orders).node->kind, kEventOrderLink);
}

} // namespace
