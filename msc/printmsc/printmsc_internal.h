// Shared by the printer's files.
#pragma once
#include "msc/gen_files/msctree.h"
#include "msc/printmsc/printmsc.h"

// The printer's own names, kept out of the program's global scope.
namespace mscprint {

// Separator of name lists: "," or " alt" inside MSC expressions.
extern const char *gSeparator;
// Whether a gate definition prints its statement end (not inside an inline gate).
extern bool gGateEnd;

void print(MscNode *n);
void printOne(MscNode *n);
bool present(MscNode *n);
bool hasName(NamePair n);
bool more(MscNode *n);
void T(const char *text);
void N(NamePair name);
void br();
// Statement end: comment, ";", reference and special comments.
void end(const MscPosition *p);
void endBr(MscNode *n);
void printTime(MscNode *time);
void printStatus(MscNode *status);
void printBefore(MscNode *before);
void label(NamePair l);
void params(MscNode *p);
void second(MscNode *p);

void printMsgEvent(MscNode *n);
void printTimerEvent(MscNode *n);
void printInline(MscNode *n);
void nodePart(MscNode *n);
void printNode(MscNode *n);
void printRefExpr(MscNode *n);
void printMsc(MscNode *n);
void printKind(MscNode *n);
void printUnit(MscNode *n);

} // namespace mscprint
