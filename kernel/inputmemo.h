// The input actions that xFindInputAction remembers, by owner, state and
// signal (kernel/pid.cpp). Inline here for the delivery of a signal, which
// looks one up at every output that reaches an input port.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"

// One cache line an entry: delivery reads it, and the transition start that
// consumes the signal reads it again soon after, for the counter below.
struct alignas(64) xInputMemo {
    IdNode *owner;        // null in an empty slot
    IdNode *signal;
    int32_t state;
    int32_t generation;   // of the symbol table
    int32_t action;
    int32_t symbol;
    IdNode *node;
    xTransitionFunc restartFunc;   // of `node`, for an input
    // The transition-start counter of this owner, state and signal for a
    // process level resuming `counterFunc` (monitor/coverage.cpp); null until
    // that asks.
    int32_t *counter;
    xTransitionFunc counterFunc;
};
constexpr size_t xInputMemoCount = 512;
extern xInputMemo xInputMemos[xInputMemoCount];

inline bool xInputMemoHolds(const xInputMemo &memo, IdNode *owner, int32_t state, IdNode *signal)
{
    return memo.owner == owner && memo.signal == signal && memo.state == state &&
           memo.generation == xSymbolTableGeneration;
}

// Each key has two neighbouring slots, so that two answers of a run whose
// keys meet in one slot both stay, whatever the addresses of the nodes.
inline xInputMemo *xInputMemoPair(IdNode *owner, int32_t state, IdNode *signal)
{
    return &xInputMemos[xNodeMemoKey(owner, signal, nullptr, (uint32_t)state) % xInputMemoCount & ~(size_t)1];
}

// The slot to fill with a new answer: an empty or outdated one of its
// pair first, else the second one.
inline xInputMemo &xInputMemoSlot(IdNode *owner, int32_t state, IdNode *signal)
{
    xInputMemo *pair = xInputMemoPair(owner, state, signal);
    if (!pair[0].owner || pair[0].generation != xSymbolTableGeneration) return pair[0];
    return pair[1];
}

// What is remembered for owner, state and signal, or null.
inline const xInputMemo *xRememberedInput(IdNode *owner, int32_t state, IdNode *signal)
{
    const xInputMemo *pair = xInputMemoPair(owner, state, signal);
    if (xInputMemoHolds(pair[0], owner, state, signal)) return &pair[0];
    if (xInputMemoHolds(pair[1], owner, state, signal)) return &pair[1];
    return nullptr;
}

// The same entry, for keeping what else hangs on its key.
inline xInputMemo *xInputMemoEntry(IdNode *owner, int32_t state, IdNode *signal)
{
    return const_cast<xInputMemo *>(xRememberedInput(owner, state, signal));
}

// The common case of xFindInputAction: a process in a state of its own,
// with no procedure or service active, whose answer is remembered. Null in
// every other case. An input of such a process restarts the process itself.
// No answer is kept for a start, stopped or reply state or for the none
// signal (the general lookup answers those first), so a hit is never one.
inline const xInputMemo *xRememberedInputOf(ProcessInstance *instance, IdNode *signal)
{
    if (instance->activeSrv || instance->activePrd) return nullptr;
    const xInputMemo *memo = xRememberedInput(instance->processNode, instance->state, signal);
    assert(!memo || (memo->state != 0 && memo->state != -2 && memo->state != -3 && signal != xNoneSignalNode));
    return memo;
}
