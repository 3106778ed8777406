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

// Reference texts of the symbol being executed and of the one before it
// (the trace events show them).
extern const char *xCurrentSymbolRef;
extern const char *xPreviousSymbolRef;

// Set when a transition must stop at the next symbol (kept with the step).
extern int32_t xBreakTransition;

// The system has a Ref, an Own, an ORef sort.
extern int32_t xContainsRef;
extern int32_t xContainsOwn;
extern int32_t xContainsORef;

// Linear congruential generator: x := x * 214013 + 2531011 (mod 2^32),
// result (x >> 16) & 0x7FFF. The same sequence on every host.
void xSeedRandom(uint32_t seed);
int xRandom();
