// Opening lines of an MSC trace. The MSC trace is not recorded yet, so a
// trace opens with no lines.
#include "explore/upcalls.h"
#include "monitor/msc_trace.h"

char **xMscTraceStart()
{
    MscTraceLines = nullptr;
    return nullptr;
}
