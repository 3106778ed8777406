// What MSC input asks of test generation, the layer above it: the MSC test
// steps directory, and for an MSC followed for test generation the
// environment's timer events and the timers they declare.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

// The MSC test steps directory (a new kernel text, freed by the caller), or
// null when none is set.
char *xGetMSCTestStepsDirectory();
// Steps every channel instance over its leading environment timer events,
// recording each as a trace event (44 set, 45 reset, 46 timeout) at
// *counter, which counts up.
void xTraceMscTimerEvents(MSCVerifState *state, int32_t *counter);
// "5 ms" and the like; an empty or missing text declares no duration.
void xDeclareImplicitTimer(const char *name, const char *durationText);
