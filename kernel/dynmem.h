// Dynamic areas of Ref, Own and ORef values.
#pragma once
#include <cstdint>

struct IdNode;

// A zero-filled area of the size for a value of the given sort.
void *xNewDynamicArea(int32_t size);
void *xNewDynamicAreaOfSort(int32_t size, IdNode *sortNode);
// Releases the area with its size and clears the pointer.
void xFreeDynamicArea(void **area, int32_t size);
