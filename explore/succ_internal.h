// Pieces of successor generation shared between its files.
#pragma once

#include "explore/successors.h"
#include "kernel/instance.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/reports.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"

struct xInputMemo;

// What the offer test found for the signal that xNextEnvInput handed out
// last, so that its output looks neither up again: the receiver's slot,
// its remembered input when it has no service (else null), and the first
// channel of the path. `direct` is 0 when the output must go the general
// way: a message of an MSC, a delaying channel on the path, or a signal of
// another kind than a plain one.
struct EnvOffer {
    int32_t direct;
    int32_t slot;
    const xInputMemo *input;
    xChannelIdNode *entryChannel;
};
extern EnvOffer xEnvOfferMade;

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

// xReevaluateConditions with its quick return inline: it runs twice per
// successor, mostly with nothing to do.
inline void xReevaluateIfWaiting()
{
    if (xReevaluationDue(xCurrentSystemState)) xReevaluateConditions();
}

// The step's lists handed out in *events, *reports and *mscLines, unless
// the caller reads the globals themselves and passed null.
inline void xHandOutStepLists(TraceEvent ***events, ReportRecord ***reports, char ***mscLines)
{
    if (!events) return;
    *events = xTransitionEvents;
    *reports = xPendingReports;
    *mscLines = MscTraceLines;
}
