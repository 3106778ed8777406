// Trace events of transitions and the trace flags.
#pragma once

#include "monitor/trace_events.h"

constexpr int xTraceKinds = xTraceKindCount;
