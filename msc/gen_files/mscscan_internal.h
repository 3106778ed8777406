// Shared between the scanner, the special-comment scanner and the parser.
#pragma once
#include "msc/gen_files/mscscan.h"

// Raw tokens of the special-comment mode.
enum {
    TOK_SPEC_END = 201, TOK_SPEC_WORD = 202, TOK_SPEC_NUMBER = 203, TOK_SPEC_CHAR = 204,
    TOK_SPEC_WHITE = 205, TOK_SPEC_STRING = 206, TOK_SPEC_HIGH = 207
};

// The text of the last token (names, strings, special-comment tokens).
extern MscBuffer msc_TokenText;
// One token in special-comment mode; white space is skipped while on.
int msc_ScanSpecToken();
void msc_SetSkipWhiteSpace(int on);
// Scanning goes on at the start of the last special-comment token.
void msc_PushBackSpecToken();

// The special-comment readers; outcome 0 read, 1 end of input, 2 rescan.
int msc_ScanKrvRef();
int msc_ScanKrvParameter(const char *word);

// The position of a scanner or parser message at a line and column
// (the parse's file, the pending or carried reference).
MscPosition msc_MessagePosition(int line, int column);
// File index of the current parse.
extern int32_t msc_ParseFileIndex;
