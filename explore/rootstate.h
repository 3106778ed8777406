// The root system state from which every exploration starts, and the event
// priorities.
#pragma once
#include "explore/state.h"

extern SystemState *xRootState;

// Builds the root state (only the environment instance, in slot 0) and makes
// it the current system state.
void xCreateRootState();
// A state for the root of the behaviour tree made from the root state.
SystemState *xCopyRootState();
void xDefaultPriorities();
