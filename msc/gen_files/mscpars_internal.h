// The parser's state and helpers, shared by its files.
#pragma once
#include <bitset>

#include "msc/gen_files/mscpars.h"
#include "msc/gen_files/mscscan_internal.h"
#include "msc/gen_files/msccomments.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"

// The parser's own names, kept out of the program's global scope.
namespace mscpars {

struct ParserState {
    int tok;                     // lookahead
    TokenAttribute attr;         // its attribute
    std::bitset<256> expected;   // tokens tested since the last one consumed
    bool rec;                    // an error is unwinding to a restart point
    bool silent;                 // reported; quiet until a real ";"
    int reports;
    int depth;                   // open levels
    int open[256];               // open constructs by closing token
    MscPosition defaultPos;
    KrvRef carried;
    bool hasCarried;
};
extern ParserState P;

// List built in written order, ended by the shared end node.
struct ListBuilder {
    MscNode *head;
    MscNode **tail;
    int count;
};
ListBuilder lbStart(int endKind);
void lbAdd(ListBuilder &l, MscNode *element);

inline MscNode *none(int kind) { return msc_EmptyNode(kind); }
void next();
bool test(int t);
bool testNext(int t);
bool check(int t);
void error();
NamePair nameTok();
// The position of a statement: file, first token and the carried reference.
MscPosition stmtPos(MscPosition p, int line, int column);
MscPosition defaultPos();
// OptComment ";"; takes the pending reference and the special comments
// unless told not to.
MscPosition endStmt(bool takes = true);

bool isOpenCloser(int t);
void recoverInStatement();
void skipStray();
MscNode *optQualifier();
MscNode *instKind();
bool startsInstKind();
MscNode *optDecomposition();
MscNode *optShared();
MscNode *optTimerParameters();
MscNode *address();
MscNode *optAddress();

// Event lists; bounded lists end only at one of the closers (or an open
// construct's), open ones at any token that starts no event.
bool startsEventItem(bool head);
MscNode *eventList(bool head, const int *closers);
// Statements of an inline branch (TextDefs and EventStatements).
MscNode *branchStatements(const int *closers);
MscNode *textDef();
MscNode *eventDef();
MscNode *mscText();

// The part of a gate after its optional name: "out" MsgIdent "to" OutDest,
// "in" MsgIdent "from" InSource, "before" OrderDest (named gates), or nothing.
enum GateForm { kGateOut, kGateIn, kGateBefore, kGateName };
struct GateBody {
    GateForm form;
    MscNode *msg, *dest;
};
GateBody gateBody(NamePair gate);
// "Character_string": its text, or null after an error.
char *stringTok();

MscNode *refExpr(const NamePair *first, int line, int column);
MscNode *optLoopBoundary();
MscNode *mscExpr(int closer);
MscNode *nameList();
MscNode *msgIdent();
MscNode *timerIdent();
NamePair optInstanceName();
MscNode *orderDest();
MscNode *outDest();
MscNode *inSource();

} // namespace mscpars
