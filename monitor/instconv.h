// The instance conversion table: MSC instance names that a load replaces
// before it looks them up in the system, as Define-Instance-Conversion
// gives them.
#pragma once

#include "kernel/lists.h"

// Owned texts in pairs, a "from" text followed by its "to" text, in the
// order of definition; null when there is none.
extern PtrList xInstanceConversions;

// The "to" text of the pair whose "from" text equals name, case ignored;
// null when no pair has it.
const char *xConvertInstanceName(const char *name);

void xCmdListInstanceConversion();
void xCmdDefineInstanceConversion();
void xCmdClearInstanceConversion();
