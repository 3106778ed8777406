/*
 * Appends characters to one growing heap string and keeps the column, tab stops and keyword stack
 * in file-level state, so two prints cannot be interleaved. msc_PrintToString must come before any
 * output, since it allocates the buffer and ties it to the caller's pointer; the text, number and
 * name functions then go through msc_PutChar. msc_InitPrinter clears the two stacks but leaves the
 * buffer alone. Tab stops and keywords need matching pops.
 */
#include "msc/printmsc/output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/msckit.h"
#include "msc/printmsc/printmsc.h"

namespace {

constexpr int kIndentStep = 2;

// The caller's pointer, rewritten when the text is reallocated, so it must stay valid while
// characters are still being added.
char **gTarget;
MscBuffer gOut;
int gColumn;
bool gLineStarted;
int gIndent;
// Unbounded: nesting in user MSCs has no fixed limit here.
std::vector<int> gTabs;
const char *gKeyword;
std::vector<const char *> gKeywords;

void lineStart() { gLineStarted = true; }

void push(int indent) {
    gTabs.push_back(gIndent);
    gIndent = indent;
}

} // namespace

void msc_InitPrinter() {
    gTabs.clear();
    gKeywords.clear();
    gKeyword = nullptr;
}

void msc_PrintToString(char **target) {
    gOut = MscBuffer{};
    gOut.text = static_cast<char *>(malloc(1));
    if (!gOut.text) {
        fputs("tree: out of memory\n", stderr);
        exit(1);
    }
    gOut.text[0] = 0;
    gOut.capacity = 1;
    gTarget = target;
    *gTarget = gOut.text;
    gTabs.clear();
    gLineStarted = false;
    gIndent = 0;
    gColumn = 0;
}

void msc_PutChar(char c) {
    // Room is needed for the character and its terminator: at length 63 with capacity 64, 65
    // exceeds 64 and the buffer doubles to 128.
    if (gOut.length + 2 > gOut.capacity) {
        size_t cap = gOut.capacity < 64 ? 64 : gOut.capacity;
        while (cap < gOut.length + 2) cap *= 2;
        char *t = static_cast<char *>(realloc(gOut.text, cap));
        if (!t) {
            fputs("tree: out of memory\n", stderr);
            exit(1);
        }
        gOut.text = t;
        gOut.capacity = cap;
        *gTarget = t;
    }
    // A newline is stored as a blank, while the column below still restarts at 0.
    gOut.text[gOut.length++] = c == '\n' ? ' ' : c;
    gOut.text[gOut.length] = 0;
    if (c == '\t') gColumn = gColumn / 8 * 8 + 8;
    else if (c == '\n') gColumn = 0;
    else ++gColumn;
}

void msc_PrintText(const char *text) {
    lineStart();
    for (const char *p = text; *p; ++p) msc_PutChar(*p);
}

void msc_PrintQuoted(const char *text) {
    lineStart();
    msc_PutChar('\'');
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '\'') msc_PutChar('\'');
        msc_PutChar(*p);
    }
    msc_PutChar('\'');
}

void msc_PrintInt(int32_t value) {
    char num[16];
    snprintf(num, sizeof num, "%d", value);
    msc_PrintText(num);
}

void msc_PrintNumber(int32_t whole, int32_t digits, int32_t fraction) {
    msc_PrintInt(whole);
    if (digits > 0) {
        char num[32];
        // The width pads with zeros, so 3, 2, 5 gives 3.05; the cap of 20 keeps the text within
        // num.
        snprintf(num, sizeof num, ".%0*d", digits > 20 ? 20 : digits, fraction);
        msc_PrintText(num);
    }
}

void msc_PrintName(NamePair name) {
    lineStart();
    const char *text = xMkIdentText(name.written);
    size_t n = xMkIdentLength(name.written);
    for (size_t i = 0; i < n; ++i) msc_PutChar(text[i]);
}

void msc_LineBreak() {
    gLineStarted = false;
    msc_PutChar('\n');
}

// Text printed since the last break makes the current column the new stop; otherwise the present
// indent is kept.
void msc_PushColumn() { push(gLineStarted ? gColumn : gIndent); }
void msc_PushIndent() { push(gIndent + kIndentStep); }

void msc_PopTab() {
    if (gTabs.empty()) {
        fputs("Tab stop stack underflow\n", stderr);
        exit(2);
    }
    gIndent = gTabs.back();
    gTabs.pop_back();
}

void msc_OpenParens(int n) {
    for (int i = 0; i < n; ++i) msc_PrintText("(");
}
void msc_CloseParens(int n) {
    for (int i = 0; i < n; ++i) msc_PrintText(")");
}

void msc_PushKeyword(const char *keyword) {
    // The outer keyword is saved even when null, so the last pop brings back the empty state.
    gKeywords.push_back(gKeyword);
    gKeyword = keyword;
}

void msc_PopKeyword() {
    if (gKeywords.empty()) return;
    gKeyword = gKeywords.back();
    gKeywords.pop_back();
}

const char *msc_CurrentKeyword() { return gKeyword ? gKeyword : ""; }

int msc_TabDepth() { return (int)gTabs.size(); }
int msc_PrintColumn() { return gColumn; }
