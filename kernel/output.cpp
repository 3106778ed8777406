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
#include "kernel/inputmemo.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/options.h"
#include "kernel/process.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/step.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

int32_t xChannelCount = 0;

namespace {

bool traceOn(int kind)
{
    return xTraceSuppression <= 0 && xTraceFlags[kind];
}

bool mscOn()
{
    return xRunMode == 0 && xMscTraceSuppression <= 0;
}

bool isProcess(IdNode *node)
{
    return node->kind == xProcessEC || node->kind == xProcessTypeEC;
}

bool isService(IdNode *node)
{
    return node->kind == xServiceEC || node->kind == xServiceTypeEC;
}

bool isConnection(IdNode *node)
{
    return node->kind == xSignalrouteEC || node->kind == xChannelEC || node->kind == xGateEC;
}

bool isDelayingChannel(IdNode *node)
{
    return node->kind == xChannelEC && static_cast<xChannelIdNode *>(node)->queueFlag;
}

bool carries(IdNode *connection, IdNode *signal)
{
    return xListContains(signal, static_cast<xChannelIdNode *>(connection)->signalSet);
}

// Whether a process or service node accepts the signal as input; the
// environment accepts everything.
bool accepts(IdNode *node, IdNode *signal)
{
    if (node == xEnvProcessNode) return true;
    if (isProcess(node)) return xListContains(signal, static_cast<xPrsIdNode *>(node)->signalSet);
    if (isService(node)) return xListContains(signal, static_cast<xSrvIdNode *>(node)->signalSet);
    return false;
}

xIdNodeList outgoing(IdNode *start)
{
    if (isProcess(start)) return static_cast<xPrsIdNode *>(start)->toRoutes;
    if (isService(start)) return static_cast<xSrvIdNode *>(start)->toRoutes;
    return nullptr;
}

// The node a sender's paths start at: its active service, else its process.
IdNode *startNodeOf(ProcessInstance *sender)
{
    if (sender->activeSrv) return sender->activeSrv->serviceNode;
    return sender->processNode;
}

ProcessInstance *instanceOf(PId pid) { return xInstanceInState(xCurrentSystemState, pid); }

// The process instances of a state, slot 1 on, up to the null end (none
// when there is no table or no environment slot): as a count from
// xInstanceCount would bound them, without a walk of its own.
ProcessInstance **firstInstanceSlot(SystemState *state)
{
    static ProcessInstance *none = nullptr;
    ProcessInstance **list = state->instances;
    return list && list[0] ? list + 1 : &none;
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

enum Verdict { xGoOn, xPathFound, xPathFailed };

// Where the channels of a path lie: the first and the last of its elements
// 1..length that are channels, 0 when none is. Output looks only there for
// the channel a signal enters or leaves by and for a delaying channel.
struct PathChannels {
    int32_t first = 0;
    int32_t last = 0;
};

PathChannels channelsOf(IdNode *const *path, int32_t length)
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

int32_t partitionArg(ProcessInstance *sender)
{
    return sender ? sender->creationArg : 0;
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
ReceiverMemo xReceiverMemos[xReceiverMemoCount];

Verdict recordReceiver(PathSearch &search, IdNode *node, int depth)
{
    if (xPrsIdNode *process = receivingProcess(search, node)) {
        ReceiverMemo &memo = *search.record;
        memo.ends.push_back({process, depth, memo.paths.size()});
        memo.paths.insert(memo.paths.end(), search.path, search.path + depth + 1);
    }
    return xGoOn;
}

// Each key has two neighbouring slots, as in the path memo: two keys of a
// run that meet in one slot both stay, whatever the addresses of the nodes.
ReceiverMemo *receiverMemoPair(IdNode *signal, IdNode *start)
{
    return &xReceiverMemos[xNodeMemoKey(signal, start, nullptr, 0) % xReceiverMemoCount & ~(size_t)1];
}

bool receiverMemoHolds(const ReceiverMemo &memo, IdNode *signal, IdNode *start)
{
    return memo.signal == signal && memo.start == start && memo.generation == xSymbolTableGeneration;
}

// The ends remembered for a signal and start node, or null.
ReceiverMemo *rememberedReceivers(IdNode *signal, IdNode *start)
{
    ReceiverMemo *pair = receiverMemoPair(signal, start);
    if (receiverMemoHolds(pair[0], signal, start)) return &pair[0];
    if (receiverMemoHolds(pair[1], signal, start)) return &pair[1];
    return nullptr;
}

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

ProcessInstance *makePrivate(PId pid)
{
    xTouchSystemState(xCurrentSystemState, pid, -1, -1);
    return xCurrentSystemState->instances[pid];
}

bool isSignalOrRpc(SignalRecord *signal)
{
    int32_t kind = signal->signalNode->kind;
    return kind == xSignalEC || kind == xRPCSignalEC;
}

// In Symbol-Sequence mode the step ends after an instance's output that
// enters a delaying channel or goes to another instance.
void breakAfterOutput(SignalRecord *signal)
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

void deliver(SignalRecord *signal, IdNode *channel, ProcessInstance *instance)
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

}  // namespace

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

namespace {

[[gnu::noinline, gnu::cold]] void severalReceivers(SignalRecord *signal, int32_t count)
{
    xOutputError(1, signal, count);
}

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

}  // namespace

PId xFindReceiver(IdNode *processNode, ProcessInstance *sender, SignalRecord *signal)
{
    ProcessInstance *first = firstReceiver(processNode, sender, signal);
    return first ? first->self : xNullPId;
}

namespace {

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
PathMemo xPathMemos[xPathMemoCount];

bool memoHolds(const PathMemo &memo, IdNode *signal, IdNode *start, IdNode *receiverNode)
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

}  // namespace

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

namespace {

[[gnu::noinline, gnu::cold]] void portFull(SignalRecord *signal)
{
    xOutputError(6, signal, 0);
    xReleaseSignal(&signal);
}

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

// The trace and MSC records of an output that a memo made, when either is
// on: out of line, so that in a search, where both are off, such an output
// makes no call before its delivery.
[[gnu::noinline]] void recordRememberedOutput(SignalRecord *signal, IdNode *entryChannel)
{
    xTraceOutput(signal, entryChannel);
    if (mscOn()) xMscOutput(signal, 1);
}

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

void xOutputToProcess(SignalRecord *signal, int32_t priority, IdNode *processNode, ProcessInstance *sender)
{
    xOutputSite none{signal->signalNode, processNode, nullptr, 0, 0, 0, nullptr, {}};
    xOutputToProcessAt(signal, priority, processNode, sender, &none);
}

namespace {

// Checked builds: a site's output is one whose path the general way finds,
// from a process other than the receiver's, with no channel on it, and from
// an instance to an instance, so that no channel is marked in the signal.
void checkSite(SignalRecord *signal, ProcessInstance *sender, ProcessInstance *receiver, const xOutputSite *site)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    xPath work;
    IdNode *const *path = work;
    int32_t length = 0;
    PathChannels channels;
    int result = findPathIn(signal, receiver, nullptr, work, &path, &length, &channels);
    if (result != 1 || channels.first || sender->processNode == receiver->processNode || signal->sender <= 0 ||
        signal->receiver <= 0 || site->signal != signal->signalNode || site->processNode != receiver->processNode ||
        site->start != sender->processNode) {
        fprintf(stderr, "an output site's output differs from what the general way finds\n");
        abort();
    }
#else
    (void)signal, (void)sender, (void)receiver, (void)site;
#endif
}

// Checked builds: a site's input answer is what the general lookup gives.
void checkSiteInput(SignalRecord *signal, ProcessInstance *instance, const xSiteInput &input)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    IdNode *node = nullptr;
    int32_t symbol = 0;
    int action = xFindInputAction(signal->signalNode, instance, &node, &symbol);
    bool taken = action == xInputAction || action == xPriorityInputAction;
    if (action != input.action || (taken && (symbol != input.symbol || xTransitionFuncOf(node) != input.restartFunc))) {
        fprintf(stderr, "an output site's input differs from what the general lookup finds\n");
        abort();
    }
#else
    (void)signal, (void)instance, (void)input;
#endif
}

// deliver, for an output of a site to an instance of its process: the
// receiver's remembered input is the site's, by state, with no lookup.
[[gnu::always_inline]] inline void deliverBySite(SignalRecord *signal, ProcessInstance *instance, xOutputSite *site,
                                                 ProcessInstance *sender)
{
    int32_t state = instance->state;
    if (instance->services || instance->signal || instance->activeSrv || instance->activePrd || state <= 0) {
        deliver(signal, nullptr, instance);
        return;
    }
    xSiteInput &input = site->inputs[state % xSiteInputCount];
    if (input.state != state || input.generation != xSymbolTableGeneration) {
        const xInputMemo *memo = xRememberedInput(instance->processNode, state, signal->signalNode);
        if (!memo) {
            deliver(signal, nullptr, instance);
            return;
        }
        input = {state, xSymbolTableGeneration, memo->action, memo->symbol, memo->restartFunc};
    }
    checkSiteInput(signal, instance, input);
    if (input.action == xInputAction || input.action == xPriorityInputAction) {
        selectAndSchedule(signal, instance, &input, sender);
        return;
    }
    if (input.action == xNoInputAction && consumedOnArrival(signal, nullptr)) {
        consumeOnArrival(signal, nullptr);
        return;
    }
    deliver(signal, nullptr, instance);
}

// Fills the site when the output's remembered path holds no channel: the
// output then goes straight to the port, whatever channel queues are set.
[[gnu::noinline]] void fillSite(SignalRecord *signal, ProcessInstance *sender, ProcessInstance *receiver,
                                xOutputSite *site)
{
    IdNode *start = sender->processNode;
    if (start == receiver->processNode || signal->sender <= 0 || signal->receiver <= 0) return;
    bool hit = false;
    const PathMemo &memo = pathMemoSlot(signal->signalNode, start, receiver->processNode, &hit);
    if (!hit || !memo.found || memo.channels.first || site->signal != signal->signalNode ||
        site->processNode != receiver->processNode)
        return;
    site->start = start;
    site->generation = xSymbolTableGeneration;
    site->receiverSlot = 0;
}

// The receiver a site remembers, when its slot still holds it in the state
// copied last; else null.
inline ProcessInstance *rememberedReceiver(const xOutputSite *site, IdNode *processNode)
{
    SystemState *state = xCurrentSystemState;
    int32_t slot = site->receiverSlot;
    if (state != xSlotsKnownState || slot < 1 || slot >= xSlotsKnown || site->severalEpoch != xSeveralInstancesEpoch)
        return nullptr;
    ProcessInstance *receiver = state->instances[slot];
    return receiver->processNode == processNode ? receiver : nullptr;
}

// Checked builds: the remembered receiver is the one instance of its
// process in the state, as the walk finds it.
void checkSiteReceiver(ProcessInstance *receiver, IdNode *processNode)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    int32_t count = 0;
    for (ProcessInstance **slot = firstInstanceSlot(xCurrentSystemState); *slot; slot++)
        if ((*slot)->processNode == processNode) count++;
    if (count != 1 || receiver != xInstanceInState(xCurrentSystemState, receiver->self) ||
        static_cast<xPrsIdNode *>(processNode)->partition || xHadSeveralInstances(processNode)) {
        fprintf(stderr, "an output site's receiver differs from what the walk finds\n");
        abort();
    }
#else
    (void)receiver, (void)processNode;
#endif
}

// The receiver of a site's output whose path the site holds: the one it
// remembers, else the first the walk finds, remembered when it lies in a
// known slot and no table has held two instances of its process, which has
// no partitions.
inline ProcessInstance *siteReceiver(SignalRecord *signal, IdNode *processNode, ProcessInstance *sender,
                                     xOutputSite *site)
{
    if (ProcessInstance *receiver = rememberedReceiver(site, processNode)) {
        checkSiteReceiver(receiver, processNode);
        return receiver;
    }
    int32_t count = 0;
    ProcessInstance *receiver = firstReceiver(processNode, sender, signal, &count);
    if (receiver && count == 1 && xCurrentSystemState == xSlotsKnownState && receiver->self < xSlotsKnown &&
        !xHadSeveralInstances(processNode)) {
        site->receiverSlot = receiver->self;
        site->severalEpoch = xSeveralInstancesEpoch;
    }
    return receiver;
}

}  // namespace

