// Applies the special comments of MSC traces to the events of an MSC:
// absolute times, message statuses, timer parameters, lost timeouts and
// implicit resets, and the MSC's trace version.
#pragma once
#include "msc/gen_files/msctree.h"

// Bits of the trace words applied: "#KRVNOW" 1, "#KRVSTATUS" 2, "#KRVMSCPAR" 4.
extern int ANO_useSpecComments;

void msc_ApplySpecComments(MscNode *msc);
