// Successor generation: the priority levels and the five event classes. Each
// successor is a copy of the given state in which exactly one event has run
// through the kernel; the given state is never changed.
#include "explore/successors.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/reports.h"
#include "explore/succ_internal.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/dynrefs.h"
#include "kernel/instance.h"
#include "kernel/msc_upcalls.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "kernel/trace_upcalls.h"

PId xTransitionSelf = xNullPId;
SignalRecord *xEnvInputSignal = nullptr;
int32_t xMSCInstanceHint = -1;
int32_t xMscEventNumber = 0;
int32_t xNoObserverProcess = 0;

namespace {

enum : int32_t {
    xInternalClass = 0,
    xEnvInputClass = 1,
    xTimeoutClass = 2,
    xChannelOutputClass = 3,
    xSpontaneousClass = 4,
    xClassCount = 5,
};

// Every per-step global back to "nothing happened yet".
void startOfCall(SystemState *state)
{
    xTransitionSelf = xNullPId;
    xEnvInputSignal = nullptr;
    xRefReleaseCheck = 0;
    xTransitionProgress = 0;
    xTransitionSymbolCount = 0;
    xWorstReportAction = 0;
    xCurrentSystemState = state;
    xPendingReports = nullptr;
    xTransitionEvents = nullptr;
    MscTraceLines = nullptr;
    xMSCInstanceHint = -1;
    // A timeout or channel output must not see an instance of a freed state.
    xExecutingInstance = nullptr;
}

int isObserver(ProcessInstance *instance)
{
    return instance->processNode && instance->processNode->isObserver;
}

int inReadyList(SystemState *state, PId pid)
{
    for (PId *p = state->readyList; p && *p; p++)
        if (*p == pid)
            return 1;
    return 0;
}

// The selected signal is taken out of the port and the restart function
// runs; Sender is the signal's sender except for a start-up signal. Inline
// in the internal step that mostly calls it.
[[gnu::always_inline]] inline void runSelected(ProcessInstance *instance)
{
    xExecutingInstance = instance;
    xTraceTransitionStart(instance);
    SignalRecord *signal = instance->signal;
    if (signal) {
        xUnlinkSignal(signal);
        if (signal->signalNode->kind != xStartUpSignalEC)
            instance->sender = signal->sender;
    }
    instance->restartFunc(instance);
}

void clearPosition(SuccessorIterator *it)
{
    it->position = 0;
    it->word4 = 0;
    it->word5 = 0;
    it->envStarted = 0;
    it->envInstance = it->envSignal = it->envDefinition = 0;
    it->mscInstance = it->mscEvent = 0;
}

void finishClass(SuccessorIterator *it)
{
    it->eventClass++;
    clearPosition(it);
}

// Each class first looks for its event and only then builds the successor:
// the builders are out of line, so that a class with nothing to do (most
// calls) costs a few tests.

// After the internal class of a level: whether the rest of the level surely
// holds no event, by the first tests that its classes make themselves. Mostly
// channel output alone is left, with every channel empty.
bool levelSpentAfterInternal(SystemState *state, int32_t level)
{
    const int32_t *enabled = EventPriorities[level];
    if (enabled[xEnvInputClass] || enabled[xSpontaneousClass])
        return false;
    if (enabled[xTimeoutClass] && state->timers && state->timers[0])
        return false;
    return !enabled[xChannelOutputClass] || !xFindNonEmptyChannel(state, 0);
}

// The copy in which the ready instance at the entry runs its selected
// signal. Inline in the first internal step, which mostly takes it.
[[gnu::always_inline]] inline SystemState *runReadyEntry(SystemState *state, int entry)
{
    PId pid = state->readyList[entry];
    xLendNextSelected = 1;
    SystemState *next = xCopySystemState(state, pid, -1, -1);
    xLendNextSelected = 0;
    xCurrentSystemState = next;
    ProcessInstance *instance = next->instances[pid];
    xTransitionSelf = instance->self;
    runSelected(instance);
    if (xLoan.signal) xEndLoan();
    return next;
}

[[gnu::noinline]] SystemState *runInternal(SystemState *state, SuccessorIterator *it, int entry, int n)
{
    SystemState *next = runReadyEntry(state, entry);
    if (!xSchedulingAll || entry + 1 >= n) {
        finishClass(it);
        it->noneLeft = levelSpentAfterInternal(state, it->level);
    } else {
        it->position = entry + 1;
    }
    xReevaluateIfWaiting();
    return next;
}

// Class 0: the next non-observer ready instance.
SystemState *internalStep(SystemState *state, SuccessorIterator *it)
{
    int n = xPIdCount(state->readyList);
    for (int entry = it->position; entry < n; entry++) {
        if (!isObserver(state->instances[state->readyList[entry]]))
            return runInternal(state, it, entry, n);
    }
    return nullptr;
}

// Most enumerations end after their first successor, an internal step
// with nothing else on its level: they all stand at the same place, so
// they share this iterator instead of taking a block each. It is never
// written: whoever would write it takes a block of its own first.
constexpr SuccessorIterator spentAfterInternalPlace = {0, xEnvInputClass, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
SuccessorIterator spentAfterInternal = spentAfterInternalPlace;

void checkSharedIterator()
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (memcmp(&spentAfterInternal, &spentAfterInternalPlace, sizeof spentAfterInternal) != 0) {
        fprintf(stderr, "the iterator that spent enumerations share was written\n");
        abort();
    }
#endif
}

SuccessorIterator *newIterator()
{
    return static_cast<SuccessorIterator *>(xAllocBlock(sizeof(SuccessorIterator)));
}

[[gnu::noinline]] void copySharedIterator(SuccessorIterator **iterator)
{
    checkSharedIterator();
    *iterator = static_cast<SuccessorIterator *>(xAllocBlockCopy(&spentAfterInternal, sizeof(SuccessorIterator)));
}

// The shared iterator of a spent enumeration is replaced by a block of its
// own with the same place, before anything writes it.
inline void ownIterator(SuccessorIterator **iterator)
{
    if (*iterator == &spentAfterInternal) [[unlikely]]
        copySharedIterator(iterator);
}

// The first step of an enumeration, mostly an internal one: run in the
// body of the call, before the enumeration has an iterator, which it then
// takes (the shared one when the step was the level's last event).
[[gnu::always_inline]] inline SystemState *firstInternalStep(SystemState *state, SuccessorIterator **iterator)
{
    // Only whether an entry is the last counts: the list is not measured.
    const PId *ready = state->readyList;
    for (int entry = 0; ready && ready[entry]; entry++) {
        if (isObserver(state->instances[ready[entry]]))
            continue;
        bool last = !ready[entry + 1];
        SystemState *next = runReadyEntry(state, entry);
        if (!xSchedulingAll || last) {
            if (levelSpentAfterInternal(state, 0)) {
                *iterator = &spentAfterInternal;
            } else {
                SuccessorIterator *it = *iterator = newIterator();
                it->eventClass = xEnvInputClass;
            }
        } else {
            (*iterator = newIterator())->position = entry + 1;
        }
        xReevaluateIfWaiting();
        return next;
    }
    return nullptr;
}

// The copy of a definition that an input from the environment sends. The
// copy of values of its own registers their areas; a small record has none.
[[gnu::always_inline]] inline SignalRecord *copyOfDefinition(SignalRecord *definition)
{
    if (SignalRecord *copy = xTryCopySmallSignal(definition)) return copy;
    int32_t saved = xRegisterCopiedAreas;
    xRegisterCopiedAreas = 1;
    SignalRecord *copy = xCopySignal(definition);
    xRegisterCopiedAreas = saved;
    return copy;
}

// xSendEnvSignal, with the output told what the offer test found.
[[gnu::always_inline]] inline void sendOfferedSignal(SystemState *next, SignalRecord *definition)
{
    if (!xEnvOfferMade.direct) {
        xSendEnvSignal(definition);
        return;
    }
    xEnvInputSignal = definition;
    SignalRecord *copy = copyOfDefinition(definition);
    xOutputFromEnvironment(copy, definition->signalNode->prio, next->instances[xEnvOfferMade.slot],
                           xEnvOfferMade.entryChannel, xEnvOfferMade.input);
    xTransitionProgress = 1;
}

[[gnu::always_inline]] inline SystemState *runEnvInputHere(SystemState *state, SignalRecord *signal)
{
    SystemState *next = xCopySystemState(state, xUndefinedPId, -1, -1);
    xCurrentSystemState = next;
    sendOfferedSignal(next, signal);
    xExecutingInstance = next->instances[0];
    xReevaluateIfWaiting();
    return next;
}

[[gnu::noinline]] SystemState *runEnvInput(SystemState *state, SignalRecord *signal)
{
    return runEnvInputHere(state, signal);
}

// Mostly the next offer of a resumed walk is held: taken with no walk.
// Checked builds take it through the walk, which checks it.
[[gnu::always_inline]] inline int nextHeldOffer(SystemState *state, SuccessorIterator *it, SignalRecord **signal)
{
#if !defined(IRU_CHECKED_ALLOC) && defined(NDEBUG)
    return (!xMscActive || !state->msc) && xNextHeldOffer(state, it, signal);
#else
    (void)state, (void)it, (void)signal;
    return 0;
#endif
}

// Class 1: the next signal from the environment. A resumed walk, which
// mostly finds one, runs it in the body of the call.
template <bool inBody>
SystemState *envInputStep(SystemState *state, SuccessorIterator *it)
{
    SignalRecord *signal = nullptr;
    if (!(inBody && nextHeldOffer(state, it, &signal)) && !xNextEnvInput(state, it, &signal))
        return nullptr;
    return inBody ? runEnvInputHere(state, signal) : runEnvInput(state, signal);
}

int isTimeZero(TimeValue t) { return t.s == 0 && t.ns == 0; }

[[gnu::noinline]] SystemState *runTimeout(SystemState *state, SuccessorIterator *it, int count)
{
    int k = it->position;
    SystemState *next = xCopySystemState(state, xUndefinedPId, k, -1);
    xCurrentSystemState = next;
    xTimerExpired(next->timers[k]);
    TimeValue expiry = *xTimerExpiry(state->timers[k]);
    int following = k + 1;
    while (following < count && xTimeLess(expiry, *xTimerExpiry(state->timers[following])))
        following++;
    it->position = following;
    if (following >= count)
        finishClass(it);
    xReevaluateIfWaiting();
    return next;
}

// Class 2: every timer with the earliest expiry time, each on its own.
SystemState *timeoutStep(SystemState *state, SuccessorIterator *it)
{
    if (!state->timers || !state->timers[0])
        return nullptr;
    int count = xListLength(reinterpret_cast<PtrList>(state->timers));
    if (it->position >= count)
        return nullptr;
    if (xSymbolTimeZero && !isTimeZero(*xTimerExpiry(state->timers[0])) && xAnyNonObserverReady())
        return nullptr;
    return runTimeout(state, it, count);
}

[[gnu::noinline]] SystemState *runChannelOutput(SystemState *state, SuccessorIterator *it)
{
    int j = it->position;
    while (!state->channelQueues[j] || xListIsEmpty(reinterpret_cast<PtrList>(state->channelQueues[j]->signals)))
        j++;
    SystemState *next = xCopySystemState(state, xUndefinedPId, -1, j);
    xCurrentSystemState = next;
    ChannelOutput(xChannelOfNumber(j));
    it->position = j + 1;
    if (j == xChannelCount - 1)
        finishClass(it);
    xReevaluateIfWaiting();
    return next;
}

// Class 3: the first signal of the next non-empty channel queue moves on.
SystemState *channelOutputStep(SystemState *state, SuccessorIterator *it)
{
    if (!xFindNonEmptyChannel(state, it->position))
        return nullptr;
    return runChannelOutput(state, it);
}

SystemState *tryClass(int32_t eventClass, SystemState *state, SuccessorIterator *it)
{
    switch (eventClass) {
    case xInternalClass: return internalStep(state, it);
    case xEnvInputClass: return envInputStep<false>(state, it);
    case xTimeoutClass: return timeoutStep(state, it);
    case xChannelOutputClass: return channelOutputStep(state, it);
    case xSpontaneousClass: return xSpontaneousStep(state, it);
    default: return nullptr;
    }
}

// The classes of the iterator's level from its class and position on. Only
// the class it starts at can hold a position: every class that fails clears
// it for the next.
[[gnu::always_inline]] inline SystemState *searchLevel(SystemState *state, SuccessorIterator *it)
{
    const int32_t *enabled = EventPriorities[it->level];
    int32_t eventClass = it->eventClass;
    if (eventClass < xClassCount && !enabled[eventClass])
        clearPosition(it);
    for (; eventClass < xClassCount; eventClass++) {
        if (!enabled[eventClass])
            continue;
        it->eventClass = eventClass;
        if (SystemState *next = tryClass(eventClass, state, it))
            return next;
        clearPosition(it);
    }
    it->eventClass = xClassCount;
    return nullptr;
}

// An enumeration that ends: lists handed out, iterator released.
SystemState *endEnumeration(SuccessorIterator **iterator, TraceEvent ***events, ReportRecord ***reports,
                            char ***mscLines)
{
    xHandOutStepLists(events, reports, mscLines);
    xFreeSuccessorIterator(iterator);
    xRefReleaseCheck = 1;
    return nullptr;
}

// Mostly there is no observer: one short walk says so.
bool anyObserver(SystemState *state)
{
    ProcessInstance **p = state->instances;
    if (!p || !*p)
        return false;
    for (p++; *p; p++)
        if (isObserver(*p))
            return true;
    return false;
}

void checkNoObserver(SystemState *state)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (anyObserver(state)) {
        fprintf(stderr, "an observer instance in a search that knows of no observer process\n");
        abort();
    }
#else
    (void)state;
#endif
}

