// Printed forms of units, on hand-built units.
#include <gtest/gtest.h>

#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Interns the name, as the tree nodes store name pairs and not plain strings.
NamePair Name(const char *t) { return msc_InternName(t, strlen(t)); }
// Lists end in an empty node of a suitable kind and not in null. The node is shared, so nothing
// may be stored in it.
MscNode *End(int kind) { return msc_EmptyNode(kind); }

struct MscUnits : testing::Test {
    MscNode *axisA, *axisB;
    void SetUp() override {
        // The parse result is dropped. It is run for its effect on the library state, before the
        // first names are interned and nodes are made, and its messages are captured.
        CaptureStderr([] { ParseMsc("msc M; endmsc;"); });
        axisA = Axis("a");
        axisB = Axis("b");
    }
    // The axis has no name itself. The printer reaches it through the instance node, so both are
    // needed.
    static MscNode *Axis(const char *name) {
        MscNode *inst = msc_MakeNode(kInstanceNode);
        inst->f(fInstanceNode_name).name = Name(name);
        inst->f(fInstanceNode_kind).node = End(kNoInstKind);
        MscNode *axis = msc_MakeNode(kMscAxis);
        axis->f(fInstanceAxis_next).node = End(kNoInstanceAxis);
        axis->f(fInstanceAxis_instance).node = inst;
        return axis;
    }
    // An event unit on an axis, with no label, time or order links.
    static MscNode *Event(int kind, MscNode *axis) {
        MscNode *e = msc_MakeNode(kind);
        e->f(fEventUnit_next).node = End(kNoEventUnit);
        e->f(fEventUnit_axis).node = axis;
        e->f(fEventUnit_time).node = End(kNoAbsTime);
        // Only orderable kinds are given a label and order links, so these slots are left alone
        // for the others.
        if (msc_IsKindType(kind, kOrderableEventUnit)) {
            e->f(fEventUnit_label).name = msc_NoName;
            e->f(fEventUnit_orderLinks).node = End(kNoOrderLink);
        }
        return e;
    }
    static MscNode *Message(const char *name) { return msc_NewMsgIdent(Name(name), msc_NoName, End(kNoParamItem)); }
};

// One message node is shared by both units. Its target link leads to the input and its source link
// to the output, so each unit prints the instance at the other end: the output goes from the node
// through the target and axis b to the name "b".
TEST_F(MscUnits, Messages) {
    MscNode *out = Event(kMsgOutputUnit, axisA), *in = Event(kMsgInputUnit, axisB);
    MscNode *node = msc_MakeNode(kMsgNode);
    node->f(fMsgNode_message).node = Message("m");
    MscNode *toB = msc_MakeNode(kMsgEventLink), *fromA = msc_MakeNode(kMsgEventLink);
    toB->f(fMsgEventLink_peer).node = in;
    fromA->f(fMsgEventLink_peer).node = out;
    node->f(fMsgNode_target).node = toB;
    node->f(fMsgNode_source).node = fromA;
    out->f(fEventUnit_detail).node = node;
    in->f(fEventUnit_detail).node = node;
    EXPECT_EQ(PrintMsc(out), "out m to b; ");
    EXPECT_EQ(PrintMsc(in), "in m from a; ");
    // A message that never arrives has a hanging link as its target. It is filled through the gate
    // link's indexes, so the two kinds must share these slots.
    MscNode *lost = msc_MakeNode(kMsgHangingLink);
    lost->f(fMsgGateLink_via).num = kViaEnv;
    lost->f(fMsgGateLink_gate).name = msc_NoName;
    node->f(fMsgNode_target).node = lost;
    // Only the shared node was changed, and the output unit follows it when printed again.
    EXPECT_EQ(PrintMsc(out), "out m to lost env; ");
}

// Order links form a list that is printed in order after "before". A link to an event prints that
// event's label, which is why the first event needs one, while a gate link prints its reference
// and gate.
TEST_F(MscUnits, LabelsAndOrderLinks) {
    MscNode *first = Event(kActionUnit, axisA), *second = Event(kActionUnit, axisA);
    first->f(fEventUnit_label).name = Name("L1");
    // The apostrophe is stored once and doubled when printed, as the quotes around the text
    // require.
    first->f(fEventUnit_detail).text = msc_StrDup("it's");
    second->f(fEventUnit_detail).text = msc_StrDup("x");
    MscNode *link = msc_MakeNode(kEventOrderLink), *gate = msc_MakeNode(kGateOrderLink);
    link->f(fEventOrderLink_next).node = gate;
    link->f(fEventOrderLink_event).node = first;
    gate->f(fGateOrderLink_next).node = End(kNoOrderLink);
    gate->f(fGateOrderLink_via).num = kViaReference;
    gate->f(fGateOrderLink_name).name = Name("R");
    gate->f(fGateOrderLink_gate).name = Name("g");
    second->f(fEventUnit_orderLinks).node = link;
    EXPECT_EQ(PrintMsc(first), "label L1; action 'it''s'; ");
    EXPECT_EQ(PrintMsc(second), "action 'x' before L1, reference R via g; ");
}

TEST_F(MscUnits, ReferenceNodeAndGateUnits) {
    MscNode *gate = msc_MakeNode(kMsgOutGateUnit);
    gate->f(fGateUnit_next).node = End(kNoGateUnit);
    gate->f(fGateUnit_name).name = Name("g");
    gate->f(fGateUnit_message).node = Message("m");
    MscNode *link = msc_MakeNode(kMsgGateLink);
    link->f(fMsgGateLink_via).num = kViaInline;
    link->f(fMsgGateLink_name).name = Name("I");
    link->f(fMsgGateLink_gate).name = Name("h");
    gate->f(fGateUnit_link).node = link;
    gate->f(fGateUnit_orders).node = End(kNoOrderLink);
    EXPECT_EQ(PrintMsc(gate), "gate g out m to inline I via h; ");
    // A nonzero value adds the part after "external". Here it repeats the same message and link.
    gate->f(fGateUnit_external).num = 2;
    EXPECT_EQ(PrintMsc(gate), "gate g out m to inline I via h external out m to inline I via h; ");
    MscNode *ref = msc_MakeNode(kMscReferenceNode);
    ref->f(fMscReferenceNode_next).node = End(kNoSharedNode);
    ref->f(fMscReferenceNode_name).name = Name("R");
    MscPosition p{};
    // The 1 is the count of parentheses, hence "(empty)" in the output.
    ref->f(fMscReferenceNode_expr).node = msc_NewEmptyRefExpr(p, 1);
    ref->f(fMscReferenceNode_gates).node = gate;
    // Must return to 0 before the reference is printed, because its gates are printed along with
    // it and would show the external part again.
    gate->f(fGateUnit_external).num = 0;
    EXPECT_EQ(PrintMsc(ref), "reference R : (empty); gate g out m to inline I via h; ");
}

} // namespace
