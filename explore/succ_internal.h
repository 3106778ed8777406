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

// The records of MSC verification as successor generation reads them:
// pointer-sized fields, numbered from 1.
inline void *xMscField(void *record, int field)
{
    return record ? static_cast<void **>(record)[field - 1] : nullptr;
}
inline void **xMscFieldAddress(void *record, int field)
{
    return &static_cast<void **>(record)[field - 1];
}
