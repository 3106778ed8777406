/*
 * Runs a model one transition at a time for tests and reads back what happened. yStartModel
 * initialises the kernel first. Each step then works on a copy of a system state, which becomes
 * the current state and is remembered until yFreeStates. Events and reports sit in global lists
 * that the next yRunInstance clears, so a test must read them before it takes another step.
 */
#include "fixture.h"

#include "explore/reports.h"
#include "explore/rootstate.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "model/nodes.h"
#include "monitor/msc_trace.h"
#include "monitor/startup.h"
#include "monitor/trace_events.h"

namespace {

// Holds each copy made here, but never xRootState, which yFreeStates therefore leaves alive.
std::vector<SystemState *> yStates;

void yClearStepLists()
{
    xFreeTraceEvents(&xTransitionEvents);
    xListFreeAll(xAsList(&xPendingReports),
                 [](void **slot) { xFreeReport(reinterpret_cast<ReportRecord **>(slot)); });
    xListFreeAll(xAsList(&MscTraceLines),
                 [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
    // yReports and yEventTexts test these pointers before walking the lists, so null makes them
    // return nothing instead of reading freed entries.
    xPendingReports = nullptr;
    MscTraceLines = nullptr;
    xTransitionEvents = nullptr;
    xTransitionSymbolCount = 0;
    xWorstReportAction = 0;
    xTransitionProgress = 0;
}

} // namespace

void yStartModel()
{
    // Static and writable, because argv needs char * and the strings then stay valid after this
    // function returns.
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
}

// The instance must already have a signal selected, since its signal is dereferenced without a
// test.
SystemState *yRunInstance(SystemState *from, PId pid)
{
    yClearStepLists();
    SystemState *state = xCopySystemState(from, pid, -1, -1);
    yStates.push_back(state);
    // xInstanceOf takes only a PId, so the copy must be current before the lookup.
    xCurrentSystemState = state;
    ProcessInstance *instance = xInstanceOf(pid);
    xExecutingInstance = instance;
    xTraceTransitionStart(instance);
    xUnlinkSignal(instance->signal);
    // A start-up signal leaves the instance's sender as it was.
    if (instance->signal->signalNode->kind != xStartUpSignalEC)
        instance->sender = instance->signal->sender;
    instance->restartFunc(instance);
    xReevaluateConditions();
    return state;
}

// Runs instances 1 to 4 in turn, each from the state the one before it left, and then drops their
// events and reports.
SystemState *yIdleState()
{
    SystemState *state = xRootState;
    for (PId pid = 1; pid <= 4; pid++)
        state = yRunInstance(state, pid);
    yClearStepLists();
    return state;
}

SystemState *yCopy(SystemState *from, PId pid)
{
    SystemState *state = xCopySystemState(from, pid, -1, -1);
    yStates.push_back(state);
    xCurrentSystemState = state;
    return state;
}

SystemState *yWithInput(SystemState *from, PId pid, xSignalIdNode *signal, PId sender,
                        const std::vector<int32_t> &params)
{
    SystemState *state = yCopy(from, pid);
    ProcessInstance *instance = xInstanceOf(pid);
    SignalRecord *record = xGetSignal(signal, pid, sender);
    int i = 0;
    // Parameters are written as 4-byte integers straight after the header, at offsets 0, 4, 8 and
    // so on, so the signal must have that layout.
    for (int32_t p : params)
        *reinterpret_cast<int32_t *>(xDataAt(record, xSignalHeaderSize + 4 * i++)) = p;
    xInsertInInputPort(instance, record);
    instance->signal = record;
    IdNode *node = nullptr;
    int32_t start = 0;
    xFindInputAction(signal, instance, &node, &start);
    // If no input action was found, node is still null and the process node is used.
    xSetRestartPoint(instance, node ? node : instance->processNode, start);
    xScheduleInstance(instance);
    return state;
}

ProcessInstance *yInstance(SystemState *state, PId pid)
{
    return state->instances[pid];
}

int32_t &yVar(ProcessInstance *instance, xVarIdNode *variable)
{
    return *reinterpret_cast<int32_t *>(xDataAt(instance, variable->offset));
}

PId yPIdOf(xPrsIdNode *process)
{
    ProcessInstance *instance = xFirstInstance(process);
    return instance ? instance->self : xNullPId;
}

std::vector<int32_t> yCoverage(xPrsIdNode *process)
{
    return std::vector<int32_t>(process->coverageArray,
                                process->coverageArray + process->noOfSymbols + 1);
}

// For {4, 0, 2} and {5, 0, 4} the result is {0, -1002}: index 0 rose by one, and index 2 changed
// by another amount. The second vector must be at least as long as the first.
std::vector<int> yCounted(const std::vector<int32_t> &before, const std::vector<int32_t> &after)
{
    std::vector<int> counted;
    for (size_t i = 0; i < before.size(); i++) {
        int32_t rise = after[i] - before[i];
        if (rise == 1)
            counted.push_back((int)i);
        else if (rise != 0)
            counted.push_back(-((int)i + 1000));
    }
    return counted;
}

std::vector<std::string> yEventTexts(int32_t kind)
{
    std::vector<std::string> texts;
    for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++)
        if (xTransitionEvents[i]->kind == kind)
            texts.push_back(xTransitionEvents[i]->text ? xTransitionEvents[i]->text : "");
    return texts;
}

std::vector<std::string> yReports()
{
    std::vector<std::string> reports;
    for (int i = 0; xPendingReports && xPendingReports[i]; i++)
        reports.push_back(std::to_string(xPendingReports[i]->kind) + ":" +
                          xPendingReports[i]->text);
    return reports;
}

std::vector<PId> yReadyList(SystemState *state)
{
    std::vector<PId> ready;
    for (int i = 0; state->readyList && state->readyList[i]; i++)
        ready.push_back(state->readyList[i]);
    return ready;
}

void yFreeStates()
{
    yClearStepLists();
    // Moves the current state off the copies before they are freed, so that it does not point to
    // released memory.
    xCurrentSystemState = xRootState;
    for (SystemState *state : yStates)
        xFreeSystemState(state);
    yStates.clear();
}