void xOutputToProcessAt(SignalRecord *signal, int32_t priority, IdNode *processNode, ProcessInstance *sender,
                        xOutputSite *site)
{
    bool straight = site->start == sender->processNode && site->generation == xSymbolTableGeneration &&
                    signal->signalNode->kind == xSignalEC && !sender->activeSrv;
    ProcessInstance *receiver =
        straight ? siteReceiver(signal, processNode, sender, site) : firstReceiver(processNode, sender, signal);
    signal->receiver = receiver ? receiver->self : xNullPId;
    signal->prio = priority;
    // The walk found the receiver's record in the current state, and the
    // executing instance is the sender's.
    assert(!receiver || receiver == xInstanceInState(xCurrentSystemState, signal->receiver));
    assert(sender == xInstanceInState(xCurrentSystemState, signal->sender));
    if (receiver && signal->signalNode->kind == xSignalEC && !sender->activeSrv) {
        if (straight) {
            checkSite(signal, sender, receiver, site);
            if (xTraceOutputWanted() || mscOn()) recordRememberedOutput(signal, nullptr);
            if (signal->receiver != signal->sender) breakAfterOutput(signal);
            if (xInputPortLength(receiver) >= xMaxInputPortLength)
                portFull(signal);
            else
                deliverBySite(signal, receiver, site, sender);
            return;
        }
        fillSite(signal, sender, receiver, site);
        if (outputOverRememberedPath(signal, sender, receiver)) return;
    }
    outputTheGeneralWay(signal, nullptr);
}

