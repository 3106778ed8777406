// MSC trace lines written while a transition runs, called by the kernel and
// the generated system. The monitor implements these (monitor/msc_trace.cpp);
// the behaviour tree opens a trace with xMscTraceStart (explore/upcalls.h).
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/signal.h"

struct TimeValue;

extern char **MscTraceLines;          // PtrList of own copies
extern int32_t xMscTraceSuppression;

void xMscInstanceHead(PId pid, SignalRecord *startUpSignal);
void xMscCreateFailed(IdNode *processNode, PId creator);
void xMscOutput(SignalRecord *signal, int receiverFound);
void xMscInput(SignalRecord *signal);
void xMscLostInput(SignalRecord *signal);
void xMscLostTimeout(SignalRecord *timer);
void xMscConsumeInput(ProcessInstance *instance);
void xMscSet(TimeValue time, SignalRecord *timer);
void xMscReset(SignalRecord *timer, int32_t how);
void xMscCondition(ProcessInstance *instance);
void xMscNullTransition(ProcessInstance *instance, SignalRecord *signal);
void xMscDecision(ProcessInstance *instance, void *value, SortTypeInfo *typeInfo);
void xMscTask(ProcessInstance *instance, const char *text, void *value, SortTypeInfo *typeInfo);
