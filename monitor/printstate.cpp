// The one-line-per-instance form of a system state that the state-space
// dumps and Examine-State write, and its channel, timer and memory blocks.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "kernel/output.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/writer.h"
#include "monitor/output.h"
#include "monitor/print.h"
#include "monitor/printstate.h"
#include "monitor/upcalls.h"

namespace {

// Builds the text of a system state in the shared ResultBuffer and passes it on block by block, to
// a file or through the monitor output. The instance writer calls the frame and service writers
// for the levels below it, and all three list their data through one name:value helper. The
// whole-state printer drives them: it empties the buffer before a block, lets a writer append,
// then has the block emitted. It also makes the given state the current one during the dump,
// because the timer and memory writers read xCurrentSystemState and take no state argument.
const char *const xCompact = "\1";

void add(const char *text)
{
    // A null text adds nothing, so callers may pass a name that is not set.
    xAppendToResult(text ? text : "");
}

void add(const std::string &text)
{
    xAppendToResult(text.c_str());
}


// "name:value " for the variables and formal parameters of a level.
void addVariables(IdNode *owner, void *record, bool inOutByAddress)
{
    // A null owner gives an empty loop and so no text.
    for (IdNode *child = owner ? owner->first : nullptr; child; child = child->suc) {
        if (child->kind != xVariableEC && child->kind != xFormalParEC) continue;
        auto *var = static_cast<xVarIdNode *>(child);
        void *value = xDataAt(record, var->offset);
        // An in/out parameter's slot in a procedure frame holds the address of the actual
        // variable, so one more step is needed to reach the value. Without it the pointer itself
        // would be shown as if it were the data. Only the frame writer asks for this.
        if (inOutByAddress && child->kind == xFormalParEC && var->isINOUT)
            value = *static_cast<void **>(value);
        add(var->name);
        add(":");
        // An in/out parameter whose address is still null is shown as "name:? ".
        add(value ? xValueToText(value, var->typeNode) : "?");
        add(" ");
    }
}

void addSignal(SignalRecord *signal)
{
    // No separator is written after the signal, since the callers differ in what must follow it.
    add(signal->signalNode->name);
    xPrintSignalParams(signal, xCompact);
}

// Writes the ResultBuffer's block to the file, or prints it through the
// monitor output without losing what that output has captured so far.
void emit(FILE *file, std::string &captured)
{
    // The copy must come before the reset below, which reuses the same buffer.
    std::string block = ResultBuffer;
    if (file) {
        // The block goes through "%s" because variable values in it may contain percent signs.
        std::fprintf(file, "%s", block.c_str());
        return;
    }
    // While output is captured, printing adds to this same buffer. The earlier text is therefore
    // put back first, the block printed behind it, and the sum saved for the next call: captured
    // "A" and block "B" leave "AB".
    xResetResult();
    if (xCaptureOutput) add(captured);
    xPrintString(block.c_str());
    if (xCaptureOutput) captured = ResultBuffer;
}

}  // namespace

void xWriteFrameLine(ProcedureFrame *frame)
{
    if (!frame) return;
    add("Procedure ");
    add(frame->procedureNode->name);
    add(":");
    add("State: ");
    add(xStateNameText(frame->procedureNode, frame->state));
    add(" ");
    // The line is left without a newline; the service and instance writers add it after the call.
    addVariables(frame->procedureNode, frame, true);
}

void xWriteServiceLine(ServiceInstance *service)
{
    if (!service) return;
    add("Service ");
    add(service->serviceNode->name);
    add(":");
    add("State: ");
    add(xStateNameText(service->serviceNode, service->state));
    add(" ");
    addVariables(service->serviceNode, service, false);
    add("\n");
    // Starts at the active procedure and follows callingFrame outwards, so the innermost call
    // comes first.
    for (ProcedureFrame *frame = service->activePrd; frame; frame = frame->callingFrame) {
        xWriteFrameLine(frame);
        add("\n");
    }
}

void xWriteInstanceLine(ProcessInstance *instance)
{
    if (!instance) return;
    add(xPIdString(instance->self) + " ");
    add("State:");
    add(xStateNameText(instance->processNode, instance->state));
    add("(" + std::to_string(instance->restartSymbol) + ") ");
    add("Parent:" + xPIdString(instance->parent) + " ");
    add("Offspring:" + xPIdString(instance->offspring) + " ");
    add("Sender:" + xPIdString(instance->sender) + " ");
    addVariables(instance->processNode, instance, false);
    add("Input port:[ ");
    for (SignalRecord *s = xPortFirst(instance); s; s = xPortNext(instance, s)) {
        // Start-up signals in the port are left out of the listing.
        if (s->signalNode->kind == xStartUpSignalEC) continue;
        addSignal(s);
        add(" ");
    }
    add("] ");
    add("Timers:{ ");
    SignalRecord **timers = xCurrentSystemState ? xCurrentSystemState->timers : nullptr;
    for (int i = 0; timers && timers[i]; i++) {
        // The state keeps the timers of all instances in one null-terminated list; an instance's
        // own are those with its PId as sender.
        if (!xEqPId(timers[i]->sender, instance->self)) continue;
        addSignal(timers[i]);
        add(" ");
        add(xValueToText(xTimerExpiry(timers[i]), &xTimeSortNode));
        add(" ");
    }
    // The instance's own line ends here. Its procedure frames and services follow on lines of
    // their own.
    add("}\n");
    for (ProcedureFrame *frame = instance->activePrd; frame; frame = frame->callingFrame) {
        xWriteFrameLine(frame);
        add("\n");
    }
    for (ServiceInstance *service = instance->services; service; service = service->next) {
        xWriteServiceLine(service);
        // The service text already ends in a newline, so this one leaves an empty line after each
        // service.
        add("\n");
    }
}

