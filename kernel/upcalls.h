// What the kernel calls in the monitor above it: the output routine and its
// ResultBuffer, names of nodes, and the monitor's part of the program end.
// The other up-calls of the kernel are in the *_upcalls.h headers beside this
// one; nothing else in kernel/ includes upward.
#pragma once

struct IdNode;

// Central output routine.
void xPrintString(const char *text);
// The ResultBuffer of the central output routine: appends stop at its cut.
extern char *ResultBuffer;
void xResetResult();   // to the start, NUL stored
void xAppendToResult(const char *text);
// Internal consistency error: "\nINTERNAL ERROR: %s\n", the caller gives up.
void xInternalError(const char *text);
// Out-of-memory path: answer a waiting remote requester or Viewdeck partner
// with "0" before the program ends.
void xAnswerPendingRequester();
// Program end: the monitor's part (logs, viewers, MSC trace diagram) and the
// broker client's part (departure, disconnection), in this order.
void xMonitorExit();
void xSBExit();

// Name of a node, qualified where the name is not unique (one reused buffer).
const char *xIdNodeText(IdNode *node);
int xNameNeedsQualifier(IdNode *node);
