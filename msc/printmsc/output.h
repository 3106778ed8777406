// The printer's output layer: the string target, the column, the tab stops
// and the stack of inline-expression keywords.
#pragma once
#include <cstdint>

#include "msc/gen_files/msctree.h"

void msc_InitPrinter();
void msc_PutChar(char c);
void msc_PrintText(const char *text);
// A text between single quotes, each quote doubled.
void msc_PrintQuoted(const char *text);
void msc_PrintInt(int32_t value);
// whole, then "." and the fraction with digits as its width when digits > 0.
void msc_PrintNumber(int32_t whole, int32_t digits, int32_t fraction);
void msc_PrintName(NamePair name);
void msc_LineBreak();
void msc_PushColumn();
void msc_PushIndent();
// An empty stack is a printer fault: "Tab stop stack underflow\n", exit 2.
void msc_PopTab();
void msc_OpenParens(int n);
void msc_CloseParens(int n);
void msc_PushKeyword(const char *keyword);
void msc_PopKeyword();
const char *msc_CurrentKeyword();
// The column after the last character, and the depth of the tab-stop stack.
int msc_PrintColumn();
int msc_TabDepth();
