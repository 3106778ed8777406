// Looking into the current system state: ready queue, processes, timers,
// signals in input ports and channel queues, and Assign-Value's tail.
#include <cstdio>

#include "explore/state.h"
#include "explore/tree.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "kernel/output.h"
#include "kernel/writer.h"
#include "monitor/assign.h"
#include "monitor/navigate.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/print.h"
#include "monitor/printstate.h"
#include "monitor/resolve.h"
#include "monitor/scope.h"

namespace {

void xPrintSignalEntry(SignalRecord *signal)
{
    xNavPrint("Signal name : %s\n", signal->signalNode->name);
    xPrintSignalParams(signal, "");
}

// A channel read with "Channel name : "; null for '-' or after a message.
xChannelIdNode *xReadChannel()
{
    int isDefault = 0;
    IdNode *node = xReadName("Channel name : ", xChannelMask, xSystemNode, &isDefault, 1, nullptr);
    if (!node || isDefault)
        return nullptr;
    // The cast rests on xChannelMask, which limits the reader to channel nodes.
    return static_cast<xChannelIdNode *>(node);
}

// Tells whether queueing is switched on for the channel, not whether signals are waiting; a
// channel that passes can still have an empty queue.
int xHasDelayQueue(xChannelIdNode *channel)
{
    return xChannelQueueOn(channel->channelNumber);
}

// Gives the signal array of this one direction of the channel. The result is null without a
// current state or a queue table, for a number outside 0 to xChannelCount - 1, and when the table
// has no queue for the channel.
SignalRecord **xChannelSignals(xChannelIdNode *channel)
{
    SystemState *state = xCurrentSystemState;
    if (!state || !state->channelQueues || channel->channelNumber < 0 ||
        channel->channelNumber >= xChannelCount)
        return nullptr;
    ChannelQueue *queue = state->channelQueues[channel->channelNumber];
    return queue ? queue->signals : nullptr;
}

// The timers array is measured as a PtrList, so it has to keep that layout. A missing state counts
// as no timers, and so a count above 0 also proves that xCurrentSystemState is set, which the two
// timer commands rely on.
int xTimerCount()
{
    SystemState *state = xCurrentSystemState;
    return state ? xListLength(reinterpret_cast<PtrList>(state->timers)) : 0;
}

} // namespace

void xCmdListReadyQueue()
{
    SystemState *state = xCurrentSystemState;
    int length = state ? xPIdListLength(state->readyList) : 0;
    // A missing state also ends here, so the loop below can use state->readyList without a test.
    if (length == 0) {
        xPrintString("The ready queue is empty\n");
        return;
    }
    xPrintString("Entry ");
    xPrintProcessListHeader();
    for (int i = 0; i < length; i++) {
        ProcessInstance *instance = xInstanceOf(state->readyList[i]);
        // A PId without an instance is passed over but keeps its place in the numbering: if the
        // second of three has none, entries 0 and 2 are shown.
        if (!instance)
            continue;
        // The width of 6 matches the "Entry " printed before the header. Numbers here start at 0,
        // while the timer list starts at 1.
        xNavPrint("%-6d", i);
        xPrintInstanceListLine(instance, "      ");
    }
}

void xCmdListProcess()
{
    int isDefault = 0;
    IdNode *node = xReadName("Process name : ", xProcessMask, xSystemNode, &isDefault, 1, nullptr);
    // The default answer is tested before the node because it means all instances; a null node
    // ends the command only when the default was not taken.
    if (isDefault) {
        xPrintProcessListHeader();
        xListAllInstances();
        return;
    }
    if (!node)
        return;
    ProcessInstance *instance = xFirstInstance(node);
    if (!instance) {
        xPrintString("No active instance\n");
        return;
    }
    xPrintProcessListHeader();
    for (; instance; instance = xNextInstance(instance))
        xPrintInstanceListLine(instance, "");
}

void xCmdListInputPort()
{
    xPrintInputPort();
}

void xCmdListTimer()
{
    int count = xTimerCount();
    if (count == 0) {
        xPrintString("The timer queue is empty\n");
        return;
    }
    // Each "%-*s" takes a width and then a text. The widths 21 and 26 must be the same here and in
    // the rows below, or the columns drift apart.
    xNavPrint("%-8s%-*s%-*sTime\n", "Entry", 21, "Timer name", 26, "PId");
    SignalRecord **timers = xCurrentSystemState->timers;
    for (int i = 0; i < count; i++) {
        SignalRecord *timer = timers[i];
        // The number shown is the index plus 1, which is what xCmdExamineTimerInstance expects to
        // be typed.
        xNavPrint("%-8d%-*s%-*s", i + 1, 21, timer->signalNode->name, 26,
                  xNavPIdText(timer->receiver).c_str());
        std::string time = xValueToTextOfType(xTimerExpiry(timer), &xTimeTypeInfo);
        xPrintString((time + "\n").c_str());
    }
}

