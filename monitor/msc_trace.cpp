#include "monitor/msc_trace.h"

#include "kernel/predefined.h"

char **MscTraceLines = nullptr;
int32_t xMscTraceSuppression = 0;

// The MSC trace is not recorded yet; the writers are called where the
// kernel will need them.
void xMscInstanceHead(PId, SignalRecord *) {}
void xMscCreateFailed(IdNode *, PId) {}
void xMscOutput(SignalRecord *, int) {}
void xMscInput(SignalRecord *) {}
void xMscLostInput(SignalRecord *) {}
void xMscLostTimeout(SignalRecord *) {}
void xMscConsumeInput(ProcessInstance *) {}
void xMscSet(TimeValue, SignalRecord *) {}
void xMscReset(SignalRecord *, int32_t) {}
void xMscCondition(ProcessInstance *) {}
void xMscNullTransition(ProcessInstance *, SignalRecord *) {}
void xMscDecision(ProcessInstance *, void *, SortTypeInfo *) {}
void xMscTask(ProcessInstance *, const char *, void *, SortTypeInfo *) {}
