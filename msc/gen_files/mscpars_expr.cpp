// Reference expressions, substitutions, loop boundaries and MSC expressions.
#include "msc/gen_files/mscpars_internal.h"

#include <string>

#include "msc/msclib.h"
#include "msc/utils/maerrors.h"

namespace mscpars {

namespace {

MscPosition posAt(int line, int col) { return stmtPos(defaultPos(), line, col); }

// Bound: "inf" | "Name"
MscNode *bound() {
    if (testNext(TOK_INF)) return msc_NewInfRange();
    return msc_NewNameRange(nameTok());
}

// MscIdent: "empty" | "Name"
MscNode *mscIdent() {
    if (testNext(TOK_EMPTY)) return msc_NewMscEmpty();
    return msc_NewMscName(nameTok());
}

// UnknownIdent: "empty" | "Name" UnknownTail | "Name" "," "Name" UnknownTail
// UnknownTail: OptTimerParameters | "(" "Name" ")" OptTimerParameters
//            | "(" "Name" "," NameList ")"
MscNode *unknownIdent() {
    if (testNext(TOK_EMPTY)) return msc_NewUnknownEmpty();
    ListBuilder names = lbStart(kNoNameItem);
    lbAdd(names, msc_NewNameItem(nullptr, nameTok()));
    // An if and not a loop: two names are the most this form takes, and a further comma is left
    // unread.
    if (!P.rec && testNext(TOK_COMMA)) lbAdd(names, msc_NewNameItem(nullptr, nameTok()));
    MscNode *params = none(kNoParamItem);
    if (!P.rec && testNext(TOK_LPAREN)) {
        ListBuilder l = lbStart(kNoParamItem);
        lbAdd(l, msc_NewParamName(nullptr, nameTok()));
        // Remembers which of two forms was read: "(p)" may still be followed by timer parameters,
        // "(p, q)" may not.
        bool more = !P.rec && testNext(TOK_COMMA);
        if (more) {
            // nameList yields name items, but the node wants parameter names, so each name is
            // moved into a new item. The shared end node has another kind and stops the walk.
            for (MscNode *n = nameList(); n->kind == kNameItem; n = n->f(fNameItem_next).node)
                lbAdd(l, msc_NewParamName(nullptr, n->f(fNameItem_name).name));
        }
        params = l.head;
        check(TOK_RPAREN);
        if (more) return msc_NewUnknownName(names.head, params, none(kNoParamItem));
    }
    return msc_NewUnknownName(names.head, params, optTimerParameters());
}

// Subst: "msg" MsgIdent "by" MsgIdent | "inst" "Name" "by" "Name" | "msc" MscIdent "by" MscIdent
//      | "tim" TimerIdent "by" TimerIdent | UnknownIdent "by" UnknownIdent
MscNode *subst() {
    if (testNext(TOK_MSG)) {
        // The old identifier is parsed in a statement of its own because C++ leaves the order of
        // evaluating call arguments open; two parsing calls in one argument list could read the
        // input in the wrong order.
        MscNode *old = msgIdent();
        check(TOK_BY);
        return msc_NewReplaceMessage(nullptr, old, msgIdent());
    }
    if (testNext(TOK_INST)) {
        NamePair old = nameTok();
        check(TOK_BY);
        return msc_NewReplaceInst(nullptr, old, nameTok());
    }
    if (testNext(TOK_MSC)) {
        MscNode *old = mscIdent();
        check(TOK_BY);
        return msc_NewReplaceMsc(nullptr, old, mscIdent());
    }
    if (testNext(TOK_TIM)) {
        MscNode *old = timerIdent();
        check(TOK_BY);
        return msc_NewReplaceTimer(nullptr, old, timerIdent());
    }
    MscNode *old = unknownIdent();
    check(TOK_BY);
    return msc_NewReplaceUnknown(nullptr, old, unknownIdent());
}

// "Name" OptSubst;  OptSubst: (empty) | "subst" SubstList "end"
MscNode *substRef(NamePair name, int line, int col) {
    MscNode *substs = none(kNoSubst);
    if (!P.rec && testNext(TOK_SUBST)) {
        // Marks "end" as an awaited closer while the list is read. The mark is taken back before
        // this list's own "end" is checked, so only outer constructs stay counted.
        ++P.open[TOK_END];
        ListBuilder l = lbStart(kNoSubst);
        // The ";" separates substitutions and does not end them: after each one another
        // substitution must follow.
        do lbAdd(l, subst());
        while (!P.rec && testNext(TOK_SEMI));
        --P.open[TOK_END];
        check(TOK_END);
        substs = l.head;
    }
    return msc_NewSubstRefExpr(posAt(line, col), 0, name, substs);
}


// Unary: "empty" | "Name" OptSubst | "(" RefExpr ")" | "loop" OptLoopBoundary Unary
//      | "opt" Unary | "exc" Unary
MscNode *unary(const NamePair *first, int line, int col) {
    // With first set, the caller has already consumed the name, so the position must come from the
    // arguments; the lookahead is past it.
    if (first) return substRef(*first, line, col);
    line = P.attr.line;
    col = P.attr.column;
    // An error still yields an expression node, so callers can link the result without a null
    // test.
    if (P.rec) return msc_NewEmptyRefExpr(posAt(line, col), 0);
    if (test(TOK_NAME)) {
        NamePair name = nameTok();
        return substRef(name, line, col);
    }
    if (testNext(TOK_EMPTY)) return msc_NewEmptyRefExpr(posAt(line, col), 0);
    // At the limit neither a parenthesis nor a prefix operator is accepted and control falls to
    // error() below, which bounds the recursion.
    if (P.depth < msc_MaxOpenLevels) {
        // testNext moves P.tok on, so the operator is kept here for the choices below.
        int t = P.tok;
        if (testNext(TOK_LPAREN)) {
            ++P.depth;
            MscNode *e = refExpr(nullptr, 0, 0);
            --P.depth;
            check(TOK_RPAREN);
            // Parentheses make no node of their own. For "((a))" the node of a starts at 0, the
            // inner pair makes it 1 and the outer pair 2.
            ++e->f(1).num; // the parenthesis count of every reference expression
            return e;
        }
        if (testNext(TOK_LOOP) || testNext(TOK_OPT) || testNext(TOK_EXC)) {
            ++P.depth;
            MscNode *b = t == TOK_LOOP ? optLoopBoundary() : nullptr;
            // The operand is a Unary, so prefix operators bind tighter than the binary ones: "loop
            // a seq b" is read as (loop a) seq b.
            MscNode *operand = unary(nullptr, 0, 0);
            --P.depth;
            MscPosition p = posAt(line, col);
            if (t == TOK_LOOP) return msc_NewLoopRefExpr(p, 0, operand, b);
            if (t == TOK_OPT) return msc_NewOptRefExpr(p, 0, operand);
            return msc_NewExcRefExpr(p, 0, operand);
        }
    }
    error();
    return msc_NewEmptyRefExpr(posAt(line, col), 0);
}

// ParTerm: Unary | ParTerm "seq" Unary
// AltTerm: ParTerm | AltTerm "par" ParTerm
// RefExpr: AltTerm | RefExpr "alt" AltTerm
// One function for the three levels, 0 alt, 1 par, 2 seq (tightest); every
// operator deepens the tree by one and counts as an open level.
MscNode *binary(int level, const NamePair *first, int line, int col) {
    static const int kOps[] = {TOK_ALT, TOK_PAR, TOK_SEQ};
    static const int kKinds[] = {kAltRefExpr, kParRefExpr, kSeqRefExpr};
    // Taken before the operand is parsed, since each operator node is placed at its leftmost
    // operand and P.attr will have moved on by then.
    int l0 = first ? line : P.attr.line, c0 = first ? col : P.attr.column;
    auto operand = [level](const NamePair *f, int l, int c) {
        return level == 2 ? unary(f, l, c) : binary(level + 1, f, l, c);
    };
    MscNode *left = operand(first, line, col);
    int depth = P.depth;
    // Looping gives left association: "a seq b seq c" becomes (a seq b) seq c. At the depth limit
    // the operator stays unread for the caller to deal with.
    while (!P.rec && P.depth < msc_MaxOpenLevels && testNext(kOps[level])) {
        ++P.depth;
        MscNode *right = operand(nullptr, 0, 0);
        MscNode *e = msc_MakeNode(kKinds[level]);
        // The fAltRefExpr field indexes serve all three kinds, so the alt, par and seq nodes must
        // keep position, left and right in the same places.
        msc_SetPos(e, fAltRefExpr_pos, posAt(l0, c0));
        e->f(fAltRefExpr_left).node = left;
        e->f(fAltRefExpr_right).node = right;
        left = e;
    }
    // Drops the levels added by this chain; "a seq b seq c" had added two.
    P.depth = depth;
    return left;
}

// NameAlts: "Name" | NameAlts "alt" "Name"
MscNode *nameAlts() {
    ListBuilder l = lbStart(kNoNameItem);
    do lbAdd(l, msc_NewNameItem(nullptr, nameTok()));
    while (!P.rec && testNext(TOK_ALT));
    return l.head;
}

// NodeDef: "Name" ":" NodeBody End
// NodeBody: Node "seq" "(" NameAlts ")" | "end"
// Node: "(" RefExpr ")" | "empty" | "Name" | "expr" MscExpr "endexpr" { "par" "expr" MscExpr "endexpr" }
//     | "condition" NameList | "connect"
MscNode *nodeDef() {
    int line = P.attr.line, col = P.attr.column;
    NamePair label = nameTok();
    check(TOK_COLON);
    // An end node has no successors, so the definition is complete here and skips the "seq" part.
    if (!P.rec && testNext(TOK_END)) return msc_NewEnd(nullptr, stmtPos(endStmt(), line, col), label);
    int kind = 0;
    MscNode *part = nullptr;
    NamePair name = msc_NoName;
    if (P.rec) {
        kind = kNodeEmpty;
    } else if (P.depth < msc_MaxOpenLevels && testNext(TOK_LPAREN)) {
        kind = kNodeMscRefExpr;
        // This pair of parentheses belongs to the node syntax and is consumed here, so "(a)"
        // leaves the expression's parenthesis count at 0.
        ++P.depth;
        part = refExpr(nullptr, 0, 0);
        --P.depth;
        check(TOK_RPAREN);
    } else if (testNext(TOK_EMPTY)) {
        kind = kNodeEmpty;
    } else if (test(TOK_NAME)) {
        kind = kNodeMscName;
        name = nameTok();
    } else if (P.depth < msc_MaxOpenLevels && test(TOK_EXPR)) {
        kind = kNodeParExpr;
        ListBuilder l = lbStart(kNoParExpr);
        ++P.depth;
        do {
            // The branch was entered on test alone, so this check consumes the first "expr" as
            // well as the one due after each "par". Leaving by break still passes the depth
            // decrement below.
            if (!check(TOK_EXPR)) break;
            lbAdd(l, msc_NewParExpr(nullptr, mscExpr(TOK_ENDEXPR)));
            check(TOK_ENDEXPR);
        } while (!P.rec && testNext(TOK_PAR));
        --P.depth;
        part = l.head;
    } else if (testNext(TOK_CONDITION)) {
        kind = kNodeCondition;
        part = nameList();
    } else if (testNext(TOK_CONNECT)) {
        kind = kNodeConnect;
    } else {
        error();
        kind = kNodeEmpty;
    }
    check(TOK_SEQ);
    check(TOK_LPAREN);
    MscNode *succs = P.rec ? none(kNoNameItem) : nameAlts();
    check(TOK_RPAREN);
    // The node is built only now because its position needs the statement end and its successors
    // come last; line and column still point at the label.
    MscPosition p = stmtPos(endStmt(), line, col);
    switch (kind) {
    case kNodeMscRefExpr: return msc_NewNodeMscRefExpr(nullptr, p, label, succs, part);
    case kNodeMscName: return msc_NewNodeMscName(nullptr, p, label, succs, name);
    case kNodeParExpr: return msc_NewNodeParExpr(nullptr, p, label, succs, part);
    case kNodeCondition: return msc_NewNodeCondition(nullptr, p, label, succs, part);
    case kNodeConnect: return msc_NewNodeConnect(nullptr, p, label, succs);
    default: return msc_NewNodeEmpty(nullptr, p, label, succs);
    }
}

} // namespace

// A Name already read may start the expression.
MscNode *refExpr(const NamePair *first, int line, int col) { return binary(0, first, line, col); }

// OptLoopBoundary: (empty) | "<" Bound ">" | "<" Bound "," Bound ">"
MscNode *optLoopBoundary() {
    if (P.rec || !testNext(TOK_LT)) return none(kNoLoopBoundary);
    MscNode *lower = bound();
    // "<a>" gives the lower bound a and an empty upper range, which keeps it distinct from "<a,a>"
    // and from no boundary at all.
    MscNode *upper = !P.rec && testNext(TOK_COMMA) ? bound() : none(kNoRange);
    check(TOK_GT);
    return msc_NewLoopBoundary(lower, upper);
}

// MscExpr: StartNames End NodeDefs
// StartNames: "Name" | StartNames "alt" "Name"
// NodeDefs: (empty) | NodeDefs NodeDef | NodeDefs TextDef
MscNode *mscExpr(int closer) {
    int line = P.attr.line, col = P.attr.column;
    ++P.depth;
    // The closer is only awaited here. nodeDef consumes "endexpr" and msc() consumes "endmsc"
    // after the return.
    ++P.open[closer];
    MscNode *starts = nameAlts();
    MscPosition end = endStmt();
    ListBuilder items = lbStart(kNoMscExprItem);
    // An error in the start names or their end skips the loop and leaves P.rec set for the caller.
    while (!P.rec) {
        if (test(TOK_NAME)) {
            lbAdd(items, nodeDef());
        } else if (test(TOK_TEXT)) {
            int tl = P.attr.line, tc = P.attr.column;
            next();
            char *text = stringTok();
            lbAdd(items, msc_NewMscExprTextDef(nullptr, stmtPos(endStmt(), tl, tc), text));
        } else if (test(closer) || isOpenCloser(P.tok)) {
            // Stops at an enclosing construct's closer too, so a forgotten "endexpr" does not
            // swallow the rest of the outer text.
            break;
        } else {
            skipStray();
            continue;
        }
        // Recovering per item keeps the definitions already read and lets the following ones be
        // parsed.
        if (P.rec) recoverInStatement();
    }
    --P.open[closer];
    --P.depth;
    return msc_NewMscExpression(stmtPos(end, line, col), starts, items.head);
}

} // namespace mscpars

