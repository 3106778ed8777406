// Transition counters of the coverage tables: the start transitions of
// processes and services, the transitions of each state and input signal,
// and the spontaneous transitions of a state.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"

// Counts the transition that the instance is about to run.
void xCountTransitionStart(ProcessInstance *instance);
// Counts spontaneous transition `index` of a state (its position in the
// state's transition table, after the signal entries).
void xCountSpontaneous(xStateIdNode *state, int32_t index);
int32_t xSpontaneousCount(xStateIdNode *state, int32_t index);
void xClearSpontaneousCounts();

// Adds the coverage symbols of the node and of everything below it to
// *total, and those executed at least once to *covered.
void xCountSymbolCoverage(IdNode *node, int32_t *covered, int32_t *total);
