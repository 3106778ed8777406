// Kernel allocator (zero-filled blocks released with their size, free lists
// per size) and the heap wrappers that never return null.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/host.h"   // the heap underneath (xHeapHooks)

void xInitAllocator();
void *xAllocBlock(uint32_t size);
void xFreeBlock(void **block, uint32_t size);

template <class T>
inline void xFreeBlockOf(T **block, uint32_t size)
{
    xFreeBlock(reinterpret_cast<void **>(block), size);
}

void *xMalloc(size_t size);
void *xCalloc(size_t count, size_t size);
void *xRealloc(void *block, size_t size);
void xFree(void *block);
// As xCalloc and xRealloc, but null when the heap has no room (the block
// given to xTryRealloc then stays as it was): for sizes a user chooses,
// where running out must end one command rather than the program.
void *xTryCalloc(size_t count, size_t size);
void *xTryRealloc(void *block, size_t size);

struct ByteBuffer {
    uint32_t size;
    unsigned char *data;
};

ByteBuffer *xNewByteBuffer(uint32_t size);
ByteBuffer *xGrowByteBuffer(ByteBuffer *buffer, uint32_t size);
void xFreeByteBuffer(ByteBuffer *buffer);

// The shared cell that every heap request of size 0 yields.
void *xEmptyHeapCell();

// Number of kernel blocks taken and not yet released (for leak tests).
int64_t xOutstandingKernelBlocks();
int64_t xAllocatedKernelBlocks();
int64_t xReleasedKernelBlocks();
// Checked builds start with every kernel block taken from and given back to
// the heap directly; 0 restores the free lists (the allocator's own tests).
void xSetAllocatorDirect(int on);
