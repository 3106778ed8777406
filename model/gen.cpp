#include "model/gen.h"

#include "kernel/msctrace_upcalls.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/trace_upcalls.h"

void yAssign(ProcessInstance *instance, const char *text, int32_t *variable, int32_t value,
             SortTypeInfo *typeInfo)
{
    *variable = value;
    xTraceAssign(text, variable, typeInfo);
    xMscTask(instance, text, variable, typeInfo);
}

int32_t yDecide(ProcessInstance *instance, int32_t answer)
{
    int32_t value = answer ? 1 : 0;
    xTraceDecision(&value, &xBooleanTypeInfo);
    xMscDecision(instance, &value, &xBooleanTypeInfo);
    return value;
}

namespace {

// The parameters and the output of a record that yOutput made.
inline void sendRecord(ProcessInstance *instance, xOutputSite *site, SignalRecord *record, int count, int32_t p1,
                       int32_t p2)
{
    const int32_t params[2] = {p1, p2};
    for (int i = 0; i < count; i++)
        *reinterpret_cast<int32_t *>(xDataAt(record, yParamOffset(i))) = params[i];
    if (site->processNode)
        xOutputToProcessAt(record, yDefaultPrio, site->processNode, instance, site);
    else
        xOutputAt(record, yDefaultPrio, instance, site);
}

// An output whose record xGetSignal makes: out of line, so that the common
// output makes no call before its last one.
[[gnu::noinline]] void outputTheLongWay(ProcessInstance *instance, xOutputSite *site, int count, int32_t p1,
                                        int32_t p2)
{
    sendRecord(instance, site, xGetSignal(site->signal, xUndefinedPId, instance->self), count, p1, p2);
}

// An output by path: mostly to the environment alone, with nothing to make.
// Out of line, so that an output to a process makes no call before its last.
[[gnu::noinline]] void outputByPath(ProcessInstance *instance, xOutputSite *site, int count, int32_t p1, int32_t p2)
{
    if (xOutputToEnvironmentAt(instance, site)) return;
    outputTheLongWay(instance, site, count, p1, p2);
}

}  // namespace

void yOutput(ProcessInstance *instance, xOutputSite *site, int count, int32_t p1, int32_t p2)
{
    if (!site->processNode) {
        outputByPath(instance, site, count, p1, p2);
        return;
    }
    SignalRecord *record = xTryGetSmallSignal(site->signal, xUndefinedPId, instance->self);
    if (!record) {
        outputTheLongWay(instance, site, count, p1, p2);
        return;
    }
    sendRecord(instance, site, record, count, p1, p2);
}

void ySetTimer(ProcessInstance *instance, xSignalIdNode *timer, int32_t seconds)
{
    TimeValue expiry = xTimeAdd(xNow(), xMakeTime(seconds, 0));
    xSetTimer(expiry.s, expiry.ns, xGetSignal(timer, instance->self, instance->self));
}

void yNextState(ProcessInstance *instance, int32_t state)
{
    xSymbolHook(-1);
    xNextState(instance, state);
}
