// Events: orderable events, conditions, references and inline expressions.
#include "msc/gen_files/mscpars_internal.h"

namespace mscpars {

namespace {

MscNode *noTime() { return none(kNoAbsTime); }
MscNode *noStatus() { return none(kNoSpecComment); }

// Tests the closers so that they show up as expected. A closer that an outer construct waits for
// ends the list too, and is left for that construct's rule.
bool isCloser(const int *closers) {
    for (const int *c = closers; *c; ++c)
        if (test(*c)) return true;
    return isOpenCloser(P.tok);
}

// OptBefore: (empty) | "before" OrderDest { "," OrderDest }
MscNode *optBefore() {
    if (P.rec || !testNext(TOK_BEFORE)) return none(kNoBefore);
    ListBuilder l = lbStart(kNoEventName);
    do lbAdd(l, msc_NewEventName(nullptr, orderDest()));
    while (!P.rec && testNext(TOK_COMMA));
    return msc_NewBefore(l.head);
}

// OrderableEvent: OptLabel EventBody OptBefore End
// OptLabel: (empty) | "label" "Name" End
MscNode *orderable() {
    // Taken before the label, so the event's position is where its label starts, if it has one.
    int line = P.attr.line, col = P.attr.column;
    NamePair label = msc_NoName;
    if (testNext(TOK_LABEL)) {
        label = nameTok();
        // The label's own ";" leaves the reference and records pending, for the endStmt at the
        // event's end to take.
        endStmt(false);
    }
    int t = P.tok;
    MscNode *msg = nullptr, *addr = nullptr, *timer = nullptr, *params = nullptr;
    NamePair name = msc_NoName;
    char *text = nullptr;
    int kind = 0;
    if (P.rec) {
        // After an error in the label the event becomes an action without text, so the caller
        // still gets a node to put in its list.
        kind = kAction;
    } else if (testNext(TOK_OUT)) {
        msg = msgIdent();
        check(TOK_TO);
        kind = !P.rec && testNext(TOK_LOST) ? kMsgLost : kMsgOutput;
        addr = kind == kMsgLost ? optAddress() : address();
    } else if (testNext(TOK_IN)) {
        msg = msgIdent();
        check(TOK_FROM);
        kind = !P.rec && testNext(TOK_FOUND) ? kMsgFound : kMsgInput;
        addr = kind == kMsgFound ? optAddress() : address();
    } else if (test(TOK_CREATE)) {
        kind = kCreate;
        // On before the name is read and still on when nameTok reads past it, so the parameter
        // text can come as one TOK_PARAM.
        msc_SetParameterListMode(1);
        next();
        name = nameTok();
        msc_SetParameterListMode(0);
        params = none(kNoParamItem);
        if (!P.rec && test(TOK_PARAM)) {
            params = msc_NewParamString(none(kNoParamItem), P.attr.text);
            next();
        }
    } else if (testNext(TOK_SET)) {
        kind = kSet;
        timer = timerIdent();
    } else if (testNext(TOK_RESET) || testNext(TOK_TIMEOUT)) {
        kind = t == TOK_RESET ? kReset : kTimeout;
        NamePair tname = nameTok();
        timer = msc_NewTimerIdent(tname, optInstanceName(), none(kNoParamItem), none(kNoParamItem));
    } else if (testNext(TOK_ACTION)) {
        kind = kAction;
        text = stringTok();
    } else {
        error();
        kind = kAction;
    }
    MscNode *before = optBefore();
    MscPosition p = stmtPos(endStmt(), line, col);
    switch (kind) {
    case kMsgOutput: return msc_NewMsgOutput(nullptr, p, noTime(), label, before, msg, addr, noStatus());
    case kMsgLost: return msc_NewMsgLost(nullptr, p, noTime(), label, before, msg, addr, noStatus());
    case kMsgInput: return msc_NewMsgInput(nullptr, p, noTime(), label, before, msg, addr, noStatus());
    case kMsgFound: return msc_NewMsgFound(nullptr, p, noTime(), label, before, msg, addr, noStatus());
    case kCreate: return msc_NewCreate(nullptr, p, noTime(), label, before, name, params);
    case kSet: return msc_NewSet(nullptr, p, noTime(), label, before, timer, noStatus());
    case kReset: return msc_NewReset(nullptr, p, noTime(), label, before, timer, noStatus());
    case kTimeout: return msc_NewTimeout(nullptr, p, noTime(), label, before, timer, noStatus());
    default: return msc_NewAction(nullptr, p, noTime(), label, before, text);
    }
}

// Condition: "condition" NameList OptShared End
MscNode *condition() {
    int line = P.attr.line, col = P.attr.column;
    next();
    MscNode *names = nameList();
    MscNode *shared = optShared();
    MscPosition p = stmtPos(endStmt(), line, col);
    return msc_NewCondition(nullptr, p, noTime(), shared, names);
}

// ActualGates: (empty) | ActualGates "gate" ActualGate End
// ActualGate: OptName "out" MsgIdent "to" OutDest | OptName "in" MsgIdent "from" InSource
//           | "Name" "before" OrderDest | "Name"
MscNode *actualGates() {
    ListBuilder l = lbStart(kNoMscRefGate);
    while (!P.rec && test(TOK_GATE)) {
        int line = P.attr.line, col = P.attr.column;
        next();
        if (test(TOK_NAME)) line = P.attr.line, col = P.attr.column; // findings point at the name
        NamePair gate = test(TOK_NAME) ? nameTok() : msc_NoName;
        GateBody b = gateBody(gate);
        MscPosition p = stmtPos(endStmt(), line, col);
        // The form picks the node: out and in keep their direction here, before gives an order-out
        // gate, and a bare name an order-in gate. inlineGates pairs them the other way round.
        if (b.form == kGateOut) lbAdd(l, msc_NewActualOutGate(nullptr, p, gate, b.msg, b.dest));
        else if (b.form == kGateIn) lbAdd(l, msc_NewActualInGate(nullptr, p, gate, b.msg, b.dest));
        else if (b.form == kGateBefore) lbAdd(l, msc_NewActualOrderOutGate(nullptr, p, gate, b.dest));
        else lbAdd(l, msc_NewActualOrderInGate(nullptr, p, gate));
    }
    return l.head;
}

// MscReference: "reference" "Name" ":" RefExpr OptShared End ActualGates
//             | "reference" RefExpr OptShared End ActualGates
MscNode *mscReference() {
    int line = P.attr.line, col = P.attr.column;
    next();
    NamePair label = msc_NoName;
    MscNode *expr;
    if (test(TOK_NAME)) {
        int nl = P.attr.line, nc = P.attr.column;
        NamePair first = nameTok();
        // One token of lookahead cannot tell a label from the first name of the expression, so the
        // name is read first. "a : b" makes a the label and parses b; without the colon the name
        // goes to refExpr as already read, with its own line and column.
        if (testNext(TOK_COLON)) {
            label = first;
            expr = refExpr(nullptr, 0, 0);
        } else {
            expr = refExpr(&first, nl, nc);
        }
    } else {
        expr = refExpr(nullptr, 0, 0);
    }
    MscNode *shared = optShared();
    // Read before the gates, so this statement takes the reference and records pending at its own
    // ";" and not those of a gate.
    MscPosition end = endStmt();
    MscNode *gates = actualGates();
    MscPosition p = stmtPos(end, line, col);
    return msc_NewMscReference(nullptr, p, noTime(), shared, label, expr, gates);
}

// InlineGate: DefOutGate OptExternalOut | DefInGate OptExternalIn
//           | "Name" OptExternalOrderOut | "Name" "before" OrderDest OptExternalMark
MscNode *inlineGates() {
    ListBuilder l = lbStart(kNoInlineGate);
    while (!P.rec && test(TOK_GATE)) {
        int line = P.attr.line, col = P.attr.column;
        next();
        if (test(TOK_NAME)) line = P.attr.line, col = P.attr.column; // findings point at the name
        NamePair gate = test(TOK_NAME) ? nameTok() : msc_NoName;
        GateBody b = gateBody(gate);
        MscNode *ext = none(kNoExternal), *def = nullptr;
        MscPosition at = stmtPos(defaultPos(), line, col);
        if (b.form == kGateOut) {
            // Text and node direction cross: "out" makes an in-gate, whose external part is
            // written "in ... from", and "in" makes an out-gate with "out ... to" as its external
            // part.
            def = msc_NewDefInGate(nullptr, at, gate, b.msg, b.dest);
            if (!P.rec && testNext(TOK_EXTERNAL)) {
                check(TOK_IN);
                MscNode *m = msgIdent();
                check(TOK_FROM);
                ext = msc_NewExternalIn(m, inSource());
            }
        } else if (b.form == kGateIn) {
            def = msc_NewDefOutGate(nullptr, at, gate, b.msg, b.dest);
            if (!P.rec && testNext(TOK_EXTERNAL)) {
                check(TOK_OUT);
                MscNode *m = msgIdent();
                check(TOK_TO);
                ext = msc_NewExternalOut(m, outDest());
            }
        } else if (b.form == kGateBefore) {
            if (!P.rec && testNext(TOK_EXTERNAL)) ext = msc_MakeNode(kExternalOrderIn);
        } else if (!P.rec && testNext(TOK_EXTERNAL)) {
            check(TOK_BEFORE);
            ext = msc_NewExternalOrderOut(orderDest());
        }
        MscPosition p = stmtPos(endStmt(), line, col);
        if (b.form == kGateOut) lbAdd(l, msc_NewInlineInGate(nullptr, p, ext, def));
        else if (b.form == kGateIn) lbAdd(l, msc_NewInlineOutGate(nullptr, p, ext, def));
        else if (b.form == kGateBefore) lbAdd(l, msc_NewInlineOrderInGate(nullptr, p, ext, gate, b.dest));
        else lbAdd(l, msc_NewInlineOrderOutGate(nullptr, p, ext, gate));
    }
    return l.head;
}

// InlineBranch: InlineGates (EventStatements | EventList)
MscNode *inlineBranch(MscPosition end, int line, int col, const int *closers) {
    MscNode *gates = inlineGates();
    // The first token picks the body: an event keyword starts a plain event list, while "text", a
    // name or "all" goes to branchStatements. An empty branch goes there too and yields a
    // statement body with no statements.
    if (!P.rec && startsEventItem(false)) {
        MscNode *body = eventList(false, closers);
        return msc_NewEventListBranch(nullptr, stmtPos(end, line, col), gates, body);
    }
    // branchStatements does not look at P.rec on entry and would read from the failed token as if
    // a body began there.
    MscNode *body = P.rec ? none(kNoStat) : branchStatements(closers);
    return msc_NewMscBodyBranch(nullptr, stmtPos(end, line, col), gates, body);
}

// Loop: "loop" OptLoopBoundary "begin" OptName OptShared End InlineBranch "loop end" End
// Opt, Exc: "opt begin" / "exc begin" OptName OptShared End InlineBranch "opt end" / "exc end" End
// Alt, Par: "alt begin" OptName OptShared End InlineBranch { "alt" End InlineBranch } "alt end" End
MscNode *inlineExpr() {
    int line = P.attr.line, col = P.attr.column;
    int t = P.tok;
    // The word between branches, which alt and par have; 0 for loop, opt and exc, which take a
    // single branch.
    int sep = t == TOK_ALTBEGIN ? TOK_ALT : t == TOK_PARBEGIN ? TOK_PAR : 0;
    // Relies on the token numbers: each end token except loop's must come directly after its begin
    // token.
    int closer = t == TOK_LOOP ? TOK_LOOPEND : t + 1;
    const int closers[] = {closer, sep, 0};
    // Counted before the body is read: depth lets startsEventItem refuse further nesting, and open
    // makes the skipping inside stop at this expression's closer or separator. Both are undone
    // below, also after an error, since no path returns in between.
    ++P.depth;
    ++P.open[closer];
    if (sep) ++P.open[sep];
    next();
    MscNode *boundary = none(kNoLoopBoundary);
    if (t == TOK_LOOP) {
        boundary = optLoopBoundary();
        check(TOK_BEGIN);
    }
    NamePair name = !P.rec && test(TOK_NAME) ? nameTok() : msc_NoName;
    MscNode *shared = optShared();
    // Kept for the first branch: the comment and records of the opening line belong to it, and
    // those after the end word to the expression.
    MscPosition first = endStmt();
    ListBuilder branches = lbStart(kNoInlineBranch);
    // On an error in the head no branch is read; check and endStmt below then consume nothing, and
    // eventList recovers.
    if (!P.rec) lbAdd(branches, inlineBranch(first, line, col, closers));
    // An alt with two separators gets three branches, the first placed at the begin word and the
    // others each at their own separator.
    while (sep && !P.rec && test(sep)) {
        int bl = P.attr.line, bc = P.attr.column;
        next();
        MscPosition end = endStmt();
        lbAdd(branches, inlineBranch(end, bl, bc, closers));
    }
    check(closer);
    MscPosition p = stmtPos(endStmt(), line, col);
    --P.depth;
    --P.open[closer];
    if (sep) --P.open[sep];
    switch (t) {
    case TOK_LOOP:
        return msc_NewInlineLoopExpr(nullptr, p, noTime(), shared, name, branches.head, boundary);
    case TOK_OPTBEGIN: return msc_NewInlineOptExpr(nullptr, p, noTime(), shared, name, branches.head);
    case TOK_EXCBEGIN: return msc_NewInlineExcExpr(nullptr, p, noTime(), shared, name, branches.head);
    case TOK_ALTBEGIN: return msc_NewInlineAltExpr(nullptr, p, noTime(), shared, name, branches.head);
    default: return msc_NewInlineParExpr(nullptr, p, noTime(), shared, name, branches.head);
    }
}

// InstanceHead: "instance" OptInstKindNoColon OptDecomposition End
MscNode *instanceHead() {
    int line = P.attr.line, col = P.attr.column;
    next();
    MscNode *kind = startsInstKind() ? instKind() : none(kNoInstKind);
    MscNode *dec = optDecomposition();
    MscPosition p = stmtPos(endStmt(), line, col);
    return msc_NewInstanceHead(nullptr, p, noTime(), kind, dec);
}

// EndInstance, Stop, Concurrent, EndConcurrent: the keyword and End.
MscNode *simpleEvent() {
    int line = P.attr.line, col = P.attr.column;
    int t = P.tok;
    next();
    MscPosition p = stmtPos(endStmt(), line, col);
    if (t == TOK_ENDINSTANCE) return msc_NewEndInstance(nullptr, p, noTime());
    if (t == TOK_STOP) return msc_NewStop(nullptr, p, noTime());
    if (t == TOK_CONCURRENT) return msc_NewConcurrent(nullptr, p, noTime());
    return msc_NewEndConcurrent(nullptr, p, noTime());
}

} // namespace

// Every starting token is tested, so that all of them count as expected.
bool startsEventItem(bool head) {
    static const int kAlways[] = {TOK_LABEL, TOK_OUT, TOK_IN, TOK_CREATE, TOK_SET, TOK_RESET, TOK_TIMEOUT,
                                  TOK_ACTION, TOK_CONCURRENT, TOK_ENDCONCURRENT, TOK_CONDITION,
                                  TOK_REFERENCE, TOK_ENDINSTANCE, TOK_STOP};
    static const int kOpening[] = {TOK_LOOP, TOK_OPTBEGIN, TOK_EXCBEGIN, TOK_ALTBEGIN, TOK_PARBEGIN};
    bool starts = false;
    // test stands left of the ||, since the other order would skip it once starts is true and lose
    // expected tokens.
    for (int t : kAlways) starts = test(t) || starts;
    if (head) starts = test(TOK_INSTANCE) || starts;
    // At 500 open levels the opening words are neither accepted nor listed as expected, so an
    // event list does not recurse through inlineExpr any deeper.
    if (P.depth < msc_MaxOpenLevels)
        for (int t : kOpening) starts = test(t) || starts;
    return starts;
}

// EventList: EventItem | EventList EventItem
MscNode *eventList(bool head, const int *closers) {
    ListBuilder l = lbStart(kNoEvent);
    for (;;) {
        if (!startsEventItem(head)) {
            // Null closers mean a list of at least one event that ends at the first token it
            // cannot take; with closers the list may be empty, and stray tokens are skipped until
            // a closer comes.
            if (l.count == 0 && !closers) {
                error();
                break;
            }
            if (!closers || isCloser(closers)) break;
            skipStray();
            continue;
        }
        MscNode *e;
        switch (P.tok) {
        case TOK_CONDITION: e = condition(); break;
        case TOK_REFERENCE: e = mscReference(); break;
        case TOK_INSTANCE: e = instanceHead(); break;
        case TOK_LOOP: case TOK_OPTBEGIN: case TOK_EXCBEGIN: case TOK_ALTBEGIN: case TOK_PARBEGIN:
            e = inlineExpr();
            break;
        case TOK_CONCURRENT: case TOK_ENDCONCURRENT: case TOK_ENDINSTANCE: case TOK_STOP:
            e = simpleEvent();
            break;
        // Left are label, out, in, create, set, reset, timeout and action, as startsEventItem let
        // nothing else through.
        default: e = orderable(); break;
        }
        lbAdd(l, e);
        // Recovering per event keeps the damage to one statement: the list, and the expression
        // around it, go on with the next.
        if (P.rec) recoverInStatement();
    }
    return l.head;
}

// EventStatements: (empty) | EventStatements TextDef | EventStatements EventStatement
MscNode *branchStatements(const int *closers) {
    ListBuilder l = lbStart(kNoStat);
    for (;;) {
        if (test(TOK_TEXT)) {
            lbAdd(l, textDef());
        } else if (test(TOK_NAME) || test(TOK_ALL)) {
            lbAdd(l, eventDef());
        } else if (isCloser(closers)) {
            break;
        } else {
            // Reached only when isCloser failed, so this token is neither the end of input nor a
            // closer that an open construct waits for.
            skipStray();
            continue;
        }
        // An error inside a text or event definition ends here; the loop then goes on after the
        // ";" or finds the closer.
        if (P.rec) recoverInStatement();
    }
    return l.head;
}

} // namespace mscpars
