// Trace events of the current transition; what the layers below record
// is declared in kernel/trace_upcalls.h.
#pragma once
#include <cstdint>

#include "kernel/trace_upcalls.h"

void xAddTraceEvent(int32_t kind, const char *reference, const char *text, SignalRecord *signal,
                    int32_t value, IdNode *channel, int32_t index);
void xWriteLtsLabels(TraceEvent **list);
