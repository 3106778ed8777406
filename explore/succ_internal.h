// Pieces of successor generation shared between its files.
#pragma once
#include <cassert>
#include <cstdint>

#include "explore/state.h"
#include "explore/successors.h"
#include "kernel/inputmemo.h"
#include "kernel/instance.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/reports.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"

struct xInputMemo;

// What the offer test found for the signal that xNextEnvInput handed out
// last, so that its output looks neither up again: the receiver's slot,
// its remembered input when it has no service (else null), and the first
// channel of the path. `direct` is 0 when the output must go the general
// way: a message of an MSC, a delaying channel on the path, or a signal of
// another kind than a plain one.
struct EnvOffer {
    int32_t direct;
    int32_t slot;
    const xInputMemo *input;
    xChannelIdNode *entryChannel;
};
extern EnvOffer xEnvOfferMade;

// While a search holds the system fixed, what a receiver can be sent hangs
// on its process, its state and where the environment's paths start, and
// on the disabled flags, definitions and delaying channels that only
// commands change: each receiver's offers, in the walk's order, are then
// worked out once for every state in which it waits with no queue on any
// channel (explore/succ_env.cpp). The input answers kept are those that
// the memo keeps, which hang on the symbol table alone; a receiver whose
// answer needs an enabling condition is walked the general way.
struct xHeldOffer {
    uint64_t at;   // signal index and definition index, as the walk orders them
    xSignalIdNode *signal;
    SignalRecord *definition;
    const xInputMemo *input;
    xChannelIdNode *entryChannel;
    int32_t direct;
};
// A slot a power of two long, so that a walk's position names it cheaply.
constexpr int xHeldOfferMax = 20;
struct alignas(1024) xHeldOffers {
    IdNode *node;   // the receiver's process node; null in an empty slot
    IdNode *start;
    int32_t state;
    int32_t generation;
    uint32_t epoch;
    int32_t count;   // -1: walked the general way
    xHeldOffer offers[xHeldOfferMax];
};
static_assert(sizeof(xHeldOffers) == 1024);
constexpr size_t xHeldOffersCount = 32;
extern xHeldOffers xHeldOfferSlots[xHeldOffersCount];
// Nonzero while offers are held: the epoch that held entries must carry.
extern uint32_t xHeldEpoch;

inline uint64_t xWalkPlace(int sig, int def) { return (uint64_t)(uint32_t)sig << 32 | (uint32_t)def; }

inline bool xHoldsOffersOf(const xHeldOffers &held, IdNode *node, int32_t state, IdNode *start)
{
    return held.node == node && held.state == state && held.start == start && held.epoch == xHeldEpoch &&
           held.generation == xSymbolTableGeneration;
}

// Where the environment's paths start in the state.
inline IdNode *xEnvStart(SystemState *state)
{
    ProcessInstance *env = state->instances[0];
    return env->activeSrv ? static_cast<IdNode *>(env->activeSrv->serviceNode) : env->processNode;
}

// Offers are held for a receiver with no service or procedure, in a state
// with no channel queue.
inline bool xHoldsOffersFor(SystemState *state, ProcessInstance *instance)
{
    return xHeldEpoch && (!state->channelQueues || state->channelQueues == xSharedAbsentQueues) &&
           !instance->activeSrv && !instance->activePrd && !instance->services;
}

// The held offer k of the receiver at inst handed out, unless the memo's
// entry of its input went to another key since: then 0, and the receiver
// is walked the general way.
[[gnu::always_inline]] inline int xHandOutHeld(xHeldOffers *offers, int k, int inst, ProcessInstance *instance,
                                               SuccessorIterator *it, SignalRecord **result)
{
    const xHeldOffer &offer = offers->offers[k];
    if (!xInputMemoHolds(*offer.input, instance->processNode, instance->state, offer.signal)) {
        offers->epoch = 0;
        return 0;
    }
    SignalRecord *definition = offer.definition;
    definition->sender = xEnvPId;
    definition->receiver = instance->self;
    xEnvOfferMade = {offer.direct, inst, offer.input, offer.entryChannel};
    *result = definition;
    it->envStarted = 1;
    it->envInstance = inst;
    it->envSignal = static_cast<int32_t>(offer.at >> 32);
    it->envDefinition = static_cast<int32_t>(offer.at);
    it->position = static_cast<int32_t>((offers - xHeldOfferSlots) << 8 | (k + 1));
    return 1;
}

// A resumed walk that stands in a receiver's held offers, with more to
// come there, takes the next one: its position names the slot and the
// offer, and holds while the slot still holds that receiver's offers.
// Inline where a resumed walk mostly goes on.
[[gnu::always_inline]] inline int xNextHeldOffer(SystemState *state, SuccessorIterator *it, SignalRecord **result)
{
    int32_t place = it->position;
    if (!place)
        return 0;
    xHeldOffers *offers = &xHeldOfferSlots[place >> 8];
    int k = place & 0xff;
    if (k >= offers->count)
        return 0;   // the slot's key and epoch are compared below
    int inst = it->envInstance;
    ProcessInstance *instance = state->instances[inst];
    if (instance->signal || !xHoldsOffersFor(state, instance) ||
        !xHoldsOffersOf(*offers, instance->processNode, instance->state, xEnvStart(state)))
        return 0;
    // Only a held offer gives the walk a position, and it is where it
    // stands while the slot holds that receiver's offers still: another
    // receiver's may have taken the slot since.
    assert(offers->offers[k - 1].at == xWalkPlace(it->envSignal, it->envDefinition));
    return xHandOutHeld(offers, k, inst, instance, it, result);
}

// Class 4: the next spontaneous transition, run on a new state; null when
// the class is exhausted.
SystemState *xSpontaneousStep(SystemState *state, SuccessorIterator *it);

// An MSC in Verification mode whose instances all wait at a synchronising
// point takes a step of its own instead of the system.
int xIsMscStep(SystemState *state);
SystemState *xFirstMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                           ReportRecord ***reports, char ***mscLines);
SystemState *xNextMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                          ReportRecord ***reports, char ***mscLines);
// Matches the trace events of the step just run against the loaded MSC.
void xCheckStepAgainstMsc(SystemState *state);

// xReevaluateConditions with its quick return inline: it runs twice per
// successor, mostly with nothing to do.
inline void xReevaluateIfWaiting()
{
    if (xReevaluationDue(xCurrentSystemState)) xReevaluateConditions();
}

// The step's lists handed out in *events, *reports and *mscLines, unless
// the caller reads the globals themselves and passed null.
inline void xHandOutStepLists(TraceEvent ***events, ReportRecord ***reports, char ***mscLines)
{
    if (!events) return;
    *events = xTransitionEvents;
    *reports = xPendingReports;
    *mscLines = MscTraceLines;
}
