// A heap hook that counts the calls reaching the C library and can be told
// to fail.
#pragma once
#include <cstddef>
#include <vector>

struct HeapCount {
    int mallocs = 0, callocs = 0, reallocs = 0, frees = 0;
    std::vector<size_t> callocSizes;
    std::vector<void *> freed;
    bool fail = false;
};

extern HeapCount gHeap;
void InstallCountingHeap();
void RemoveCountingHeap();
