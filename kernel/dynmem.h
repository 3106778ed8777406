// Dynamic areas of Ref, Own and ORef values, registered with the state that
// holds them.
#pragma once
#include <cstdint>

#include "kernel/dynmem_upcalls.h"

struct IdNode;

// A zero-filled area of the size, registered without a sort.
void *xNewDynamicArea(int32_t size);
// The same, registered with the given Ref, Own or ORef sort (the pointer
// sort, not the referenced one).
void *xNewDynamicAreaOfSort(int32_t size, IdNode *sortNode);
// Unregisters the area, releases it with its size unless another state
// still lists it, and clears the pointer.
void xFreeDynamicArea(void **area, int32_t size);
