// Steps around FX for the output, report, trace and step tests: the
// environment and channel-output steps that successor generation makes, and
// readers of what a step left behind.
#pragma once
#include <string>
#include <vector>

#include "explore/reports.h"
#include "explore/state.h"
#include "kernel/output.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "monitor/output.h"
#include "monitor/trace_events.h"
#include "tests/support/fx_fixture.h"

// FX with its start transitions run: [env, P:1, Q:1, Q:2], all idle.
inline void heBuild(bool runStarts = true)
{
    xInitMonitorIO();
    fxBuild();
    if (runStarts) fxRunStartTransitions();
}

// Empties the lists and counters of one step, as successor generation does.
inline void heResetStep()
{
    xFreeTraceEvents(&xTransitionEvents);
    // The list is freed with the length it had: its entries are not nulled first.
    xListFreeAll(xAsList(&xPendingReports),
                 [](void **slot) { xFreeReport(reinterpret_cast<ReportRecord **>(slot)); });
    xPendingReports = nullptr;
    xWorstReportAction = 0;
    xTransitionSymbolCount = 0;
    xTransitionProgress = 0;
}

// A fresh copy of the current state made current, nothing touched.
inline SystemState *heCopyState(int32_t instance = xUndefinedPId, int32_t channel = -1)
{
    SystemState *copy = xCopySystemState(xCurrentSystemState, instance, -1, channel);
    xCurrentSystemState = copy;
    heResetStep();
    return copy;
}

// The environment sends a signal (an input from ENV step).
inline void heEnvStep(SignalRecord *signal)
{
    heCopyState();
    xExecutingInstance = xCurrentSystemState->instances[0];
    xOutput(signal, 100, nullptr);
    xReevaluateConditions();
}

// A channel-output step on channel number `number`.
inline int heChannelStep(xChannelIdNode *channel)
{
    heCopyState(xUndefinedPId, channel->channelNumber);
    int moved = ChannelOutput(channel);
    xReevaluateConditions();
    return moved;
}

inline std::vector<TraceEvent *> heEvents()
{
    std::vector<TraceEvent *> events;
    for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++) events.push_back(xTransitionEvents[i]);
    return events;
}

inline std::vector<int> heEventKinds()
{
    std::vector<int> kinds;
    for (TraceEvent *e : heEvents()) kinds.push_back(e->kind);
    return kinds;
}

inline std::vector<ReportRecord *> heReports()
{
    std::vector<ReportRecord *> reports;
    for (int i = 0; xPendingReports && xPendingReports[i]; i++) reports.push_back(xPendingReports[i]);
    return reports;
}

inline std::string heLabels()
{
    xResetResult();
    xWriteLtsLabels(xTransitionEvents);
    return ResultBuffer;
}

// What the output routine printed while `action` ran.
template <class F>
inline std::string hePrinted(F action)
{
    xResetResult();
    xCaptureOutputOn();
    action();
    xCaptureOutputOff();
    return ResultBuffer;
}

// Signals in an instance's port, front first.
inline std::vector<SignalRecord *> hePort(PId pid)
{
    std::vector<SignalRecord *> port;
    ProcessInstance *inst = fxInstance(pid);
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) port.push_back(s);
    return port;
}

inline std::vector<PId> heReadyList()
{
    std::vector<PId> list;
    for (PId *p = xCurrentSystemState->readyList; p && *p; p++) list.push_back(*p);
    return list;
}

inline int heQueueLength(xChannelIdNode *channel)
{
    ChannelQueue *q = xCurrentSystemState->channelQueues[channel->channelNumber];
    return q ? xListLength(reinterpret_cast<PtrList>(q->signals)) : 0;
}
