// Inputs from the environment: the signal definitions of the signals that an
// idle instance can receive from the environment, or, while an MSC is
// verified, the messages that the MSC lets the environment send next.
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "explore/msc_upcalls.h"
#include "explore/state.h"
#include "explore/succ_internal.h"
#include "kernel/inputmemo.h"
#include "kernel/lists.h"
#include "kernel/output.h"
#include "kernel/pid.h"
#include "kernel/systemstate.h"

EnvOffer xEnvOfferMade;
xHeldOffers xHeldOfferSlots[xHeldOffersCount];
uint32_t xHeldEpoch = 0;

namespace {

SignalRecord *xUtilitySignal = nullptr;
// The epoch that the last hold began.
uint32_t lastEpoch = 0;

int offeredByState(ProcessInstance *instance, xSignalIdNode *signal)
{
    // Mostly remembered: then the answer is read here, where the lookup
    // would read it first, and kept for the delivery.
    int action;
    xEnvOfferMade.input = nullptr;
    if (const xInputMemo *memo = xRememberedInputOf(instance, signal)) {
        action = memo->action;
        if (!instance->services) xEnvOfferMade.input = memo;
    } else {
        IdNode *node = nullptr;
        int32_t start = 0;
        action = xFindInputAction(signal, instance, &node, &start);
    }
    return action == xInputAction || action == xPriorityInputAction;
}

// What can close the path of a signal from the environment to a receiver:
// the channels and signal routes on it before the receiver. A path depends
// only on the routes and channels, so it is looked up once per signal, start
// node, receiver node and symbol-table generation, as xFindPath remembers it;
// the flags and queues of its nodes are read afresh at every offer.
struct EnvPath {
    IdNode *signal;
    IdNode *start;
    IdNode *receiverNode;
    int32_t generation;
    int32_t found;   // xFindPath gave 1
    // The channels on the path, in order, then its signal routes.
    int32_t channelCount;
    int32_t gateCount;
    xChannelIdNode *gates[xMaxPathDepth + 2];
};
constexpr size_t envPathCount = 64;
EnvPath envPaths[envPathCount];

void findEnvPath(EnvPath *memo, SignalRecord *signal)
{
    xPath path;   // read only up to the length the search hands back
    int32_t length = 0;
    memo->found = xFindPath(signal, nullptr, path, &length) == 1;
    memo->gateCount = 0;
    for (int kind : {xChannelEC, xSignalrouteEC}) {
        for (int i = 1; memo->found && i < length; i++)
            if (path[i]->kind == kind)
                memo->gates[memo->gateCount++] = static_cast<xChannelIdNode *>(path[i]);
        if (kind == xChannelEC)
            memo->channelCount = memo->gateCount;
    }
}

// The signal from the environment to the receiver, in the one record that
// every offer fills; only a path lookup and a queue test need it whole.
SignalRecord *envSignal(xSignalIdNode *signal, ProcessInstance *receiver)
{
    if (!xUtilitySignal)
        xUtilitySignal = xGetSignal(xUtilitySignalNode ? xUtilitySignalNode : &xUtilitySignalId, xNullPId,
                                    xNullPId);
    xUtilitySignal->signalNode = signal;
    xUtilitySignal->sender = xEnvPId;
    xUtilitySignal->receiver = receiver->self;
    return xUtilitySignal;
}

// The path of a signal from the environment to its receiver in the state,
// as xFindPath finds it there; the state is the current one and holds both.
const EnvPath &envPathOf(SystemState *state, xSignalIdNode *signal, ProcessInstance *receiver)
{
    assert(state == xCurrentSystemState);
    IdNode *start = xEnvStart(state);
    IdNode *receiverNode = receiver->processNode;
    uintptr_t key = reinterpret_cast<uintptr_t>(signal) ^ reinterpret_cast<uintptr_t>(receiverNode) * 7;
    EnvPath &memo = envPaths[(key >> 4) % envPathCount];
    if (memo.signal != signal || memo.start != start || memo.receiverNode != receiverNode ||
        memo.generation != xSymbolTableGeneration) {
        memo.signal = signal;
        memo.start = start;
        memo.receiverNode = receiverNode;
        memo.generation = xSymbolTableGeneration;
        findEnvPath(&memo, envSignal(signal, receiver));
    }
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    EnvPath fresh;
    findEnvPath(&fresh, envSignal(signal, receiver));
    assert(fresh.found == memo.found && fresh.gateCount == memo.gateCount &&
           fresh.channelCount == memo.channelCount);
    for (int i = 0; i < fresh.gateCount; i++)
        assert(fresh.gates[i] == memo.gates[i]);
#endif
    return memo;
}

// The path from the environment to the receiver, the signal's, exists, no
// channel on it is disabled, and none holds an equal signal in its queue.
// What the output needs of the path is kept in xEnvOfferMade.
int pathIsOpen(SystemState *state, xSignalIdNode *signal, ProcessInstance *receiver)
{
    assert(xInstanceInState(state, receiver->self) == receiver);
    const EnvPath &path = envPathOf(state, signal, receiver);
    if (!path.found)
        return 0;
    int32_t direct = signal->kind == xSignalEC;
    for (int i = 0; i < path.gateCount; i++) {
        if (path.gates[i]->disabled)
            return 0;
        if (i < path.channelCount && path.gates[i]->queueFlag)
            direct = 0;
    }
    // Mostly no queue exists: the state then shares one array of absent ones.
    ChannelQueue **queues = state->channelQueues;
    if (queues && queues != xSharedAbsentQueues) {
        for (int i = 0; i < path.channelCount; i++) {
            ChannelQueue *queue = queues[path.gates[i]->channelNumber];
            if (queue && xListContainsSignal(reinterpret_cast<PtrList *>(&queue->signals), envSignal(signal, receiver)))
                return 0;
        }
    }
    xEnvOfferMade.direct = direct;
    xEnvOfferMade.entryChannel = path.channelCount ? path.gates[0] : nullptr;
    return 1;
}

// The receiver's state takes the signal from the environment now and the
// path to it is open. Out of line: the walk over the signal sets that asks
// keeps its registers.
[[gnu::noinline]] int offerIsOpen(SystemState *state, ProcessInstance *instance, xSignalIdNode *signal)
{
    return offeredByState(instance, signal) && pathIsOpen(state, signal, instance);
}

// Whether a null-ended list holds an entry at index n. The walk stops at
// the end: a resumed walk may ask past it, and the list may have been
// replaced by a shorter one since.
bool holdsEntry(SignalRecord **list, int n)
{
    if (!list)
        return false;
    for (int i = 0; i < n; i++)
        if (!list[i])
            return false;
    return list[n] != nullptr;
}

// The receiver's offers, worked out by the general tests: the state holds
// no channel queue, so only what the epoch holds fixed decides them.
void holdOffers(xHeldOffers *held, SystemState *state, ProcessInstance *instance)
{
    IdNode **signals = instance->processNode->signalSet;
    for (int sig = 0; signals && signals[sig]; sig++) {
        auto *signal = static_cast<xSignalIdNode *>(signals[sig]);
        SignalRecord **defs = signal->signalDefs;
        if (!holdsEntry(defs, 0) || signal->disabled)
            continue;
        bool offered = offerIsOpen(state, instance, signal);
        // The lookup of an answer not yet remembered remembers it, unless an
        // enabling condition decided.
        const xInputMemo *input = xRememberedInputOf(instance, signal);
        if (!input) {
            held->count = -1;
            return;
        }
        for (int def = 0; offered && defs[def]; def++) {
            if (held->count == xHeldOfferMax) {
                held->count = -1;
                return;
            }
            held->offers[held->count++] = {xWalkPlace(sig, def), signal, defs[def], input,
                                           xEnvOfferMade.entryChannel, xEnvOfferMade.direct};
        }
    }
}

xHeldOffers *heldOffersPair(IdNode *node, int32_t state, IdNode *start)
{
    return &xHeldOfferSlots[xNodeMemoKey(node, start, nullptr, (uint32_t)state) % xHeldOffersCount & ~(size_t)1];
}

// Out of line: offers are made once an epoch.
[[gnu::noinline]] xHeldOffers *makeHeldOffers(SystemState *state, ProcessInstance *instance, IdNode *start)
{
    IdNode *node = instance->processNode;
    xHeldOffers *pair = heldOffersPair(node, instance->state, start);
    xHeldOffers &slot = pair[0].epoch != xHeldEpoch || pair[0].generation != xSymbolTableGeneration ? pair[0] : pair[1];
    slot = {node, start, instance->state, xSymbolTableGeneration, xHeldEpoch, 0, {}};
    holdOffers(&slot, state, instance);
    return &slot;
}

// The held offers of a receiver with no service or procedure, made when
// missing.
inline xHeldOffers *heldOffersOf(SystemState *state, ProcessInstance *instance, IdNode *start)
{
    IdNode *node = instance->processNode;
    xHeldOffers *pair = heldOffersPair(node, instance->state, start);
    if (xHoldsOffersOf(pair[0], node, instance->state, start)) return &pair[0];
    if (xHoldsOffersOf(pair[1], node, instance->state, start)) return &pair[1];
    return makeHeldOffers(state, instance, start);
}

template <bool held>
int plainEnvInput(SystemState *state, SuccessorIterator *it, SignalRecord **result)
{
    int inst = 1, sig = 0, def = 0;
    if (it->envStarted) {
        inst = it->envInstance;
        sig = it->envSignal;
        def = it->envDefinition + 1;
    }
    // The instance list ends at a null entry after the environment's slot 0;
    // a resumed walk stands at an instance of this same state.
    ProcessInstance **instances = state->instances;
    if (!instances || !instances[0])
        return 0;
    for (; instances[inst]; inst++, sig = 0, def = 0) {
        ProcessInstance *instance = instances[inst];
        if (instance->signal)
            continue;
        if (held && xHoldsOffersFor(state, instance)) {
            xHeldOffers *offers = heldOffersOf(state, instance, xEnvStart(state));
            if (offers->count >= 0) {
                uint64_t from = xWalkPlace(sig, def);
                int k = 0;
                while (k < offers->count && offers->offers[k].at < from)
                    k++;
                if (k == offers->count)
                    continue;
                if (xHandOutHeld(offers, k, inst, instance, it, result))
                    return 1;
            }
        }
        IdNode **signals = instance->processNode->signalSet;
        for (; signals && signals[sig]; sig++, def = 0) {
            // Most signals of a set have no definitions: that test first.
            auto *signal = static_cast<xSignalIdNode *>(signals[sig]);
            SignalRecord **defs = signal->signalDefs;
            if (!holdsEntry(defs, def) || signal->disabled)
                continue;
            if (!offerIsOpen(state, instance, signal))
                continue;
            SignalRecord *definition = defs[def];
            definition->sender = xEnvPId;
            definition->receiver = instance->self;
            xEnvOfferMade.slot = inst;
            *result = definition;
            it->envStarted = 1;
            it->envInstance = inst;
            it->envSignal = sig;
            it->envDefinition = def;
            it->position = 0;
            return 1;
        }
    }
    return 0;
}

PId pidAt(PtrList list, int i)
{
    return static_cast<PId>(reinterpret_cast<intptr_t>(list[i]));
}

int mscEnvInput(SystemState *state, SuccessorIterator *it, SignalRecord **result)
{
    int e = it->envStarted ? it->mscInstance : 0;
    int n = it->envStarted ? it->mscEvent : 0;
    MSCInstancePair **instStates = state->msc->instances;
    int count = xListLength(xMscInstanceTable);
    for (; instStates && e < count; e++, n = 0) {
        MSCInstancePair *instState = instStates[e];
        if (!instState || xListIsEmpty(instState->pids) || pidAt(instState->pids, 0) != xEnvPId)
            continue;
        xMSCInstanceHint = e;
        IdNode *bound = static_cast<MSCInstance *>(xMscInstanceTable[e])->entity;
        IdNode *via[2] = {bound && bound->kind == xChannelEC ? bound : nullptr, nullptr};
        for (;; n++) {
            int variant = 0;
            MSCEvent *event = xNthEnabledMscEvent(n, instState->tree, &variant);
            if (!event)
                break;
            MSCInstance *receiver = event->partnerInstance;
            if (event->kind != xMscEvOut || !receiver)
                continue;
            MSCInstancePair *receiverState = instStates[receiver->globalIndex];
            PtrList receivers = receiverState ? receiverState->pids : nullptr;
            SignalRecord *signal = event->testValues[variant];
            for (int p = 0; receivers && receivers[p]; p++) {
                signal->sender = xEnvPId;
                signal->receiver = pidAt(receivers, p);
                xPath path = {};
                int32_t length = 0;
                if (xFindPath(signal, via[0] ? via : nullptr, path, &length) == 1) {
                    xEnvOfferMade.direct = 0;
                    *result = signal;
                    it->envStarted = 1;
                    it->mscInstance = e;
                    it->mscEvent = n + 1;
                    return 1;
                }
            }
        }
    }
    xMSCInstanceHint = -1;
    return 0;
}

// Depth first over an instance-state tree: basic states in order, then the
// branches of a composite state, its loop body and its continuation.
MSCEvent *nthEnabledIn(int *n, MSCInstState *node, PtrList *seen, int *variant)
{
    if (!node)
        return nullptr;
    if (node->kind == xMscBasic) {
        MSCEvent *event = node->event;
        if (!event || event->kind != xMscEvOut)
            return nullptr;
        SignalRecord **variants = event->testValues;
        int count = xListLength(reinterpret_cast<PtrList>(variants));
        if (*n >= count) {
            *n -= count;
            for (int i = 0; i < count; i++)
                xListAppend(seen, variants[i]);
            return nullptr;
        }
        for (int i = *n; i < count; i++) {
            SignalRecord *candidate = variants[i];
            int known = 0;
            for (int s = 0; *seen && (*seen)[s] && !known; s++)
                known = xEqSignalParams(static_cast<SignalRecord *>((*seen)[s]), candidate);
            if (!known) {
                xListAppend(seen, candidate);
                *variant = i;
                return event;
            }
        }
        *n = 0;
        return nullptr;
    }
    for (int i = 0; node->branches && node->branches[i]; i++)
        if (MSCEvent *event = nthEnabledIn(n, node->branches[i], seen, variant))
            return event;
    for (MSCInstState *next : {node->body, node->continuation})
        if (MSCEvent *event = nthEnabledIn(n, next, seen, variant))
            return event;
    return nullptr;
}

}  // namespace

