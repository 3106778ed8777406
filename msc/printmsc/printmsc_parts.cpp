// Printed forms of events, inline and reference expressions, MSC
// expression nodes, MSCs, instance kinds and the units model.
#include "msc/printmsc/printmsc_internal.h"

#include "msc/printmsc/output.h"
#include "msc/utils/names.h"

namespace mscprint {

// Fields of the syntax kinds by index, for the shared forms.
void printMsgEvent(MscNode *n) {
    // Input, found, lost and output messages are all read through the fMsgInput_ indexes, so these
    // kinds must keep those fields in the same slots. Found counts as input; any kind other than
    // the two input ones prints as "out".
    int k = n->kind;
    label(n->f(fMsgInput_label).name);
    bool in = k == kMsgInput || k == kMsgFound;
    T(in ? "in " : "out ");
    print(n->f(fMsgInput_message).node);
    MscNode *addr = n->f(fMsgInput_address).node;
    // A found or lost message may have no address, so its blank depends on present(addr): "in m
    // from found" alone, or "in m from found a". The ordinary forms carry the blank inside " from
    // " and " to ".
    if (k == kMsgFound || k == kMsgLost) {
        T(k == kMsgFound ? " from found" : " to lost");
        if (present(addr)) T(" ");
    } else {
        T(in ? " from " : " to ");
    }
    print(addr);
    if (k != kMsgLost) printBefore(n->f(fMsgInput_before).node);
    printTime(n->f(fMsgInput_time).node);
    printStatus(n->f(fMsgInput_status).node);
    endBr(n);
    msc_PopTab();
}

// Timer events are read through the fSet_ indexes, so their kinds must keep the same slot order,
// and any kind other than kSet and kReset comes out as "timeout". The msc_PopTab at the end has no
// push in this body, as in printMsgEvent, so keep it in step with label, which both call first.
void printTimerEvent(MscNode *n) {
    label(n->f(fSet_label).name);
    T(n->kind == kSet ? "set " : n->kind == kReset ? "reset " : "timeout ");
    print(n->f(fSet_timer).node);
    printBefore(n->f(fSet_before).node);
    printTime(n->f(fSet_time).node);
    printStatus(n->f(fSet_status).node);
    endBr(n);
    msc_PopTab();
}

void printInline(MscNode *n) {
    int k = n->kind;
    // Indexed by the distance from kInlineExcExpr, so the enum order of these kinds and this array
    // must change together. Slot 3 is a filler between loop and alt: kInlineExcExpr + 4 gives
    // "alt".
    static const char *const words[] = {"exc", "opt", "loop", "", "alt", "par"};
    const char *word = words[k - kInlineExcExpr];
    T(word);
    if (k == kInlineLoopExpr) {
        MscNode *b = n->f(fInlineLoopExpr_boundary).node;
        if (present(b)) {
            T(" ");
            print(b);
        }
        T(" begin");
    } else {
        T(" begin");
    }
    // From here on the fInlineAltExpr_ indexes serve each inline kind, loop included, so the name,
    // shared, time and branches slots must agree between them.
    NamePair name = n->f(fInlineAltExpr_name).name;
    if (hasName(name)) {
        T(" ");
        N(name);
    }
    MscNode *shared = n->f(fInlineAltExpr_shared).node;
    if (present(shared)) {
        T(" ");
        print(shared);
    }
    printTime(n->f(fInlineAltExpr_time).node);
    bool multi = k == kInlineAltExpr || k == kInlineParExpr;
    // Only alt and par make their word the current keyword, and it has to stay pushed until the
    // branches are printed. The pops run in the reverse order of the pushes, under the same
    // condition.
    if (multi) msc_PushKeyword(word);
    msc_PushIndent();
    print(n->f(fInlineAltExpr_branches).node);
    msc_PopTab();
    if (multi) msc_PopKeyword();
    T(word);
    T(" end");
    endBr(n);
}

// The own part of an MSC expression node.
void nodePart(MscNode *n) {
    // Used by printNode for the syntax tree and by expressionPart for the units model. A kind that
    // is not tested here prints "connect", so a new kind needs its own branch.
    int k = n->kind;
    if (k == kNodeMscRefExpr) {
        T("(");
        print(n->f(fNodeMscRefExpr_expr).node);
        T(")");
    } else if (k == kNodeEmpty) {
        T("empty");
    } else if (k == kNodeMscName) {
        N(n->f(fNodeMscName_mscName).name);
    } else if (k == kNodeCondition) {
        T("condition ");
        print(n->f(fNodeCondition_names).node);
    } else if (k == kNodeParExpr) {
        print(n->f(fNodeParExpr_parExprs).node);
    } else {
        T("connect");
    }
}

// Writes the label, the node's own part and then its successors. A kNodeParExpr is printed here
// directly, on a new indented line, so its branch in nodePart serves expressionPart only. Each
// branch pushes exactly one tab, which the single msc_PopTab near the end removes; a new branch
// must do the same.
void printNode(MscNode *n) {
    int k = n->kind;
    N(n->f(fNodeEmpty_label).name);
    if (k == kNodeParExpr) {
        T(":");
        msc_PushIndent();
        br();
        print(n->f(fNodeParExpr_parExprs).node);
    } else {
        T(": ");
        msc_PushColumn();
        nodePart(n);
        br();
    }
    T("seq ( ");
    // The separator is a global that list printing reads, so it is switched just for the successor
    // names. Without putting the saved value back, lists printed afterwards would also be joined
    // by " alt".
    const char *saved = gSeparator;
    gSeparator = " alt";
    print(n->f(fNodeEmpty_succs).node);
    gSeparator = saved;
    T(" )");
    msc_PopTab();
    endBr(n);
}

void printRefExpr(MscNode *n) {
    int k = n->kind;
    // Slot 1 holds the parenthesis count for each reference expression kind, so it can be read
    // before the kind is known. The same count closes them at the end, which is why no branch may
    // return early.
    int parens = n->f(1).num;
    msc_OpenParens(parens);
    if (k == kEmptyRefExpr) {
        T("empty");
    } else if (k == kSubstRefExpr) {
        N(n->f(fSubstRefExpr_name).name);
        MscNode *s = n->f(fSubstRefExpr_substs).node;
        if (present(s)) {
            T(" ");
            msc_PushColumn();
            T("subst");
            msc_PushIndent();
            br();
            print(s);
            msc_PopTab();
            br();
            T("end");
            msc_PopTab();
        }
    } else if (msc_IsType(n, kBinaryRefExpr)) {
        // Only the operator word is written between the push and the pop, so both operands keep
        // the outer margin while the operator gets its own indented line. Nested expressions
        // recurse through print.
        print(n->f(fAltRefExpr_left).node);
        br();
        msc_PushIndent();
        T(k == kAltRefExpr ? "alt" : k == kParRefExpr ? "par" : "seq");
        br();
        msc_PopTab();
        print(n->f(fAltRefExpr_right).node);
    } else {
        // The remaining kinds take a single operand, and whatever is not exc or opt becomes
        // "loop". The boundary slot is read only after the kind is known to be kLoopRefExpr, since
        // the other kinds need not have it.
        T(k == kExcRefExpr ? "exc" : k == kOptRefExpr ? "opt" : "loop");
        if (k == kLoopRefExpr && present(n->f(fLoopRefExpr_boundary).node)) {
            T(" ");
            print(n->f(fLoopRefExpr_boundary).node);
        }
        br();
        msc_PushIndent();
        print(n->f(fExcRefExpr_operand).node);
        msc_PopTab();
    }
    msc_CloseParens(parens);
}

// Both forms of MSC are read through the fEventOrientedMsc_ indexes; kMscAsExpr differs only in
// the word "expr" ahead of its body. The "inst" list is left out entirely when there are no
// instances.
void printMsc(MscNode *n) {
    T("msc ");
    N(n->f(fEventOrientedMsc_name).name);
    endBr(n);
    MscNode *insts = n->f(fEventOrientedMsc_instances).node;
    if (present(insts)) {
        T("inst ");
        msc_PushColumn();
        print(insts);
        T(";");
        msc_PopTab();
        br();
    }
    print(n->f(fEventOrientedMsc_gates).node);
    msc_PushIndent();
    if (n->kind == kMscAsExpr) T("expr");
    print(n->f(fEventOrientedMsc_body).node);
    msc_PopTab();
    T("endmsc;");
    br();
}

void printKind(MscNode *n) {
    int k = n->kind;
    MscSlot *f = &n->f(0);
    switch (k) {
    case kDefaultKind: case kSystemKind: case kBlockKind: case kProcessKind: case kServiceKind:
    case kNamedKind: {
        // Covers the five kinds starting at kDefaultKind, which must stay consecutive and in this
        // order. The default kind has an empty word, and kNamedKind prints its own denominator
        // instead of indexing the array.
        static const char *const words[] = {"", "system ", "block ", "process ", "service "};
        if (k == kNamedKind) {
            N(f[fNamedKind_denominator].name);
            T(" ");
        } else {
            T(words[k - kDefaultKind]);
        }
        // Slot 0 is an optional node and slot 1 the name in all six kinds. A kProcessKind whose
        // slot 0 prints as "t" and whose name is p gives "process t p"; without slot 0 it gives
        // "process p".
        if (present(f[0].node)) {
            print(f[0].node);
            T(" ");
        }
        N(f[1].name);
        return;
    }
    default: break;
    }
}

// Units model.

namespace {

bool gGateNames = true; // off while the external part of a gate unit prints

void unitEnd(MscNode *n) {
    MscNode *t = n->f(fEventUnit_time).node;
    // Only an absolute time is written; a time slot of another type adds nothing to the output.
    if (msc_IsType(t, kAbsTime)) {
        T(" ");
        print(t);
    }
    end(n->f(fEventUnit_pos).pos);
    br();
}

void unitLabel(MscNode *n) {
    NamePair l = n->f(fEventUnit_label).name;
    if (hasName(l)) {
        T("label ");
        N(l);
        T("; ");
    }
}

void unitBefore(MscNode *n) {
    MscNode *links = n->f(fEventUnit_orderLinks).node;
    if (present(links)) {
        T(" before ");
        print(links);
    }
}

// The name of the instance an event unit lies on.
void instanceOf(MscNode *event) {
    // Goes from event to axis to instance, testing the type before a slot is read, because a slot
    // index has its meaning only on the right type. An axis or instance of another type prints no
    // name.
    MscNode *axis = event ? event->f(fEventUnit_axis).node : nullptr;
    MscNode *inst = msc_IsType(axis, kInstanceAxis) ? axis->f(fInstanceAxis_instance).node : nullptr;
    if (msc_IsType(inst, kInstanceNode)) N(inst->f(fInstanceNode_name).name);
}

// A message unit: word, message, direction, " found"/" lost" for a hanging
// link, then the link.
void messageUnit(MscNode *n, bool in) {
    // The direction picks the far end: the source for input, the target for output. " from" and "
    // to" have no trailing blank because the link units begin with their own. With no label, an
    // input m whose hanging link goes by kViaEnv to gate g starts "in m from found env via g".
    unitLabel(n);
    MscNode *msg = n->f(fEventUnit_detail).node;
    T(in ? "in " : "out ");
    MscNode *link = nullptr;
    if (msc_IsType(msg, kMsgNode)) {
        print(msg->f(fMsgNode_message).node);
        link = msg->f(in ? fMsgNode_source : fMsgNode_target).node;
    }
    T(in ? " from" : " to");
    if (msc_IsType(link, kMsgHangingLink)) T(in ? " found" : " lost");
    if (present(link)) print(link);
    unitBefore(n);
    unitEnd(n);
}

// With kViaEnv the name is ignored and "env" stands in its place. kViaInline with name x gives
// "inline x", and a kind not listed here gives the bare x.
void via(int kind, NamePair name) {
    if (kind == kViaReference) T("reference ");
    if (kind == kViaInline) T("inline ");
    if (kind == kViaEnv) T("env");
    else N(name);
}

void externalPart(MscNode *gate) {
    bool linked = present(gate->f(fGateUnit_link).node) || present(gate->f(fGateUnit_orders).node);
    // The test of gGateNames also ends the recursion: the gate is printed again below with the
    // flag off, and that inner pass must not start another external part.
    if (!gGateNames || gate->f(fGateUnit_external).num != 2 || !linked) return;
    msc_PushIndent();
    br();
    T("external ");
    gGateNames = false;
    printOne(gate);
    // Setting true is as good as restoring, because the guard above lets only a true value
    // through.
    gGateNames = true;
    msc_PopTab();
}

// Node references of an MSC expression unit, separated by " alt ".
void nodeLabels(MscNode *refs) {
    // Stops at the first reference that is not a kHmscNodeRef, so the list needs no null end. The
    // separator looks ahead for the same type: labels A, B and C give "A alt B alt C", with
    // nothing after C.
    for (MscNode *r = refs; msc_IsType(r, kHmscNodeRef); r = r->f(fHmscNodeRef_next).node) {
        MscNode *node = r->f(fHmscNodeRef_node).node;
        if (msc_IsType(node, kMscExprNode)) N(node->f(fNodeEmpty_label).name);
        if (msc_IsType(r->f(fHmscNodeRef_next).node, kHmscNodeRef)) T(" alt ");
    }
}

// Prints the units-model form of an MSC expression: the start labels, as in "expr A alt B;", then
// one entry per node. Unlike printNode, it takes successors from the resolved references in
// fNodeEmpty_succRefs, not from the syntax list.
void expressionPart(MscNode *expr) {
    if (!msc_IsType(expr, kMscExpression)) return;
    T("expr ");
    msc_PushIndent();
    nodeLabels(expr->f(fMscExpression_startRefs).node);
    T(";");
    br();
    for (MscNode *r = expr->f(fMscExpression_nodeRefs).node; msc_IsType(r, kHmscNodeRef);
         r = r->f(fHmscNodeRef_next).node) {
        MscNode *node = r->f(fHmscNodeRef_node).node;
        if (!msc_IsType(node, kMscExprNode)) continue;
        N(node->f(fNodeEmpty_label).name);
        // An end node has no successors to print, so it is finished as "L: end" without a "seq"
        // part and never reaches nodePart.
        if (node->kind == kEnd) {
            T(": end");
            end(msc_Pos(node));
        } else {
            T(": ");
            msc_PushColumn();
            nodePart(node);
            br();
            T("seq ( ");
            nodeLabels(node->f(fNodeEmpty_succRefs).node);
            T(" )");
            end(msc_Pos(node));
            msc_PopTab();
        }
        br();
    }
    msc_PopTab();
}

// Runs in two modes. With gGateNames on it writes a whole statement; with it off, for the external
// part, it leaves out the "gate" word, the name, the ";" and the line break, so that the outer
// call closes the statement once, after both parts.
void gateUnit(MscNode *n) {
    int k = n->kind;
    NamePair name = n->f(fGateUnit_name).name;
    if (gGateNames) {
        T("gate");
        if (hasName(name)) {
            T(" ");
            N(name);
        }
        // kOrderInGateUnit prints nothing after its name, so it takes no blank: gate g comes out
        // as "gate g;".
        if (k != kOrderInGateUnit) T(" ");
    }
    if (k == kMsgInGateUnit || k == kMsgOutGateUnit) {
        bool in = k == kMsgInGateUnit;
        MscNode *link = n->f(fGateUnit_link).node;
        T(in ? "in " : "out ");
        print(n->f(fGateUnit_message).node);
        T(in ? " from" : " to");
        if (msc_IsType(link, kMsgHangingLink)) T(in ? " found" : " lost");
        if (present(link)) print(link);
    } else if (k == kOrderOutGateUnit && present(n->f(fGateUnit_orders).node)) {
        T("before ");
        print(n->f(fGateUnit_orders).node);
    }
    externalPart(n);
    if (gGateNames) {
        T(";");
        br();
    }
}

} // namespace

// Units: the document, MSC units, texts, instances, events, links, shared
// nodes and gates.
void printUnit(MscNode *n) {
    // The slots are taken as an array, and each case may use only the indexes that belong to its
    // kind. A kind without a case prints nothing.
    MscSlot *f = &n->f(0);
    switch (n->kind) {
    case kMscDocumentUnit:
        if (hasName(f[fMscDocumentUnit_name].name)) {
            T("mscdocument ");
            N(f[fMscDocumentUnit_name].name);
            if (present(f[fMscDocumentUnit_related].node)) print(f[fMscDocumentUnit_related].node);
            T(";");
            br();
        }
        print(f[fMscDocumentUnit_units].node);
        return;
    case kMscAsEventsUnit: case kMscAsExprUnit:
        // A nonzero skip drops the whole MSC, including its "endmsc;". The expression unit shares
        // the remaining slots with the events unit, and its additional expr slot is read only
        // after the kind test below.
        if (f[fMscAsEventsUnit_skip].num != 0) return;
        T("msc ");
        N(f[fMscAsEventsUnit_name].name);
        end(f[fMscAsEventsUnit_pos].pos);
        msc_PushIndent();
        br();
        if (present(f[fMscAsEventsUnit_axes].node)) {
            T("inst ");
            msc_PushColumn();
            print(f[fMscAsEventsUnit_axes].node);
            T(";");
            br();
            msc_PopTab();
        }
        print(f[fMscAsEventsUnit_gates].node);
        print(f[fMscAsEventsUnit_decls].node);
        if (n->kind == kMscAsExprUnit) expressionPart(f[fMscAsExprUnit_expr].node);
        msc_PopTab();
        T("endmsc;");
        br();
        return;
    case kTextUnit:
        T("text ");
        msc_PrintQuoted(f[fTextUnit_text].text);
        endBr(n);
        return;
    case kMscAxis: case kInlineAxis: case kCoregionAxis:
        // The three axis kinds share slot 1 for what they print. The comma and break depend on
        // more(n), so the last axis is followed directly by the ";" that the MSC unit adds.
        print(f[1].node);
        if (more(n)) {
            T(",");
            br();
        }
        return;
    case kInstanceNode:
        N(f[fInstanceNode_name].name);
        if (present(f[fInstanceNode_kind].node)) {
            T(" : ");
            print(f[fInstanceNode_kind].node);
        }
        return;
    case kConditionNode:
        T("condition CondNameList");
        endBr(n);
        return;
    case kMscReferenceNode:
        T("reference");
        if (hasName(f[fMscReferenceNode_name].name)) {
            T(" ");
            N(f[fMscReferenceNode_name].name);
            T(" :");
        }
        T(" ");
        print(f[fMscReferenceNode_expr].node);
        endBr(n);
        print(f[fMscReferenceNode_gates].node);
        return;
    case kInstanceEndUnit: case kStopUnit:
        T(n->kind == kStopUnit ? "stop" : "endinstance");
        unitEnd(n);
        return;
    case kMsgInputUnit: case kMsgOutputUnit: messageUnit(n, n->kind == kMsgInputUnit); return;
    case kCreateUnit: {
        // The instance name and parameters come from the syntax node behind the unit, while label,
        // order links and time come from the unit itself. The type test keeps the fCreate_ indexes
        // off any other node.
        MscNode *c = f[fEventUnit_syntax].node;
        unitLabel(n);
        T("create ");
        if (msc_IsType(c, kCreate)) {
            N(c->f(fCreate_instance).name);
            params(c->f(fCreate_params).node);
        }
        unitBefore(n);
        unitEnd(n);
        return;
    }
    case kSetUnit: case kResetUnit: case kTimeoutUnit: {
        // As with create, the timer is taken from the syntax node. One type test against
        // kTimerEvent covers the three kinds, as they share the fSet_timer slot.
        MscNode *e = f[fEventUnit_syntax].node;
        unitLabel(n);
        T(n->kind == kSetUnit ? "set " : n->kind == kResetUnit ? "reset " : "timeout ");
        if (msc_IsType(e, kTimerEvent)) print(e->f(fSet_timer).node);
        unitBefore(n);
        unitEnd(n);
        return;
    }
    case kActionUnit:
        unitLabel(n);
        T("action ");
        // The detail slot depends on the unit kind: here it holds text, while messageUnit reads a
        // node from it.
        msc_PrintQuoted(f[fEventUnit_detail].text);
        unitBefore(n);
        unitEnd(n);
        return;
    case kCoregionUnit:
        T("concurrent");
        // The unit's time and position close the opening "concurrent" line; the closing word gets
        // a plain endBr after the events.
        unitEnd(n);
        msc_PushIndent();
        print(f[fCoregionUnit_events].node);
        msc_PopTab();
        T("endconcurrent");
        endBr(n);
        return;
    case kConditionUnit: {
        // The names sit in the shared condition node, so each unit that refers to it prints the
        // same list. Time and position are still the unit's own.
        MscNode *c = f[fSharedUnit_shared].node;
        T("condition ");
        if (msc_IsType(c, kConditionNode)) print(c->f(fConditionNode_names).node);
        unitEnd(n);
        return;
    }
    case kMscReferenceUnit: {
        MscNode *r = f[fSharedUnit_shared].node;
        T("reference ");
        if (msc_IsType(r, kMscReferenceNode)) {
            if (hasName(r->f(fMscReferenceNode_name).name)) {
                N(r->f(fMscReferenceNode_name).name);
                T(" : ");
            }
            print(r->f(fMscReferenceNode_expr).node);
        }
        unitEnd(n);
        return;
    }
    case kMsgEventLink:
        T(" ");
        instanceOf(f[fMsgEventLink_peer].node);
        return;
    case kMsgGateLink: case kMsgHangingLink:
        // The leading blank belongs to the link, because messageUnit and gateUnit end their
        // direction word without one. The gate is optional: "env" alone, or "env via g".
        T(" ");
        via(f[fMsgGateLink_via].num, f[fMsgGateLink_name].name);
        if (hasName(f[fMsgGateLink_gate].name)) {
            T(" via ");
            N(f[fMsgGateLink_gate].name);
        }
        return;
    case kEventOrderLink: {
        MscNode *e = f[fEventOrderLink_event].node;
        // Orders are written by label, so an event can be named in a "before" list only through
        // its label slot. The ", " is added while more(n) holds, giving "a, b".
        if (msc_IsType(e, kOrderableEventUnit)) N(e->f(fEventUnit_label).name);
        if (more(n)) T(", ");
        return;
    }
    case kGateOrderLink:
        via(f[fGateOrderLink_via].num, f[fGateOrderLink_name].name);
        T(" via ");
        N(f[fGateOrderLink_gate].name);
        if (more(n)) T(", ");
        return;
    case kMsgInGateUnit: case kMsgOutGateUnit: case kOrderInGateUnit: case kOrderOutGateUnit:
        gateUnit(n);
        return;
    default: return;
    }
}

} // namespace mscprint
