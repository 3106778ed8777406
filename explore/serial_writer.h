// The write cursor of state serialisation, shared by the state and value
// writers: every write is checked against the maximum state size first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explore/serial.h"
#include "kernel/idnode.h"
#include "kernel/sorts.h"

struct SystemState;

// The buffer being written (the main state buffer or an auxiliary one), and
// the position no write may pass: the maximum size less the final word.
extern unsigned char *xSerialBase;
extern unsigned char *xSerialPos;
extern unsigned char *xSerialLimit;

// The bytes a buffer of the maximum size has before its final word; set
// with the maximum size.
extern size_t xSerialRoom;

// Writing starts at the beginning of a buffer of the maximum size.
inline void xSerialStart(unsigned char *buffer)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (xSerialRoom != (xMaxStateSize > 4 ? (size_t)xMaxStateSize - 4 : 0)) {
        fprintf(stderr, "the maximum state size was set without xSetMaxStateSize\n");
        abort();
    }
#endif
    xSerialBase = xSerialPos = buffer;
    xSerialLimit = buffer + xSerialRoom;
}

[[noreturn]] void xStateTooBig();
// Drops what the state writer worked out per process node (with the
// holds-pointers caches).
void xClearSerialPlans();

// The position never passes the limit.
inline void xSerialReserve(size_t n)
{
    if (n > (size_t)(xSerialLimit - xSerialPos)) xStateTooBig();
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
    if (n == 4)   // most values are one word: no library call for them
        memcpy(xSerialPos, p, 4);
    else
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

// A direct-mapped copy of the holds-pointers answers (one table while PIds
// are compared, one while they are ignored): the serialisation asks for
// every variable and parameter of every state, and a hash-map lookup each
// time costs more than writing the value. Cleared with the caches behind it.
struct xPointerSlot {
    IdNode *node;
    int32_t value;
};
constexpr size_t xPointerSlotCount = 1024;
extern xPointerSlot xPointerSlots[2][xPointerSlotCount];

inline size_t xPointerSlotIndex(IdNode *node)
{
    uintptr_t key = reinterpret_cast<uintptr_t>(node);
    return (key ^ (key >> 10)) / alignof(IdNode) % xPointerSlotCount;
}

// The slot a node's answer lies in, when the table holds it.
inline const xPointerSlot &xPointerSlotOf(IdNode *node)
{
    extern int32_t xComparePIds;
    return xPointerSlots[xComparePIds == 0][xPointerSlotIndex(node)];
}

// The answer for a node from the table when it can be, else from `answer`.
template <int (*answer)(IdNode *)>
inline int xPointerSlotAnswer(IdNode *node)
{
    const xPointerSlot &slot = xPointerSlotOf(node);
    if (slot.node == node && node) return slot.value;
    return answer(node);
}

// xContainPointers, answered from the table when it can be.
inline int xSerialHoldsPointers(IdNode *sortNode) { return xPointerSlotAnswer<xContainPointers>(sortNode); }

// xNodeHoldsPointers (a signal, process, procedure or service node), from
// the same table when it can be.
inline int xSerialNodeHoldsPointers(IdNode *node) { return xPointerSlotAnswer<xNodeHoldsPointers>(node); }

// Whether the table knows the node (as for xSerialNodeHoldsPointers) to hold
// no pointers: false too when it does not know.
inline bool xSerialNodeKnownPlain(IdNode *node)
{
    const xPointerSlot &slot = xPointerSlotOf(node);
    return slot.node == node && node && !slot.value;
}

// The root of a sort: inherits and syntypes followed to their parent.
xSortIdNode *xSerialRootSort(IdNode *sortNode);
