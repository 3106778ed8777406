#include "explore/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include "explore/eqstate.h"
#include "explore/instcopy.h"
#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/refcheck.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/upcalls.h"

SystemState *xCurrentSystemState = nullptr;

int32_t *xInstanceTouched = nullptr;
int32_t xInstanceTouchedCount = 0;
int32_t xInstanceTouchedSize = 0;
int32_t *xChannelTouched = nullptr;
SystemState *xCopySourceState = nullptr;
SystemState *xCopyTargetState = nullptr;
int32_t xRefCopyCheck = 1;
int32_t xRefReleaseCheck = 1;


namespace {

uint32_t slots(int count) { return (uint32_t)((count + 1) * sizeof(void *)); }

// The length of a null-ended list, inline: every state copied and freed
// walks its lists. The walks here count in native width, so that no index
// is widened at every entry.
template <class T>
inline int countOf(T *const *list)
{
    size_t n = 0;
    if (list)
        while (list[n]) n++;
    return (int)n;
}

// `orefs`: whether the system may have ORef sorts (a copy from a spare
// knows it has none).
[[gnu::always_inline]] inline void resetTouched(int n, bool orefs = true);

// Both flag tables hold at least this many entries, so that a reset of a
// small system clears a fixed size inline, not by a call: every state copy
// resets them.
constexpr int32_t touchedMinEntries = 16;
int32_t channelTouchedSize = 0;


// The null entry at the end is copied with the rest.
void **copyPtrArray(void **list, int count) { return static_cast<void **>(xAllocBlockCopy(list, slots(count))); }

void freePtrArray(void ***list, int count)
{
    if (*list) xFreeBlock(reinterpret_cast<void **>(list), slots(count));
}

IdNode *referencedSort(IdNode *sort)
{
    if (!sort || (sort->kind != xSortEC && sort->kind != xSyntypeEC)) return nullptr;
    return static_cast<xSortIdNode *>(sort)->parentSort;
}

int isRefSort(IdNode *sort)
{
    return sort && static_cast<xSortIdNode *>(sort)->sortClass == xRef_Sort;
}

int32_t sortSize(IdNode *sort) { return static_cast<xSortIdNode *>(sort)->sortSize; }


// States whose channel queues are all absent share one read-only array of
// null entries: most states of a system without delaying channels. A touch
// gives a state its own array before a queue is written, and a write that
// misses it faults.
constexpr int32_t absentQueueSlots = 64;

}  // namespace

ChannelQueue *const xSharedAbsentQueues[absentQueueSlots] = {};

