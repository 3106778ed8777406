// The root system state: the environment instance alone.
#pragma once

#include "explore/options.h"
#include "explore/state.h"

extern SystemState *xRootState;

// Builds the root state (only the environment instance, in slot 0) and makes
// it the current system state.
void xCreateRootState();
// A state for the root of the behaviour tree made from the root state.
SystemState *xCopyRootState();
