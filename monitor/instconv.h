// The instance conversions of Define-Instance-Conversion: an MSC instance
// written with a "from" text (any letter case) stands for the "to" text
// when an MSC is loaded, before its name is looked up in the system.
#pragma once
#include "kernel/lists.h"

// Kernel string copies, in pairs: from, to, from, to, ... in the order of
// definition; null when there is none.
extern PtrList xInstanceConversions;

// The "to" text of the pair whose "from" text equals name (ignoring case),
// or null.
const char *xInstanceConversionOf(const char *name);

void xCmdListInstanceConversion();
void xCmdDefineInstanceConversion();
void xCmdClearInstanceConversion();
