// Large tables probed at random spend much of their time translating
// addresses: backed by huge pages, a table of megabytes takes a few entries
// of the translation cache instead of thousands.
#pragma once
#include <cstddef>

// The huge page the system offers to anonymous memory.
constexpr size_t xHugePageBytes = (size_t)2 << 20;

// Asks that the whole huge pages within [block, block + bytes) be backed by
// huge pages. A hint only: the memory stays as it is where the system has
// none to give.
void xAdviseHugePages(void *block, size_t bytes);
