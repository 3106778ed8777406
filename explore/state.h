// One global state of the system under validation.
#pragma once
#include <cstdint>
#include "kernel/instance.h"

struct ChannelQueue;
struct UserArea;
struct MSCVerifState;

struct SystemState {
    ProcessInstance **instances;    // PtrList; slot 0 the environment, slot n PId n
    PId *readyList;                 // null-terminated
    SignalRecord **timerList;       // PtrList, ordered by expiry
    PId *waitingList;               // null-terminated
    UserArea **userAreas;           // PtrList
    ChannelQueue **channelQueues;   // xChannelCount entries, by channel number
    MSCVerifState *mscState;
};

// The state the kernel works on.
extern SystemState *xCurrentSystemState;
