// Reference expressions (P alt (Q seq R), loop <1,3> S, ...) into operator
// trees.
#pragma once

#include "kernel/msc_records.h"

// Null when the text does not form one expression.
MSCOperatorNode *xParseRefExpr(const char *text);
