// Outputs through an output symbol's site: filling what the site keeps
// from the remembered paths, receiver ends and inputs, checking it in
// checked builds, and the outputs that take it; and the output from the
// environment whose path its caller found.
#include "kernel/output.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/output_internal.h"

void xOutputToProcess(SignalRecord *signal, int32_t priority, IdNode *processNode, ProcessInstance *sender)
{
    xOutputSite none{signal->signalNode, processNode, nullptr, 0, 0, 0, nullptr, {}};
    xOutputToProcessAt(signal, priority, processNode, sender, &none);
}

namespace {

// The path the general way finds for a signal to its receiver, for the
// checked builds' checks below.
struct FoundPath {
    xPath work;
    IdNode *const *path = work;
    int32_t length = 0;
    PathChannels channels;
    int result = 0;
};

[[maybe_unused]] void findPathChecked(SignalRecord *signal, ProcessInstance *receiver, FoundPath &found)
{
    found.result =
        findPathIn(signal, receiver, nullptr, found.work, &found.path, &found.length, &found.channels);
}

// Checked builds: a site's output is one whose path the general way finds,
// from a process other than the receiver's, with no channel on it, and from
// an instance to an instance, so that no channel is marked in the signal.
void checkSite(SignalRecord *signal, ProcessInstance *sender, ProcessInstance *receiver, const xOutputSite *site)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    FoundPath found;
    findPathChecked(signal, receiver, found);
    if (found.result != 1 || found.channels.first || sender->processNode == receiver->processNode ||
        signal->sender <= 0 || signal->receiver <= 0 || site->signal != signal->signalNode ||
        site->processNode != receiver->processNode || site->start != sender->processNode) {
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
    bool plain = signal->signalNode->kind == xSignalEC && !sender->activeSrv;
    bool straight = plain && site->start == sender->processNode && site->generation == xSymbolTableGeneration;
    ProcessInstance *receiver =
        straight ? siteReceiver(signal, processNode, sender, site) : firstReceiver(processNode, sender, signal);
    signal->receiver = receiver ? receiver->self : xNullPId;
    signal->prio = priority;
    // The walk found the receiver's record in the current state, and the
    // executing instance is the sender's.
    assert(!receiver || receiver == xInstanceInState(xCurrentSystemState, signal->receiver));
    assert(sender == xInstanceInState(xCurrentSystemState, signal->sender));
    if (receiver && plain) {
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
    FoundPath found;
    findPathChecked(signal, receiver, found);
    bool delaying = anyDelaying(found.path, found.channels);
    IdNode *entry = found.channels.first ? found.path[found.channels.first] : nullptr;
    bool inputAgrees = !input || (!receiver->services && !receiver->signal &&
                                  input == xRememberedInputOf(receiver, signal->signalNode) &&
                                  (input->action == xInputAction || input->action == xPriorityInputAction));
    if (signal->signalNode->kind != xSignalEC || found.result != 1 || delaying || entry != entryChannel ||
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
