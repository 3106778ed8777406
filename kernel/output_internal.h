// What the output module's files share: the tests of nodes and modes, the
// remembered paths and receiver ends, and the delivery and output steps
// both the general way and the output sites take. What is declared here
// without a body is out of line, in output.cpp, with its comment.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/inputmemo.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/options.h"
#include "kernel/output.h"
#include "kernel/process.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/step.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

inline bool traceOn(int kind)
{
    return xTraceSuppression <= 0 && xTraceFlags[kind];
}

inline bool mscOn()
{
    return xRunMode == 0 && xMscTraceSuppression <= 0;
}

inline bool isProcess(IdNode *node)
{
    return node->kind == xProcessEC || node->kind == xProcessTypeEC;
}

inline bool isService(IdNode *node)
{
    return node->kind == xServiceEC || node->kind == xServiceTypeEC;
}

inline bool isDelayingChannel(IdNode *node)
{
    return node->kind == xChannelEC && static_cast<xChannelIdNode *>(node)->queueFlag;
}

// Whether a process or service node accepts the signal as input; the
// environment accepts everything.
inline bool accepts(IdNode *node, IdNode *signal)
{
    if (node == xEnvProcessNode) return true;
    if (isProcess(node)) return xListContains(signal, static_cast<xPrsIdNode *>(node)->signalSet);
    if (isService(node)) return xListContains(signal, static_cast<xSrvIdNode *>(node)->signalSet);
    return false;
}

inline xIdNodeList outgoing(IdNode *start)
{
    if (isProcess(start)) return static_cast<xPrsIdNode *>(start)->toRoutes;
    if (isService(start)) return static_cast<xSrvIdNode *>(start)->toRoutes;
    return nullptr;
}

// The node a sender's paths start at: its active service, else its process.
inline IdNode *startNodeOf(ProcessInstance *sender)
{
    if (sender->activeSrv) return sender->activeSrv->serviceNode;
    return sender->processNode;
}

inline ProcessInstance *instanceOf(PId pid) { return xInstanceInState(xCurrentSystemState, pid); }

// The process instances of a state, slot 1 on, up to the null end (none
// when there is no table or no environment slot): as a count from
// xInstanceCount would bound them, without a walk of its own.
inline ProcessInstance **firstInstanceSlot(SystemState *state)
{
    static ProcessInstance *none = nullptr;
    ProcessInstance **list = state->instances;
    return list && list[0] ? list + 1 : &none;
}

enum Verdict { xGoOn, xPathFound, xPathFailed };

// Where the channels of a path lie: the first and the last of its elements
// 1..length that are channels, 0 when none is. Output looks only there for
// the channel a signal enters or leaves by and for a delaying channel.
struct PathChannels {
    int32_t first = 0;
    int32_t last = 0;
};

inline PathChannels channelsOf(IdNode *const *path, int32_t length)
{
    PathChannels channels;
    for (int32_t i = 1; i <= length; i++)
        if (path[i]->kind == xChannelEC) {
            if (!channels.first) channels.first = i;
            channels.last = i;
        }
    return channels;
}

// Whether one of a path's channels, as channelsOf finds them, is delaying.
inline bool anyDelaying(IdNode *const *path, PathChannels channels)
{
    for (int32_t i = channels.first; i && i <= channels.last; i++)
        if (isDelayingChannel(path[i])) return true;
    return false;
}

// The channel of its path that a signal from the environment enters by (the
// first) or that a signal to it leaves by (the last), set in the signal; the
// entry channel is returned, else null.
inline IdNode *markChannel(SignalRecord *signal, IdNode *const *path, PathChannels channels)
{
    if (!channels.first) return nullptr;
    if (signal->sender == xEnvPId) {
        signal->channel = static_cast<xChannelIdNode *>(path[channels.first]);
        return path[channels.first];
    }
    if (signal->receiver == xEnvPId) signal->channel = static_cast<xChannelIdNode *>(path[channels.last]);
    return nullptr;
}

inline int32_t partitionArg(ProcessInstance *sender)
{
    return sender ? sender->creationArg : 0;
}

