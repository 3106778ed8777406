// Moving instance states through the loaded MSC: into referenced MSCs, HMSC
// nodes and expressions, out again at their ends, until each instance
// waits at a real event or has ended.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

// Nesting of diagram entries in progress; above 100 the path is cut.
extern int32_t xMSCNestingDepth;
constexpr int32_t xMSCMaxNesting = 100;

int xMSCUpdateState_InstState(MSCVerifState *state, MSCInstState *node, int index);
int xMSCEnterDiagram(MSCDiagram *diagram, MSCInstState *node, int index);
void xMSCSkipIgnoredEvents(MSCInstState *node);
// The limit of update calls per step: KRVVALInstStateCount, read on first
// use into xMSCInstStateLimitValue (0 until then), default 2000.
extern int32_t xMSCInstStateLimitValue;
int32_t xMSCInstStateLimit();
int32_t xMSCParseInstStateLimit(const char *text);
// Instance `index` goes on after reference event e (its own, or the one
// on its axis whose master e is).
int xMSCRefEventStep(MSCEvent *e, MSCInstState *node, int index);
MSCInstance *xMSCInstanceOfDiagram(MSCDiagram *diagram, int index);
