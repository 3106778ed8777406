// SDL output: the receiver, the path over routes and channels, and where
// the signal ends: an input port, the queue of a delaying channel, the
// environment, or nowhere (with a report). Every change is made on a
// touched (private) part of the current state.
#include "kernel/output.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/output_internal.h"

int32_t xChannelCount = 0;

namespace {

bool isConnection(IdNode *node)
{
    return node->kind == xSignalrouteEC || node->kind == xChannelEC || node->kind == xGateEC;
}

bool carries(IdNode *connection, IdNode *signal)
{
    return xListContains(signal, static_cast<xChannelIdNode *>(connection)->signalSet);
}

// The receiver's instance once xOutput has checked the receiver: a positive
// PId then names a slot of the table, and the slot walk of instanceOf (three
// lookups per output) is not needed. Checked builds make sure.
ProcessInstance *checkedReceiver(PId pid)
{
    if (pid <= 0) return instanceOf(pid);
    assert(xInstanceSlotExists(xCurrentSystemState, pid));
    return xCurrentSystemState->instances[pid];
}

// The distinct receivers a search meets: seldom more than a few, kept in a
// short array before any heap is used.
struct ReceiverSet {
    PId few[8];   // the first `count`; not cleared, as every output makes a set
    int32_t count = 0;
    std::set<PId> rest;

    ReceiverSet() {}

    void insert(PId pid)
    {
        if (!rest.empty()) {
            rest.insert(pid);
            return;
        }
        for (int32_t i = 0; i < count; i++)
            if (few[i] == pid) return;
        if (count < 8) {
            few[count++] = pid;
            return;
        }
        rest.insert(few, few + count);
        rest.insert(pid);
    }
    size_t size() const { return rest.empty() ? (size_t)count : rest.size(); }
};

// What a receiver search without TO finds: the distinct receivers met,
// the first one and its path.
struct ReceiverCount {
    ProcessInstance *sender;
    IdNode **firstPath;
    PId firstReceiver = xNullPId;
    int32_t length = 0;
    ReceiverSet receivers{};
};

// One depth-first search over routes and channels. `atEnd` judges each
// process or service node met; a connection that carries the signal is
// entered unless it is already on the current path.
struct PathSearch {
    IdNode *signal;
    IdNode *receiverNode;
    IdNode **path;
    int32_t length;
    Verdict (*atEnd)(PathSearch &search, IdNode *node, int depth);
    ReceiverCount *count = nullptr;
    // Recording the ends a receiver search meets.
    struct ReceiverMemo *record = nullptr;
};

bool onPath(PathSearch &search, IdNode *node, int depth)
{
    for (int i = 0; i < depth; i++)
        if (search.path[i] == node) return true;
    return false;
}

Verdict descend(PathSearch &search, xIdNodeList candidates, int depth)
{
    if (depth > xMaxPathDepth) return xGoOn;
    for (IdNode **c = candidates; c && *c; c++) {
        IdNode *node = *c;
        search.path[depth] = node;
        Verdict verdict = xGoOn;
        if (isProcess(node) || isService(node))
            verdict = search.atEnd(search, node, depth);
        else if (isConnection(node) && carries(node, search.signal) && !onPath(search, node, depth))
            verdict = descend(search, static_cast<xChannelIdNode *>(node)->toId, depth + 1);
        if (verdict != xGoOn) return verdict;
    }
    return xGoOn;
}

Verdict endOfPath(PathSearch &search, IdNode *node, int depth)
{
    if (node == search.receiverNode) {
        if (!accepts(node, search.signal)) return xPathFailed;
        search.length = depth;
        return xPathFound;
    }
    if (isService(node) && node->parent == search.receiverNode && accepts(node, search.signal)) {
        search.length = depth;
        return xPathFound;
    }
    return xGoOn;
}

// Adds the instances of a process reached by the path `at` of `depth`; the
// first process with an instance gives the receiver and the path.
void addReceivers(ReceiverCount &search, xPrsIdNode *process, int depth, IdNode *const *at)
{
    SystemState *state = xCurrentSystemState;
    PId first = xNullPId;
    if (process == xEnvProcessNode) {
        first = xEnvPId;
        search.receivers.insert(xEnvPId);
    } else {
        int32_t arg = partitionArg(search.sender);
        for (ProcessInstance **slot = firstInstanceSlot(state); *slot; slot++) {
            ProcessInstance *instance = *slot;
            if (instance->processNode != process) continue;
            if (process->partition && instance->creationArg != arg) continue;
            if (first == xNullPId) first = instance->self;
            search.receivers.insert(instance->self);
        }
    }
    if (first != xNullPId && search.firstReceiver == xNullPId) {
        search.firstReceiver = first;
        search.length = depth;
        for (int i = 0; i <= depth; i++) search.firstPath[i] = at[i];
    }
}

// The process a receiver search ends at when it meets `node`, if any.
xPrsIdNode *receivingProcess(PathSearch &search, IdNode *node)
{
    if (!accepts(node, search.signal)) return nullptr;
    if (!isService(node)) return static_cast<xPrsIdNode *>(node);
    if (node->parent && isProcess(node->parent)) return static_cast<xPrsIdNode *>(node->parent);
    return nullptr;
}

Verdict countReceiver(PathSearch &search, IdNode *node, int depth)
{
    if (xPrsIdNode *process = receivingProcess(search, node)) addReceivers(*search.count, process, depth, search.path);
    return xGoOn;
}

Verdict recordReceiver(PathSearch &search, IdNode *node, int depth)
{
    if (xPrsIdNode *process = receivingProcess(search, node)) {
        ReceiverMemo &memo = *search.record;
        memo.ends.push_back({process, depth, memo.paths.size()});
        memo.paths.insert(memo.paths.end(), search.path, search.path + depth + 1);
    }
    return xGoOn;
}

}  // namespace