using namespace mscpars;

int msc_Parse(MscNode **tree) {
    // This resets the scanner's modes but not its text or read position, so the input must have
    // been loaded before.
    msc_BeginScanner();
    P = ParserState{};
    msc_InitMessages();
    P.tok = msc_GetToken();
    P.attr = msc_TokenAttr;
    *tree = mscText();
    // Leaves the scanner treating "(" as a plain token, whatever the parse had switched on last.
    msc_SetParameterListMode(0);
    return P.reports;
}

namespace {

bool start(const char *name) {
    msc_InitLibrary();
    msc_InitMessages();
    msc_ParseFileIndex = msc_InternFileName(std::string(name) == "-" ? "" : name);
    // A reference or special comment left at the end of one file must not
    // reach the next file's first statement.
    msc_ClearSpecComments();
    return true;
}

} // namespace

bool msc_ParseFile(MscNode **tree, const char *name) {
    start(name);
    // Success means no new Error message since this point, so errors from earlier inputs do not
    // count against this one.
    int before = msc_MessageCount(Error);
    *tree = nullptr;
    // msc_Parse clears the state as well, but a failed open returns before reaching it and would
    // otherwise keep the previous parse's state.
    P = ParserState{};
    if (!msc_BeginFile(name)) {
        MscPosition p = msc_MessagePosition(0, 0);
        msc_ErrorMessageI(kMsgCannotOpen, Error, &p, kInfoString, "mscscan");
        return false;
    }
    msc_Parse(tree);
    return msc_MessageCount(Error) == before;
}

bool msc_ParseText(MscNode **tree, const char *name, const char *text, size_t length) {
    start(name);
    int before = msc_MessageCount(Error);
    // The scanner takes its own copy of the characters, so the caller's buffer is not needed
    // afterwards.
    msc_BeginText(text, length);
    msc_Parse(tree);
    return msc_MessageCount(Error) == before;
}