// The ends a receiver search without a via list meets, in the order met,
// with the path to each: they hang on the routes and channels alone, so the
// search is made once per signal and start node, and only the instances of
// each end are looked up again.
struct ReceiverEnd {
    xPrsIdNode *process;
    int32_t depth;
    size_t pathAt;   // in ReceiverMemo::paths
};
struct ReceiverMemo {
    IdNode *signal;   // null in an empty slot
    IdNode *start;
    int32_t generation;
    bool startAccepts;   // the start node takes the signal itself
    std::vector<ReceiverEnd> ends;
    std::vector<IdNode *> paths;
    // Every end is the environment, and where the channels of the first
    // end's path are.
    bool environmentOnly;
    PathChannels firstChannels;
};
constexpr size_t xReceiverMemoCount = 128;
extern ReceiverMemo xReceiverMemos[xReceiverMemoCount];

// Each key has two neighbouring slots, as in the path memo: two keys of a
// run that meet in one slot both stay, whatever the addresses of the nodes.
inline ReceiverMemo *receiverMemoPair(IdNode *signal, IdNode *start)
{
    return &xReceiverMemos[xNodeMemoKey(signal, start, nullptr, 0) % xReceiverMemoCount & ~(size_t)1];
}

inline bool receiverMemoHolds(const ReceiverMemo &memo, IdNode *signal, IdNode *start)
{
    return memo.signal == signal && memo.start == start && memo.generation == xSymbolTableGeneration;
}

// The ends remembered for a signal and start node, or null.
inline ReceiverMemo *rememberedReceivers(IdNode *signal, IdNode *start)
{
    ReceiverMemo *pair = receiverMemoPair(signal, start);
    if (receiverMemoHolds(pair[0], signal, start)) return &pair[0];
    if (receiverMemoHolds(pair[1], signal, start)) return &pair[1];
    return nullptr;
}

ReceiverMemo &receiverMemoOf(IdNode *signal, IdNode *start);

inline ProcessInstance *makePrivate(PId pid)
{
    xTouchSystemState(xCurrentSystemState, pid, -1, -1);
    return xCurrentSystemState->instances[pid];
}

inline bool isSignalOrRpc(SignalRecord *signal)
{
    int32_t kind = signal->signalNode->kind;
    return kind == xSignalEC || kind == xRPCSignalEC;
}

// In Symbol-Sequence mode the step ends after an instance's output that
// enters a delaying channel or goes to another instance.
inline void breakAfterOutput(SignalRecord *signal)
{
    if (xTransitionMode == xSymbolSequenceMode && signal->sender > 0 && isSignalOrRpc(signal))
        xBreakTransition = 1;
}

// Whether a signal that its receiver's state neither takes nor saves, with
// nothing selected, is consumed on arrival. A timer is no output of its
// owner to itself: it may be consumed.
inline bool consumedOnArrival(SignalRecord *signal, IdNode *channel)
{
    return channel || signal->signalNode->kind == xTimerEC || signal->sender != signal->receiver;
}

[[gnu::noinline]] void consumeOnArrival(SignalRecord *signal, IdNode *channel);
[[gnu::noinline]] void deliverTheGeneralWay(SignalRecord *signal, IdNode *channel, ProcessInstance *instance);

// Mostly the receiver is a process with no service, nothing selected, and a
// remembered input for the signal (`answer`, an input memo or a site's
// input): it selects the signal and is scheduled, as the general way does
// it. The answer's restart function and symbol are read after the touch,
// so that nothing is kept across it. The scheduling goes last: the waiting
// list and the trace do not hang on the ready list. `sender`, when given,
// is the executing instance whose output this is.
template <class Answer>
[[gnu::always_inline]] inline void selectAndSchedule(SignalRecord *signal, ProcessInstance *instance,
                                                     const Answer *answer, ProcessInstance *sender = nullptr)
{
    instance = makePrivate(signal->receiver);
    assert(!instance->signal && !instance->activeSrv && !instance->activePrd);
    instance->restartFunc = answer->restartFunc;
    instance->restartSymbol = answer->symbol;
    xInsertIntoPort(instance, signal);
    instance->signal = signal;
    if (xCurrentSystemState->waitingList) xRemoveFromWaitingList(instance);
    if (traceOn(4)) xTraceSignalReceived(signal, nullptr);
    if (sender && xScheduleBesideSender(instance, sender)) return;
    xScheduleReady(instance);
}

