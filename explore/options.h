// State-space generation options with their defaults, and the event
// priority matrix.
#pragma once
#include <cstdint>

#include "kernel/options.h"   // the options that the kernel reads

extern int32_t xTimerCheckLevel;
extern int32_t xMscConditionCheck;
extern int32_t xSchedulingAll;       // 0 First, 1 All
extern int32_t xSpontaneousProgress;
extern int32_t xMscSkipInternal;
extern int32_t xMaxTestValues;
extern int32_t xMaxSignalDefinitions;
extern int32_t xSavingValues;

// Row: priority level 1-5 stored as 0-4; column: event class (0 internal,
// 1 input from ENV, 2 timeout, 3 channel output, 4 spontaneous).
extern int32_t EventPriorities[5][5];

void xSetPriorities(int32_t internal, int32_t envInput, int32_t timeout, int32_t channelOutput,
                    int32_t spontaneous);
void xDefaultPriorities();
int xPrioritiesAreDefault();
void xDefaultStateSpaceOptions();
