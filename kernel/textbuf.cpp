/*
 * Builds text in heap blocks that grow on demand. A handle points to a separately allocated
 * pointer to the block, so growth swaps the block while the handle stays valid; text addresses
 * taken earlier do not. Appends reserve room through xTextBufferResize, write at the current
 * length and advance it. The length leaves out any terminating null. xPrintFormat takes one shared
 * buffer through the whole path: clear, measure, format, terminate, print.
 */
#include "kernel/textbuf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/upcalls.h"

static_assert(sizeof(xTextBlock) == 8, "the text follows an 8-byte header");

// Frees pass the size again, so they must compute it from the same capacity as the allocation did.
static uint32_t blockSize(uint32_t capacity)
{
    return capacity + sizeof(xTextBlock);
}

// The capacity the growth rule gives for a request of n characters.
static uint32_t grownCapacity(uint32_t n)
{
    // The request plus 16 is rounded up to a power of two or one and a half times one, then the 16
    // is taken off. For n = 70, b = 86 and p = 64; bit 32 is clear, so d = 96 and the capacity is
    // 80. For n = 100, b = 116 has that bit, giving 128 and 112.
    uint64_t b = uint64_t{n} + 16;
    uint64_t p = 32;
    if (b >= 64) {
        p = 64;
        while (p * 2 <= b)
            p *= 2;
    }
    uint64_t d;
    if (b % p == 0)
        d = p;
    else if (b & (p / 2))
        d = 2 * p;
    else
        d = p + p / 2;
    return static_cast<uint32_t>(d - 16);
}

xTextBlock *xTextBufferResize(xTextBlock *block, uint32_t n)
{
    uint32_t capacity = grownCapacity(n);
    // A block that already holds what the rule gives stays in use.
    if (block && block->capacity >= capacity)
        return block;
    auto *grown = static_cast<xTextBlock *>(xAllocBlock(blockSize(capacity)));
    grown->capacity = capacity;
    if (block) {
        grown->length = block->length;
        memcpy(grown + 1, block + 1, block->length);
        xFreeBlockOf(&block, blockSize(block->capacity));
    }
    return grown;
}

TextBuffer xTextBufferNew(uint32_t n)
{
    auto handle = static_cast<TextBuffer>(xAllocBlock(sizeof(xTextBlock *)));
    *handle = xTextBufferResize(nullptr, n);
    return handle;
}

void xTextBufferFree(TextBuffer *handle)
{
    // The block goes first, since it is reached through the handle.
    if (!*handle)
        return;
    xFreeBlockOf(*handle, blockSize((**handle)->capacity));
    xFreeBlockOf(handle, sizeof(xTextBlock *));
}

// Here n is the total capacity wanted, not extra room.
int xTextBufferReserve(TextBuffer handle, uint32_t n)
{
    uint32_t need = (*handle)->length + 1;
    if (n > need)
        need = n;
    *handle = xTextBufferResize(*handle, need);
    return 0;
}

int xTextBufferAppendChar(TextBuffer handle, char c)
{
    // A full buffer of 48 asks for 112. No byte is kept for a null, so the text may fill the
    // block.
    if ((*handle)->length >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->capacity + 64);
    xTextBufferText(handle)[(*handle)->length++] = c;
    return 0;
}

static int appendBytes(TextBuffer handle, const char *text, uint32_t n)
{
    // The text must not lie in this buffer: growing frees the old block before the copy.
    if ((*handle)->length + n + 1 >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->length + n + 1);
    memcpy(xTextBufferText(handle) + (*handle)->length, text, n);
    (*handle)->length += n;
    return 0;
}

int xTextBufferAppend(TextBuffer handle, const char *text, uint32_t n)
{
    // Zero means "measure it", so the text must then be null-terminated.
    if (n == 0)
        n = static_cast<uint32_t>(strlen(text));
    return appendBytes(handle, text, n);
}

int xTextBufferAppendBuffer(TextBuffer handle, TextBuffer other)
{
    // The other text may move when both handles share a block.
    uint32_t n = (*other)->length;
    if ((*handle)->length + n + 1 >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->length + n + 1);
    // Both addresses are taken after the reserve, so a buffer can be appended to itself.
    memmove(xTextBufferText(handle) + (*handle)->length, xTextBufferText(other), n);
    (*handle)->length += n;
    return 0;
}

int xTextBufferAppendFormat(TextBuffer handle, uint32_t max, const char *format, ...)
{
    if ((*handle)->length + max + 2 >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->length + max + 2);
    char *at = xTextBufferText(handle) + (*handle)->length;
    size_t room = (*handle)->capacity - (*handle)->length;
    va_list args;
    va_start(args, format);
    int r = vsnprintf(at, room, format, args);
    va_end(args);
    // A text longer than max is refused by leaving the length as it was, though bytes beyond it
    // have been overwritten.
    if (r < 0 || static_cast<uint32_t>(r) > max)
        return 1;
    (*handle)->length += static_cast<uint32_t>(r);
    return 0;
}

int xTextBufferTerminate(TextBuffer handle)
{
    if ((*handle)->length + 2 >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->length + 2);
    xTextBufferText(handle)[(*handle)->length] = '\0';
    return 0;
}

// Appends the whole formatted text, measured first, and terminates it.
static int appendFormatted(TextBuffer handle, const char *format, va_list args)
{
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_list measure;
    va_copy(measure, args);
    int r = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (r < 0) {
        xTextBufferTerminate(handle);
        return 1;
    }
    uint32_t n = static_cast<uint32_t>(r);
    if ((*handle)->length + n + 1 >= (*handle)->capacity)
        xTextBufferReserve(handle, (*handle)->length + n + 1);
    vsnprintf(xTextBufferText(handle) + (*handle)->length, n + 1, format, args);
    (*handle)->length += n;
    return xTextBufferTerminate(handle);
}

int xTextBufferPrintf(TextBuffer handle, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int r = appendFormatted(handle, format, args);
    va_end(args);
    return r;
}

TextBuffer xPrintBuffer;

void xPrintFormat(const char *format, ...)
{
    if (!xPrintBuffer)
        xPrintBuffer = xTextBufferNew(1000);
    // If formatting fails, the cleared buffer is still terminated and an empty string is printed.
    xTextBufferClear(xPrintBuffer);
    va_list args;
    va_start(args, format);
    appendFormatted(xPrintBuffer, format, args);
    va_end(args);
    xPrintString(xTextBufferText(xPrintBuffer));
    // A rare long message must not keep a large block for the whole run.
    if (xTextBufferLength(xPrintBuffer) > 5000)
        xTextBufferFree(&xPrintBuffer);
}
