// Run-wide kernel state: the run mode, the symbol-reference texts of the
// running transition, the transition break, the dynamic-memory flags and the
// project's random number generator.
#pragma once
#include <cstdint>

// 3 while the kernel starts up, 1 or 2 while an exploration runs, 0 otherwise.
// Any value but 0 suppresses traces and MSC trace output.
extern int32_t xRunMode;

// Reference texts of the symbol being executed and of the one before it.
extern const char *xCurrentSymbolRef;
extern const char *xPreviousSymbolRef;

// Set when a transition must stop at the next symbol (create in
// symbol-sequence mode).
extern int32_t xBreakTransition;

// The system has a Ref, an Own, an ORef sort.
extern int32_t xContainsRef;
extern int32_t xContainsOwn;
extern int32_t xContainsORef;

// Linear congruential generator: x := x * 214013 + 2531011 (mod 2^32),
// result (x >> 16) & 0x7FFF. The same sequence on every host.
void xSeedRandom(uint32_t seed);
int xRandom();
