// The system state record that the kernel reads and writes: the instance
// table, ready, timer and waiting lists, user areas, channel queues and the
// MSC part. The state store (explore/) copies, compares and frees states.
#pragma once
#include <cstdint>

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
    PId *readyList;                // null-terminated, null when empty
    SignalRecord **timers;         // PtrList, by expiry
    PId *waitingList;              // null-terminated, null when empty
    UserArea **areas;              // PtrList
    ChannelQueue **channelQueues;  // xChannelCount entries; null entry = empty
    MSCVerifState *msc;
};

// Same as 0 <= slot < xInstanceCount(state), but looks only at the slots up
// to `slot`: lookups by PId are frequent and PIds are small.
inline int xInstanceSlotExists(SystemState *state, int32_t slot)
{
    ProcessInstance **list = state->instances;
    if (slot < 0 || !list) return 0;
    for (int32_t k = 0; k < slot; k++)
        if (!list[k]) return 0;
    return list[slot] != nullptr;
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
