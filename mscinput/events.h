// Matching the trace events of a transition against where each MSC
// instance stands.
#pragma once

#include "kernel/msc_records.h"
#include "kernel/pid.h"

struct TraceEvent;
struct IdNode;

// 1 the event matches m (the instance moves on), 2 neutral, 0 contradicts.
int xMSCSatisfiesEvent(TraceEvent *event, MSCEvent *m, MSCVerifState *state, int index);
int xMSCCheckEvalInstState(TraceEvent *event, MSCInstState *node, MSCVerifState *state, int index);
int xMSCInstanceIndexOfPId(PId pid, IdNode *channel, MSCVerifState *state);
// The kinds of trace event that verification reads.
int xMSCIsCheckedTraceKind(int32_t kind);