ReceiverMemo xReceiverMemos[xReceiverMemoCount];

ReceiverMemo &receiverMemoOf(IdNode *signal, IdNode *start)
{
    if (ReceiverMemo *held = rememberedReceivers(signal, start)) return *held;
    // An empty or outdated slot first; else the second one is replaced.
    ReceiverMemo *pair = receiverMemoPair(signal, start);
    ReceiverMemo &memo = !pair[0].signal || pair[0].generation != xSymbolTableGeneration ? pair[0] : pair[1];
    memo.signal = signal;
    memo.start = start;
    memo.generation = xSymbolTableGeneration;
    memo.startAccepts = accepts(start, signal);
    memo.ends.clear();
    memo.paths.clear();
    xPath work;   // written at each depth before it is read
    work[0] = start;
    PathSearch search{signal, nullptr, work, 0, recordReceiver, nullptr, &memo};
    descend(search, outgoing(start), 1);
    memo.environmentOnly = !memo.ends.empty();
    for (const ReceiverEnd &end : memo.ends)
        if (end.process != xEnvProcessNode) memo.environmentOnly = false;
    memo.firstChannels = memo.ends.empty() ? PathChannels{} : channelsOf(memo.paths.data(), memo.ends[0].depth);
    return memo;
}

namespace {

void touchChannel(int32_t number)
{
    xTouchSystemState(xCurrentSystemState, xUndefinedPId, -1, number);
}

ChannelQueue **queueOf(IdNode *channel)
{
    return &xCurrentSystemState->channelQueues[static_cast<xChannelIdNode *>(channel)->channelNumber];
}

int queueLength(ChannelQueue *queue)
{
    return queue ? xListLength(reinterpret_cast<PtrList>(queue->signals)) : 0;
}

bool validChannel(IdNode *channel)
{
    if (!channel || channel->kind != xChannelEC || !xCurrentSystemState->channelQueues) return false;
    int32_t number = static_cast<xChannelIdNode *>(channel)->channelNumber;
    return number >= 0 && number < xChannelCount;
}

}  // namespace

