// The write cursor of state serialisation, shared by the state and value
// writers: every write is checked against the maximum state size first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/idnode.h"
#include "kernel/sorts.h"

struct SystemState;

// The buffer being written (the main state buffer or an auxiliary one).
extern unsigned char *xSerialBase;
extern unsigned char *xSerialPos;

[[noreturn]] void xStateTooBig();

// The position never passes the maximum size less the final word.
inline void xSerialReserve(size_t n)
{
    extern int32_t xMaxStateSize;
    if ((long)(xSerialPos - xSerialBase) + (long)n > (long)xMaxStateSize - 4) xStateTooBig();
}

inline void xSerialWord(uint32_t w)
{
    xSerialReserve(4);
    memcpy(xSerialPos, &w, 4);
    xSerialPos += 4;
}

inline void xSerialBytes(const void *p, size_t n)
{
    xSerialReserve(n);
    memcpy(xSerialPos, p, n);
    xSerialPos += n;
}

inline void xSerialPad()
{
    size_t fill = (size_t)(-(xSerialPos - xSerialBase)) & 3;
    if (fill) {
        xSerialReserve(fill);
        memset(xSerialPos, 0, fill);
        xSerialPos += fill;
    }
}

// The root of a sort: inherits and syntypes followed to their parent.
xSortIdNode *xSerialRootSort(IdNode *sortNode);
