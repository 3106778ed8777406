// Command-line scanner: tokens of the command language and value texts, and
// the name matcher of command and entity abbreviations.
#pragma once
#include <cstddef>

#include "kernel/reader_upcalls.h"   // the token codes

constexpr size_t xTokenTextSize = 256;

// MSC-text mode: a newline reads as a blank.
extern int xScanAcrossLines;

// Reading a text that is not input: the scanner is switched to the text,
// whose end is the end of input (no line is ever read from the console),
// and switched back by xScanRestoreInput. The text must stay alive till then.
struct xScanInput {
    char *line, *scan, *savedLine, *savedScan;
};
void xScanSwitchInput(char *text, xScanInput *saved);
void xScanRestoreInput(const xScanInput *saved);

int xScanChar();
// Leaves the character last returned by xScanChar unread (within its line).
void xUnscanChar();
// Reads the next token into text (capacity bytes). A longer token is consumed
// whole, cut to fit, "Token too long\n" printed and 55 returned.
int xScanToken(char *text, size_t capacity = xTokenTextSize);
void xUnscanToken(int code, const char *text);
void xSkipLine();
int xScanTokenPrompt(const char *prompt, const char *help, char *text,
                     size_t capacity = xTokenTextSize);
int xMatchName(const char *typed, const char *name);