// Consumes such a signal with its trace, MSC record and report (a channel
// output's error when it comes from a channel); out of line, as seldom asked.
[[gnu::noinline]] void consumeOnArrival(SignalRecord *signal, IdNode *channel)
{
    bool timer = signal->signalNode->kind == xTimerEC;
    if (timer) {
        if (traceOn(20)) xTraceImmediateNullTimer(signal);
        if (mscOn()) xMscLostTimeout(signal);
    } else {
        if (traceOn(3)) xTraceImmediateNull(signal);
        if (mscOn()) xMscLostInput(signal);
    }
    if (channel)
        xChannelOutputError(4, channel, signal);
    else
        xImplicitConsumption(signal, timer ? 1 : 0);
    xReleaseSignal(&signal);
}

// Puts a signal into its receiver's input port, selecting it when the
// receiver's state accepts it, or consumes it implicitly. `channel` is the
// channel a channel output takes it from, null for an output; `instance`
// is the receiver's record in the current state.
[[gnu::noinline]] void deliverTheGeneralWay(SignalRecord *signal, IdNode *channel, ProcessInstance *instance)
{
    PId receiver = signal->receiver;
    // Looking up a service's input may change the active service.
    if (instance->services) instance = makePrivate(receiver);
    SignalRecord *selected = instance->signal;
    IdNode *node = nullptr;
    int32_t symbol = 0;
    // Set when the answer was remembered for a process with no procedure
    // or service active: its own restart point then.
    xTransitionFunc restartFunc = nullptr;
    int action = xSaveAction;
    if (!selected || selected->prio > signal->prio) {
        if (const xInputMemo *memo = xRememberedInputOf(instance, signal->signalNode)) {
            action = memo->action;
            node = memo->node;
            symbol = memo->symbol;
            restartFunc = memo->restartFunc;
        } else {
            action = xFindInputAction(signal->signalNode, instance, &node, &symbol);
        }
    }
    bool select = (action == xInputAction || action == xPriorityInputAction) &&
                  (!selected || (selected->links.next && selected->prio > signal->prio));

    if (!select && action == xNoInputAction && !selected && consumedOnArrival(signal, channel)) {
        consumeOnArrival(signal, channel);
        return;
    }

    instance = makePrivate(receiver);
    if (!select) {
        xInsertInInputPort(instance, signal);
        if (traceOn(4)) xTraceSignalReceived(signal, nullptr);
        if (channel && xInputPortLength(instance) > xMaxInputPortLength)
            xChannelOutputError(3, channel, signal);
        return;
    }

    if (restartFunc) {
        assert(!instance->activeSrv && !instance->activePrd && restartFunc == xTransitionFuncOf(node));
        instance->restartFunc = restartFunc;
        instance->restartSymbol = symbol;
    } else {
        xSetRestartPoint(instance, node, symbol);
    }
    bool inReadyList = instance->signal != nullptr;
    // A pending continuous signal gives way to the real one.
    if (instance->signal && instance->signal->signalNode == xContSignalNode) {
        xUnlinkSignal(instance->signal);
        xReleaseSignal(&instance->signal);
        xRemoveFromReadyList(instance);
        inReadyList = false;
    }
    xInsertInInputPort(instance, signal);
    instance->signal = signal;
    if (inReadyList)
        xRescheduleInstance(instance, signal);
    else
        xScheduleInstance(instance);
    // Mostly no instance waits for conditions.
    if (xCurrentSystemState->waitingList) xRemoveFromWaitingList(instance);
    if (traceOn(4)) xTraceSignalReceived(signal, nullptr);
}

int32_t xCountInstances(IdNode *processNode, IdNode *partition, int32_t creationArg)
{
    SystemState *state = xCurrentSystemState;
    int32_t count = 0;
    for (ProcessInstance **slot = firstInstanceSlot(state); *slot; slot++) {
        ProcessInstance *instance = *slot;
        if (instance->processNode == processNode && (!partition || instance->creationArg == creationArg))
            count++;
    }
    return count;
}

ProcessInstance *xFindInstance(IdNode *processNode, IdNode *partition, int32_t creationArg)
{
    for (ProcessInstance **slot = firstInstanceSlot(xCurrentSystemState); *slot; slot++) {
        ProcessInstance *instance = *slot;
        if (instance->processNode == processNode && (!partition || instance->creationArg == creationArg))
            return instance;
    }
    return nullptr;
}

