// Run-wide globals that the kernel, the monitor and the explorations read.
#pragma once
#include <cstdint>

struct ProcessInstance;

// 0 interactive, 1 exhaustive exploration, 2 bit-state or tree-walk pass,
// 3 start-up.
extern int32_t xRunMode;
// The instance whose transition runs (the environment for an input from ENV).
extern ProcessInstance *xExecutingInstance;
// Set by a step that makes progress (timer, environment output).
extern int32_t xTransitionProgress;