// Observers react to every transition: each one must be ready now.
[[gnu::noinline]] void runObservers(SystemState *state)
{
    int n = xInstanceCount(state);
    for (int i = 1; i < n; i++) {
        if (!isObserver(state->instances[i]))
            continue;
        if (!inReadyList(state, state->instances[i]->self)) {
            xReport(xObserverReport, "Observer violation\n", 0xF1F1F1F1u);
            continue;
        }
        xTouchSystemState(state, i, -1, -1);
        runSelected(state->instances[i]);
    }
}

// Inline in both enumeration calls: it runs once per successor.
[[gnu::always_inline]] inline SystemState *commonEnd(SystemState *next, TraceEvent ***events, ReportRecord ***reports,
                                                    char ***mscLines)
{
    if (!xNoObserverProcess) {
        if (anyObserver(next))
            runObservers(next);
    } else {
        checkNoObserver(next);
    }
    xReevaluateIfWaiting();
    // Both checks have nothing to do in most runs: no MSC is loaded and no
    // state holds user areas. The tests here spare two calls per step.
    if (xMscActive)
        xCheckStepAgainstMsc(next);
    // The reference check may raise reports: it runs before the lists are
    // handed out, so that they land in this step's list and the list handed
    // out is never one that a later append has released.
    if (next->areas && next->areas[0])
        xCheckDynamicRefs(next);
    xHandOutStepLists(events, reports, mscLines);
    xRefReleaseCheck = 1;
    return next;
}

}  // namespace

