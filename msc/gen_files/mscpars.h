// The MSC text parser: MSC-96 text with special comments into the syntax
// tree. A syntax error gives one message; the parse repairs the input and
// always returns a tree.
#pragma once
#include <cstddef>

#include "msc/gen_files/msctree.h"

// Open levels of nesting (parentheses and operators of reference
// expressions, inline expressions, HMSC parentheses and "expr"): at the
// limit, tokens that open another level are not accepted.
constexpr int msc_MaxOpenLevels = 500;
// Characters of an "expected tokens" list.
constexpr size_t msc_MaxExpectedText = 5000;

// True when the parse issued no Error message. "-" reads standard input.
// A file that cannot be read gives an Error, a null tree and false.
bool msc_ParseFile(MscNode **tree, const char *name);
// The same over a text in memory, reported under the given file name.
bool msc_ParseText(MscNode **tree, const char *name, const char *text, size_t length);
// The parse of the current input from the start symbol MscText; the number
// of syntax errors reported.
int msc_Parse(MscNode **tree);
// How references carry from one statement to the next (2: a reference
// stays in force until the next one).
extern int ANO_readKRVRef;