void xWriteChannelQueueLine(ChannelQueue *queue)
{
    add("[ ");
    SignalRecord **signals = queue ? queue->signals : nullptr;
    for (int i = 0; signals && signals[i]; i++) {
        addSignal(signals[i]);
        // Looks one entry ahead to choose the separator: two signals a and b without parameters
        // give "[ a, b ]", and a missing or empty queue gives "[ ]".
        add(signals[i + 1] ? ", " : " ");
    }
    add("]\n");
}

void xWriteExternalTimers()
{
    SignalRecord **timers = xCurrentSystemState ? xCurrentSystemState->timers : nullptr;
    bool any = false;
    for (int i = 0; timers && timers[i]; i++) {
        if (timers[i]->sender != xEnvPId) continue;
        // The heading waits for the first timer owned by the environment, so a state without one
        // adds no text at all.
        if (!any) add("External timers:{ ");
        any = true;
        addSignal(timers[i]);
        add(" ");
    }
    if (any) add("}\n");
}

void xWriteUserAreas()
{
    UserArea **areas = xCurrentSystemState ? xCurrentSystemState->areas : nullptr;
    for (int i = 0; areas && areas[i]; i++) {
        if (i == 0) add("Dynamic memory list:{\n");
        char text[64];
        std::snprintf(text, sizeof text, "  [%d] %" PRIxPTR, i, (uintptr_t)areas[i]->area);
        add(text);
        auto *sort = static_cast<xSortIdNode *>(areas[i]->sort);
        // The area's sort is the pointer sort, whose name is shown; its parentSort describes the
        // data pointed to and is what the value must be printed with.
        IdNode *referenced = sort ? sort->parentSort : nullptr;
        if (!sort || !referenced || !areas[i]->area) {
            add("(?)=?\n");
            continue;
        }
        add("(");
        add(sort->name);
        add(")=");
        add(xValueToText(areas[i]->area, referenced));
        add("\n");
    }
    // Same condition as for the heading at index 0, so the braces always pair up.
    if (areas && areas[0]) add("}\n");
}

void xPrintSystemState(SystemState *state, FILE *file)
{
    if (!state) return;
    if (state->msc) xMSCPrintState(file, state->msc, state);
    // Taken after the MSC call, so that text captured up to this point is kept in front of the
    // dump.
    std::string captured = file || !xCaptureOutput ? "" : ResultBuffer;
    SystemState *previous = xCurrentSystemState;
    xCurrentSystemState = state;
    int n = xInstanceCount(state);
    for (int i = 0; i < n; i++) {
        // Slot 0 is not written, nor is any other slot that holds the same pointer.
        if (state->instances[i] == state->instances[0]) continue;
        xResetResult();
        xWriteInstanceLine(state->instances[i]);
        emit(file, captured);
    }
    for (int32_t number = 0; number < xChannelCount; number++) {
        if (!xChannelQueueOn(number)) continue;
        xChannelIdNode *channel = xChannelOfNumber(number);
        xResetResult();
        add(channel->name);
        add(" -> ");
        for (int i = 0; channel->toId && channel->toId[i]; i++) {
            if (i > 0) add(", ");
            add(channel->toId[i]->name);
        }
        add(": ");
        xWriteChannelQueueLine(state->channelQueues ? state->channelQueues[number] : nullptr);
        emit(file, captured);
    }
    xResetResult();
    xWriteExternalTimers();
    emit(file, captured);
    xResetResult();
    xWriteUserAreas();
    emit(file, captured);
    xResetResult();
    // When capturing, the buffer must end up holding the earlier text followed by the dump, as the
    // caller goes on appending to it.
    if (!file && xCaptureOutput) add(captured);
    // Every path past the switch reaches this line; a return added in between would leave the
    // wrong state current.
    xCurrentSystemState = previous;
}

const char *xStateNameText(IdNode *owner, int32_t state)
{
    // Of the negative numbers only -2 and -3 are looked up; -1, for example, gives "-" at once.
    if (state < 0 && state != -2 && state != -3) return "-";
    xStateIdNode *node = owner ? xStateNodeOf(owner, state) : nullptr;
    return node && node->name ? node->name : "-";
}

std::string xPIdString(PId pid)
{
    // The text is copied into a string, so later xWritePId calls cannot change what the caller
    // holds.
    return xWritePId(&pid);
}