SystemState *xFirstSuccessor(SystemState *state, SuccessorIterator **iterator, TraceEvent ***events,
                             ReportRecord ***reports, char ***mscLines)
{
    startOfCall(state);
    if (xMscActive && xIsMscStep(state))
        return xFirstMscStep(state, *iterator = newIterator(), events, reports, mscLines);
    // Most states start with an internal step on the first level, where
    // the search below would start as well; a failed try changes nothing.
    if (EventPriorities[0][xInternalClass]) {
        if (SystemState *next = firstInternalStep(state, iterator))
            return commonEnd(next, events, reports, mscLines);
    }
    SuccessorIterator *it = *iterator = newIterator();
    for (it->level = 0; it->level < 5; it->level++) {
        it->eventClass = 0;
        if (SystemState *next = searchLevel(state, it))
            return commonEnd(next, events, reports, mscLines);
    }
    xCurrentSystemState = state;
    xReport(xDeadlockReport, "Deadlock\n", 0xF0F0F0F0u);
    return endEnumeration(iterator, events, reports, mscLines);
}

SystemState *xNextSuccessor(SystemState *state, SuccessorIterator **iterator, TraceEvent ***events,
                            ReportRecord ***reports, char ***mscLines)
{
    startOfCall(state);
    // The shared iterator of a spent enumeration has no walk started: only
    // the MSC step and the search below may write it.
    SuccessorIterator *it = *iterator;
    if (xMscActive && xIsMscStep(state)) {
        ownIterator(iterator);
        it = *iterator;
        if (it->word4 < it->position)
            return endEnumeration(iterator, events, reports, mscLines);
        return xNextMscStep(state, it, events, reports, mscLines);
    }
    // Mostly the walk over the inputs from the environment goes on, where
    // the search below would resume; a failed walk finishes its class.
    // A started walk stands in its class on a level (a failed one clears the
    // mark); the level's classes may have changed since.
    assert(!it->envStarted || (it->eventClass == xEnvInputClass && it->level < 5));
    if (it->envStarted && EventPriorities[it->level][xEnvInputClass]) {
        if (SystemState *next = envInputStep<true>(state, it))
            return commonEnd(next, events, reports, mscLines);
        finishClass(it);
    }
    if (it->level < 5) {
        ownIterator(iterator);
        if (SystemState *next = searchLevel(state, *iterator))
            return commonEnd(next, events, reports, mscLines);
    }
    xCurrentSystemState = state;
    return endEnumeration(iterator, events, reports, mscLines);
}

