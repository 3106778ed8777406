// The document, its MSCs and their statements.
#include "msc/gen_files/mscpars_internal.h"

namespace mscpars {

// TextDef: "text" "Character_string" End
MscNode *textDef() {
    // Saved before next() replaces P.attr, so that the statement is placed at its keyword and not
    // at its string.
    int line = P.attr.line, col = P.attr.column;
    next();
    char *text = stringTok();
    MscPosition p = stmtPos(endStmt(), line, col);
    return msc_NewTextDef(nullptr, p, text);
}

// EventStatement: NamesOrAll ":" EventList
MscNode *eventDef() {
    int line = P.attr.line, col = P.attr.column;
    MscNode *names = testNext(TOK_ALL) ? msc_NewAll() : nameList();
    check(TOK_COLON);
    // No closers are passed, so the list ends at the first token that starts no event.
    MscNode *events = P.rec ? none(kNoEvent) : eventList(true, nullptr);
    // An event statement has no ";" of its own, so its position starts from defaultPos() and not
    // from endStmt().
    return msc_NewEventDef(nullptr, stmtPos(defaultPos(), line, col), names, events);
}

namespace {

// InstanceDef: "instance" "Name" OptInstKind OptDecomposition End InstanceEvents
// OptInstKind: (empty) | InstKind | ":" InstKind
MscNode *oldInstance() {
    int line = P.attr.line, col = P.attr.column;
    next();
    NamePair name = nameTok();
    MscNode *kind = none(kNoInstKind);
    if (!P.rec) {
        // A colon makes the kind compulsory; without one, a kind is read only if the lookahead can
        // start it.
        if (testNext(TOK_COLON)) kind = instKind();
        else if (startsInstKind()) kind = instKind();
    }
    MscNode *dec = P.rec ? none(kNoDecomposition) : optDecomposition();
    // The head ends before the events are read, so a reference or special comment pending at this
    // ";" goes to the instance and not to its first event.
    MscPosition end = endStmt();
    MscNode *events = P.rec ? none(kNoEvent) : eventList(false, nullptr);
    return msc_NewOldInstance(nullptr, stmtPos(end, line, col), name, kind, dec, events);
}

// InstDef: "Name" OptKindClause;  OptKindClause: (empty) | ":" InstKind
MscNode *instDefs() {
    ListBuilder l = lbStart(kNoInstDef);
    do {
        int line = P.attr.line, col = P.attr.column;
        NamePair name = nameTok();
        MscNode *kind = !P.rec && testNext(TOK_COLON) ? instKind() : none(kNoInstKind);
        lbAdd(l, msc_NewInstDef(nullptr, stmtPos(defaultPos(), line, col), name, kind));
    } while (!P.rec && testNext(TOK_COMMA));
    return l.head;
}

// GateDef: "gate" (DefInGate | DefOutGate | DefOrderInGate | DefOrderOutGate) End
MscNode *gateDef() {
    int line = P.attr.line, col = P.attr.column;
    next();
    // A named gate is placed at its name, where its findings point.
    if (test(TOK_NAME)) line = P.attr.line, col = P.attr.column;
    NamePair gate = test(TOK_NAME) ? nameTok() : msc_NoName;
    // An unnamed gate is passed on as msc_NoName. The form that comes back decides which of the
    // four nodes is made.
    GateBody b = gateBody(gate);
    MscPosition p = stmtPos(endStmt(), line, col);
    // The gate kind is the reverse of the keyword: an "out" body defines an in-gate and an "in"
    // body an out-gate.
    if (b.form == kGateOut) return msc_NewDefInGate(nullptr, p, gate, b.msg, b.dest);
    if (b.form == kGateIn) return msc_NewDefOutGate(nullptr, p, gate, b.msg, b.dest);
    if (b.form == kGateBefore) return msc_NewDefOrderInGate(nullptr, p, gate, b.dest);
    return msc_NewDefOrderOutGate(nullptr, p, gate);
}

// Statements: TextDefs GlobalConditions InstanceDefs | TextDefs EventStatement EventStatements
// Sets *eventOriented by the body found.
MscNode *statements(bool *eventOriented) {
    ListBuilder l = lbStart(kNoStat);
    // The value only rises, which enforces the order. Texts leave it alone and may stand anywhere;
    // conditions must precede instances; the first event statement shuts out both. A body of texts
    // alone stays at 0 and is not event-oriented.
    int kind = 0; // 1 event-oriented, 2 conditions seen, 3 instances seen
    for (;;) {
        if (test(TOK_TEXT)) {
            lbAdd(l, textDef());
        } else if (kind <= 1 && (test(TOK_NAME) || test(TOK_ALL))) {
            kind = 1;
            lbAdd(l, eventDef());
        } else if ((kind == 0 || kind == 2) && test(TOK_CONDITION)) {
            kind = 2;
            int line = P.attr.line, col = P.attr.column;
            next();
            MscNode *names = nameList();
            MscNode *shared = optShared();
            MscPosition p = stmtPos(endStmt(), line, col);
            // The condition and the global statement around it share one position, since a single
            // ";" ends both.
            MscNode *cond = msc_NewCondition(nullptr, p, none(kNoAbsTime), shared, names);
            lbAdd(l, msc_NewGlobalCondition(nullptr, p, cond));
        } else if (kind != 1 && test(TOK_INSTANCE)) {
            kind = 3;
            lbAdd(l, oldInstance());
        } else if (test(TOK_ENDMSC) || isOpenCloser(P.tok)) {
            // The closer stays unread, because msc() consumes "endmsc" itself.
            break;
        } else {
            skipStray();
            // Skips the recovery step below, as a stray token belongs to no statement.
            continue;
        }
        if (P.rec) recoverInStatement();
    }
    *eventOriented = kind == 1;
    return l.head;
}

// Msc: "msc" "Name" End InstInterface GateDefs MscBody "endmsc" End
// MscBody: Statements | "expr" MscExpr
MscNode *msc() {
    int line = P.attr.line, col = P.attr.column;
    next();
    NamePair name = nameTok();
    // The head "msc Name End" is complete here, so its position is made now.
    MscPosition p = stmtPos(endStmt(), line, col);
    MscNode *insts = none(kNoInstDef);
    if (!P.rec && testNext(TOK_INST)) {
        insts = instDefs();
        // Passing false leaves the pending reference and special comments alone, so they are not
        // used up by the instance list's end.
        endStmt(false);
    }
    ListBuilder gates = lbStart(kNoGateDef);
    while (!P.rec && test(TOK_GATE)) {
        lbAdd(gates, gateDef());
        if (P.rec) recoverInStatement();
    }
    // Raised only for the body and lowered before "endmsc" is checked, so the count covers just
    // the stretch in which that token may end an inner list.
    ++P.open[TOK_ENDMSC];
    MscNode *body;
    int kind = kInstanceOrientedMsc;
    if (!P.rec && test(TOK_EXPR) && P.depth < msc_MaxOpenLevels) {
        next();
        kind = kMscAsExpr;
        body = mscExpr(TOK_ENDMSC);
    } else {
        bool events = false;
        body = P.rec ? none(kNoStat) : statements(&events);
        if (events) kind = kEventOrientedMsc;
    }
    --P.open[TOK_ENDMSC];
    // A ";" is expected only if "endmsc" was there; otherwise one missing word would lead to a
    // second complaint.
    if (check(TOK_ENDMSC)) endStmt(false);
    if (kind == kMscAsExpr) return msc_NewMscAsExpr(nullptr, p, name, insts, gates.head, body);
    if (kind == kEventOrientedMsc) return msc_NewEventOrientedMsc(nullptr, p, name, insts, gates.head, body);
    return msc_NewInstanceOrientedMsc(nullptr, p, name, insts, gates.head, body);
}

} // namespace

// MscText: DocumentHead MscList
// DocumentHead: (empty) | "mscdocument" "Name" RelatedClause End
// RelatedClause: (empty) | "related" "to" OptQualifier "Name"
MscNode *mscText() {
    MscNode *doc = nullptr;
    if (test(TOK_MSCDOCUMENT)) {
        int line = P.attr.line, col = P.attr.column;
        next();
        NamePair name = nameTok();
        MscNode *related = none(kNoRelated);
        if (!P.rec && testNext(TOK_RELATED)) {
            check(TOK_TO);
            MscNode *q = P.rec ? none(kNoQualifier) : optQualifier();
            related = msc_NewRelated(q, nameTok());
        }
        MscPosition p = stmtPos(endStmt(), line, col);
        // Created with an empty MSC list because the head is read first; the real list is linked
        // in at the end.
        doc = msc_NewMscDocument(p, name, related, none(kNoMsc));
        if (P.rec) recoverInStatement();
    }
    ListBuilder mscs = lbStart(kNoMsc);
    for (;;) {
        if (test(TOK_MSC)) {
            lbAdd(mscs, msc());
            if (P.rec) recoverInStatement();
            continue;
        }
        // test() also records a token as expected. End of file is therefore tested only once an
        // MSC exists, and the plain comparison below keeps it out of the expected tokens of an
        // empty document.
        if (mscs.count > 0 && test(TOK_EOF)) break;
        if (P.tok == TOK_EOF) {
            if (!P.rec) error();
            // Nothing is left to skip to, so the error state ends here.
            P.rec = false;
            break;
        }
        skipStray();
    }
    // An empty nameless MSC stands in when none was read, so the document has at least one element
    // and the fallback below has a node to take a position from.
    if (mscs.count == 0) {
        lbAdd(mscs, msc_NewInstanceOrientedMsc(nullptr, defaultPos(), msc_NoName, none(kNoInstDef),
                                               none(kNoGateDef), none(kNoStat)));
    }
    // Without a document head, the document is placed at its first MSC.
    if (!doc) doc = msc_NewMscDocument(*msc_Pos(mscs.head), msc_NoName, none(kNoRelated), none(kNoMsc));
    doc->f(fMscDocument_mscs).node = mscs.head;
    return doc;
}

} // namespace mscpars
