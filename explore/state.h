// System states: the instance table, ready, timer and waiting lists, user
// areas, channel queues and the MSC part, shared copy-on-write between
// states under share counts.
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

// A new entry holding one share of the area.
UserArea *xNewUserArea(IdNode *sort, void *area);

struct SystemState {
    ProcessInstance **instances;   // PtrList; slot 0 the environment
    PId *readyList;                // null-terminated, null when empty
    SignalRecord **timers;         // PtrList, by expiry
    PId *waitingList;              // null-terminated, null when empty
    UserArea **areas;              // PtrList
    ChannelQueue **channelQueues;  // xChannelCount entries; null entry = empty
    MSCVerifState *msc;
};

extern SystemState *xCurrentSystemState;

// Copy-on-write bookkeeping of the state most recently made.
extern int32_t *xInstanceTouched;
extern int32_t xInstanceTouchedCount;
extern int32_t xInstanceTouchedSize;
extern int32_t *xChannelTouched;
extern int32_t xChannelTouchedCount;
extern SystemState *xCopySourceState;
extern SystemState *xCopyTargetState;
extern int32_t xRefCopyCheck;
extern int32_t xRefReleaseCheck;

// Sort flags set by the start-up sort check.
extern int32_t xContainsRef;
extern int32_t xContainsOwn;
extern int32_t xContainsORef;

SystemState *xCopySystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel);
void xTouchSystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel);
void xFreeSystemState(SystemState *state);
int xEqSystemState(SystemState *a, SystemState *b);
void xResetTouchedFlags(SystemState *state);
ChannelQueue *xCopyChannelQueue(ChannelQueue *queue);
void xReleaseChannelQueue(ChannelQueue **queue);

// Lengths of the PId arrays (null counts as empty).
int xPIdListLength(const PId *list);
int xInstanceCount(SystemState *state);   // slots, environment included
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

// The channel node of a channel number, and whether its queue delays
// signals (Define-Channel-Queue). The table is rebuilt when the channel
// count changes.
xChannelIdNode *xChannelOfNumber(int32_t number);
int xChannelQueueOn(int32_t number);