void xEndSuccessors(SystemState *state, SuccessorIterator **iterator)
{
    startOfCall(state);
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    // The search below writes the iterator: the shared one is searched in a copy.
    SuccessorIterator shared = spentAfterInternal;
    SuccessorIterator *it = *iterator == &spentAfterInternal ? &shared : *iterator;
    if (!it->noneLeft || (xMscActive && xIsMscStep(state)) || (it->level < 5 && searchLevel(state, it))) {
        fprintf(stderr, "an enumeration said to be spent has a successor left\n");
        abort();
    }
#endif
    xFreeSuccessorIterator(iterator);
    xRefReleaseCheck = 1;
}

int xObserverProcessBelow(IdNode *node)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if ((n->kind == xProcessEC || n->kind == xProcessTypeEC) && static_cast<xPrsIdNode *>(n)->isObserver)
            return 1;
        if (xObserverProcessBelow(n))
            return 1;
    }
    return 0;
}

void xFreeSuccessorIterator(SuccessorIterator **iterator)
{
    if (*iterator == &spentAfterInternal) {
        checkSharedIterator();
        *iterator = nullptr;
        return;
    }
    xFreeBlockOf(iterator, sizeof(SuccessorIterator));
}

void xForgetNoneLeft(SuccessorIterator **iterator)
{
    ownIterator(iterator);
    (*iterator)->noneLeft = 0;
}

int xAnyNonObserverReady()
{
    SystemState *state = xCurrentSystemState;
    if (!state)
        return 0;
    for (PId *p = state->readyList; p && *p; p++) {
        int slot = *p == xEnvPId ? 0 : *p;
        if (slot < xInstanceCount(state) && !isObserver(state->instances[slot]))
            return 1;
    }
    return 0;
}

int xFindNonEmptyChannel(SystemState *state, int32_t from)
{
    // Mostly no queue exists: then the state shares one array of absent ones.
    if (!state->channelQueues || state->channelQueues == xSharedAbsentQueues)
        return 0;
    for (int c = from; c < xChannelCount; c++) {
        ChannelQueue *queue = state->channelQueues[c];
        if (queue && !xListIsEmpty(reinterpret_cast<PtrList>(queue->signals)))
            return 1;
    }
    return 0;
}

void xSendEnvSignal(SignalRecord *definition)
{
    xEnvInputSignal = definition;
    xOutput(copyOfDefinition(definition), definition->signalNode->prio, nullptr);
    xTransitionProgress = 1;
}