[[gnu::noinline, gnu::cold]] void severalReceivers(SignalRecord *signal, int32_t count)
{
    xOutputError(1, signal, count);
}

PId xFindReceiver(IdNode *processNode, ProcessInstance *sender, SignalRecord *signal)
{
    ProcessInstance *first = firstReceiver(processNode, sender, signal);
    return first ? first->self : xNullPId;
}

PathMemo xPathMemos[xPathMemoCount];

// A search of the path from `candidates` on into `work`; out of line, so
// that a remembered path is found without the search's frame.
[[gnu::noinline]] Verdict searchPath(SignalRecord *signal, IdNode *receiverNode, xIdNodeList candidates,
                                     IdNode **work, int32_t *length)
{
    PathSearch search{signal->signalNode, receiverNode, work, 0, endOfPath};
    Verdict verdict = descend(search, candidates, 1);
    if (verdict == xPathFound) *length = search.length;
    return verdict;
}

void xForgetPaths() { xSymbolTableGeneration++; }

int xFindPath(SignalRecord *signal, IdNode **via, IdNode **path, int32_t *length)
{
    return findPathIn(signal, instanceOf(signal->receiver), via, path, nullptr, length);
}

int xFindReceiverByPath(SignalRecord *signal, IdNode **via, IdNode **path, int32_t *length)
{
    *length = 0;
    signal->receiver = xNullPId;
    ProcessInstance *sender = instanceOf(signal->sender);
    if (!sender) return 0;
    IdNode *start = startNodeOf(sender);
    path[0] = start;
    ReceiverCount count{sender, path};
    if (via) {
        xPath work;   // written at each depth before it is read
        work[0] = start;
        PathSearch search{signal->signalNode, nullptr, work, 0, countReceiver, &count};
        descend(search, via, 1);
    } else {
        ReceiverMemo &memo = receiverMemoOf(signal->signalNode, start);
        if (sender != instanceOf(xEnvPId) && memo.startAccepts) {
            count.firstReceiver = sender->self;
            count.receivers.insert(sender->self);
        }
        for (const ReceiverEnd &end : memo.ends)
            addReceivers(count, end.process, end.depth, memo.paths.data() + end.pathAt);
    }
    signal->receiver = count.firstReceiver;
    *length = count.length;
    return (int)count.receivers.size();
}

IdNode *xGetNextInPath(SignalRecord *signal, IdNode *channel)
{
    if (signal->receiver == xStoppedPId) return nullptr;
    ProcessInstance *receiver = instanceOf(signal->receiver);
    if (!receiver) return nullptr;
    xPath path = {};
    path[0] = channel;
    PathSearch search{signal->signalNode, receiver->processNode, path, 0, endOfPath};
    if (descend(search, static_cast<xChannelIdNode *>(channel)->toId, 1) != xPathFound)
        return nullptr;
    for (int i = 1; i <= search.length; i++)
        if (isDelayingChannel(path[i]) || isProcess(path[i]) || isService(path[i])) return path[i];
    return nullptr;
}

void xAppendToChannelQueue(ChannelQueue **queue, SignalRecord *signal)
{
    if (!*queue) {
        *queue = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
        (*queue)->shareCount = 1;
    }
    xListAppend(xAsList(&(*queue)->signals), signal);
}

void xRemoveFromChannelQueue(ChannelQueue **queue, SignalRecord *signal)
{
    if (!*queue) return;
    xListRemove(xAsList(&(*queue)->signals), signal);
    if (!(*queue)->signals) xReleaseChannelQueue(queue);
}

[[gnu::noinline, gnu::cold]] void portFull(SignalRecord *signal)
{
    xOutputError(6, signal, 0);
    xReleaseSignal(&signal);
}

// The trace and MSC records of an output that a memo made, when either is
// on: out of line, so that in a search, where both are off, such an output
// makes no call before its delivery.
[[gnu::noinline]] void recordRememberedOutput(SignalRecord *signal, IdNode *entryChannel)
{
    xTraceOutput(signal, entryChannel);
    if (mscOn()) xMscOutput(signal, 1);
}