namespace {

ChannelQueue **absentQueues() { return const_cast<ChannelQueue **>(xSharedAbsentQueues); }

// The array a copy whose queues are all absent gets.
ChannelQueue **newAbsentQueues()
{
    if (xChannelCount <= absentQueueSlots) return absentQueues();
    return static_cast<ChannelQueue **>(xAllocBlock((uint32_t)(xChannelCount * sizeof(ChannelQueue *))));
}

bool allAbsent(ChannelQueue *const *queues)
{
    if (!queues) return true;
    for (int c = 0; c < xChannelCount; c++)
        if (queues[c]) return false;
    return true;
}

// Areas are private to each state under Ref sorts; otherwise entries are
// shared between states.
int areasPerState() { return xContainsRef || !(xContainsOwn || xContainsORef); }

void copyAreas(SystemState *source, SystemState *copy)
{
    int n = countOf(source->areas);
    if (n == 0) return;
    copy->areas = reinterpret_cast<UserArea **>(copyPtrArray(reinterpret_cast<void **>(source->areas), n));
    if (!areasPerState()) {
        for (int i = 0; i < n; i++) copy->areas[i]->shareCount++;
        return;
    }
    for (int i = 0; i < n; i++) {
        UserArea *old = copy->areas[i];
        if (!referencedSort(old->sort) || !old->area)
            copy->areas[i] = xNewUserArea(nullptr, nullptr);
        else if (!isRefSort(old->sort))
            old->shareCount++;
    }
    // Ref areas get private copies once the Own entries they may hold are
    // shared; the Ref pointers inside are rewritten by the reference pass.
    for (int i = 0; i < n; i++) {
        UserArea *old = source->areas[i];
        IdNode *ref = referencedSort(old->sort);
        if (!ref || !old->area || !isRefSort(old->sort)) continue;
        void *area = xAllocBlock((uint32_t)sortSize(ref));
        xCopyValue(old->area, area, ref);
        copy->areas[i] = xNewUserArea(old->sort, area);
    }
}

void releaseArea(UserArea *entry)
{
    if (--entry->shareCount > 0) return;
    IdNode *ref = referencedSort(entry->sort);
    if (entry->area && ref) {
        // Own areas inside are released through their own entries.
        int32_t releaseOwn = xReleaseOwnValues;
        xReleaseOwnValues = 0;
        xReleaseValue(entry->area, ref);
        xReleaseOwnValues = releaseOwn;
        xFreeBlock(&entry->area, (uint32_t)sortSize(ref));
    }
    xFreeBlock(reinterpret_cast<void **>(&entry), sizeof(UserArea));
}

int eqSignalLists(SignalRecord **a, SignalRecord **b)
{
    int n = xListLength(reinterpret_cast<PtrList>(a));
    if (n != xListLength(reinterpret_cast<PtrList>(b))) return 0;
    for (int i = 0; i < n; i++)
        if (!xEqSignal(a[i], b[i])) return 0;
    return 1;
}

int xEqChannelQueue(ChannelQueue *a, ChannelQueue *b)
{
    if (!a || !b) return a == b;
    return eqSignalLists(a->signals, b->signals);
}

int xEqChannelQueues(SystemState *a, SystemState *b)
{
    for (int c = 0; c < xChannelCount; c++) {
        ChannelQueue *qa = a->channelQueues ? a->channelQueues[c] : nullptr;
        ChannelQueue *qb = b->channelQueues ? b->channelQueues[c] : nullptr;
        if (!xEqChannelQueue(qa, qb)) return 0;
    }
    return 1;
}

int xEqUserAreas(SystemState *a, SystemState *b)
{
    int n = xListLength(reinterpret_cast<PtrList>(a->areas));
    if (n != xListLength(reinterpret_cast<PtrList>(b->areas))) return 0;
    if (n == 0) return 1;
    std::vector<char> matched((size_t)n, 0);
    for (int i = 0; i < n; i++) {
        UserArea *ea = a->areas[i];
        IdNode *ref = referencedSort(ea->sort);
        if (!ref) return 0;
        int found = 0;
        for (int j = 0; j < n && !found; j++) {
            UserArea *eb = b->areas[j];
            if (matched[j] || !eb->sort) continue;
            if (eb->sort == ea->sort && xEqValue(ea->area, eb->area, ref)) matched[j] = found = 1;
        }
        if (!found) return 0;
    }
    return 1;
}

}  // namespace

int xPIdListLength(const PId *list) { return xPIdCount(list); }

int xInstanceCount(SystemState *state) { return countOf(state->instances); }

void xResetTouchedFlags(SystemState *state) { resetTouched(countOf(state->instances)); }

