// Signal records (signals, timers, start-up and pseudo signals) and the
// input port of a process instance: a circular list kept in priority order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/pid.h"

struct TimeValue;

// Queue links. The port head inside a ProcessInstance is one of these too,
// so every link points at a SignalLinks.
struct SignalLinks {
    SignalLinks *next;
    SignalLinks *prev;
};

struct SignalRecord {
    SignalLinks links;          // null when not linked
    int32_t prio;               // lower is served first; 100 by default
    PId receiver;
    PId sender;
    xSignalIdNode *signalNode;  // signal, timer, start-up or RPC signal node
    int32_t word7;              // copied with the record
    int32_t mscNumber;          // number given by the MSC trace, 0 before
    int32_t mscVerifyNumber;    // message number bound by MSC verification, 0 before
    int32_t shareCount;
    xChannelIdNode *channel;    // channel being travelled, null when none
    // parameters follow at the offsets of their nodes
};

// Offsets measured from the record start. A timer's expiry follows the
// header; the timer's own parameters come after it.
constexpr int32_t xSignalHeaderSize = (int32_t)((sizeof(SignalRecord) + 7) & ~(size_t)7);
constexpr int32_t xTimeValueSize = 8;
constexpr int32_t xTimerHeaderSize = xSignalHeaderSize + xTimeValueSize;
static_assert(xSignalHeaderSize == xSignalRecordHeaderSize);

inline TimeValue *xTimerExpiry(SignalRecord *timer)
{
    return reinterpret_cast<TimeValue *>(reinterpret_cast<char *>(timer) + xSignalHeaderSize);
}
inline SignalRecord *xSignalOfLinks(SignalLinks *links)
{
    return reinterpret_cast<SignalRecord *>(links);
}

SignalRecord *xGetSignal(IdNode *signalNode, PId receiver, PId sender);
// Set once a continuous signal record has been made: until then no state
// can hold one, and the re-evaluation after each transition has less to do.
extern int32_t xContinuousSignalsMade;

// Most records are a header and up to two parameter words: these are
// cleared and copied by moves of known size (the header, then the last 8
// bytes, which may overlap it) instead of a library call.
inline bool xSmallSignalRecord(uint32_t size) { return size - (uint32_t)xSignalHeaderSize <= 8; }

// The header of a new record whose bytes are all zero.
inline SignalRecord *xSignalHeaderOf(void *block, xSignalIdNode *node, PId receiver, PId sender)
{
    auto *signal = static_cast<SignalRecord *>(block);
    signal->prio = 100;
    signal->receiver = receiver;
    signal->sender = sender;
    signal->signalNode = node;
    signal->shareCount = 1;
    return signal;
}

// What xGetSignal makes, for a small record that the free list gives and
// that is no continuous signal; null in every other case. Inline, so that
// the generated system's outputs make their records without a call.
inline SignalRecord *xTryGetSmallSignal(xSignalIdNode *node, PId receiver, PId sender)
{
    uint32_t size = (uint32_t)node->varSize;
    void *block;
    if (node == xContSignalNode || !xSmallSignalRecord(size) || !(block = xTakeListedBlock(size))) return nullptr;
    std::memset(block, 0, xSignalHeaderSize);
    std::memset(static_cast<char *>(block) + size - 8, 0, 8);
    return xSignalHeaderOf(block, node, receiver, sender);
}
// What xCopySignal makes of a small record with no values of its own, when
// the free list gives a block; null in every other case. Inline for the
// copy of a definition that every input from the environment makes.
inline SignalRecord *xTryCopySmallSignal(SignalRecord *signal)
{
    xSignalIdNode *node = signal->signalNode;
    uint32_t size = (uint32_t)node->varSize;
    void *block;
    if (node->hasDynamicData || !xSmallSignalRecord(size) || !(block = xTakeListedBlock(size))) return nullptr;
    // The header, then the last 8 bytes, which may overlap it.
    std::memcpy(block, signal, xSignalHeaderSize);
    std::memcpy(static_cast<char *>(block) + size - 8, reinterpret_cast<const char *>(signal) + size - 8, 8);
    auto *copy = static_cast<SignalRecord *>(block);
    copy->links.next = copy->links.prev = nullptr;
    copy->shareCount = 1;
    return copy;
}
SignalRecord *xCopySignal(SignalRecord *signal);
SignalRecord *xCopyTimer(SignalRecord *timer);
SignalRecord *xShareSignal(SignalRecord *signal);
void xReleaseSignal(SignalRecord **signal);
int xEqSignal(SignalRecord *a, SignalRecord *b);
int xEqSignalParams(SignalRecord *a, SignalRecord *b);
int xEqSignalExcept(SignalRecord *a, SignalRecord *b, PtrList skipped);
int xEqSignalParameters(SignalRecord *a, SignalRecord *b, PtrList skipped);
int xSignalHasSort(IdNode *signalNode, IdNode *sortNode);
int xListContainsSignal(PtrList *list, SignalRecord *signal);
// Takes a signal out of the queue it is in, if any. Inline: every signal
// consumed or freed with its instance is unlinked.
inline SignalRecord *xUnlinkSignal(SignalRecord *signal)
{
    SignalLinks *l = &signal->links;
    if (l->next) {
        l->prev->next = l->next;
        l->next->prev = l->prev;
        l->next = l->prev = nullptr;
    }
    return signal;
}

// The parameter nodes of a signal: its signal-parameter children, or for a
// start-up signal the formal parameters of its process (and type chain).
// Calls visit(node, context) for each, in order.
using xParamVisitor = void (*)(xVarIdNode *param, void *context);
void xForEachSignalParam(xSignalIdNode *signalNode, xParamVisitor visit, void *context);
// The process a start-up signal belongs to (registered just before it).
xPrsIdNode *xStartUpProcess(xSignalIdNode *startUpNode);

struct ProcessInstance;
void xInitInputPort(ProcessInstance *instance);
void xSetRestartPoint(ProcessInstance *instance, IdNode *node, int32_t symbol);
// The transition function of a process, service or procedure node.
xTransitionFunc xTransitionFuncOf(IdNode *node);
// The port walk (xPortFirst, xPortNext) and xInputPortLength are inline in
// kernel/instance.h, beside the port head.
// Insertion by priority into a port head (no statistics, no touch).
void xInsertByPriority(SignalLinks *head, SignalRecord *signal);
