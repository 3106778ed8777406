// Printed forms of events, inline and reference expressions, MSC
// expression nodes, MSCs, instance kinds and the units model.
#include "msc/printmsc/printmsc_internal.h"

#include "msc/printmsc/output.h"
#include "msc/utils/names.h"

namespace mscprint {

// Fields of the syntax kinds by index, for the shared forms.
void printMsgEvent(MscNode *n) {
    int k = n->kind;
    label(n->f(fMsgInput_label).name);
    bool in = k == kMsgInput || k == kMsgFound;
    T(in ? "in " : "out ");
    print(n->f(fMsgInput_message).node);
    MscNode *addr = n->f(fMsgInput_address).node;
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
    if (multi) msc_PushKeyword(word);
    msc_PushIndent();
    print(n->f(fInlineAltExpr_branches).node);
    msc_PopTab();
    if (multi) msc_PopKeyword();
    T(word);
    T(" end");
    endBr(n);
}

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
        } else {
            T("connect");
        }
        br();
    }
    T("seq ( ");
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
        print(n->f(fAltRefExpr_left).node);
        br();
        msc_PushIndent();
        T(k == kAltRefExpr ? "alt" : k == kParRefExpr ? "par" : "seq");
        br();
        msc_PopTab();
        print(n->f(fAltRefExpr_right).node);
    } else {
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
        static const char *const words[] = {"", "system ", "block ", "process ", "service "};
        if (k == kNamedKind) {
            N(f[fNamedKind_denominator].name);
            T(" ");
        } else {
            T(words[k - kDefaultKind]);
        }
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

// Units: the document, MSC units, texts, instances and the condition node.
void printUnit(MscNode *n) {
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
    default: return;
    }
}

} // namespace mscprint
