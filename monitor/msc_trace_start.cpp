// Opening lines of an MSC trace. The MSC trace is not recorded yet, so a
// trace opens with no lines, and the channels option only keeps its value.
#include "comm/upcalls.h"
#include "explore/upcalls.h"
#include "monitor/msc_trace.h"

namespace {
int32_t traceChannels = 0;
}

char **xMscTraceStart()
{
    MscTraceLines = nullptr;
    return nullptr;
}

void xSetMscTraceChannels(int32_t on) { traceChannels = on; }
int32_t xGetMscTraceChannels() { return traceChannels; }