namespace {

int32_t *newFlagTable(int32_t entries)
{
    if (entries < touchedMinEntries) entries = touchedMinEntries;
    return static_cast<int32_t *>(xCalloc((size_t)entries, sizeof(int32_t)));
}

void clearFlags(int32_t *flags, int32_t size)
{
    if (size) memset(flags, 0, (size_t)size * sizeof(int32_t));
}

// A table too small for the system grows; the rest is cleared whole.
void resetTouchedTables(int n)
{
    if (n > xInstanceTouchedSize) {
        xFree(xInstanceTouched);
        xInstanceTouched = newFlagTable(n);
        xInstanceTouchedSize = n > touchedMinEntries ? n : touchedMinEntries;
    } else {
        clearFlags(xInstanceTouched, xInstanceTouchedSize);
    }
    xInstanceTouchedCount = n;
    if (xChannelCount > channelTouchedSize) {
        xFree(xChannelTouched);
        xChannelTouched = newFlagTable(xChannelCount);
        channelTouchedSize = xChannelCount > touchedMinEntries ? xChannelCount : touchedMinEntries;
    } else {
        clearFlags(xChannelTouched, channelTouchedSize);
    }
}

// Whether an instance's record or a channel queue is the copy's own is its
// share count (1: no other state holds it), so a touch asks the count and
// not the flags. Only systems with ORef sorts, which rewrite a record's
// references once when they take it, read the instance flags; checked
// builds keep both tables too, and check that what a flag names is held by
// the copy alone.
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
constexpr bool checkedFlags = true;
#else
constexpr bool checkedFlags = false;
#endif

inline bool flagsRead(bool orefs = true) { return checkedFlags || (orefs && xContainsORef); }

// Mostly both tables are of the smallest size and are cleared inline. While
// no flag is read the instance table only keeps room for the instances.
inline void resetTouched(int n, bool orefs)
{
    if (!flagsRead(orefs)) {
        if (n > xInstanceTouchedSize) resetTouchedTables(n);
        xInstanceTouchedCount = n;
        return;
    }
    if (xInstanceTouchedSize == touchedMinEntries && n <= touchedMinEntries &&
        channelTouchedSize == touchedMinEntries && xChannelCount <= touchedMinEntries) {
        memset(xInstanceTouched, 0, touchedMinEntries * sizeof(int32_t));
        memset(xChannelTouched, 0, touchedMinEntries * sizeof(int32_t));
        xInstanceTouchedCount = n;
    } else {
        resetTouchedTables(n);
    }
}

// The pointers of the store that name the state are cleared when it goes.
void forgetState(SystemState *state)
{
    if (state == xCurrentSystemState) xCurrentSystemState = nullptr;
    if (state == xCopyTargetState) xCopyTargetState = nullptr;
    if (state == xSlotsKnownState) xSlotsKnownState = nullptr;
    if (state == xCopySourceState) xCopySourceState = nullptr;
}

void releaseQueues(SystemState *state)
{
    if (state->channelQueues == absentQueues()) {
        state->channelQueues = nullptr;
    } else if (state->channelQueues) {
        for (int c = 0; c < xChannelCount; c++) {
            // Mostly a queue shared with the parent: only its count changes.
            ChannelQueue *q = state->channelQueues[c];
            if (q && q->shareCount >= 2)
                q->shareCount--;
            else if (q)
                xReleaseChannelQueue(&state->channelQueues[c]);
        }
        xFreeBlock(reinterpret_cast<void **>(&state->channelQueues),
                   (uint32_t)(xChannelCount * sizeof(ChannelQueue *)));
    }
}

void releaseInstance(ProcessInstance *instance)
{
    if (--instance->shareCount <= 0) xFreePlainInstanceRecord(instance);
}

}  // namespace

// ---- spare states ----
//
// A state given up by xSpareSystemState keeps its record and its shares, and
// a later copy is made from it by replacing only what differs from the
// source: in a depth-first search the next copy is mostly of the parent of
// the state given up last, which differs from it in an instance or two. An
// equal pointer is the same live record whatever the source, since the spare
// holds a share of it. Only states without user areas or MSC part, of
// systems without Ref, Own or ORef sorts, are kept.
//
// The spares are a stack, the latest taken first: a search backing off
// several levels gives up a state per level and then copies their parents
// on the way down again. As each copy takes a spare, a search holds at most
// as many as its stack was ever deep; a state given up while the spares
// are full is freed.
SystemState *xSpareStack[xSpareRoom];
int xSpareCount = 0;

