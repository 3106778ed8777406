// The state store: system states (kernel/systemstate.h) shared
// copy-on-write between states under share counts.
#pragma once
#include <cstdint>

#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"

// A new entry holding one share of the area.
UserArea *xNewUserArea(IdNode *sort, void *area);

// Copy-on-write bookkeeping of the state most recently made.
extern int32_t *xInstanceTouched;
extern int32_t xInstanceTouchedCount;
extern int32_t xInstanceTouchedSize;
extern int32_t *xChannelTouched;
extern SystemState *xCopySourceState;
extern SystemState *xCopyTargetState;
extern int32_t xRefCopyCheck;
extern int32_t xRefReleaseCheck;

// Sort flags set by the start-up sort check.
extern int32_t xContainsRef;
extern int32_t xContainsOwn;
extern int32_t xContainsORef;

SystemState *xCopySystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel);
void xFreeSystemState(SystemState *state);
// Gives the state up as xFreeSystemState does, but may keep its record, with
// its shares, for a later copy to be made from (depth-first searches, whose
// next copy is mostly of the parent of the state given up). A search that
// gives states up frees the spares with xFreeSpareStates when it ends.
inline void xSpareSystemState(SystemState *state);
void xFreeSpareStates();

// The spares, the latest on top (explore/state.cpp). The searches give a
// state up per transition, so the common case below is inline.
constexpr int xSpareRoom = 256;
extern SystemState *xSpareStack[xSpareRoom];
extern int xSpareCount;
// xSpareSystemState where the inline case does not hold.
void xSpareSystemStateElse(SystemState *state);

// Whether the state may be kept as a spare now: only states without user
// areas or MSC part, of systems without Ref, Own or ORef sorts, while there
// is room.
inline bool xSpareFits(const SystemState *state)
{
    return xSpareCount < xSpareRoom && !state->areas && !state->msc &&
           !(xContainsRef | xContainsOwn | xContainsORef);
}

inline void xSpareSystemState(SystemState *state)
{
#ifndef __SANITIZE_ADDRESS__   // sanitized builds hide each spare, out of line
    if (state && xSpareFits(state)) {
        // Of the store's pointers only the current state may be followed:
        // the others are only compared with live states, and the next copy
        // sets them again, or xFreeSystemState forgets them, before the
        // record goes.
        if (state == xCurrentSystemState) xCurrentSystemState = nullptr;
        xSpareStack[xSpareCount++] = state;
        return;
    }
#endif
    xSpareSystemStateElse(state);
}
int xEqSystemState(SystemState *a, SystemState *b);
void xResetTouchedFlags(SystemState *state);
ChannelQueue *xCopyChannelQueue(ChannelQueue *queue);
// Gives up the state's array of channel queues, all of them absent: null
// stands for that.
void xDropChannelQueues(SystemState *state);
// The read-only array of absent queues that most states whose queues are all
// absent share: a state holding it (or none) has no signal in a channel.
extern ChannelQueue *const xSharedAbsentQueues[];

// The channel node of a channel number, and whether its queue delays
// signals (Define-Channel-Queue). The table is rebuilt when the channel
// count changes.
xChannelIdNode *xChannelOfNumber(int32_t number);
int xChannelQueueOn(int32_t number);
