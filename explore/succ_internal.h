// Pieces of successor generation shared between its files.
#pragma once

#include "explore/successors.h"

// Class 4: the next spontaneous transition, run on a new state; null when
// the class is exhausted.
SystemState *xSpontaneousStep(SystemState *state, SuccessorIterator *it);

// An MSC in Verification mode whose instances all wait at a synchronising
// point takes a step of its own instead of the system.
int xIsMscStep(SystemState *state);
SystemState *xFirstMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                           ReportRecord ***reports, char ***mscLines);
SystemState *xNextMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                          ReportRecord ***reports, char ***mscLines);
// Matches the trace events of the step just run against the loaded MSC.
void xCheckStepAgainstMsc(SystemState *state);