namespace {

// A dangling use of the spare faults in sanitized builds, as after a free.
void hideSpare(SystemState *state)
{
#ifdef __SANITIZE_ADDRESS__
    __asan_poison_memory_region(state, sizeof(SystemState));
#else
    (void)state;
#endif
}

void showSpare(SystemState *state)
{
#ifdef __SANITIZE_ADDRESS__
    __asan_unpoison_memory_region(state, sizeof(SystemState));
#else
    (void)state;
#endif
}

// The spare's instance table made the source's: n is the source's count.
int recycleInstances(SystemState *state, SystemState *copy)
{
    ProcessInstance **from = state->instances, **to = copy->instances;
    int n = 0, k = 0;
    if (from && from[0]) {
        n = 1;
        if (to && to[0]) {
            to[0] = from[0];
            // Slots below i hold the source's instances.
            size_t i = 1;
            for (;; i++) {
                ProcessInstance *p = from[i], *q = to[i];
                if (p == q) {
                    if (!p) return (int)i;
                    continue;
                }
                if (!p || !q) break;
                p->shareCount++;
                releaseInstance(q);
                to[i] = p;
            }
            k = (int)i;
        }
        for (n = k > 0 ? k : 1; from[n]; n++) {}
    }
    // Tables of another length: the rest of the spare's goes, and the
    // source's is copied with shares from slot k on.
    int m = k;
    if (to && to[0]) {
        if (m == 0) m = 1;
        for (; to[m]; m++) releaseInstance(to[m]);
    }
    freePtrArray(reinterpret_cast<void ***>(&copy->instances), m);
    if (n > 0) {
        for (int i = k > 0 ? k : 1; i < n; i++) from[i]->shareCount++;
        copy->instances = reinterpret_cast<ProcessInstance **>(copyPtrArray(reinterpret_cast<void **>(from), n));
    }
    return n;
}

void recycleTimers(SystemState *state, SystemState *copy)
{
    SignalRecord **from = state->timers, **to = copy->timers;
    if (from == to) return;   // mostly neither has timers
    // Entries below i hold the source's timers.
    int i = 0;
    if (from && to && from[0] && to[0]) {
        size_t j = 0;
        for (;; j++) {
            SignalRecord *p = from[j], *q = to[j];
            if (p == q) {
                if (!p) return;
                continue;
            }
            if (!p || !q) break;
            p->shareCount++;
            xReleaseSignal(&to[j]);
            to[j] = p;
        }
        i = (int)j;
    }
    int t = i + countOf(from ? from + i : nullptr), u = i + countOf(to ? to + i : nullptr);
    for (int j = i; j < u; j++) xReleaseSignal(&to[j]);
    freePtrArray(reinterpret_cast<void ***>(&copy->timers), u);
    if (t == 0) return;
    copy->timers = reinterpret_cast<SignalRecord **>(copyPtrArray(reinterpret_cast<void **>(from), t));
    for (int j = i; j < t; j++) from[j]->shareCount++;
}

[[gnu::always_inline]] inline void recycleList(PId **to, PId *from)
{
    PId *l = *to;
    if (l == from) return;
    // Mostly a list shared with another state: only its count changes, and
    // the list need not be measured.
    if (l && xPIdListShares(l) > 1)
        xPIdListShares(l)--;
    else
        xReleasePIdList(to, xPIdCount(l));
    *to = xSharePIdList(from);
}

void recycleQueues(SystemState *state, SystemState *copy)
{
    ChannelQueue **from = state->channelQueues, **to = copy->channelQueues;
    // Mostly both the shared absent array: a spare's own array is no other
    // state's.
    if ((to == from && to) || xChannelCount <= 0) return;
    bool sourceAbsent = from == absentQueues() || allAbsent(from);
    if (to == absentQueues() && sourceAbsent) return;
    if (to && to != absentQueues() && !sourceAbsent) {
        for (int c = 0; c < xChannelCount; c++) {
            if (to[c] == from[c]) continue;
            if (from[c]) from[c]->shareCount++;
            xReleaseChannelQueue(&to[c]);
            to[c] = from[c];
        }
        return;
    }
    releaseQueues(copy);
    if (sourceAbsent) {
        copy->channelQueues = newAbsentQueues();
        return;
    }
    copy->channelQueues = static_cast<ChannelQueue **>(
        xAllocBlockCopy(from, (uint32_t)(xChannelCount * sizeof(ChannelQueue *))));
    for (int c = 0; c < xChannelCount; c++)
        if (from[c]) from[c]->shareCount++;
}

// Checked builds compare the recycled copy with what a plain copy holds:
// the source's records, each entry for entry, each held by both.
void checkRecycled(SystemState *state, SystemState *copy, int n)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    // Nor may the system have sorts whose references a copy rewrites.
    bool same = copy->readyList == state->readyList && copy->waitingList == state->waitingList &&
                !copy->areas && !copy->msc && !xContainsRef && !xContainsOwn && !xContainsORef;
    same = same && (!copy->readyList || xPIdListShares(copy->readyList) >= 2);
    same = same && (!copy->waitingList || xPIdListShares(copy->waitingList) >= 2);
    same = same && (n == 0 ? !copy->instances : n == countOf(copy->instances) && n == countOf(state->instances));
    for (int i = 0; same && i < n; i++)
        same = copy->instances[i] == state->instances[i] && (i == 0 || copy->instances[i]->shareCount >= 2);
    int t = countOf(state->timers);
    same = same && t == countOf(copy->timers);
    for (int i = 0; same && i < t; i++) same = copy->timers[i] == state->timers[i] && copy->timers[i]->shareCount >= 2;
    for (int c = 0; same && c < xChannelCount; c++) {
        ChannelQueue *a = state->channelQueues ? state->channelQueues[c] : nullptr;
        same = copy->channelQueues && copy->channelQueues[c] == a && (!a || a->shareCount >= 2);
    }
    if (!same) {
        fprintf(stderr, "a recycled state copy differs from its source\n");
        abort();
    }
#else
    (void)state;
    (void)copy;
    (void)n;
#endif
}

