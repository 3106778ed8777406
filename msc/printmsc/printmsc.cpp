// Each kind prints its textual form; list elements print themselves, then
// the rest of the list with the list's separator.
#include "msc/printmsc/printmsc_internal.h"

#include "msc/gen_files/msccomments.h"
#include "msc/printmsc/output.h"
#include "msc/utils/internal.h"
#include "msc/utils/names.h"

namespace mscprint {

// Read by kNameItem, which adds a blank after it. kMscExpression swaps it for " alt" while its
// starts print, so the same items give "a, b" or "a alt b".
const char *gSeparator = ",";
// False only while an inline gate prints the gate definition nested in it, so that the definition
// leaves the statement end to the outer node.
bool gGateEnd = true;

bool absent(MscNode *n) { return !n || msc_KindFields(n->kind)[0] == 0 || n->count == 0; }
// A name counts as missing only when both its parts equal those of msc_NoName; a difference in
// either one is enough to print it.
bool hasName(NamePair n) { return !(n.norm == msc_NoName.norm && n.written == msc_NoName.written); }
void T(const char *text) { msc_PrintText(text); }
void N(NamePair name) { msc_PrintName(name); }
void br() { msc_LineBreak(); }

// Absent nodes are the kinds without fields (ends and No kinds).
bool present(MscNode *n) {
    if (!n) return false;
    switch (n->kind) {
    // These kinds print a fixed word, such as "all" or "inf", so they count as present whatever
    // absent() would say. A new word-only kind belongs here too, or callers that test present()
    // will drop its text.
    case kAll: case kInfRange: case kMscEmpty: case kExternalOrderIn: case kUnknownEmpty:
    case kParamInf: return true;
    default: break;
    }
    // Status nodes carry their meaning in the kind alone, so they are accepted before the field
    // test.
    if (msc_IsType(n, kKrvStatus)) return true;
    return !absent(n);
}

// Statement end: comment, ";", then the reference and special comments.
void end(const MscPosition *p) {
    if (!p) {
        T(";");
        return;
    }
    // The flag and the pointer must both be set; a flagged position with a null comment prints no
    // comment clause.
    if ((p->flags & kPosHasComment) && p->comment) {
        T(" comment ");
        msc_PrintQuoted(p->comment);
    }
    T(";");
    bool specs = (p->flags & kPosHasSpecs) && p->specs && p->specs->count > 0;
    // Leaves before the opening mark when there is nothing to put inside, so no empty comment is
    // printed.
    if (!(p->flags & kPosHasRef) && !specs) return;
    T(" /* ");
    if (p->flags & kPosHasRef) {
        T(msc_FormatKrvRef(p->ref));
        T(" ");
    }
    if (specs) {
        for (int i = 0; i < p->specs->count; ++i) {
            // Each record gives its word, then either raw text or a node in parentheses, then a
            // blank that parts it from the next record or from the closing mark.
            const SpecCommentRecord &r = p->specs->records[i];
            T(msc_GetParameterName(r.word));
            if (r.type == SC_text && r.text) T(r.text);
            if (r.type == SC_user && r.node) {
                T("(");
                print(r.node);
                T(")");
            }
            T(" ");
        }
    }
    T("*/");
}

// Closes a statement with its position's comments and then breaks the line. Cases that must push
// an indent between the two call end() and br() themselves.
void endBr(MscNode *n) {
    end(msc_Pos(n));
    br();
}

// Any node that is not a kAbsTime is skipped, so callers pass their time field without testing it.
// The blank goes out only when a time follows.
void printTime(MscNode *time) {
    if (!msc_IsType(time, kAbsTime)) return;
    T(" ");
    print(time);
}

void printStatus(MscNode *status) {
    if (!msc_IsType(status, kKrvStatus)) return;
    T(" /* Status=");
    print(status);
    T(" */");
}

// The clause goes on a line of its own, so the break is made here, after the type test, and not by
// the caller.
void printBefore(MscNode *before) {
    if (!msc_IsType(before, kBefore)) return;
    br();
    print(before);
}

// Always pushes a tab stop, even when no label is printed, so each caller must end with one
// msc_PopTab. The stop is taken after the label, which lines up continuation lines with the
// event's keyword.
void label(NamePair l) {
    if (hasName(l)) {
        T("label ");
        N(l);
        T("; ");
    }
    msc_PushColumn();
}

// An absent list prints nothing at all, not even empty parentheses.
void params(MscNode *p) {
    if (!present(p)) return;
    T(" (");
    print(p);
    T(")");
}

void second(MscNode *p) {
    if (!present(p)) return;
    T(" : (");
    print(p);
    T(")");
}

void print(MscNode *n) {
    // A list prints element by element; the end node prints nothing.
    while (n) {
        // Slot 0 links to the next element only in element kinds; in others it can hold a name or
        // a number, as in kAbsTime. Following the link in a loop keeps the recursion depth
        // independent of the list's length.
        MscNode *next = msc_IsElementKind(n->kind) && n->count > 0 ? n->f(0).node : nullptr;
        printOne(n);
        n = next;
    }
}

// Separator before a following element.
bool more(MscNode *n) { return present(n->f(0).node) && msc_IsElementKind(n->f(0).node->kind); }

// Prints a single node and never its successor, which print() handles. As that loop adds no
// separators, a list element uses more() to write its own when another element follows.
void printOne(MscNode *n) {
    int k = n->kind;
    MscSlot *f = &n->f(0);
    // The test relies on the numbering of the kinds: those from kAnyUnit to kOrderItem go to
    // printUnit and never reach the switch.
    if (k >= kAnyUnit && k <= kOrderItem) {
        printUnit(n);
        return;
    }
    switch (k) {
    case kMscDocument:
        // A document without a name gets no header and no statement end, just its contents.
        if (hasName(f[fMscDocument_name].name)) {
            T("mscdocument ");
            N(f[fMscDocument_name].name);
            print(f[fMscDocument_related].node);
            endBr(n);
        }
        print(f[fMscDocument_mscs].node);
        return;
    case kRelated:
        T(" related to ");
        if (present(f[0].node)) {
            print(f[0].node);
            T(" ");
        }
        N(f[1].name);
        return;
    case kQualifier:
        T("<<");
        // The node form wins over the raw text, and a null text prints as nothing between the
        // marks.
        if (present(f[1].node)) print(f[1].node);
        else T(f[0].text ? f[0].text : "");
        T(">>");
        return;
    case kSDLEntity: {
        static const char *const words[] = {"process ", "service ", "block ", "system "};
        // The mask keeps the index within the four words: 2 gives "block ", and 5 wraps to 1,
        // "service ".
        T(words[f[1].num & 3]);
        N(f[2].name);
        if (more(n)) T("/");
        return;
    }
    case kInstDef:
        N(f[fInstDef_name].name);
        if (present(f[fInstDef_kind].node)) {
            T(" : ");
            print(f[fInstDef_kind].node);
        }
        if (more(n)) {
            T(",");
            br();
        }
        return;
    case kDecomposition:
        T("decomposed");
        if (hasName(f[0].name)) {
            T(" as ");
            N(f[0].name);
        }
        return;
    // The definition words run opposite to the kind: kDefInGate prints "out ... to", whereas
    // kActualInGate further down prints "in ... from". Both definition kinds are read through the
    // kDefInGate indexes, so their fields must stay in the same positions.
    case kDefInGate: case kDefOutGate:
        T("gate");
        if (hasName(f[fDefInGate_gate].name)) {
            T(" ");
            N(f[fDefInGate_gate].name);
        }
        T(k == kDefInGate ? " out " : " in ");
        print(f[fDefInGate_message].node);
        T(k == kDefInGate ? " to " : " from ");
        print(f[fDefInGate_address].node);
        if (gGateEnd) endBr(n);
        return;
    case kDefOrderInGate: case kDefOrderOutGate:
        T("gate ");
        N(f[fDefOrderInGate_gate].name);
        // Only the in kind has a destination to print here; for the actual order gates below it is
        // the out kind.
        if (k == kDefOrderInGate) {
            T(" before ");
            print(f[fDefOrderInGate_dest].node);
        }
        if (gGateEnd) endBr(n);
        return;
    case kNormalDest: print(f[0].node); return;
    case kLostDest: case kFoundDest:
        T(k == kLostDest ? "lost" : "found");
        if (present(f[0].node)) {
            T(" ");
            print(f[0].node);
        }
        return;
    case kInstAddress: case kEventDest: case kNameRange: case kMscName: N(f[0].name); return;
    case kEnvAddress:
        T("env");
        if (hasName(f[0].name)) {
            T(" via ");
            N(f[0].name);
        }
        return;
    case kMscRefAddress: case kInlineExprAddress: case kMscRefDest: case kInlineExprDest:
        T(k == kMscRefAddress || k == kMscRefDest ? "reference " : "inline ");
        N(f[1].name);
        // An address may leave out the gate, so " via " depends on the name; the two Dest kinds
        // print it in every case.
        if (hasName(f[0].name) || k == kMscRefDest || k == kInlineExprDest) {
            T(" via ");
            N(f[0].name);
        }
        return;
    case kEnvDest: T("env via "); N(f[0].name); return;
    case kEventOrientedMsc: case kInstanceOrientedMsc: case kMscAsExpr: printMsc(n); return;
    case kTextDef: case kMscExprTextDef:
        T("text ");
        msc_PrintQuoted(f[fTextDef_text].text);
        endBr(n);
        return;
    case kEventDef:
        print(f[fEventDef_instances].node);
        T(": ");
        // The stop is set after the colon, so the events line up behind the instance list; the pop
        // below removes it once they are done.
        msc_PushColumn();
        print(f[fEventDef_events].node);
        msc_PopTab();
        return;
    // Uses printOne, so a successor linked to the condition would not be printed here.
    case kGlobalCondition: printOne(f[fGlobalCondition_condition].node); return;
    case kOldInstance:
        T("instance ");
        N(f[fOldInstance_name].name);
        if (present(f[fOldInstance_kind].node)) {
            T(" : ");
            print(f[fOldInstance_kind].node);
        }
        if (present(f[fOldInstance_decomposition].node)) {
            T(" ");
            print(f[fOldInstance_decomposition].node);
        }
        // No endBr here: the indent is pushed between the statement end and the break, so the
        // events' first line already belongs to the deeper level.
        end(msc_Pos(n));
        msc_PushIndent();
        br();
        print(f[fOldInstance_events].node);
        msc_PopTab();
        return;
    case kAll: T("all"); return;
    case kNameItem:
        N(f[fNameItem_name].name);
        if (more(n)) {
            T(gSeparator);
            T(" ");
        }
        return;
    case kMsgInput: case kMsgOutput: case kMsgFound: case kMsgLost: printMsgEvent(n); return;
    case kCreate:
        // Opens the tab stop that the msc_PopTab at the end of this case removes; a return added
        // in between would leave the stack one too deep.
        label(f[fCreate_label].name);
        T("create ");
        N(f[fCreate_instance].name);
        params(f[fCreate_params].node);
        printBefore(f[fCreate_before].node);
        printTime(f[fCreate_time].node);
        endBr(n);
        msc_PopTab();
        return;
    case kSet: case kReset: case kTimeout: printTimerEvent(n); return;
    case kAction:
        label(f[fAction_label].name);
        T("action ");
        msc_PrintQuoted(f[fAction_text].text);
        printBefore(f[fAction_before].node);
        printTime(f[fAction_time].node);
        endBr(n);
        msc_PopTab();
        return;
    case kInstanceHead:
        T("instance");
        if (present(f[fInstanceHead_kind].node)) {
            T(" ");
            print(f[fInstanceHead_kind].node);
        }
        if (present(f[fInstanceHead_decomposition].node)) {
            T(" ");
            print(f[fInstanceHead_decomposition].node);
        }
        printTime(f[fInstanceHead_time].node);
        endBr(n);
        return;
    case kConcurrent: case kEndConcurrent: case kEndInstance: case kStop:
        // The four kinds differ only in their word and share the fStop_time index, so the time
        // must sit in the same slot in each.
        T(k == kConcurrent ? "concurrent" : k == kEndConcurrent ? "endconcurrent"
          : k == kEndInstance ? "endinstance" : "stop");
        printTime(f[fStop_time].node);
        endBr(n);
        return;
    case kCondition:
        T("condition ");
        print(f[fCondition_names].node);
        if (present(f[fCondition_shared].node)) {
            T(" ");
            print(f[fCondition_shared].node);
        }
        printTime(f[fCondition_time].node);
        endBr(n);
        return;
    case kMscReference:
        T("reference ");
        // The colon belongs to the name, so an unnamed reference goes straight to its expression
        // on the next line.
        if (hasName(f[fMscReference_name].name)) {
            N(f[fMscReference_name].name);
            T(" :");
        }
        br();
        msc_PushIndent();
        print(f[fMscReference_expr].node);
        if (present(f[fMscReference_shared].node)) {
            br();
            print(f[fMscReference_shared].node);
        }
        printTime(f[fMscReference_time].node);
        endBr(n);
        // The gates follow the statement end and bring their own ends, but stay inside the indent,
        // which is popped after them.
        print(f[fMscReference_gates].node);
        msc_PopTab();
        return;
    case kInlineExcExpr: case kInlineOptExpr: case kInlineLoopExpr: case kInlineAltExpr:
    case kInlineParExpr: printInline(n); return;
    case kMscBodyBranch: case kEventListBranch:
        // A branch opens with its own statement end, which completes the line holding the keyword
        // printed before it.
        endBr(n);
        print(f[fMscBodyBranch_gates].node);
        print(f[fMscBodyBranch_body].node);
        // Between branches the indent is dropped for the keyword and pushed again for the next
        // body. The pop takes a stop pushed before this node, so the depth is the same on leaving,
        // and the last branch leaves its stop to the code that opened it.
        if (more(n)) {
            msc_PopTab();
            T(msc_CurrentKeyword());
            msc_PushIndent();
        }
        return;
    case kBefore: T("before "); print(f[0].node); return;
    case kEventName:
        print(f[fEventName_dest].node);
        if (more(n)) T(", ");
        return;
    case kShared:
        T("shared");
        if (present(f[0].node)) {
            T(" ");
            print(f[0].node);
        }
        return;
    case kMsgIdent:
        N(f[fMsgIdent_name].name);
        if (hasName(f[fMsgIdent_instance].name)) {
            T(", ");
            N(f[fMsgIdent_instance].name);
        }
        params(f[fMsgIdent_params].node);
        return;
    case kLoopBoundary:
        T("<");
        print(f[0].node);
        // The upper bound is optional, so the result is "<1>" or "<1, 3>"; kInfRange passes
        // present() by its explicit entry and gives "<1, inf>".
        if (present(f[1].node)) {
            T(", ");
            print(f[1].node);
        }
        T(">");
        return;
    case kInfRange: T("inf"); return;
    case kReplaceMessage: case kReplaceMsc: case kReplaceTimer: case kReplaceUnknown: case kReplaceInst:
        T(k == kReplaceMessage ? "msg " : k == kReplaceMsc ? "msc " : k == kReplaceTimer ? "tim "
          : k == kReplaceInst ? "inst " : "");
        // kReplaceInst keeps plain names in slots 1 and 2 where the other kinds keep nodes, so the
        // slot must be read according to the kind.
        if (k == kReplaceInst) N(f[1].name);
        else print(f[1].node);
        T(" by ");
        if (k == kReplaceInst) N(f[2].name);
        else print(f[2].node);
        if (more(n)) {
            T(";");
            br();
        }
        return;
    case kUnknownEmpty: case kMscEmpty: T("empty"); return;
    case kUnknownName:
        print(f[fUnknownName_name].node);
        params(f[fUnknownName_params].node);
        second(f[fUnknownName_second].node);
        return;
    case kTimerIdent:
        N(f[fTimerIdent_name].name);
        if (hasName(f[fTimerIdent_instance].name)) {
            T(", ");
            N(f[fTimerIdent_instance].name);
        }
        params(f[fTimerIdent_params].node);
        second(f[fTimerIdent_second].node);
        return;
    case kInlineInGate: case kInlineOutGate: case kInlineOrderInGate: case kInlineOrderOutGate: {
        if (k == kInlineInGate || k == kInlineOutGate) {
            // Without this the nested definition would print its own ";" and break ahead of the
            // external part; the endBr(n) below then ends the whole statement once.
            gGateEnd = false;
            print(f[fInlineInGate_gate].node);
            gGateEnd = true;
        } else {
            T("gate ");
            N(f[fInlineOrderInGate_gate].name);
            if (k == kInlineOrderInGate) {
                T(" before ");
                print(f[fInlineOrderInGate_dest].node);
            }
        }
        // Read through one index for all four inline gate kinds, so the external part must have
        // the same position in each.
        MscNode *ext = f[fInlineInGate_external].node;
        if (present(ext)) {
            msc_PushIndent();
            br();
            print(ext);
            msc_PopTab();
        }
        endBr(n);
        return;
    }
    case kExternalIn: case kExternalOut:
        T(k == kExternalIn ? "external in " : "external out ");
        print(f[0].node);
        T(k == kExternalIn ? " from " : " to ");
        print(f[1].node);
        return;
    // Has no destination to print; its entry in present() is what lets the inline gate case above
    // reach it.
    case kExternalOrderIn: T("external"); return;
    case kExternalOrderOut: T("external before "); print(f[0].node); return;
    case kActualInGate: case kActualOutGate:
        T("gate ");
        N(f[fActualInGate_gate].name);
        T(k == kActualInGate ? " in " : " out ");
        print(f[fActualInGate_message].node);
        T(k == kActualInGate ? " from " : " to ");
        print(f[fActualInGate_address].node);
        endBr(n);
        return;
    case kActualOrderInGate: case kActualOrderOutGate:
        T("gate ");
        N(f[fActualOrderInGate_gate].name);
        if (k == kActualOrderOutGate) {
            T(" before ");
            print(f[fActualOrderOutGate_dest].node);
        }
        endBr(n);
        return;
    case kMscExpression: {
        MscNode *starts = f[fMscExpression_starts].node;
        if (present(starts)) {
            T(" ");
            const char *saved = gSeparator;
            // The comma is missing because kNameItem adds just a blank: starts L1 and L2 print as
            // "L1 alt L2". The old value is restored afterwards, so name lists in the items below
            // get their own separator again.
            gSeparator = " alt";
            print(starts);
            gSeparator = saved;
        }
        endBr(n);
        print(f[fMscExpression_items].node);
        return;
    }
    case kEnd:
        N(f[fEnd_label].name);
        T(": end");
        endBr(n);
        return;
    case kNodeMscRefExpr: case kNodeEmpty: case kNodeMscName: case kNodeParExpr: case kNodeCondition:
    case kNodeConnect: printNode(n); return;
    case kParExpr:
        T("expr");
        msc_PushIndent();
        br();
        print(f[fParExpr_expr].node);
        // Popped before "endexpr", so that the closing word returns to the level of "expr". A
        // following element is introduced by "par" on its own line.
        msc_PopTab();
        T("endexpr");
        br();
        if (more(n)) {
            T("par");
            br();
        }
        return;
    case kParamName: case kParamInf: case kParamString:
        if (k == kParamName) N(f[fParamName_name].name);
        else if (k == kParamInf) T("inf");
        else T(f[fParamString_text].text ? f[fParamString_text].text : "");
        if (more(n)) T(", ");
        return;
    case kKrvMscTrace: T(f[0].text ? f[0].text : ""); return;
    // The slots are whole part, number of digits and fraction: 12, 3, 45 prints "12.045", and 0
    // digits leaves just "12".
    case kKrvNow: msc_PrintNumber(f[0].num, f[1].num, f[2].num); return;
    case kKrvStatusSent: T("SENT"); return;
    case kKrvStatusConsumed: T("CONSUMED"); return;
    case kKrvStatusLost: T("LOST"); return;
    case kKrvStatusDynamic: T("DYNAMIC"); return;
    case kKrvStatusIncomplete: T("INCOMPLETE"); return;
    case kKrvStatusImplicitReset: T("IMPLICIT_RESET"); return;
    case kKrvMscPar: print(f[0].node); return;
    case kAbsTime:
        // The comment marks are part of the node's own text, so printTime adds just a blank before
        // it.
        T("/* time = ");
        msc_PrintNumber(f[0].num, f[1].num, f[2].num);
        T(" */");
        return;
    default: break;
    }
    // Reference expressions are also picked by a range of kind numbers; every kind not handled so
    // far ends up in printKind.
    if (k >= kEmptyRefExpr && k <= kLoopRefExpr) printRefExpr(n);
    else printKind(n);
}

} // namespace mscprint

// Prints the node and, when it is a list element, the elements after it. The text goes to the
// string last set by msc_PrintToString, which must have been called before.
void msc_PrintNode(MscNode *node) { mscprint::print(node); }
