// The check after each step that every dynamically allocated area of a state
// is still referenced.
#pragma once

struct SystemState;

void xCheckDynamicRefs(SystemState *state);
