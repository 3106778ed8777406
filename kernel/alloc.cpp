/*
 * Hands out zero-filled kernel blocks, recycled through one free list per exact size, and wraps
 * the general heap for everything else. The inline paths in the header serve the common sizes;
 * what they decline comes to the slow functions here, which work on the same lists and counters.
 * Kernel blocks are released with the size they were taken with, since nothing in the block
 * records it. Running out of memory ends the program, except in the two functions that return null
 * instead. No lock guards the shared state.
 */
#include "kernel/alloc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "kernel/upcalls.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Blocks resting on a free list are poisoned, so a use after release shows.
#define xPoison(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define xUnpoison(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define xPoison(block, size) ((void)0)
#define xUnpoison(block, size) ((void)0)
#endif

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
#define IRU_ALLOC_SIDE_TABLE 1
#include <unordered_map>
#endif

namespace {

constexpr size_t xReserveSize = 10000;

void *xMemoryReserve;

// Every zero-size heap request yields this cell.
alignas(16) unsigned char xEmptyCell[16];

#ifdef IRU_ALLOC_SIDE_TABLE
// Allocated once and not destroyed, so blocks released during exit can still be looked up.
std::unordered_map<void *, uint32_t> &xLiveBlocks()
{
    static auto *table = new std::unordered_map<void *, uint32_t>();
    return *table;
}

void xNoteAlloc(void *block, uint32_t size) { xLiveBlocks()[block] = size; }

// A wrong size would put the block on another size's list, to be handed out later as larger or
// smaller than it is. An unknown pointer may be a double release.
void xCheckRelease(void *block, uint32_t size)
{
    auto &table = xLiveBlocks();
    auto it = table.find(block);
    if (it == table.end()) {
        std::fprintf(stderr, "xFreeBlock: %p was not allocated by xAllocBlock\n", block);
        std::abort();
    }
    if (it->second != size) {
        std::fprintf(stderr, "xFreeBlock: %p allocated with %u bytes released with %u\n",
                     block, it->second, size);
        std::abort();
    }
    table.erase(it);
}
#else
inline void xNoteAlloc(void *, uint32_t) {}
inline void xCheckRelease(void *, uint32_t) {}
#endif

// The reserve is given back first, so that printing, answering and terminating have some heap to
// work with. Clearing the pointer keeps a second failure on the way out from freeing it again.
[[noreturn]] void xKernelOutOfMemory()
{
    if (xMemoryReserve) {
        xGetHeapHooks()->free(xMemoryReserve);
        xMemoryReserve = nullptr;
    }
    xPrintString("#Out of memory. Exiting program.\n");
    xAnswerPendingRequester();
    xTerminate(1);
}

inline bool xIsEmptyCell(void *block) { return block == xEmptyCell; }

} // namespace

void *xEmptyHeapCell() { return xEmptyCell; }

// Static, so that nothing depends on xInitAllocator having run. In checked
// builds every kernel block goes straight to the heap and back, so that the
// sanitizer sees a use after release or a double release of records that the
// free lists would otherwise hand out again.
#ifdef IRU_CHECKED_ALLOC
xBlockLists xBlocks = {{}, 0, 0, true, 0, 0};
#else
// giveSpan is 200 - 4 = 196. Size 4 gives 0 and 199 gives 195, both below it; size 3 wraps round
// to a huge unsigned number and fails, so one compare checks both ends.
xBlockLists xBlocks = {{}, 0, 0, false, xFreeListCount, xFreeListCount - xMinRecycledSize};
#endif

// Kernel blocks taken and not yet released, for leak tests; the counters of
// blocks handed out and taken back, for the tests.
int64_t xOutstandingKernelBlocks() { return xBlocks.allocated - xBlocks.released; }
int64_t xAllocatedKernelBlocks() { return xBlocks.allocated; }
int64_t xReleasedKernelBlocks() { return xBlocks.released; }

void xSetAllocatorDirect(int on)
{
    // The two bounds must change together with direct, or the inline paths would go on using the
    // lists. Blocks already on a list stay there.
    xBlocks.direct = on != 0;
    xBlocks.takeBelow = xBlocks.direct ? 0 : xFreeListCount;
    xBlocks.giveSpan = xBlocks.direct ? 0 : xFreeListCount - xMinRecycledSize;
}

void xInitAllocator()
{
    std::memset(xBlocks.heads, 0, sizeof xBlocks.heads);
    // The test keeps a repeated call from allocating a second reserve.
    if (!xMemoryReserve)
        xMemoryReserve = xGetHeapHooks()->calloc(1, xReserveSize);
}

