// Between the parts of the exhaustive exploration.
#pragma once

#include "explore/exhaustive.h"

struct TraceEvent;

// Entries of the stack that exists (the search depth + 1 when it was made).
extern int32_t xExhaustiveStackSize;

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
