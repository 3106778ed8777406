#include "kernel/dynmem.h"

#include "kernel/alloc.h"

// Until the state keeps a list of user areas, an area is just a kernel block.
void *xNewDynamicArea(int32_t size)
{
    return xAllocBlock(static_cast<uint32_t>(size));
}

void *xNewDynamicAreaOfSort(int32_t size, IdNode *)
{
    return xAllocBlock(static_cast<uint32_t>(size));
}

void xFreeDynamicArea(void **area, int32_t size)
{
    xFreeBlock(area, static_cast<uint32_t>(size));
}