// The spare made a copy of state; xSlotsKnown is set to its instance
// count.
SystemState *recycledCopy(SystemState *state)
{
    SystemState *copy = xSpareStack[--xSpareCount];
    showSpare(copy);
    xCopyTargetState = copy;
    xCopySourceState = state;
    int n = recycleInstances(state, copy);
    xSlotsKnownState = copy;
    xSlotsKnown = n;
    recycleList(&copy->readyList, state->readyList);
    recycleTimers(state, copy);
    recycleList(&copy->waitingList, state->waitingList);
    recycleQueues(state, copy);
    checkRecycled(state, copy, n);
    return copy;
}

// A timeout's copy has the expired timer, or under time zero every timer,
// of its own.
void touchTimers(SystemState *copy, int t, int32_t instance, int32_t timer, int32_t channel)
{
    if (t <= 0 || timer < 0 || instance != xUndefinedPId || channel >= 0) return;
    if (xSymbolTimeZero)
        for (int i = 0; i < t; i++) xTouchSystemState(copy, xUndefinedPId, i, -1);
    else
        xTouchSystemState(copy, xUndefinedPId, timer, -1);
}

[[gnu::always_inline]] inline void touchInstance(SystemState *state, int32_t instance, bool orefs = true);

SystemState *plainCopy(SystemState *state, int32_t instance, int32_t timer, int32_t channel)
{
    auto *copy = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    xCopyTargetState = copy;
    xCopySourceState = state;

    // One walk counts the copy's shares and measures the table. The
    // environment in slot 0 is never copied or freed: its count is not kept.
    int n = 0;
    if (ProcessInstance **list = state->instances; list && list[0]) {
        for (n = 1; ProcessInstance *instance = list[n]; n++) instance->shareCount++;
        copy->instances = reinterpret_cast<ProcessInstance **>(copyPtrArray(reinterpret_cast<void **>(list), n));
    }
    xSlotsKnownState = copy;
    xSlotsKnown = n;
    copy->readyList = xSharePIdList(state->readyList);

    int t = countOf(state->timers);
    if (t > 0) {
        copy->timers = reinterpret_cast<SignalRecord **>(
            copyPtrArray(reinterpret_cast<void **>(state->timers), t));
        for (int i = 0; i < t; i++) copy->timers[i]->shareCount++;
        touchTimers(copy, t, instance, timer, channel);
    }
    copy->waitingList = xSharePIdList(state->waitingList);
    copyAreas(state, copy);

    if (xChannelCount > 0) {
        ChannelQueue **queues = state->channelQueues;
        if (queues != absentQueues() && !allAbsent(queues)) {
            copy->channelQueues = static_cast<ChannelQueue **>(
                xAllocBlockCopy(queues, (uint32_t)(xChannelCount * sizeof(ChannelQueue *))));
            for (int c = 0; c < xChannelCount; c++)
                if (queues[c]) queues[c]->shareCount++;
        } else {
            copy->channelQueues = newAbsentQueues();
        }
    }
    copy->msc = state->msc ? xMSCCopyState(state->msc) : nullptr;
    return copy;
}

}  // namespace

