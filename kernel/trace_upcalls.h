// The trace events of the current transition, as the kernel, the generated
// system and the exploration record them: what each action did, as printed
// text, with the symbol reference and the signal involved. The monitor
// implements these (monitor/trace_events.cpp).
#pragma once
#include <cstdint>
#include <cstring>

#include "kernel/idnode.h"
#include "kernel/inputmemo.h"
#include "kernel/instance.h"
#include "kernel/signal.h"

struct TimeValue;

struct TraceEvent {
    int32_t kind;               // 0 to 46
    char *reference;            // own copy, or null
    char *text;                 // own copy
    SignalRecord *signalShare;  // a share of the signal, or null
    SignalRecord *signal;       // the very record passed, not owned
    IdNode *channel;            // not owned
    int32_t value;              // kind 13: new PId; 40-46: MSC counter
    int32_t mscStatus;          // 1 verified, 2 violated at this event
};

constexpr int xTraceKindCount = 47;

extern TraceEvent **xTransitionEvents;   // PtrList, oldest first
extern unsigned char xTraceFlags[xTraceKindCount];
extern int32_t xTraceSuppression;

// Every kind on except 40 and 41.
void xSetInitialTraceFlags();

void xAppendTraceEvent(int32_t kind, const char *reference, const char *text,
                       SignalRecord *signal, int32_t value, IdNode *channel);
void xFreeTraceEvents(TraceEvent ***list);

// The trace of an output whose kind (0, 2 or 19) may be on.
void xTraceOutputTraced(SignalRecord *signal, IdNode *entryChannel);
// Inline, as every output calls it: a search switches these kinds off.
inline bool xTraceOutputWanted() { return xTraceFlags[0] || xTraceFlags[2] || xTraceFlags[19]; }
inline void xTraceOutput(SignalRecord *signal, IdNode *entryChannel)
{
    if (xTraceOutputWanted()) xTraceOutputTraced(signal, entryChannel);
}
void xTraceChannelOutput(IdNode *channel, SignalRecord *signal);
void xTraceImmediateNull(SignalRecord *signal);
void xTraceImmediateNullTimer(SignalRecord *signal);
void xTraceSignalReceived(SignalRecord *signal, IdNode *channel);
void xTraceSignalIntoChannel(IdNode *channel, SignalRecord *signal);
void xTraceCreate(SignalRecord *startUpSignal);
void xTraceCreateFailed(IdNode *processNode);
void xTraceSet(TimeValue time, SignalRecord *timer);
// 0/3 running timer removed, 1/4 its expired signal taken from the port,
// 2 no timer removed; 3 and 4 are the reset that a SET performs first.
void xTraceReset(int32_t how, SignalRecord *timer);
void xTraceNextstate(const char *stateName);
void xTraceNullTransition(ProcessInstance *instance, SignalRecord *signal);
void xTraceAssign(const char *assignmentText, void *value, SortTypeInfo *typeInfo);
void xTraceDecision(void *value, SortTypeInfo *typeInfo);
// The coverage count of a transition start (monitor/coverage.cpp).
void xCountTransitionStart(ProcessInstance *instance);
// Checked builds: aborts unless the counter is the one that
// xCountTransitionStart counts the instance's transition start in.
void xCheckTransitionCounter(ProcessInstance *instance, const int32_t *counter);
// xCountTransitionStart with its common case inline, where every internal
// step starts: a process level of its own consuming a signal whose counter
// its input's memo entry holds, kept there by xCountTransitionStart.
inline void xCountTransitionStartOf(ProcessInstance *instance)
{
    SignalRecord *signal = instance->signal;
    if (signal && !instance->activeSrv && !instance->activePrd) {
        const xInputMemo *memo = xRememberedInput(instance->processNode, instance->state, signal->signalNode);
        if (memo && memo->counter && memo->counterFunc == instance->restartFunc) {
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            xCheckTransitionCounter(instance, memo->counter);
#endif
            // Saturates, as every counter of the coverage tables does.
            if (*memo->counter < INT32_MAX) ++*memo->counter;
            return;
        }
    }
    xCountTransitionStart(instance);
}
// The trace of a transition start whose kind (24 to 27) may be on.
void xTraceTransitionStartTraced(ProcessInstance *instance, bool resumed);
// Inline, as every transition start calls it: the start is counted, unless
// the transition is resumed (it was counted when it started), and traced
// only when a kind of it is on.
inline void xTraceTransitionStart(ProcessInstance *instance)
{
    ServiceInstance *service = instance->activeSrv;
    bool resumed = service ? service->inTransition : instance->inTransition;
    if (!resumed) xCountTransitionStartOf(instance);
    // The four kinds lie side by side: one load tests them.
    uint32_t kinds;
    memcpy(&kinds, &xTraceFlags[24], sizeof kinds);
    if (kinds) xTraceTransitionStartTraced(instance, resumed);
}
void xTraceSpontaneous(ProcessInstance *instance, xStateIdNode *stateNode, int32_t index);
