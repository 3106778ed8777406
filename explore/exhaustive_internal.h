// Between the parts of the exhaustive exploration.
#pragma once

#include "explore/exhaustive.h"

struct TraceEvent;

// Entries of the stack that exists. It grows with the depth reached, up to
// the search depth in force when the exploration was made + 1.
extern int64_t xExhaustiveStackSize;
extern int32_t xExhaustiveDepthLimit;
// Room for the entries 0 .. entries - 1 (at most the limit + 1).
void xExhaustiveGrowStack(int64_t entries);

// A fresh table and stack whose start record holds the state (now the
// table's), with the counters of a fresh start.
void xExhaustiveOpen(SystemState *start);
// A transition from source to target at the head of the source's list,
// labelled with the labels of the events of its step.
void xExhaustiveAddTransition(ExhaustiveStateRecord *source, ExhaustiveStateRecord *target, TraceEvent **events);

// Replaces the plain instance records of a newly stored state by equal ones
// already kept, and keeps its own otherwise; parent is the stored state it
// was made from (or null). The release drops what is kept.
void xExhaustiveShareInstances(SystemState *state, SystemState *parent);
void xExhaustiveReleaseShared();
