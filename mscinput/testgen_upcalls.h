// What MSC input calls in test generation above it: the environment's
// timer events of an MSC followed for test generation, the timers that
// such an MSC declares, and the directory where referenced MSCs are looked
// up. testgen/ implements these.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

// Steps every channel instance over its leading environment timer events,
// recording each as a trace event (44 set, 45 reset, 46 timeout) at
// *counter, which counts up.
void xTraceMscTimerEvents(MSCVerifState *state, int32_t *counter);
// "5 ms" and the like; an empty or missing text declares no duration.
void xDeclareImplicitTimer(const char *name, const char *durationText);
// The MSC test steps directory (ending in '/') as a new copy (xFreeText),
// or null when none is defined.
char *xGetMSCTestStepsDirectory();