void xHoldEnvOffers()
{
    if (++lastEpoch == 0) {
        // Entries of the epoch that comes round again were made long ago.
        for (xHeldOffers &held : xHeldOfferSlots)
            held.epoch = 0;
        lastEpoch = 1;
    }
    xHeldEpoch = lastEpoch;
}

void xReleaseEnvOffers() { xHeldEpoch = 0; }

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
namespace {

// Checked builds: the held offers give what the general walk gives.
void checkHeldOffer(SystemState *state, const SuccessorIterator &before, const SuccessorIterator &after, int found,
                    SignalRecord *signal)
{
    EnvOffer made = xEnvOfferMade;
    SuccessorIterator again = before;
    SignalRecord *general = nullptr;
    int generalFound = plainEnvInput<false>(state, &again, &general);
    // Only held offers give the walk a position.
    again.position = after.position;
    bool same = generalFound == found && memcmp(&again, &after, sizeof again) == 0;
    if (same && found)
        same = general == signal && xEnvOfferMade.direct == made.direct && xEnvOfferMade.slot == made.slot &&
               xEnvOfferMade.input == made.input && xEnvOfferMade.entryChannel == made.entryChannel;
    if (!same) {
        fprintf(stderr, "a held offer of the environment differs from what the walk finds\n");
        abort();
    }
    xEnvOfferMade = made;
}

}  // namespace
#endif

int xNextEnvInput(SystemState *state, SuccessorIterator *iterator, SignalRecord **signal)
{
    int found;
    if (xMscActive && state->msc) {
        found = mscEnvInput(state, iterator, signal);
    } else {
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
        SuccessorIterator before = *iterator;
        found = xNextHeldOffer(state, iterator, signal) || plainEnvInput<true>(state, iterator, signal);
        if (xHeldEpoch) checkHeldOffer(state, before, *iterator, found, *signal);
#else
        found = xNextHeldOffer(state, iterator, signal) || plainEnvInput<true>(state, iterator, signal);
#endif
    }
    if (!found) {
        iterator->position = 0;
        iterator->envStarted = 0;
        iterator->envInstance = iterator->envSignal = iterator->envDefinition = 0;
        iterator->mscInstance = iterator->mscEvent = 0;
        xMSCInstanceHint = -1;
    }
    return found;
}

MSCEvent *xNthEnabledMscEvent(int n, MSCInstState *tree, int *variant)
{
    PtrList seen = nullptr;
    MSCEvent *event = nthEnabledIn(&n, tree, &seen, variant);
    xListFree(&seen);
    return event;
}
