// Recursive descent, one function per rule with the rule above it; one token
// of lookahead. Every test of the lookahead records the token as expected,
// so a syntax error names all tokens acceptable where it stands. After an
// error the rules return at once (P.rec) to the nearest restart point.
#include "msc/gen_files/mscpars_internal.h"

#include <string>

#include "msc/msclib.h"
#include "msc/utils/maerrors.h"

int ANO_readKRVRef = 2;
int32_t msc_ParseFileIndex;

namespace mscpars {

// State shared by all rules: tok and attr hold the lookahead, expected the tokens tested against
// it, rec makes rules return early, silent holds back further messages, and open counts the
// unclosed constructs per closing token.
ParserState P;

ListBuilder lbStart(int endKind) {
    ListBuilder l{none(endKind), nullptr, 0};
    l.tail = &l.head;
    return l;
}

// Puts e in front of the end node, which *l.tail holds, then moves tail to e's link. On an empty
// list that gives e, end; a second element f gives e, f, end, so the list is properly ended after
// each call.
void lbAdd(ListBuilder &l, MscNode *e) {
    e->f(0).node = *l.tail;
    *l.tail = e;
    l.tail = &e->f(0).node;
    ++l.count;
}

void next() {
    P.tok = msc_GetToken();
    P.attr = msc_TokenAttr;
    P.expected.reset();
}

bool test(int t) {
    P.expected.set(t);
    return P.tok == t;
}

bool testNext(int t) {
    if (!test(t)) return false;
    next();
    return true;
}


// Reports the first syntax error since P.silent was last cleared, which endStmt does on a ";", and
// puts the parser into recovery. While P.silent is set, a further error still sets P.rec but adds
// no message and no count in P.reports.
void error() {
    // The error may come while a rule has mode 1 on; the tokens dropped in recovery must be read
    // in the normal mode.
    msc_SetParameterListMode(0);
    P.rec = true;
    if (P.silent) return;
    P.silent = true;
    ++P.reports;
    MscPosition p = msc_MessagePosition(P.attr.line, P.attr.column);
    msc_ErrorMessage(kMsgSyntaxError, Error, &p);
    msc_ErrorMessageI(kMsgTokenFound, Information, &p, kInfoString, msc_TokenName(P.tok));
    std::string list;
    for (int t = 0; t < 256; ++t)
        if (P.expected[t]) {
            std::string name = std::string(msc_TokenName(t)) + " ";
            if (list.size() + name.size() > msc_MaxExpectedText) break;
            list += name;
        }
    msc_ErrorMessageI(kMsgExpectedTokens, Information, &p, kInfoString, list.c_str());
    msc_ErrorMessage(kMsgRestartPoint, Information, &p);
}

bool check(int t) {
    if (P.rec) return false;
    if (testNext(t)) return true;
    error();
    return false;
}

NamePair nameTok() {
    if (P.rec) return msc_NoName;
    if (test(TOK_NAME)) {
        NamePair n = P.attr.name;
        next();
        return n;
    }
    error();
    return msc_NoName;
}

MscPosition defaultPos() {
    MscPosition p = P.defaultPos;
    p.file = msc_ParseFileIndex;
    return p;
}

// Keeps the flags, comment and records that endStmt put into p, and sets the place to where the
// statement began. In mode 2 a statement without a reference inherits the last one: three
// statements with R1, none and R2 end up with R1, R1 and R2.
MscPosition stmtPos(MscPosition p, int line, int column) {
    p.file = msc_ParseFileIndex;
    p.line = line;
    p.column = column;
    if (ANO_readKRVRef == 2) {
        if (p.flags & kPosHasRef) {
            P.carried = p.ref;
            P.hasCarried = true;
        } else if (P.hasCarried) {
            p.flags |= kPosHasRef;
            p.ref = P.carried;
        }
    }
    return p;
}

// End of input and "msc" always count, which also ends the loops that drop tokens; another token
// counts just while a construct awaiting it is open.
bool isOpenCloser(int t) { return t == TOK_EOF || t == TOK_MSC || P.open[t] > 0; }

namespace {

// Tokens that start a statement or an event, for inserting a missing ";".
bool startsFollowing(int t) {
    switch (t) {
    case TOK_NAME: case TOK_ALL: case TOK_TEXT: case TOK_GATE: case TOK_INSTANCE: case TOK_CONDITION:
    case TOK_ACTION: case TOK_ALTBEGIN: case TOK_CONCURRENT: case TOK_CREATE: case TOK_ENDCONCURRENT:
    case TOK_ENDINSTANCE: case TOK_EXCBEGIN: case TOK_IN: case TOK_LABEL: case TOK_LOOP:
    case TOK_OPTBEGIN: case TOK_OUT: case TOK_PARBEGIN: case TOK_REFERENCE: case TOK_RESET:
    case TOK_SET: case TOK_STOP: case TOK_TIMEOUT: case TOK_ENDMSC: return true;
    default: return isOpenCloser(t);
    }
}

} // namespace

// End: OptComment ";"
MscPosition endStmt(bool takes) {
    MscPosition p = defaultPos();
    // In recovery nothing is taken, so a pending reference or record stays for a later statement.
    if (P.rec) return p;
    KrvRef ref;
    // Taken before the ";" is consumed, because that step reads one token ahead and may bring in a
    // reference meant for the next statement.
    if (takes && msc_TakeKrvRef(&ref)) {
        p.flags |= kPosHasRef;
        p.ref = ref;
    }
    if (testNext(TOK_COMMENT)) {
        if (!test(TOK_STRING)) {
            error();
            return p;
        }
        p.comment = P.attr.text;
        p.flags |= kPosHasComment;
        next();
    }
    if (testNext(TOK_SEMI)) {
        P.silent = false;
    } else {
        error();
        // Example: with TOK_ENDINSTANCE right after TOK_STOP the ";" is missing, but the token
        // starts an event, so parsing goes on from it as if the ";" had been there. P.silent stays
        // set, so further errors are held back until a real ";" is accepted.
        if (!startsFollowing(P.tok)) return p;
        P.rec = false; // the ";" counts as inserted
        MscPosition at = msc_MessagePosition(P.attr.line, P.attr.column);
        msc_ErrorMessageI(kMsgTokenInserted, Repair, &at, kInfoString, ";");
    }
    SpecCommentList *specs;
    // By now the token after the ";" has been read, so records met between the two go to this
    // statement.
    if (takes && msc_TakeSpecComments(&specs)) {
        p.specs = specs;
        p.flags |= kPosHasSpecs;
    }
    return p;
}

// Inside a statement: drop tokens up to and including ";", or up to a
// closer of a construct still open.
void recoverInStatement() {
    while (!(P.tok == TOK_SEMI || isOpenCloser(P.tok))) next();
    // Plain next() leaves P.silent set, so the statement after the dropped one reports nothing
    // until its ";" is accepted. A closer stays as the lookahead for the rule that waits for it.
    if (P.tok == TOK_SEMI) next();
    msc_SetParameterListMode(0);
    P.rec = false;
}

// Between statements: a token no rule takes. Report it, then drop tokens
// until one that the list accepts or a closer.
void skipStray() {
    // Copied because next() empties P.expected. It holds what the calling loop tested, so skipping
    // stops on a token that loop can take.
    std::bitset<256> accepted = P.expected;
    error();
    // At least one token goes, or the calling loop would meet the same one again and never end.
    do next();
    while (!(accepted[P.tok] || isOpenCloser(P.tok)));
    P.rec = false;
}

// OptQualifier: (empty) | "Qualifier"
MscNode *optQualifier() {
    if (!test(TOK_QUALIFIER)) return none(kNoQualifier);
    MscNode *q = msc_NewQualifier(P.attr.text, none(kNoSDLEntityList));
    next();
    return q;
}

// InstKind: "Name" | "Name" OptQualifier "Name" | "Qualifier" "Name"
//         | ("system" | "block" | "process" | "service") OptQualifier "Name"
MscNode *instKind() {
    if (test(TOK_NAME)) {
        NamePair first = nameTok();
        // With two names the first is the kind and the second the instance: "a b" gives kind a and
        // name b, while "a" alone is the name with the default kind. With one token of lookahead
        // the first name has to be read before its role is known.
        if (test(TOK_QUALIFIER) || test(TOK_NAME)) {
            MscNode *q = optQualifier();
            return msc_NewNamedKind(q, nameTok(), first);
        }
        return msc_NewDefaultKind(none(kNoQualifier), first);
    }
    if (test(TOK_QUALIFIER)) {
        MscNode *q = optQualifier();
        return msc_NewDefaultKind(q, nameTok());
    }
    int t = P.tok;
    if (testNext(TOK_SYSTEM) || testNext(TOK_BLOCK) || testNext(TOK_PROCESS) || testNext(TOK_SERVICE)) {
        MscNode *q = optQualifier();
        NamePair name = nameTok();
        if (t == TOK_SYSTEM) return msc_NewSystemKind(q, name);
        if (t == TOK_BLOCK) return msc_NewBlockKind(q, name);
        if (t == TOK_PROCESS) return msc_NewProcessKind(q, name);
        return msc_NewServiceKind(q, name);
    }
    error();
    return none(kNoInstKind);
}

bool startsInstKind() {
    return test(TOK_NAME) || test(TOK_QUALIFIER) || test(TOK_SYSTEM) || test(TOK_BLOCK) ||
           test(TOK_PROCESS) || test(TOK_SERVICE);
}

// OptDecomposition: (empty) | "decomposed" | "decomposed" "as" "Name"
MscNode *optDecomposition() {
    if (!testNext(TOK_DECOMPOSED)) return none(kNoDecomposition);
    NamePair name = msc_NoName;
    if (testNext(TOK_AS)) name = nameTok();
    return msc_NewDecomposition(name);
}

// OptShared: (empty) | "shared" | "shared" "all" | "shared" NameList
MscNode *optShared() {
    if (P.rec || !testNext(TOK_SHARED)) return none(kNoShared);
    if (testNext(TOK_ALL)) return msc_NewShared(msc_NewAll());
    if (test(TOK_NAME)) return msc_NewShared(nameList());
    // The bare word gives an empty list, which differs from no "shared" at all (kNoShared).
    return msc_NewShared(none(kNoNameItem));
}

// NameList: "Name" | NameList "," "Name"
MscNode *nameList() {
    ListBuilder l = lbStart(kNoNameItem);
    do lbAdd(l, msc_NewNameItem(nullptr, nameTok()));
    while (!P.rec && testNext(TOK_COMMA));
    return l.head;
}

// OptInstanceName: (empty) | "," "Name"
NamePair optInstanceName() {
    if (P.rec || !testNext(TOK_COMMA)) return msc_NoName;
    return nameTok();
}

// MsgIdent: "Name" OptInstanceName OptParameters
MscNode *msgIdent() {
    if (P.rec) return msc_NewMsgIdent(msc_NoName, msc_NoName, none(kNoParamItem));
    // Mode 1 must be on before nameTok, which also reads the token after the name, so that a
    // parameter text can come as one TOK_PARAM. It goes off before next() moves past the
    // parameters, so the rest is read normally.
    msc_SetParameterListMode(1);
    NamePair name = nameTok();
    NamePair inst = optInstanceName();
    MscNode *params = none(kNoParamItem);
    msc_SetParameterListMode(0);
    if (!P.rec && test(TOK_PARAM)) {
        params = msc_NewParamString(none(kNoParamItem), P.attr.text);
        next();
    }
    return msc_NewMsgIdent(name, inst, params);
}

// OptTimerParameters: (empty) | ":" "KRV_parameter"
MscNode *optTimerParameters() {
    if (P.rec || !test(TOK_COLON)) return none(kNoParamItem);
    // The token after ":" is read by next(), so mode 1 is on for just that one token.
    msc_SetParameterListMode(1);
    next();
    msc_SetParameterListMode(0);
    if (!test(TOK_PARAM)) {
        error();
        return none(kNoParamItem);
    }
    MscNode *p = msc_NewParamString(none(kNoParamItem), P.attr.text);
    next();
    return p;
}

// TimerIdent: "Name" OptInstanceName OptDuration OptTimerParameters
// OptDuration: (empty) | "(" "Name" ")"
MscNode *timerIdent() {
    NamePair name = nameTok();
    NamePair inst = optInstanceName();
    MscNode *params = none(kNoParamItem);
    if (!P.rec && testNext(TOK_LPAREN)) {
        params = msc_NewParamName(none(kNoParamItem), nameTok());
        check(TOK_RPAREN);
    }
    MscNode *second = optTimerParameters();
    return msc_NewTimerIdent(name, inst, params, second);
}

// Address: "Name" | "env" OptVia | "reference" "Name" OptVia | "inline" "Name" OptVia
MscNode *address() {
    if (P.rec) return none(kNoAddress);
    if (test(TOK_NAME)) return msc_NewInstAddress(nameTok());
    int t = P.tok;
    if (testNext(TOK_ENV)) {
        NamePair via = testNext(TOK_VIA) ? nameTok() : msc_NoName;
        return msc_NewEnvAddress(via);
    }
    if (testNext(TOK_REFERENCE) || testNext(TOK_INLINE)) {
        NamePair name = nameTok();
        NamePair via = !P.rec && testNext(TOK_VIA) ? nameTok() : msc_NoName;
        return t == TOK_REFERENCE ? msc_NewMscRefAddress(via, name) : msc_NewInlineExprAddress(via, name);
    }
    error();
    return none(kNoAddress);
}

MscNode *optAddress() {
    if (P.rec) return none(kNoAddress);
    if (test(TOK_NAME) || test(TOK_ENV) || test(TOK_REFERENCE) || test(TOK_INLINE)) return address();
    return none(kNoAddress);
}

// OutDest: "lost" OptAddress | Address
MscNode *outDest() {
    if (!P.rec && testNext(TOK_LOST)) return msc_NewLostDest(optAddress());
    return msc_NewNormalDest(address());
}

// InSource: "found" OptAddress | Address
MscNode *inSource() {
    if (!P.rec && testNext(TOK_FOUND)) return msc_NewFoundDest(optAddress());
    return msc_NewNormalDest(address());
}

// Reads what follows an optional gate name. The form tells the caller which of msg and dest are
// set: both for out and in, dest alone for before, neither for a bare name.
GateBody gateBody(NamePair gate) {
    GateBody b{kGateName, nullptr, nullptr};
    if (testNext(TOK_OUT)) {
        b.form = kGateOut;
        b.msg = msgIdent();
        check(TOK_TO);
        b.dest = outDest();
    } else if (testNext(TOK_IN)) {
        b.form = kGateIn;
        b.msg = msgIdent();
        check(TOK_FROM);
        b.dest = inSource();
    } else if (!(gate == msc_NoName) && testNext(TOK_BEFORE)) {
        b.form = kGateBefore;
        b.dest = orderDest();
    } else if (gate == msc_NoName) {
        nameTok(); // reports: a gate needs a name or a message
    }
    return b;
}

char *stringTok() {
    if (P.rec) return nullptr;
    if (!test(TOK_STRING)) {
        error();
        return nullptr;
    }
    char *text = P.attr.text;
    next();
    return text;
}

// OrderDest: "Name" | "env" "via" "Name" | ("reference" | "inline") "Name" "via" "Name"
MscNode *orderDest() {
    if (P.rec) return none(kNoOrderDest);
    if (test(TOK_NAME)) return msc_NewEventDest(nameTok());
    int t = P.tok;
    if (testNext(TOK_ENV)) {
        check(TOK_VIA);
        return msc_NewEnvDest(nameTok());
    }
    if (testNext(TOK_REFERENCE) || testNext(TOK_INLINE)) {
        NamePair name = nameTok();
        check(TOK_VIA);
        NamePair via = nameTok();
        return t == TOK_REFERENCE ? msc_NewMscRefDest(via, name) : msc_NewInlineExprDest(via, name);
    }
    error();
    return none(kNoOrderDest);
}

} // namespace mscpars

MscPosition msc_MessagePosition(int line, int column) {
    using namespace mscpars;
    MscPosition p = P.defaultPos;
    p.file = msc_ParseFileIndex;
    p.line = line;
    p.column = column;
    KrvRef r;
    // Peek leaves the reference pending, so a message does not take it from the statement it
    // belongs to. Without one, the reference carried by stmtPos is used.
    if (msc_PeekKrvRef(&r)) {
        p.flags |= kPosHasRef;
        p.ref = r;
    } else if (P.hasCarried) {
        p.flags |= kPosHasRef;
        p.ref = P.carried;
    }
    return p;
}