namespace {

// The copy's touch: both ways of copying leave its instance count in
// xSlotsKnown.
[[gnu::always_inline]] inline void touchCopy(SystemState *copy, int32_t instance, int32_t timer, int32_t channel,
                                             bool orefs)
{
    int n = xSlotsKnown;
    resetTouched(n, orefs);   // the copy has the same instances
    // Flags all clear, an instance below n alone (internal steps) goes
    // straight to its copy.
    if (timer < 0 && channel < 0 && instance >= 1 && instance < n)
        touchInstance(copy, instance, orefs);
    else if (instance != xUndefinedPId || channel >= 0)
        xTouchSystemState(copy, instance, timer, channel);
}

}  // namespace

SystemState *xCopySystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel)
{
    // Spares exist only in systems without Ref, Own or ORef sorts: a copy
    // made from one has no references to copy, check or rewrite.
    if (xSpareCount > 0 && !state->areas && !state->msc) {
        SystemState *copy = recycledCopy(state);
        if (timer >= 0) touchTimers(copy, countOf(copy->timers), instance, timer, channel);
        touchCopy(copy, instance, timer, channel, false);
        return copy;
    }
    xRefCopyCheck = 0;
    SystemState *copy = plainCopy(state, instance, timer, channel);
    touchCopy(copy, instance, timer, channel, true);
    if (xContainsRef) xCopyStateReferences(state, copy);
    if (xContainsORef) {
        int a = xListLength(reinterpret_cast<PtrList>(copy->areas));
        for (int i = 0; i < a; i++) {
            UserArea *entry = copy->areas[i];
            IdNode *ref = referencedSort(entry->sort);
            if (entry->area && ref) xSubstRefInValue(state, copy, entry->area, ref);
        }
    }
    xRefCopyCheck = 1;
    return copy;
}

// Same as timer < the timer count, without walking the whole list.
static bool timerSlotExists(SystemState *state, int32_t timer)
{
    SignalRecord **list = state->timers;
    if (!list) return false;
    for (int32_t k = 0; k < timer; k++)
        if (!list[k]) return false;
    return list[timer] != nullptr;
}

