// Name pairs: every MSC name held normalised (for comparison: no white
// space, no underscore before white space, lower case) and as written.
#pragma once
#include <cstddef>

#include "msc/gen_files/msctree.h"

// The absent name: the empty text's identifier in both places.
extern NamePair msc_NoName;

void msc_InitNames();
// Exactly length characters of text are used; no terminator needed.
NamePair msc_InternName(const char *text, size_t length);
// Rewrites the characters in place and returns the new length.
size_t msc_NormaliseName(char *chars, size_t length);
// The written text of a name.
const char *msc_NameText(NamePair name);
