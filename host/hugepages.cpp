/*
 * Trims a block to its whole huge pages and passes those to madvise.
 */
#include "host/hugepages.h"

#include <cstdint>
#include <sys/mman.h>

void xAdviseHugePages(void *block, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    // Start rounds up and end down: 3 MB at address 1 MB gives 2 to 4 MB.
    uintptr_t first = ((uintptr_t)block + xHugePageBytes - 1) & ~(uintptr_t)(xHugePageBytes - 1);
    uintptr_t end = ((uintptr_t)block + bytes) & ~(uintptr_t)(xHugePageBytes - 1);
    if (end > first) (void)madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}