namespace {

bool touchableSlot(SystemState *state, int32_t instance)
{
    if (instance < 1 || instance >= xInstanceTouchedCount || (xContainsORef && xInstanceTouched[instance]))
        return false;
    if (!xInstanceSlotExists(state, instance)) return false;
    if (checkedFlags && xInstanceTouched[instance] && state->instances[instance]->shareCount != 1) {
        fprintf(stderr, "a touched instance record is shared with another state\n");
        abort();
    }
    return true;
}

// A touch in a system with ORef sorts: the copy's ORef values that point
// into the old state (its own record included, hence after the slot holds
// the copy) are rewritten.
[[gnu::noinline]] void touchInstanceWithRefs(SystemState *state, int32_t instance)
{
    ProcessInstance **slot = &state->instances[instance];
    if ((*slot)->shareCount > 1) {
        ProcessInstance *copy = xOwnInstance(slot);
        if (xCopySourceState && xCopySourceState != state && state == xCopyTargetState) {
            int32_t rewriteRefs = xRewriteRefValues;
            xRewriteRefValues = 0;
            xSubstRefInInstance(xCopySourceState, state, copy);
            xRewriteRefValues = rewriteRefs;
        }
    }
    xInstanceTouched[instance] = 1;
}

// Inline in both callers: every transition touches an instance or two. The
// copy reads no flag, so it can be the last thing done.
[[gnu::always_inline]] inline void touchInstance(SystemState *state, int32_t instance, bool orefs)
{
    if (orefs && xContainsORef) {
        touchInstanceWithRefs(state, instance);
        return;
    }
    ProcessInstance **slot = &state->instances[instance];
    if (checkedFlags) xInstanceTouched[instance] = 1;
    if ((*slot)->shareCount > 1) xOwnInstance(slot);
}

[[gnu::noinline]] void touchTimerOrChannel(SystemState *state, int32_t instance, int32_t timer, int32_t channel)
{
    if (touchableSlot(state, instance)) touchInstance(state, instance);
    if (timer >= 0 && timerSlotExists(state, timer)) {
        SignalRecord *old = state->timers[timer];
        state->timers[timer] = xCopyTimer(old);
        xReleaseSignal(&old);
    }
    if (channel >= 0) {
        if (channel >= xChannelCount || !state->channelQueues) {
            xInternalError("xTouchSystemState: Incorrect channel number\n");
        } else {
            // Whatever the flags say, the shared array is never written.
            if (state->channelQueues == absentQueues())
                state->channelQueues =
                    static_cast<ChannelQueue **>(xAllocBlock((uint32_t)(xChannelCount * sizeof(ChannelQueue *))));
            ChannelQueue *old = state->channelQueues[channel];
            if (checkedFlags) {   // only the check reads a channel flag
                if (xChannelTouched[channel] && old && old->shareCount != 1) {
                    fprintf(stderr, "a touched channel queue is shared with another state\n");
                    abort();
                }
                xChannelTouched[channel] = 1;
            }
            if (old && old->shareCount > 1) {
                state->channelQueues[channel] = xCopyChannelQueue(old);
                xReleaseChannelQueue(&old);
            }
        }
    }
}

}  // namespace

void xTouchSystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel)
{
    // Mostly one instance alone, touched with no frame of its own.
    if (timer < 0 && channel < 0) {
        if (touchableSlot(state, instance)) touchInstance(state, instance);
        return;
    }
    touchTimerOrChannel(state, instance, timer, channel);
}

ChannelQueue *xCopyChannelQueue(ChannelQueue *queue)
{
    if (!queue) return nullptr;
    auto *copy = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    copy->shareCount = 1;
    for (SignalRecord **s = queue->signals; s && *s; s++)
        xListAppend(reinterpret_cast<PtrList *>(&copy->signals), xCopySignal(*s));
    return copy;
}

