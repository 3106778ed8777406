// Inputs from the environment: the signal definitions of the signals that an
// idle instance can receive from the environment, or, while an MSC is
// verified, the messages that the MSC lets the environment send next.
#include <cstdint>
#include <initializer_list>

#include "explore/msc_upcalls.h"
#include "explore/state.h"
#include "explore/succ_internal.h"
#include "kernel/lists.h"
#include "kernel/output.h"
#include "kernel/pid.h"

namespace {

SignalRecord *xUtilitySignal = nullptr;

int offeredByState(ProcessInstance *instance, xSignalIdNode *signal)
{
    IdNode *node = nullptr;
    int32_t start = 0;
    int action = xFindInputAction(signal, instance, &node, &start);
    return action == xInputAction || action == xPriorityInputAction;
}

// The path from the environment exists, no channel on it is disabled, and
// none holds an equal signal in its queue.
int pathIsOpen(SystemState *state, SignalRecord *signal)
{
    xPath path = {};
    int32_t length = 0;
    if (xFindPath(signal, nullptr, path, &length) != 1)
        return 0;
    for (int i = 1; i < length; i++) {
        IdNode *node = path[i];
        if (node->kind != xChannelEC && node->kind != xSignalrouteEC)
            continue;
        auto *channel = static_cast<xChannelIdNode *>(node);
        if (channel->disabled)
            return 0;
        if (node->kind != xChannelEC || !state->channelQueues)
            continue;
        ChannelQueue *queue = state->channelQueues[channel->channelNumber];
        if (queue && xListContainsSignal(reinterpret_cast<PtrList *>(&queue->signals), signal))
            return 0;
    }
    return 1;
}

int plainEnvInput(SystemState *state, SuccessorIterator *it, SignalRecord **result)
{
    if (!xUtilitySignal)
        xUtilitySignal = xGetSignal(xUtilitySignalNode ? xUtilitySignalNode : &xUtilitySignalId, xNullPId,
                                    xNullPId);
    int inst = 1, sig = 0, def = 0;
    if (it->envStarted) {
        inst = it->envInstance;
        sig = it->envSignal;
        def = it->envDefinition + 1;
    }
    int count = xInstanceCount(state);
    for (; inst < count; inst++, sig = 0, def = 0) {
        ProcessInstance *instance = state->instances[inst];
        if (instance->signal)
            continue;
        IdNode **signals = instance->processNode->signalSet;
        for (; signals && signals[sig]; sig++, def = 0) {
            auto *signal = static_cast<xSignalIdNode *>(signals[sig]);
            if (signal->disabled)
                continue;
            if (def >= xListLength(reinterpret_cast<PtrList>(signal->signalDefs)))
                continue;
            xUtilitySignal->signalNode = signal;
            xUtilitySignal->sender = xEnvPId;
            xUtilitySignal->receiver = instance->self;
            if (!offeredByState(instance, signal) || !pathIsOpen(state, xUtilitySignal))
                continue;
            SignalRecord *definition = signal->signalDefs[def];
            definition->sender = xEnvPId;
            definition->receiver = instance->self;
            *result = definition;
            it->envStarted = 1;
            it->envInstance = inst;
            it->envSignal = sig;
            it->envDefinition = def;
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
    auto **instStates = static_cast<void **>(xMscField(state->msc, 1));
    int count = xListLength(xMscInstanceTable);
    for (; instStates && e < count; e++, n = 0) {
        void *instState = instStates[e];
        auto pids = static_cast<PtrList>(xMscField(instState, 2));
        if (!instState || xListIsEmpty(pids) || pidAt(pids, 0) != xEnvPId)
            continue;
        xMscEnvInstanceIndex = e;
        auto *bound = static_cast<IdNode *>(xMscField(xMscInstanceTable[e], 3));
        IdNode *via[2] = {bound && bound->kind == xChannelEC ? bound : nullptr, nullptr};
        for (;; n++) {
            int variant = 0;
            void *event = xNthEnabledMscEvent(n, static_cast<MSCInstState *>(xMscField(instState, 1)), &variant);
            if (!event)
                break;
            void *receiver = xMscField(event, 9);
            if (reinterpret_cast<intptr_t>(xMscField(event, 2)) != 1 || !receiver)
                continue;
            int index = static_cast<int>(reinterpret_cast<intptr_t>(xMscField(receiver, 4)));
            auto receivers = static_cast<PtrList>(xMscField(instStates[index], 2));
            auto *signal = static_cast<SignalRecord *>(static_cast<PtrList>(xMscField(event, 12))[variant]);
            for (int p = 0; receivers && receivers[p]; p++) {
                signal->sender = xEnvPId;
                signal->receiver = pidAt(receivers, p);
                xPath path = {};
                int32_t length = 0;
                if (xFindPath(signal, via[0] ? via : nullptr, path, &length) == 1) {
                    *result = signal;
                    it->envStarted = 1;
                    it->mscInstance = e;
                    it->mscEvent = n + 1;
                    return 1;
                }
            }
        }
    }
    xMscEnvInstanceIndex = -1;
    return 0;
}

// Depth first over an instance-state tree: basic states in order, then the
// children of a composite state and its two further branches.
void *nthEnabledIn(int *n, void *node, PtrList *seen, int *variant)
{
    if (!node)
        return nullptr;
    if (reinterpret_cast<intptr_t>(xMscField(node, 1)) == 0) {
        void *event = xMscField(node, 3);
        if (!event || reinterpret_cast<intptr_t>(xMscField(event, 2)) != 1)
            return nullptr;
        auto variants = static_cast<PtrList>(xMscField(event, 12));
        int count = xListLength(variants);
        if (*n >= count) {
            *n -= count;
            for (int i = 0; i < count; i++)
                xListAppend(seen, variants[i]);
            return nullptr;
        }
        for (int i = *n; i < count; i++) {
            auto *candidate = static_cast<SignalRecord *>(variants[i]);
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
    auto children = static_cast<PtrList>(xMscField(node, 6));
    for (int i = 0; children && children[i]; i++)
        if (void *event = nthEnabledIn(n, children[i], seen, variant))
            return event;
    for (int field : {13, 14})
        if (void *event = nthEnabledIn(n, xMscField(node, field), seen, variant))
            return event;
    return nullptr;
}

}  // namespace

int xNextEnvInput(SystemState *state, SuccessorIterator *iterator, SignalRecord **signal)
{
    int found = xMscActive && state->msc ? mscEnvInput(state, iterator, signal)
                                         : plainEnvInput(state, iterator, signal);
    if (!found) {
        iterator->envStarted = 0;
        iterator->envInstance = iterator->envSignal = iterator->envDefinition = 0;
        iterator->mscInstance = iterator->mscEvent = 0;
        xMscEnvInstanceIndex = -1;
    }
    return found;
}

void *xNthEnabledMscEvent(int n, MSCInstState *tree, int *variant)
{
    PtrList seen = nullptr;
    void *event = nthEnabledIn(&n, tree, &seen, variant);
    xListFree(&seen);
    return event;
}