[[gnu::always_inline]] inline void deliverSelected(SignalRecord *signal, ProcessInstance *instance,
                                                   const xInputMemo *memo)
{
    assert(memo->restartFunc == xTransitionFuncOf(memo->node));
    selectAndSchedule(signal, instance, memo);
}

inline void deliver(SignalRecord *signal, IdNode *channel, ProcessInstance *instance)
{
    const xInputMemo *memo = nullptr;
    if (!instance->services && !instance->signal)
        memo = xRememberedInputOf(instance, signal->signalNode);
    if (memo && (memo->action == xInputAction || memo->action == xPriorityInputAction)) {
        deliverSelected(signal, instance, memo);
        return;
    }
    // What the general way does with the same remembered answer: no second
    // lookup, nor its frame.
    if (memo && memo->action == xNoInputAction && consumedOnArrival(signal, channel)) {
        consumeOnArrival(signal, channel);
        return;
    }
    deliverTheGeneralWay(signal, channel, instance);
}

[[gnu::noinline, gnu::cold]] void severalReceivers(SignalRecord *signal, int32_t count);

// The first instance of a process (of the sender's partition, when the
// process has partitions), with an error when there are several: what
// xCountInstances and xFindInstance give, in one walk.
[[gnu::always_inline]] inline ProcessInstance *firstReceiver(IdNode *processNode, ProcessInstance *sender,
                                                             SignalRecord *signal, int32_t *found = nullptr)
{
    IdNode *partition = isProcess(processNode) ? static_cast<xPrsIdNode *>(processNode)->partition : nullptr;
    int32_t arg = partitionArg(sender);
    int32_t count = 0;
    ProcessInstance *first = nullptr;
    for (ProcessInstance **slot = firstInstanceSlot(xCurrentSystemState); *slot; slot++) {
        ProcessInstance *instance = *slot;
        if (instance->processNode == processNode && (!partition || instance->creationArg == arg)) {
            if (!first) first = instance;
            count++;
        }
    }
    if (count > 1) severalReceivers(signal, count);
    if (found) *found = partition ? 0 : count;
    return first;
}

// A path depends only on the routes and channels, which stay as they are
// once the system is built, so a search without a via list is made once per
// signal, start node and receiver node and then looked up. Via lists are
// searched every time: callers build them in reused local arrays.
struct PathMemo {
    IdNode *signal;
    IdNode *start;
    IdNode *receiverNode;
    int32_t generation;   // of the symbol table; an empty slot has null nodes
    bool found;
    int32_t length;
    PathChannels channels;
    xPath path;
};
// Slots to spare: with a few dozen keys in 64 pairs, three keys met in one
// pair in some builds (the slot hangs on node addresses), and each of them
// was then searched again at nearly every output. Only the slots used are
// ever touched.
constexpr size_t xPathMemoCount = 512;
extern PathMemo xPathMemos[xPathMemoCount];

inline bool memoHolds(const PathMemo &memo, IdNode *signal, IdNode *start, IdNode *receiverNode)
{
    return memo.signal == signal && memo.start == start && memo.receiverNode == receiverNode &&
           memo.generation == xSymbolTableGeneration;
}

// The memo of a key, or (with *hit false) the slot to fill for it. Each key
// has two neighbouring slots: two paths of a run whose keys meet in one slot
// both stay, so that the hit rate does not hang on where the nodes happen to
// lie in memory.
[[gnu::always_inline]] inline PathMemo &pathMemoSlot(IdNode *signal, IdNode *start, IdNode *receiverNode, bool *hit)
{
    PathMemo *pair = &xPathMemos[xNodeMemoKey(signal, start, receiverNode, 0) % xPathMemoCount & ~(size_t)1];
    *hit = true;
    if (memoHolds(pair[0], signal, start, receiverNode)) return pair[0];
    if (memoHolds(pair[1], signal, start, receiverNode)) return pair[1];
    *hit = false;
    // An empty or outdated slot first; else the second one is replaced.
    if (!pair[0].signal || pair[0].generation != xSymbolTableGeneration) return pair[0];
    return pair[1];
}

