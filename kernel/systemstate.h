// The system state record that the kernel reads and writes: the instance
// table, ready, timer and waiting lists, user areas, channel queues and the
// MSC part. The state store (explore/) copies, compares and frees states.
#pragma once
#include <cassert>
#include <cstdint>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/pid.h"
#include "kernel/signal.h"

struct MSCVerifState;

struct ChannelQueue {
    SignalRecord **signals;   // PtrList, in queue order
    int32_t shareCount;
};

struct UserArea {
    IdNode *sort;             // Ref, Own or ORef root sort, null while unknown
    void *area;
    int32_t referenced;
    int32_t shareCount;       // states whose area lists hold this entry
};

struct SystemState {
    ProcessInstance **instances;   // PtrList; slot 0 the environment
    PId *readyList;                // null-terminated, null when empty; shared (below)
    SignalRecord **timers;         // PtrList, by expiry
    PId *waitingList;              // as the ready list
    UserArea **areas;              // PtrList
    ChannelQueue **channelQueues;  // xChannelCount entries; null entry = empty
    MSCVerifState *msc;
};

// The state copied last and the instance slots it had when copied: each
// exists in it for as long as it lives, since tables never lose a slot. The
// state store sets them and clears them when that state is freed. (Not a
// field: a longer state record takes a larger heap block.)
extern SystemState *xSlotsKnownState;
extern int32_t xSlotsKnown;
// Whether some table has ever held two instances of the process: every
// instance is made by xAllocInstance, which records the process when the
// table it adds to holds one already, and tables are copied whole. While
// it says no, a receiver found in a slot is the only one of its process
// wherever that slot holds it. xSeveralInstancesEpoch moves on whenever a
// process is recorded.
bool xHadSeveralInstances(IdNode *processNode);
extern int32_t xSeveralInstancesEpoch;

// Ready and waiting lists: a copy shares its parent's arrays, since the
// kernel replaces a list whenever it changes one (most transitions do, for
// the ready list). The word before the first entry counts the states that
// hold the array; only a list held by one state may be written in place.
inline int32_t &xPIdListShares(PId *list) { return list[-1]; }

// The block holds the share count, the entries and the null end, rounded up
// to an even number of words: a list of n entries and one of n + 1 then
// share a block size whenever n is odd, and an edit of a list held by one
// state can stay in its block (the heap gives such sizes the same chunk).
inline uint32_t xPIdListBytes(int count) { return (uint32_t)(((count + 3) & ~1) * sizeof(PId)); }

// One-entry lists for the small PIds, shared by every state whose list
// holds just that PId (the commonest ready list), and two-entry lists for
// the smaller ones (the list an output makes beside the executing
// instance): such a list is taken instead of made. The table holds a share
// of each, so no release frees one and no edit writes one in place.
constexpr int xSingleListCount = 64;
constexpr int xPairListCount = 16;
struct xSingleListTable {
    PId words[xSingleListCount][4];   // share count, the PId, the null end, padding
    PId pairs[xPairListCount][xPairListCount][4];   // share count, the two PIds, the null end
    constexpr xSingleListTable() : words{}, pairs{}
    {
        for (int pid = 0; pid < xSingleListCount; pid++) {
            words[pid][0] = 1;
            words[pid][1] = pid;
        }
        for (int a = 0; a < xPairListCount; a++)
            for (int b = 0; b < xPairListCount; b++) {
                pairs[a][b][0] = 1;
                pairs[a][b][1] = a;
                pairs[a][b][2] = b;
            }
    }
};
extern xSingleListTable xSingleLists;

inline bool xIsTableList(const PId *list)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(list), base = reinterpret_cast<uintptr_t>(&xSingleLists);
    return at >= base && at < base + sizeof xSingleLists;
}

// An array of `count` entries and its null end, held by one state; the
// caller writes every entry.
inline PId *xNewPIdList(int count)
{
    void *block = xTakeListedBlock(xPIdListBytes(count));
    if (!block) block = xAllocBlockSlow(xPIdListBytes(count));
    PId *list = static_cast<PId *>(block) + 1;
    xPIdListShares(list) = 1;
    return list;
}

// The state gives up its hold on the list of `count` entries.
inline void xReleasePIdList(PId **list, int count)
{
    PId *l = *list;
    if (!l) return;
    *list = nullptr;
    assert(xPIdListShares(l) > 0);
    if (--xPIdListShares(l) > 0) return;
    assert(!xIsTableList(l));
    void *block = l - 1;
    xFreeBlock(&block, xPIdListBytes(count));
}

// A copy's hold on the same list.
inline PId *xSharePIdList(PId *list)
{
    if (list) xPIdListShares(list)++;
    return list;
}

// A list of `pid` alone, held by the caller's state.
inline PId *xOnePIdList(PId pid)
{
    if (pid > 0 && pid < xSingleListCount) return xSharePIdList(&xSingleLists.words[pid][1]);
    PId *list = xNewPIdList(1);
    list[0] = pid;
    list[1] = xNullPId;
    return list;
}

// A list of its own of `first` then `second`, held by the caller's state.
inline PId *xNewPIdPair(PId first, PId second)
{
    PId *list = xNewPIdList(2);
    list[0] = first;
    list[1] = second;
    list[2] = xNullPId;
    return list;
}

// The list of `first` then `second`, held by the caller's state: the
// table's where there is one.
inline PId *xTwoPIdList(PId first, PId second)
{
    if (first > 0 && first < xPairListCount && second > 0 && second < xPairListCount)
        return xSharePIdList(&xSingleLists.pairs[first][second][1]);
    return xNewPIdPair(first, second);
}

// Makes *list held by this state alone before an in-place write.
inline void xOwnPIdList(PId **list)
{
    PId *l = *list;
    if (!l || xPIdListShares(l) == 1) return;
    int n = xPIdCount(l);
    PId *own = xNewPIdList(n);
    for (int i = 0; i <= n; i++) own[i] = l[i];
    xReleasePIdList(list, n);
    *list = own;
}

// Same as 0 <= slot < xInstanceCount(state), but looks only at the slots up
// to `slot`: lookups by PId are frequent and PIds are small.
inline int xInstanceSlotWalk(ProcessInstance **list, int32_t slot)
{
    for (int32_t k = 0; k < slot; k++)
        if (!list[k]) return 0;
    return list[slot] != nullptr;
}

inline int xInstanceSlotExists(SystemState *state, int32_t slot)
{
    ProcessInstance **list = state->instances;
    if (slot < 0 || !list) return 0;
    if (state == xSlotsKnownState && slot < xSlotsKnown) {
        assert(xInstanceSlotWalk(list, slot));
        return 1;
    }
    return xInstanceSlotWalk(list, slot);
}

// xInstanceOf in a given state, inline for the output and scheduling paths
// that look instances up several times per transition.
inline ProcessInstance *xInstanceInState(SystemState *state, PId pid)
{
    if (!state || !state->instances) return nullptr;
    if (pid == xEnvPId) return state->instances[0];
    if (pid < 1 || !xInstanceSlotExists(state, pid)) return nullptr;
    return state->instances[pid];
}

// Whether the re-evaluation of continuous signals and enabling conditions
// after a transition has anything to do in the state: mostly nothing waits
// and no continuous signal was ever made.
inline bool xReevaluationDue(const SystemState *state)
{
    const PId *waiting = state->waitingList;
    return xContinuousSignalsMade || (waiting && waiting[0]);
}
