// Growable character buffers, used through a handle so that every holder
// sees the block when it moves. The text is terminated only by
// xTextBufferTerminate.
#pragma once
#include <cstdint>

struct xTextBlock {
    uint32_t capacity;   // text bytes the block holds
    uint32_t length;     // characters of text
    // the text follows the header; the block is capacity + 8 bytes
};

using TextBuffer = xTextBlock **;

TextBuffer xTextBufferNew(uint32_t n);
void xTextBufferFree(TextBuffer *handle);
int xTextBufferReserve(TextBuffer handle, uint32_t n);
xTextBlock *xTextBufferResize(xTextBlock *block, uint32_t n);
int xTextBufferAppendChar(TextBuffer handle, char c);
int xTextBufferAppend(TextBuffer handle, const char *text, uint32_t n);
int xTextBufferAppendBuffer(TextBuffer handle, TextBuffer other);
int xTextBufferAppendFormat(TextBuffer handle, uint32_t max, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
int xTextBufferTerminate(TextBuffer handle);
int xTextBufferPrintf(TextBuffer handle, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
// The shared print buffer of xPrintFormat: made on first use, freed after a
// text of more than 5000 characters.
extern TextBuffer xPrintBuffer;
// Formats into the shared print buffer and prints the text.
void xPrintFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));

inline char *xTextBufferText(TextBuffer handle)
{
    return reinterpret_cast<char *>(*handle + 1);
}
inline uint32_t xTextBufferLength(TextBuffer handle)
{
    return (*handle)->length;
}
inline uint32_t xTextBufferCapacity(TextBuffer handle)
{
    return (*handle)->capacity;
}
// Empties the buffer, keeping its block.
inline void xTextBufferClear(TextBuffer handle)
{
    (*handle)->length = 0;
}
