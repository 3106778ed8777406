/*
 * Replaces the kernel's heap functions with versions that record each call in gHeap and then pass
 * it to the C library, or refuse an allocation while gHeap.fail is set.
 */
#include "tests/kernel/heapcount.h"

#include <cstdlib>

#include "host/host.h"

HeapCount gHeap;

namespace {
void *CountMalloc(size_t size)
{
    // Counted before the fail check, so a refused allocation counts as well.
    gHeap.mallocs++;
    return gHeap.fail ? nullptr : std::malloc(size);
}
void *CountCalloc(size_t count, size_t size)
{
    gHeap.callocs++;
    gHeap.callocSizes.push_back(count * size);
    return gHeap.fail ? nullptr : std::calloc(count, size);
}
void *CountRealloc(void *block, size_t size)
{
    gHeap.reallocs++;
    return gHeap.fail ? nullptr : std::realloc(block, size);
}
void CountFree(void *block)
{
    gHeap.frees++;
    gHeap.freed.push_back(block);
    std::free(block);
}
const xHeapHooks kCounting = {CountMalloc, CountCalloc, CountRealloc, CountFree};
} // namespace

void InstallCountingHeap()
{
    gHeap = HeapCount();
    xSetHeapHooks(&kCounting);
}

void RemoveCountingHeap() { xSetHeapHooks(nullptr); }