void *xAllocBlockSlow(uint32_t size)
{
    // Size 0 gives null and is not counted, which matches the release side, where null is ignored.
    if (size == 0)
        return nullptr;
    void *block;
    xBlocks.allocated++;
    // Lists below xMinRecycledSize stay empty, because releasing does not put such blocks on them.
    if (!xBlocks.direct && size < xFreeListCount && xBlocks.heads[size]) {
        block = xBlocks.heads[size];
        // Must come before the memset, which writes bytes that were poisoned on release. A block
        // smaller than a pointer was allocated with room for one.
        xUnpoison(block, size < sizeof(void *) ? sizeof(void *) : size);
        // The next block is read from the first word before the memset wipes it.
        std::memcpy(&xBlocks.heads[size], block, sizeof(void *));
        std::memset(block, 0, size);
    } else {
        // Recycled sizes need room for the native free-list link.
        size_t heapSize = size >= xMinRecycledSize && size < sizeof(void *) ? sizeof(void *) : size;
        block = xGetHeapHooks()->calloc(1, heapSize);
        if (!block)
            xKernelOutOfMemory();
    }
    xNoteAlloc(block, size);
    return block;
}

void xFreeBlockSlow(void **block, uint32_t size)
{
    if (!block || !*block)
        return;
    void *b = *block;
    // Checked before anything is written, so a bad release stops with the lists still as they
    // were.
    xCheckRelease(b, size);
    xBlocks.released++;
    // Pushes the block at the front, so the block released last is the first reused. For size 24
    // with 8-byte pointers, the link takes bytes 0 to 7 and the other 16 are poisoned.
    if (!xBlocks.direct && size >= xMinRecycledSize && size < xFreeListCount) {
        std::memcpy(b, &xBlocks.heads[size], sizeof(void *));
        xBlocks.heads[size] = b;
        // The link word stays readable so that leak checking can follow the list.
        if (size > sizeof(void *))
            xPoison(static_cast<char *>(b) + sizeof(void *), size - sizeof(void *));
    } else {
        xGetHeapHooks()->free(b);
    }
    *block = nullptr;
}

void *xMalloc(size_t size)
{
    if (size == 0)
        return xEmptyCell;
    void *block = xGetHeapHooks()->malloc(size);
    if (!block)
        xHostOutOfMemory();
    return block;
}

void *xCalloc(size_t count, size_t size)
{
    if (count == 0 || size == 0)
        return xEmptyCell;
    void *block = xGetHeapHooks()->calloc(count, size);
    if (!block)
        xHostOutOfMemory();
    return block;
}

void *xRealloc(void *block, size_t size)
{
    // The shared cell does not come from the heap, so it must not reach the heap's realloc; it
    // holds no bytes to carry over.
    if (!block || xIsEmptyCell(block))
        return xMalloc(size);
    if (size == 0) {
        xGetHeapHooks()->free(block);
        return xEmptyCell;
    }
    void *grown = xGetHeapHooks()->realloc(block, size);
    if (!grown)
        xHostOutOfMemory();
    return grown;
}

void *xTryCalloc(size_t count, size_t size)
{
    // As a size of 0 gives the cell, null from here can only mean that the heap had no room.
    if (count == 0 || size == 0)
        return xEmptyCell;
    return xGetHeapHooks()->calloc(count, size);
}

void *xTryRealloc(void *block, size_t size)
{
    // Shrinking to 0 needs no memory, so the variant that exits on shortage can be used: it frees
    // the block and returns the cell.
    if (size == 0)
        return xRealloc(block, 0);
    if (!block || xIsEmptyCell(block))
        return xGetHeapHooks()->malloc(size);
    return xGetHeapHooks()->realloc(block, size);
}

void xFree(void *block)
{
    // Callers can release the result of a zero-size request like any other.
    if (!block || xIsEmptyCell(block))
        return;
    xGetHeapHooks()->free(block);
}

ByteBuffer *xNewByteBuffer(uint32_t size)
{
    auto *buffer = static_cast<ByteBuffer *>(xMalloc(sizeof(ByteBuffer)));
    buffer->size = size;
    // With size 0, data is the shared empty cell rather than null.
    buffer->data = static_cast<unsigned char *>(xCalloc(1, size));
    return buffer;
}

ByteBuffer *xGrowByteBuffer(ByteBuffer *buffer, uint32_t size)
{
    uint32_t old = buffer->size;
    buffer->data = static_cast<unsigned char *>(xRealloc(buffer->data, size));
    // Reallocation leaves the added bytes undefined, so they are cleared: from 16 to 24, bytes 16
    // to 23. A smaller size cuts the buffer. The ByteBuffer itself stays in place, but data may
    // move, so pointers into it must be taken again.
    if (size > old)
        std::memset(buffer->data + old, 0, size - old);
    buffer->size = size;
    return buffer;
}

void xFreeByteBuffer(ByteBuffer *buffer)
{
    if (!buffer)
        return;
    xFree(buffer->data);
    xFree(buffer);
}
