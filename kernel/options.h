// The state-space options that the kernel itself reads while a transition
// runs; explore/options.h holds the rest and the defaults.
#pragma once
#include <cstdint>

extern int32_t xMaxInputPortLength;
extern int32_t xMaxTransitionLength;
extern int32_t xTransitionMode;      // 0 SDL, 1 Symbol-Sequence
extern int32_t xMaxInstances;
extern int32_t xTimerProgress;
extern int32_t xSymbolTimeZero;      // 0 Undefined, 1 Zero
extern int32_t xMscSearchMode;       // 0 Violation, 1 Verification
// Instances stop at every MSC reference (set with Verification mode).
extern int32_t xMSCSynchOnRef;
// Set while a test generator follows an MSC: verification reports every
// completion, and environment timers of the MSC become trace events.
extern int32_t xMSCTestGenerationMode;
extern int32_t xBreakAfterCreate;

enum : int32_t { xSDLTransitionMode = 0, xSymbolSequenceMode = 1 };