namespace {

// Checked builds: the site's output by path reaches only the environment,
// over the site's channel, as the remembered ends say.
void checkSiteToEnvironment(ProcessInstance *sender, const xOutputSite *site)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    const ReceiverMemo &memo = receiverMemoOf(site->signal, sender->processNode);
    const PathChannels channels = memo.firstChannels;
    IdNode *channel = channels.first ? memo.paths[channels.first] : nullptr;
    if (!memo.environmentOnly || memo.startAccepts || channels.first != channels.last || channel != site->channel ||
        site->signal->kind != xSignalEC || site->processNode || sender->activeSrv ||
        sender != xInstanceInState(xCurrentSystemState, sender->self)) {
        fprintf(stderr, "an output site's way to the environment differs from what its ends say\n");
        abort();
    }
#else
    (void)sender, (void)site;
#endif
}

}  // namespace

bool xOutputToEnvironmentAt(ProcessInstance *sender, const xOutputSite *site)
{
    if (site->start != sender->processNode || site->generation != xSymbolTableGeneration || sender->activeSrv ||
        (site->channel && site->channel->queueFlag) || xTraceOutputWanted() || mscOn() || traceOn(6))
        return false;
    checkSiteToEnvironment(sender, site);
    xTransitionProgress = 1;
    return true;
}