void xReleaseChannelQueue(ChannelQueue **queue)
{
    ChannelQueue *q = *queue;
    if (!q) return;
    *queue = nullptr;
    if (q->shareCount >= 2) {
        q->shareCount--;
        return;
    }
    int n = xListLength(reinterpret_cast<PtrList>(q->signals));
    for (int i = 0; i < n; i++) xReleaseSignal(&q->signals[i]);
    freePtrArray(reinterpret_cast<void ***>(&q->signals), n);
    xFreeBlock(reinterpret_cast<void **>(&q), sizeof(ChannelQueue));
}

void xFreeSystemState(SystemState *state)
{
    if (!state) return;
    xRefReleaseCheck = 0;
    SystemState *released = xReleasedState;
    xReleasedState = state;
    // One walk releases the instances and measures the table; the
    // environment in slot 0 keeps no count.
    int n = 0;
    if (ProcessInstance **list = state->instances; list && list[0]) {
        for (n = 1; ProcessInstance *instance = list[n]; n++)
            if (--instance->shareCount <= 0) xFreeInstanceRecord(instance);
    }
    freePtrArray(reinterpret_cast<void ***>(&state->instances), n);

    int t = countOf(state->timers);
    for (int i = 0; i < t; i++) xReleaseSignal(&state->timers[i]);
    freePtrArray(reinterpret_cast<void ***>(&state->timers), t);

    // Entries shared with other states survive until the last one goes.
    int a = countOf(state->areas);
    for (int i = 0; i < a; i++) releaseArea(state->areas[i]);
    freePtrArray(reinterpret_cast<void ***>(&state->areas), a);

    releaseQueues(state);
    if (state->msc) xMSCFreeState(&state->msc);
    xReleasePIdList(&state->readyList, xPIdCount(state->readyList));
    xReleasePIdList(&state->waitingList, xPIdCount(state->waitingList));
    forgetState(state);
    xReleasedState = released;
    xFreeBlock(reinterpret_cast<void **>(&state), sizeof(SystemState));
    xRefReleaseCheck = 1;
}

void xSpareSystemStateElse(SystemState *state)
{
    if (!state) return;
    if (!xSpareFits(state)) {
        xFreeSystemState(state);
        return;
    }
    if (state == xCurrentSystemState) xCurrentSystemState = nullptr;
    xSpareStack[xSpareCount++] = state;
    hideSpare(state);
}

void xFreeSpareStates()
{
    while (xSpareCount > 0) {
        SystemState *spare = xSpareStack[--xSpareCount];
        showSpare(spare);
        xFreeSystemState(spare);
    }
}

int xEqSystemState(SystemState *a, SystemState *b)
{
    int n = xInstanceCount(a);
    if (n != xInstanceCount(b)) return 0;
    for (int i = 1; i < n; i++)
        if (a->instances[i] != b->instances[i] && !xEqInstance(a->instances[i], b->instances[i]))
            return 0;
    if (!xSchedulingAll) {
        int r = xPIdCount(a->readyList);
        if (r != xPIdCount(b->readyList)) return 0;
        if (r && memcmp(a->readyList, b->readyList, (size_t)r * sizeof(PId)) != 0) return 0;
    }
    if (!eqSignalLists(a->timers, b->timers)) return 0;
    if (!xEqChannelQueues(a, b)) return 0;
    if (!xEqUserAreas(a, b)) return 0;
    if (!a->msc || !b->msc) return a->msc == b->msc;
    return xMSCEqState(a->msc, b->msc);
}

void xDropChannelQueues(SystemState *state)
{
    if (state->channelQueues && state->channelQueues != absentQueues())
        xFreeBlock(reinterpret_cast<void **>(&state->channelQueues),
                   (uint32_t)(xChannelCount * sizeof(ChannelQueue *)));
    state->channelQueues = nullptr;
}

UserArea *xNewUserArea(IdNode *sort, void *area)
{
    auto *entry = static_cast<UserArea *>(xAllocBlock(sizeof(UserArea)));
    entry->sort = sort;
    entry->area = area;
    entry->shareCount = 1;
    return entry;
}