[[gnu::noinline]] Verdict searchPath(SignalRecord *signal, IdNode *receiverNode, xIdNodeList candidates,
                                     IdNode **work, int32_t *length);

// xFindPath into `work`, given the receiver's instance; when `found` is
// given, a remembered path is not copied: *found is the memo's path then
// (valid until the next search without a via list), else `work`, and
// *channels tells where its channels are.
inline int findPathIn(SignalRecord *signal, ProcessInstance *receiver, IdNode **via, IdNode **work,
                      IdNode *const **found, int32_t *length, PathChannels *channels = nullptr)
{
    *length = 0;
    if (found) {
        *found = work;
        *channels = {};
    }
    if (signal->receiver == xStoppedPId) return 1;
    ProcessInstance *sender = instanceOf(signal->sender);
    if (!sender || !receiver) return -1;
    IdNode *start = startNodeOf(sender);
    work[0] = start;
    IdNode *receiverNode = receiver->processNode;
    if (start == receiverNode ||
        (isService(start) && start->parent == receiverNode && accepts(start, signal->signalNode)))
        return 1;
    if (via) {
        if (searchPath(signal, receiverNode, via, work, length) != xPathFound) return -1;
        if (found) *channels = channelsOf(work, *length);
        return 1;
    }
    bool hit = false;
    PathMemo &memo = pathMemoSlot(signal->signalNode, start, receiverNode, &hit);
    if (!hit) {
        int32_t searched = 0;
        Verdict verdict = searchPath(signal, receiverNode, outgoing(start), work, &searched);
        memo.signal = signal->signalNode;
        memo.start = start;
        memo.receiverNode = receiverNode;
        memo.generation = xSymbolTableGeneration;
        memo.found = verdict == xPathFound;
        memo.length = memo.found ? searched : 0;
        for (int i = 0; i <= memo.length; i++) memo.path[i] = work[i];
        memo.channels = channelsOf(work, memo.length);
    } else if (found) {
        // Element 0 is the start node, part of the key.
        *found = memo.path;
    } else {
        for (int i = 1; i <= memo.length; i++) work[i] = memo.path[i];
    }
    if (!memo.found) return -1;
    *length = memo.length;
    if (found) *channels = memo.channels;
    return 1;
}

[[gnu::noinline, gnu::cold]] void portFull(SignalRecord *signal);

// The end of an output to an instance of the current state, once the path
// has given no delaying channel.
inline void outputToInstance(SignalRecord *signal, ProcessInstance *receiver)
{
    if (signal->receiver != signal->sender) breakAfterOutput(signal);
    if (xInputPortLength(receiver) >= xMaxInputPortLength)
        portFull(signal);
    else
        deliver(signal, nullptr, receiver);
}

[[gnu::noinline]] void recordRememberedOutput(SignalRecord *signal, IdNode *entryChannel);

// Most outputs send a plain signal to an instance named by PId, without a
// via list, from an instance or the environment without an active service,
// over a path already remembered that has no delaying channel. Such an
// output is made here, without the tests the general way makes for the
// other cases: false, with nothing done, for any other output.
[[gnu::always_inline]] inline bool outputOverRememberedPath(SignalRecord *signal, ProcessInstance *sender,
                                                           ProcessInstance *receiver)
{
    if (sender->activeSrv) return false;
    IdNode *start = sender->processNode;
    if (start == receiver->processNode) return false;
    bool hit = false;
    const PathMemo &memo = pathMemoSlot(signal->signalNode, start, receiver->processNode, &hit);
    if (!hit || !memo.found) return false;
    PathChannels channels = memo.channels;
    if (anyDelaying(memo.path, channels)) return false;

    IdNode *entryChannel = markChannel(signal, memo.path, channels);
    if (xTraceOutputWanted() || mscOn()) recordRememberedOutput(signal, entryChannel);
    outputToInstance(signal, receiver);
    return true;
}

[[gnu::noinline]] void outputTheGeneralWay(SignalRecord *signal, IdNode **via);