void xCmdExaminePId()
{
    xCheckScope();
    xPrintInstanceState();
}

void xCmdExamineSignalInstance()
{
    xCheckScope();
    ProcessInstance *instance = xScopeInstance;
    // Without a scope instance there is no input port to look into, so the scope is shown and no
    // entry number is asked for.
    if (!instance) {
        xPrintScope(1);
        return;
    }
    int32_t length = xInputPortLength(instance);
    if (length == 0) {
        xPrintString("The input port is empty\n");
        return;
    }
    int32_t entry = 0;
    if (!xReadEntryNumber("Input port entry : ", &entry, length))
        return;
    SignalRecord *signal = xPortFirst(instance);
    // A start-up signal at the head is not numbered as an entry. With start-up, A and B in the
    // port, entry 2 begins at A and takes one step to B.
    if (signal && signal->signalNode->kind == xStartUpSignalEC)
        signal = xPortNext(instance, signal);
    for (int32_t i = 1; signal && i < entry; i++)
        signal = xPortNext(instance, signal);
    // The walk also stops when the port runs out before the wanted entry, so the signal has to be
    // tested before it is used.
    if (!signal) {
        xPrintString("Entry number too large\n");
        return;
    }
    // Continuous signals are recognised by their shared node, and only their priority is shown,
    // not a name and parameters.
    if (signal->signalNode == xContSignalNode)
        xNavPrint("Continuous signal, priority %d\n", signal->prio);
    else
        xPrintSignalEntry(signal);
}

void xCmdExamineTimerInstance()
{
    int count = xTimerCount();
    if (count == 0) {
        xPrintString("The timer queue is empty\n");
        return;
    }
    int32_t entry = 0;
    if (!xReadEntryNumber("Timer queue entry : ", &entry, count))
        return;
    // Entries count from 1, so entry 1 is timers[0]. The index has no test of its own here and
    // depends on the reader keeping the number within the count it was given.
    SignalRecord *timer = xCurrentSystemState->timers[entry - 1];
    xNavPrint("Timer name : %s\n", timer->signalNode->name);
    xPrintSignalParams(timer, "");
}

void xCmdExamineVariable()
{
    xExamineVariable();
}

namespace {

// A channel named on the line that has a delay queue, or null after the message.
xChannelIdNode *readQueuedChannel()
{
    xChannelIdNode *channel = xReadChannel();
    if (channel && !xHasDelayQueue(channel)) {
        xPrintString("No delay queue for this channel.\n");
        return nullptr;
    }
    return channel;
}

}  // namespace

void xCmdListChannelQueue()
{
    xChannelIdNode *channel = readQueuedChannel();
    if (!channel)
        return;
    xPrintChannelQueue(channel);
    // A channel with two directions has a node for each, linked by reverse. The queue test was
    // made for the named direction only; the other one is printed whenever it exists.
    if (channel->reverse)
        xPrintChannelQueue(channel->reverse);
}

// Looks only at the direction that was named, unlike xCmdListChannelQueue, which also prints the
// reverse one.
void xCmdExamineChannelSignal()
{
    xChannelIdNode *channel = readQueuedChannel();
    if (!channel)
        return;
    SignalRecord **signals = xChannelSignals(channel);
    // The array can be null although the channel passed the queue test. The count must come out as
    // 0 then, because signals is indexed below without another test.
    int count = xListLength(reinterpret_cast<PtrList>(signals));
    if (count == 0) {
        xPrintString("The channel queue is empty\n");
        return;
    }
    int32_t entry = 0;
    if (!xReadEntryNumber("Channel queue entry : ", &entry, count))
        return;
    xPrintSignalEntry(signals[entry - 1]);
}

void xCmdAssignValue()
{
    xAssignVariable();
    // The changed state is the new root, whatever the dialogue did.
    xDefineRootCurrent();
    xPrintString("Root of behaviour tree set to current system state\n");
    // This too runs on every path, so an assignment that was broken off still clears the reports.
    xNavClearReports();
    xPrintString("Reports cleared\n");
}
