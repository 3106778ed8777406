// The instance conversions of Define-Instance-Conversion: an MSC instance
// written with a "from" text (any letter case) stands for the "to" text.
#pragma once
#include "kernel/lists.h"

// Kernel string copies, in pairs: from, to, from, to, ...
extern PtrList xInstanceConversions;

// The "to" text of the pair whose "from" text equals name (ignoring case),
// or null.
const char *xInstanceConversionOf(const char *name);
