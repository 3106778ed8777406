/*
 * Pairs each allocation of a dynamic area with its registration in a state's list, and each
 * release with the removal of that entry.
 */
#include "kernel/dynmem.h"

#include "kernel/alloc.h"

void *xNewDynamicArea(int32_t size)
{
    void *area = xAllocBlock(static_cast<uint32_t>(size));
    UserMalloc(area);
    return area;
}

void *xNewDynamicAreaOfSort(int32_t size, IdNode *sortNode)
{
    void *area = xAllocBlock(static_cast<uint32_t>(size));
    UserMalloc2(area, sortNode);
    return area;
}

void xFreeDynamicArea(void **area, int32_t size)
{
    // This call also unregisters the area, so it comes before the release; a shared area only
    // loses this pointer.
    if (xUserFreeKeepsArea(*area)) {
        *area = nullptr;
        return;
    }
    if (*area) xFreeBlock(area, static_cast<uint32_t>(size));
}
