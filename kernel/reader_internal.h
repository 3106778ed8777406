// Shared state and helpers of the value reader's files.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/reader.h"
#include "kernel/reader_upcalls.h"
#include "kernel/sorts.h"

// Tokens as the reader sees them. A ";" ends the command's parameters: it is
// left in the line and read as the end of input. Under a remote request the
// second end of line of one outermost read is the end of input too.
int xRdToken(std::string &text);
void xRdUnscan(int code, const std::string &text);
// Reads a token; at an end of line prints the prompt and reads on (end of
// input in a borrowed text). With a help text, "?" and further ends of line
// print it and read again; without one, "?" prints the prompt again.
int xRdTokenPrompt(const char *prompt, const char *help, std::string &text);
void xRdSkipLine();
// Moves the scan position back within the current line, over tokens read
// since; lastCode is the last of them.
void xRdRewind(char *position, int lastCode);
// A prompt, printed only when prompts are shown.
void xRdPrompt(const std::string &text);
void xRdMessage(const std::string &text);
std::string xRdFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Conversions of a name token: at least one character converted, the rest of
// the text ignored. 0 when nothing converts or the number does not fit.
int xRdParseNumber(const std::string &text, int base, uint64_t *magnitude);
int xRdParseDouble(const std::string &text, double *value);
int xRdHexDigit(int c);

// Per class; each prints its own message and gives 1 or 0.
int xReadSimpleValue(void *value, SortTypeInfo *type, int *handled);
int xReadHexForm(void *value, SortTypeInfo *type);
// The HEX form into size bytes; with exact set, fewer pairs are refused.
int xReadHexBytes(unsigned char *bytes, int32_t size, const char *sortName, int exact);
int xReadEnumValue(void *value, SortTypeInfo *type);
int xMatchLiteral(const std::string &text, const xEnumTypeInfo *t, int *index, int *ambiguous);
int xReadStructValue(void *value, xStructTypeInfo *t);
int xReadUnionValue(void *value, xUnionTypeInfo *t);
int xReadChoiceValue(void *value, xUnionTypeInfo *t);
int xReadListValue(void *value, SortTypeInfo *type);
int xReadBoundedPowerSet(void *value, xPowersetTypeInfo *t);
int xReadArrayValue(void *value, xArrayTypeInfo *t);
int xReadGArrayValue(void *value, xGArrayTypeInfo *t);
int xReadRefValue(void *value, xRefTypeInfo *t);
int xReadCharStar(void *value, SortTypeInfo *type);
int xReadVoidStar(void *value, SortTypeInfo *type);
int xReadCharstringValue(void *value, SortTypeInfo *type);
int xReadBit(void *value);
int xReadBitString(void *value);
int xReadOctet(void *value);
int xReadOctetString(void *value);
// The code of a control-character name, -1 for none.
int xControlCharacterCode(const std::string &name);

// Areas made by "new" in the current outermost read, in creation order, with
// the Ref sort each was made for.
void xRdRecordNewArea(void *area, xRefTypeInfo *type);
int xRdNewAreaCount();
void *xRdNewArea(int n, xRefTypeInfo **type);   // 1-based
// Releases the newest area (its read failed) and forgets it.
void xRdDropLastNewArea();

// The value written by the writer, for prompts and "??".
const char *xRdValueText(void *value, SortTypeInfo *type);

// Reads into a zero-filled scratch value of the type; the caller releases it
// with xRdFreeScratch.
void *xRdNewScratch(SortTypeInfo *type);
void xRdFreeScratch(void **scratch, SortTypeInfo *type);

// An integer-like value of 1, 2, 4 or 8 bytes as int64.
int64_t xRdSmallValue(const void *value, int32_t size);