void xOutputAt(SignalRecord *signal, int32_t priority, ProcessInstance *sender, xOutputSite *site)
{
    xOutput(signal, priority, nullptr);
    // Filled once the ends are remembered, from what they say.
    if (site->start == sender->processNode && site->generation == xSymbolTableGeneration) return;
    const ReceiverMemo *memo = rememberedReceivers(site->signal, sender->processNode);
    if (!memo || !memo->environmentOnly || memo->startAccepts || site->signal->kind != xSignalEC) return;
    PathChannels channels = memo->firstChannels;
    if (channels.first != channels.last) return;
    site->channel = channels.first ? static_cast<xChannelIdNode *>(memo->paths[channels.first]) : nullptr;
    site->start = sender->processNode;
    site->generation = xSymbolTableGeneration;
}

namespace {

// What the caller of xOutputFromEnvironment found: the signal is a plain
// one, its path from the environment to the receiver exists, has no
// delaying channel, and enters by `entryChannel`; `input`, when given, is
// the receiver's input.
void checkEnvironmentOffer(SignalRecord *signal, ProcessInstance *receiver, xChannelIdNode *entryChannel,
                           const xInputMemo *input)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    xPath work;
    IdNode *const *path = work;
    int32_t length = 0;
    PathChannels channels;
    int result = findPathIn(signal, receiver, nullptr, work, &path, &length, &channels);
    bool delaying = anyDelaying(path, channels);
    IdNode *entry = channels.first ? path[channels.first] : nullptr;
    bool inputAgrees = !input || (!receiver->services && !receiver->signal &&
                                  input == xRememberedInputOf(receiver, signal->signalNode) &&
                                  (input->action == xInputAction || input->action == xPriorityInputAction));
    if (signal->signalNode->kind != xSignalEC || result != 1 || delaying || entry != entryChannel ||
        signal->sender != xEnvPId || receiver != xInstanceInState(xCurrentSystemState, signal->receiver) ||
        !inputAgrees) {
        fprintf(stderr, "an output from the environment differs from what its offer found\n");
        abort();
    }
#else
    (void)signal, (void)receiver, (void)entryChannel, (void)input;
#endif
}

}  // namespace

void xOutputFromEnvironment(SignalRecord *signal, int32_t priority, ProcessInstance *receiver,
                            xChannelIdNode *entryChannel, const xInputMemo *input)
{
    signal->prio = priority;
    checkEnvironmentOffer(signal, receiver, entryChannel, input);
    if (entryChannel) signal->channel = entryChannel;
    if (xTraceOutputWanted() || mscOn()) recordRememberedOutput(signal, entryChannel);
    if (xInputPortLength(receiver) >= xMaxInputPortLength)
        portFull(signal);
    else if (input)
        deliverSelected(signal, receiver, input);
    else
        deliver(signal, nullptr, receiver);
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
