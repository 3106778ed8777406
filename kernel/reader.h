// The value reader: values of every sort read from the monitor's input in
// either notation of the value writer, with prompts for missing parts while
// the user types at the console.
#pragma once
#include <cstdint>

#include "kernel/sorts.h"

struct IdNode;

// Outermost entry: "new" areas and "old n" are counted within one such call.
// Non-zero on success.
int xReadValueTop(void *value, SortTypeInfo *type);
// One value of the sort; 1 on success, 0 after a message.
int xReadValue(void *value, SortTypeInfo *type);

// Results of xReadValueElement.
enum : int {
    xElementFailed = 0,
    xElementRead = 1,
    xElementClosing = 2,   // ".)", "]" or "}" follows, left unread
    xElementEmpty = 3,     // "," or the end of input follows, left unread
};
// One element of a structured value, with the prompt printed when the line
// is used up; "??" shows the current value first.
int xReadValueElement(SortTypeInfo *type, const char *prompt, void *value);
int xReadValueElement(IdNode *sortNode, const char *prompt, void *value);

// Reader nesting depth (0 outside any read).
int xReaderNesting();
