// The text of values of every sort, in SDL or ASN.1 notation: the text that
// traces, examine, state printing, test-value files and test writers show.
#pragma once
#include <cstdint>

#include "kernel/sorts.h"
#include "kernel/textbuf.h"

struct IdNode;

// Writer flags passed down the recursion.
enum : int {
    xWriteAsn1 = 1,          // notation bits 0 and 1: 0 SDL, 1 ASN.1
    xWriteNotationMask = 3,
    xWriteRefWithoutNew = 8,
};

// Integer output modes and their formats ("%d", "%#x", "%#o").
enum : int {
    xIntegerModeDec = 0,
    xIntegerModeHex = 1,
    xIntegerModeOct = 2,
};

// Options, read at every outermost xAppendValueText.
void xSetValueNotationAsn1(int on);
int xValueNotationAsn1();
void xSetRefWithoutNew(int on);
int xRefWithoutNew();
void xSetIntegerOutputMode(int mode);
int xIntegerOutputMode();
const char *xIntegerOutputFormatText();
void xSetStructDefaultComponents(int on);
int xStructDefaultComponents();

void xWriteValue(TextBuffer handle, void *value, SortTypeInfo *type, int flags);
void xAppendValueText(TextBuffer handle, void *value, SortTypeInfo *type);
// The text of a value; valid until the next call at the same nesting level.
const char *xValueToText(void *value, IdNode *sortNode);
const char *xValueToTextOfType(void *value, SortTypeInfo *type);
void xPrintValue(void *value, SortTypeInfo *type);
const char *xLookupLiteralName(int32_t value, const xLiteralEntry *literals, int32_t count,
                               const char *defaultText);

// Text of one character as the writer shows it: its control name, or null
// for a character written as itself.
const char *xCharacterName(unsigned char c);
