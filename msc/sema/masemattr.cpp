/*
 * Cuts zeroed records from the end of the newest malloc'ed block and chains the blocks, so that
 * one call frees them all. Every record pointer is dead after msc_ReleaseAttributes.
 */
#include "msc/sema/masemattr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "msc/utils/maerrors.h"

namespace {

constexpr size_t kBlockSize = 20480;

struct Block {
    Block *next;
    size_t top;   // records are cut from the top down
    alignas(8) unsigned char bytes[kBlockSize];
};

Block *gBlocks;

[[noreturn]] void OutOfMemory() {
    MscPosition none{};
    msc_ErrorMessageI(40, Fatal, &none, kInfoString, "masemattr");
    exit(1);
}

} // namespace

void *msc_TakeAttribute(int kind, size_t size) {
    // Rounding to multiples of 8 keeps top, and so each record, 8-byte aligned: 4 becomes 8, 9
    // becomes 16.
    size = ((size < 4 ? 4 : size) + 7) & ~size_t(7);
    if (size > kBlockSize) OutOfMemory();
    // Only the newest block is tried.
    if (!gBlocks || gBlocks->top < size) {
        Block *b = static_cast<Block *>(malloc(sizeof(Block)));
        if (!b) OutOfMemory();
        b->next = gBlocks;
        b->top = kBlockSize;
        gBlocks = b;
    }
    gBlocks->top -= size;
    unsigned char *record = gBlocks->bytes + gBlocks->top;
    memset(record, 0, size);
    record[0] = static_cast<unsigned char>(kind);
    return record;
}

void msc_ReleaseAttributes() {
    while (gBlocks) {
        Block *next = gBlocks->next;
        free(gBlocks);
        gBlocks = next;
    }
}
