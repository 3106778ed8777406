// The signal records that the environment or a channel may send for one
// output of the loaded MSC.
#pragma once
#include "kernel/msc_records.h"

// Gives e (an output with a signal record) its test-value list when it has
// none: parameters written in the MSC keep their value, the others range
// over their test values. Leaves the list empty, with a deferred warning,
// when a parameter has no test values at all.
void xMSCComputeEventTestValues(MSCEvent *e);
