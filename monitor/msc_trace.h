// MSC trace lines written while a transition runs: one MSC instance per
// process instance (and the environment, or one per environment channel),
// out/in/timeout/set/reset lines, instance heads and creates, conditions
// and, as an option, actions. The writers are declared where the kernel
// calls them (kernel/msctrace_upcalls.h); the lines of a step collect in
// MscTraceLines.
#pragma once
#include <cstdint>

#include "kernel/msctrace_upcalls.h"

// Numbers given so far; they only grow (after 2147483647 they go on at 1).
extern int32_t xMscSignalCounter;
extern int32_t xMscInstanceCounter;

// Options: condition lines (1), action lines (0), the environment as one
// instance per channel (0).
extern int32_t xMscTraceStates;
extern int32_t xMscTraceActions;
void xSetMscTraceChannels(int32_t on);
int32_t xGetMscTraceChannels();
int32_t xDefaultMscTraceChannels();

// "env_0", "XNOTDEF" or process name "_" trace number (one reused buffer).
const char *xMscInstanceName(PId pid);
// The header, the text and the instance heads that open a trace.
char **xMscTraceStart();
