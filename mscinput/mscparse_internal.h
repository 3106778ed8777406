// What the two halves of the conversion share: the failure texts, the
// parse text switched in as the scanner's input, and the readers of
// instance names and parameter lists.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "monitor/scanner.h"

struct SignalRecord;

// Failure texts, formatted into the shared message buffer; the forms drop
// the line when it is 0. All give 0.
int xMSCFailAt(const char *message, int32_t line);
int xMSCFailText(const char *message, const char *second, const char *text, int32_t line);
int xMSCFailTexts(const char *message, const char *second, const char *text1, const char *text2, int32_t line);

// "first second" becomes the scanner's input until xMSCEndText.
void xMSCBeginText(const char *first, const char *second, xScanInput *saved);
void xMSCEndText(const xScanInput *saved);

// Resolves an instance name and kind text to the entity it stands for:
// null when it does not resolve, *ambiguous set when a search was.
IdNode *xMSCResolveInstance(const char *name, const char *kind, int *ambiguous);
// The signal (or remote procedure signal) named, seen from the entity.
IdNode *xMSCFindSignal(const char *name, IdNode *entity);

// Reads "(v1, , v3)" from the scanner into the record's parameters: an
// empty place is omitted (2), a value given (1); no "(" leaves *presence
// null. A value that does not read prints "Error in parameter %d\n" (by
// number) or "Error in parameter %s\n" (byName, for start-up parameters)
// and gives 0.
int xMSCReadParams(SignalRecord *record, PtrList *presence, int byName);
