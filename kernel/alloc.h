// Kernel allocator (zero-filled blocks released with their size, free lists
// per size) and the heap wrappers that never return null.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/host.h"   // the heap underneath (xHeapHooks)

void xInitAllocator();

// The free lists per block size (a released block holds the link in its
// first word) and the block counters. The search takes and gives back
// several blocks per transition, so the common case is inline; the rest,
// and every block of a checked or sanitized build, goes to the functions.
constexpr uint32_t xFreeListCount = 200;
constexpr uint32_t xMinRecycledSize = 4;
struct xBlockLists {
    void *heads[xFreeListCount];
    int64_t allocated, released;   // blocks outstanding: the difference
    bool direct;
    // The sizes the inline paths take from and give back to the lists, as
    // one unsigned compare each: below takeBelow, and size - xMinRecycledSize
    // below giveSpan. Both are 0 while blocks go to the heap directly.
    uint32_t takeBelow, giveSpan;
};
extern xBlockLists xBlocks;
void *xAllocBlockSlow(uint32_t size);
void xFreeBlockSlow(void **block, uint32_t size);

#if defined(NDEBUG) && !defined(IRU_CHECKED_ALLOC) && !defined(__SANITIZE_ADDRESS__)
#define IRU_INLINE_BLOCKS 1
#endif

// A recycled block of the size taken off its list, unfilled; null when the
// list is empty or blocks go to the functions.
inline void *xTakeListedBlock(uint32_t size)
{
#ifdef IRU_INLINE_BLOCKS
    // takeBelow is never above the list count: the first test only tells
    // the compiler so for sizes it knows.
    if ((!__builtin_constant_p(size) || size < xFreeListCount) && size < xBlocks.takeBelow) {
        if (void *block = xBlocks.heads[size]) {
            std::memcpy(&xBlocks.heads[size], block, sizeof(void *));
            xBlocks.allocated++;
            return block;
        }
    }
#endif
    (void)size;
    return nullptr;
}

inline void *xAllocBlock(uint32_t size)
{
    if (void *block = xTakeListedBlock(size)) {
        std::memset(block, 0, size);
        return block;
    }
    return xAllocBlockSlow(size);
}

// A block holding a copy of `size` bytes from `from`: what xAllocBlock and a
// copy of the whole block give, without zero-filling bytes that the copy
// overwrites at once (records copied on write, several per transition).
inline void *xAllocBlockCopy(const void *from, uint32_t size)
{
    void *block = xTakeListedBlock(size);
    if (!block) block = xAllocBlockSlow(size);
    std::memcpy(block, from, size);
    return block;
}

inline void xFreeBlock(void **block, uint32_t size)
{
#ifdef IRU_INLINE_BLOCKS
    if (block && *block && size - xMinRecycledSize < xBlocks.giveSpan) {
        void *b = *block;
        std::memcpy(b, &xBlocks.heads[size], sizeof(void *));
        xBlocks.heads[size] = b;
        xBlocks.released++;
        *block = nullptr;
        return;
    }
#endif
    xFreeBlockSlow(block, size);
}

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
