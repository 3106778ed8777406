// A hint to the processor that a memory line will be read soon: tables far
// larger than the caches are probed once per state.
#pragma once

inline void xPrefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
