// Printing MSC trees back as MSC text, into a string the caller owns.
#pragma once
#include "msc/gen_files/msctree.h"

// All further output goes into a new heap string held in *target (the caller
// frees it); the variable is updated whenever the string grows.
void msc_PrintToString(char **target);
// Prints a node and, for a list element, the rest of its list. Line breaks
// come out as blanks.
void msc_PrintNode(MscNode *node);