namespace {

[[gnu::always_inline]] inline bool outputByRememberedPath(SignalRecord *signal)
{
    SystemState *state = xCurrentSystemState;
    PId to = signal->receiver;
    if (state != xSlotsKnownState || to >= xSlotsKnown) return false;
    // Every slot below xSlotsKnown exists; a sender in a later one (made in
    // this transition) goes the general way.
    ProcessInstance **slots = state->instances;
    PId from = signal->sender;
    ProcessInstance *sender = from == xEnvPId ? slots[0] : from > 0 && from < xSlotsKnown ? slots[from] : nullptr;
    assert(!sender || sender == xInstanceInState(state, from));
    if (!sender) return false;
    assert(slots[to] && xInstanceSlotExists(state, to));
    return outputOverRememberedPath(signal, sender, slots[to]);
}

void outputToEnvironment(SignalRecord *signal)
{
    if (traceOn(6)) xTraceSignalReceived(signal, signal->channel);
    if (mscOn()) xMscInput(signal);
    xReleaseSignal(&signal);
    xTransitionProgress = 1;
}

// An output without TO from an instance without an active service (or from
// the environment) goes to the environment whatever the state, when every
// end remembered for it is the environment and the sender does not take
// the signal itself. Made here when its path has no delaying channel: false,
// with nothing done, for any other output.
[[gnu::always_inline]] inline bool outputByRememberedEnds(SignalRecord *signal)
{
    SystemState *state = xCurrentSystemState;
    ProcessInstance *sender = xInstanceInState(state, signal->sender);
    if (!sender || sender->activeSrv) return false;
    const ReceiverMemo *memo = rememberedReceivers(signal->signalNode, sender->processNode);
    if (!memo || !memo->environmentOnly || (memo->startAccepts && sender != state->instances[0])) return false;
    IdNode *const *path = memo->paths.data();
    PathChannels channels = memo->firstChannels;
    if (anyDelaying(path, channels)) return false;

    signal->receiver = xEnvPId;
    IdNode *entryChannel = markChannel(signal, path, channels);
    if (xTraceOutputWanted() || mscOn()) recordRememberedOutput(signal, entryChannel);
    outputToEnvironment(signal);
    return true;
}

}  // namespace

// Every other output; out of line, so that the common one needs none of
// its frame.
[[gnu::noinline]] void outputTheGeneralWay(SignalRecord *signal, IdNode **via)
{
    SystemState *state = xCurrentSystemState;
    if (signal->receiver < xUndefinedPId ||
        (signal->receiver >= 0 && !xInstanceSlotExists(state, signal->receiver))) {
        xTraceOutput(signal, nullptr);
        xOutputError(1, signal, -2);
        xReleaseSignal(&signal);
        return;
    }
    if (signal->receiver == xNullPId) {
        xTraceOutput(signal, nullptr);
        xOutputError(4, signal, 0);
        if (mscOn()) xMscOutput(signal, 0);
        xReleaseSignal(&signal);
        return;
    }

    // Filled up to `length` by the searches, and read no further: not cleared.
    xPath work;
    IdNode *const *path = work;
    int32_t length = 0;
    PathChannels channels;
    int result = 1;
    if (signal->receiver == xUndefinedPId) {
        result = xFindReceiverByPath(signal, via, work, &length);
        channels = channelsOf(path, length);
    } else if (isSignalOrRpc(signal)) {
        result = findPathIn(signal, checkedReceiver(signal->receiver), via, work, &path, &length, &channels);
        if (result != 1 && signal->signalNode->kind == xRPCSignalEC) result = 1;
    }
#ifndef NDEBUG
    PathChannels scanned = channelsOf(path, length);
    assert(channels.first == scanned.first && channels.last == scanned.last);
#endif

    IdNode *entryChannel = result > 0 ? markChannel(signal, path, channels) : nullptr;

    xTraceOutput(signal, entryChannel);
    if (signal->signalNode->kind != xStartUpSignalEC && mscOn()) xMscOutput(signal, result > 0);

    if (result != 1) {
        xOutputError(1, signal, result);
        if (result <= 0) {
            xReleaseSignal(&signal);
            return;
        }
    }
    if (signal->receiver == xStoppedPId) {
        xOutputError(3, signal, 0);
        xReleaseSignal(&signal);
        return;
    }

    if (signal->signalNode->kind != xTimerEC && signal->signalNode->kind != xStartUpSignalEC) {
        for (int i = channels.first; i && i <= channels.last; i++) {
            if (!isDelayingChannel(path[i]) || !validChannel(path[i])) continue;
            touchChannel(static_cast<xChannelIdNode *>(path[i])->channelNumber);
            ChannelQueue **queue = queueOf(path[i]);
            xAppendToChannelQueue(queue, signal);
            if (traceOn(5)) xTraceSignalIntoChannel(path[i], signal);
            if (queueLength(*queue) > xMaxInputPortLength) xOutputError(7, signal, 0);
            breakAfterOutput(signal);
            return;
        }
    }

    if (signal->receiver == xEnvPId) {
        outputToEnvironment(signal);
        return;
    }

    outputToInstance(signal, checkedReceiver(signal->receiver));
}

