// Canonical instance order: PId maps and their application to a state.
#pragma once
#include <cstdint>
#include "explore/state.h"

// 1 when values of the sort can hold a PId.
int xContainPIds(IdNode *sort);
// Identity map of the state's instance table (kernel allocator, length * 4 bytes).
void xNewPIdMap(int32_t **map, int32_t *length, SystemState *state);
void xSubstPIdInSystemState(const int32_t *map, int32_t length, SystemState *state);

// Tests watch the maps handed to xSubstPIdInSystemState.
using xPIdMapObserver = void (*)(const int32_t *map, int32_t length, SystemState *state);
extern xPIdMapObserver xSubstPIdObserver;
