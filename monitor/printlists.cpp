// The console listings: the examination scope, the process lists, a
// channel's queue and the levels of the scope instance.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kernel/output.h"
#include "kernel/pid.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/scope.h"

namespace {

std::string format(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(length > 0 ? (size_t)length : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    return text;
}

void print(const std::string &text)
{
    xPrintString(text.c_str());
}

void route(const std::string &text)
{
    xRouteOutput(text.c_str());
}


IdNode *ownerOf(ProcessInstance *instance)
{
    return instance->processNode;
}

}  // namespace

void xPrintScope(int show)
{
    if (!show) return;
    if (!xScopeInstance) {
        xPrintString("No scope is set\n");
        return;
    }
    print(format("Process scope : %s\n", xPIdString(xScopeInstance->self).c_str()));
    if (xScopeService)
        print(format("Service scope : %s\n", xScopeService->serviceNode->name));
    if (xScopeFrame) print(format("Procedure scope : %s\n", xFrameText(xScopeFrame)));
}

void xPrintProcessListHeader()
{
    print(format("%-*s%-*s%-9sSignal instance\n", 27, "PId", 21, "State", "Signals"));
}

void xPrintInstanceListLine(ProcessInstance *instance, const char *prefix)
{
    if (!instance) return;
    if (!prefix) prefix = "";
    ServiceInstance *service = instance->activeSrv;
    std::string state = "-";
    if (!service) {
        state = xStateNameText(ownerOf(instance), instance->state);
        if (instance->inTransition || instance->activePrd) state += "*";
    }
    SignalRecord *signal = instance->signal;
    const char *signalName = signal && signal->signalNode->name ? signal->signalNode->name : "-";
    std::string line = format("%-*s%-*s%-9d%s", 27, xPIdString(instance->self).c_str(), 21,
                              state.c_str(), xInputPortLength(instance), signalName);
    if (signal && signal->signalNode == xContSignalNode) line += format(" Prio %d", signal->prio);
    route(line + "\n");
    if (service) {
        std::string serviceState = xStateNameText(service->serviceNode, service->state);
        if (service->inTransition || service->activePrd) serviceState += "*";
        route(format("%s   %-*s%s\n", prefix, 24, service->serviceNode->name,
                     serviceState.c_str()));
        if (ProcedureFrame *frame = service->activePrd)
            route(format("%s     %-*s%s%c\n", prefix, 24, xFrameText(frame),
                         xStateNameText(frame->procedureNode, frame->state),
                         service->inTransition ? '*' : ' '));
    } else if (ProcedureFrame *frame = instance->activePrd) {
        route(format("%s   %-*s%s%c\n", prefix, 24, xFrameText(frame),
                     xStateNameText(frame->procedureNode, frame->state),
                     instance->inTransition ? '*' : ' '));
    }
}

void xListAllInstances()
{
    SystemState *state = xCurrentSystemState;
    int n = state ? xInstanceCount(state) : 0;
    for (int i = 0; i < n; i++)
        if (state->instances[i] != state->instances[0])
            xPrintInstanceListLine(state->instances[i], "");
}

void xPrintChannelQueue(xChannelIdNode *channel)
{
    if (!channel) return;
    std::string line = format("%s -> ", channel->name);
    for (int i = 0; channel->toId && channel->toId[i]; i++)
        line += format("%s ", channel->toId[i]->name);
    print(line + "\n");
    ChannelQueue *queue = nullptr;
    SystemState *state = xCurrentSystemState;
    if (state && state->channelQueues && channel->channelNumber >= 0 &&
        channel->channelNumber < xChannelCount)
        queue = state->channelQueues[channel->channelNumber];
    int entry = 0;
    for (int i = 0; queue && queue->signals && queue->signals[i]; i++) {
        SignalRecord *signal = queue->signals[i];
        if (signal->signalNode->kind == xStartUpSignalEC) continue;
        if (entry == 0)
            print(format("%-8s%-*s%-*sPriority\n", "Entry", 21, "Signal name", 27, "Sender"));
        route(format(" %-7d%-*s%-*s%d\n", ++entry, 21, signal->signalNode->name, 27,
                     xPIdString(signal->sender).c_str(), signal->prio));
    }
    if (entry == 0) xPrintString("The channel queue is empty\n");
}

void xPrintInstanceState()
{
    ProcessInstance *instance = xScopeInstance;
    if (!instance) {
        xPrintScope(1);
        return;
    }
    print(format("Parent    : %s\n", xPIdString(instance->parent).c_str()));
    print(format("Offspring : %s\n", xPIdString(instance->offspring).c_str()));
    print(format("Sender    : %s\n\n", xPIdString(instance->sender).c_str()));
    if (!instance->services) {
        for (ProcedureFrame *frame = instance->activePrd; frame; frame = frame->callingFrame) {
            bool mark = frame != instance->activePrd || instance->inTransition;
            route(format("Procedure %-*s in state %s%c\n", 27, xFrameText(frame),
                         xStateNameText(frame->procedureNode, frame->state), mark ? '*' : ' '));
        }
        bool mark = instance->inTransition || instance->activePrd;
        route(format("PId       %-*s in state %s%c\n", 27, xPIdString(instance->self).c_str(),
                     xStateNameText(ownerOf(instance), instance->state), mark ? '*' : ' '));
        return;
    }
    for (ServiceInstance *service = instance->services; service; service = service->next) {
        bool mark = service->inTransition || service->activePrd;
        route(format("Service %-*s in state %s%c\n", 27, service->serviceNode->name,
                     xStateNameText(service->serviceNode, service->state), mark ? '*' : ' '));
        for (ProcedureFrame *frame = service->activePrd; frame; frame = frame->callingFrame) {
            bool frameMark = frame != service->activePrd || service->inTransition;
            route(format("  Procedure %-*s in state %s%c\n", 27, xFrameText(frame),
                         xStateNameText(frame->procedureNode, frame->state), frameMark ? '*' : ' '));
        }
    }
}
