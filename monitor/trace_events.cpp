#include "monitor/trace_events.h"

#include "kernel/predefined.h"

TraceEvent **xTransitionEvents = nullptr;
unsigned char xTraceFlags[xTraceKindCount];
int32_t xTraceSuppression = 0;
const char *xCurrentSymbolRef = "";
const char *xPreviousSymbolRef = "";

void xSetInitialTraceFlags() {}
void xAddTraceEvent(int32_t, const char *, const char *, SignalRecord *, int32_t, IdNode *, int32_t) {}
void xAppendTraceEvent(int32_t, const char *, const char *, SignalRecord *, int32_t, IdNode *) {}
void xFreeTraceEvents(TraceEvent ***list) { *list = nullptr; }
void xTraceOutput(SignalRecord *, IdNode *) {}
void xTraceChannelOutput(IdNode *, SignalRecord *) {}
void xTraceImmediateNull(SignalRecord *) {}
void xTraceImmediateNullTimer(SignalRecord *) {}
void xTraceSignalReceived(SignalRecord *, IdNode *) {}
void xTraceSignalIntoChannel(IdNode *, SignalRecord *) {}
void xTraceCreate(SignalRecord *) {}
void xTraceCreateFailed(IdNode *) {}
void xTraceSet(TimeValue, SignalRecord *) {}
void xTraceReset(int32_t, SignalRecord *) {}
void xTraceNextstate(const char *) {}
void xTraceNullTransition(ProcessInstance *, SignalRecord *) {}
void xTraceAssign(const char *, void *, SortTypeInfo *) {}
void xTraceDecision(void *, SortTypeInfo *) {}
void xTraceTransitionStart(ProcessInstance *) {}
void xTraceSpontaneous(ProcessInstance *, xStateIdNode *, int32_t) {}
void xWriteLtsLabels(TraceEvent **) {}