namespace {

// An output without TO, by its remembered ends or else the general way:
// out of line, so that an output to a named instance needs no frame.
[[gnu::noinline]] void outputWithoutReceiver(SignalRecord *signal)
{
    if (!outputByRememberedEnds(signal)) outputTheGeneralWay(signal, nullptr);
}

}  // namespace

void xOutput(SignalRecord *signal, int32_t priority, IdNode **via)
{
    signal->prio = priority;
    if (!via && signal->signalNode->kind == xSignalEC) {
        if (signal->receiver > 0) {
            if (outputByRememberedPath(signal)) return;
        } else if (signal->receiver == xUndefinedPId) {
            outputWithoutReceiver(signal);
            return;
        }
    }
    outputTheGeneralWay(signal, via);
}

int ChannelOutput(IdNode *channel)
{
    if (!validChannel(channel)) return 0;
    ChannelQueue *queue = *queueOf(channel);
    if (queueLength(queue) == 0) return 0;
    SignalRecord *signal = queue->signals[0];

    IdNode *next = nullptr;
    if (signal->receiver != xStoppedPId) {
        next = xGetNextInPath(signal, channel);
        if (!next) {
            xInternalError("ChannelOutput: xGetNextInPath returned NULL\n");
            return 0;
        }
    }
    // The touch gives the queue (and its signals) to this state alone.
    touchChannel(static_cast<xChannelIdNode *>(channel)->channelNumber);
    ChannelQueue **own = queueOf(channel);
    signal = (*own)->signals[0];

    if (signal->receiver == xStoppedPId) {
        xChannelOutputError(1, channel, signal);
        xRemoveFromChannelQueue(own, signal);
        if (traceOn(1)) xTraceChannelOutput(channel, signal);
        xReleaseSignal(&signal);
        return 1;
    }
    if (traceOn(1)) xTraceChannelOutput(channel, signal);

    if (isDelayingChannel(next) && validChannel(next)) {
        touchChannel(static_cast<xChannelIdNode *>(next)->channelNumber);
        xRemoveFromChannelQueue(own, signal);
        ChannelQueue **target = queueOf(next);
        xAppendToChannelQueue(target, signal);
        if (queueLength(*target) > xMaxInputPortLength) xChannelOutputError(2, channel, signal);
        if (traceOn(5)) xTraceSignalIntoChannel(next, signal);
        return 1;
    }
    xRemoveFromChannelQueue(own, signal);
    if (next == xEnvProcessNode) {
        if (traceOn(6)) xTraceSignalReceived(signal, channel);
        if (mscOn()) xMscInput(signal);
        xReleaseSignal(&signal);
        xTransitionProgress = 1;
        return 1;
    }
    deliver(signal, channel, instanceOf(signal->receiver));
    return 1;
}
