/*
 * Allocates syntax tree nodes and their strings from zero-filled blocks, and keeps growable text
 * buffers on the ordinary heap. A node's size follows from its kind's layout string, and its
 * position record lies in the same allocation, behind the slots. gUsed counts within the last
 * block of gBlocks, so code that adds or drops a block must reset it as well. A failed allocation
 * ends the program, so callers get no null to check for.
 */
#include "msc/gen_files/msctree.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/msckit.h"

namespace {

// Node memory: zero-filled blocks, bump-allocated; big requests get a block
// of their own. Nothing is released except by the fuzzing hook.
constexpr size_t kBlockSize = 1 << 16;
struct Block {
    char *base;
    size_t size;
};
// Never destroyed: node memory stays reachable until the program ends.
std::vector<Block> &gBlocks = *new std::vector<Block>;
size_t gUsed; // bytes used in the last block

} // namespace

void *msc_AllocNode(size_t size) {
    // Rounds up to a multiple of 16, so 17 becomes 32 and the next allocation starts aligned too.
    size = (size + 15) & ~(size_t)15;
    if (gBlocks.empty() || gUsed + size > gBlocks.back().size) {
        // A request over 16384 bytes that does not fit gets a block of exactly its size, full at
        // once. The unused tail of the block before is given up.
        size_t bsize = size > kBlockSize / 4 ? size : kBlockSize;
        char *base = static_cast<char *>(calloc(1, bsize));
        if (!base) {
            fputs("tree: out of memory\n", stderr);
            exit(1);
        }
        gBlocks.push_back({base, bsize});
        gUsed = 0;
    }
    void *p = gBlocks.back().base + gUsed;
    gUsed += size;
    return p;
}

size_t msc_NodeMemoryMark() {
    // Fill the current block so that a release frees whole blocks only.
    if (!gBlocks.empty()) gUsed = gBlocks.back().size;
    return gBlocks.size();
}

void msc_NodeMemoryRelease(size_t mark) {
    while (gBlocks.size() > mark) {
        free(gBlocks.back().base);
        gBlocks.pop_back();
    }
    // gUsed counted in a block that is now freed, so it is set anew, and the surviving block stays
    // closed to further nodes.
    if (!gBlocks.empty()) gUsed = gBlocks.back().size;
}

char *msc_StrDupN(const char *text, size_t length) {
    char *copy = static_cast<char *>(msc_AllocNode(length + 1));
    memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

char *msc_StrDup(const char *text) { return text ? msc_StrDupN(text, strlen(text)) : nullptr; }

MscNode *msc_MakeNode(int kind) {
    const char *fields = msc_KindFields(kind);
    size_t count = strlen(fields);
    const char *p = strchr(fields, 'p');
    size_t size = sizeof(MscNode) + count * sizeof(MscSlot) + (p ? sizeof(MscPosition) : 0);
    auto *n = static_cast<MscNode *>(msc_AllocNode(size));
    n->kind = (uint16_t)kind;
    n->mark = 0;
    n->count = (uint32_t)count;
    // With the layout "xpm" count is 3, and slot 1 is set to point at the bytes where a slot 3
    // would start.
    if (p) n->f((int)(p - fields)).pos = reinterpret_cast<MscPosition *>(&n->f((int)count));
    return n;
}

MscPosition *msc_Pos(MscNode *node) {
    if (!node) return nullptr;
    const char *p = strchr(msc_KindFields(node->kind), 'p');
    return p ? node->f((int)(p - msc_KindFields(node->kind))).pos : nullptr;
}

void msc_SetPos(MscNode *node, int slot, const MscPosition &pos) { *node->f(slot).pos = pos; }

void msc_GrowBuffer(MscBuffer *buf, size_t needed) {
    if (needed == 0) return;
    // Capacity doubles from 64: a need of 200 passes 128 and ends at 256.
    size_t cap = buf->capacity ? buf->capacity : 64;
    while (cap < needed) cap *= 2;
    if (cap == buf->capacity && buf->text) return;
    char *text = static_cast<char *>(realloc(buf->text, cap));
    if (!text) {
        fputs("tree: out of memory\n", stderr);
        exit(1);
    }
    // realloc leaves new bytes undefined, so a first allocation gets its terminator here.
    if (!buf->text) text[0] = 0;
    buf->text = text;
    buf->capacity = cap;
}

void msc_ClearBuffer(MscBuffer *buf) {
    msc_GrowBuffer(buf, 1);
    buf->text[0] = 0;
    buf->length = 0;
}

void msc_AppendChars(MscBuffer *buf, const char *text, size_t length) {
    msc_GrowBuffer(buf, buf->length + length + 1);
    memcpy(buf->text + buf->length, text, length);
    buf->length += length;
    buf->text[buf->length] = 0;
}

void msc_AppendString(MscBuffer *buf, const char *text) { msc_AppendChars(buf, text, strlen(text)); }

void msc_AppendFormat(MscBuffer *buf, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    // Leaves a terminated text even when the format is empty.
    msc_GrowBuffer(buf, buf->length + 1);
    for (const char *p = format; *p; ++p) {
        if (*p != '%') {
            msc_AppendChars(buf, p, 1);
            continue;
        }
        // A % at the very end reads the null character here and ends in the abort branch.
        char c = *++p;
        if (c == 'c') {
            char ch = (char)va_arg(ap, int);
            msc_AppendChars(buf, &ch, 1);
        } else if (c == 'd') {
            char num[16];
            snprintf(num, sizeof num, "%d", va_arg(ap, int));
            msc_AppendString(buf, num);
        } else if (c == 's') {
            msc_AppendString(buf, va_arg(ap, const char *));
        } else if (c == '%') {
            msc_AppendChars(buf, "%", 1);
        } else {
            fprintf(stderr, "Unknown format specifier %%%c\n", c);
            abort();
        }
    }
    va_end(ap);
}
