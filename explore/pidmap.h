// Canonical instance order and the renumbering of every PId of a state when
// an instance is inserted before others.
#pragma once
#include <cstdint>

#include "kernel/instance.h"
#include "kernel/state_upcalls.h"   // xInsertInstance

struct SystemState;

// Entry i holds the new PId of the instance that had PId i.
using PIdMap = int32_t *;

void xNewPIdMap(PIdMap *map, int32_t *length, SystemState *state);
void xFreePIdMap(PIdMap *map, int32_t length);
void xSubstPIdInSystemState(const int32_t *map, int32_t length, SystemState *state);
void xSubstPIdInSignal(const int32_t *map, int32_t length, SignalRecord *signal);
void xSubstPIdInValue(const int32_t *map, int32_t length, void *value, IdNode *sortNode);
int xContainPIds(IdNode *sortNode);
int xInstanceHoldsChangedPId(int32_t index, const int32_t *map, int32_t length, SystemState *state);
int xSignalHoldsChangedPId(int32_t index, const int32_t *map, int32_t length, SignalRecord *signal,
                           SystemState *state);
void xMSCResetInstanceCache(SystemState *state);

// Tests watch the maps handed to xSubstPIdInSystemState.
using xPIdMapObserver = void (*)(const int32_t *map, int32_t length, SystemState *state);
extern xPIdMapObserver xSubstPIdObserver;
