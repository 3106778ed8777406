// The bit-state search: the stack of states from the start state down to the
// state being expanded, and a bit array that stands in for the states seen.
#include "explore/bitstate.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explore/bitstate_upcalls.h"
#include "explore/polling.h"
#include "explore/rules.h"
#include "explore/serial.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "host/hugepages.h"
#include "host/termsignal.h"
#include "kernel/alloc.h"
#include "kernel/msc_records.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"

BitStateStackEntry *xBitStateStack = nullptr;
int64_t xBitStateStackEntries = 0;
int32_t xBitStateDepth = -1;
int32_t xBitStateIterationDepth = 0;
TreePath xBitStateStartPath = nullptr;
int32_t xBitStateStartPathLength = 0;
unsigned char *xBitStateArray = nullptr;

int64_t xBitStateGenerated = 0;
int64_t xBitStateUnique = 0;
int64_t xBitStateTruncated = 0;
int32_t xBitStateMaxDepth = 0;
int64_t xBitStateBitsSet = 0;

volatile sig_atomic_t xBitStateBreakFlag = 0;

int64_t (*xBitStateClock)() = nullptr;
void (*xBitStatePollHook)() = nullptr;

namespace {

constexpr int32_t defaultTableBytes = 1000000;
constexpr int32_t defaultDepth = 100;
constexpr int32_t defaultStep = 0;

int32_t tableBytes = defaultTableBytes;
int64_t tableBits = 8LL * defaultTableBytes;
int32_t searchDepth = defaultDepth;
int32_t iterationStep = defaultStep;

// The array and the stack as allocated (options may only change once the
// exploration is cleared, but the sizes of what exists are kept apart).
int64_t arrayBytes = 0;
int64_t arrayBits = 0;
// The block the array lies in.
unsigned char *arrayBlock = nullptr;

// Both bits of a state lie in one block of the table, a memory line: each
// state then costs one access to it, not two.
constexpr size_t blockBytes = 64;
constexpr uint64_t blockBits = 8 * blockBytes;

// A table of a few huge pages or more starts on a huge-page boundary, so
// that every page of it can be one: translating two random addresses a state
// costs more than reading them once the table outgrows what the translation
// cache covers in small pages. A smaller one starts on a block boundary.
constexpr size_t hugeTableBytes = 2 * xHugePageBytes;

// The zero-filled array of `bytes` bytes, or null when it cannot be had.
// Its pages come lazily from the system for large tables.
unsigned char *newArray(size_t bytes)
{
    size_t align = bytes < hugeTableBytes ? blockBytes : xHugePageBytes;
    size_t allocated = bytes + align;
    arrayBlock = static_cast<unsigned char *>(xTryCalloc(allocated, 1));
    if (!arrayBlock) return nullptr;
    if (align == xHugePageBytes) xAdviseHugePages(arrayBlock, allocated);
    uintptr_t at = ((uintptr_t)arrayBlock + align - 1) & ~(uintptr_t)(align - 1);
    return arrayBlock + (at - (uintptr_t)arrayBlock);
}

void freeArray()
{
    xFree(arrayBlock);
    arrayBlock = nullptr;
    xBitStateArray = nullptr;
}

// The stack starts small and doubles as the search goes deeper: a search
// seldom goes as deep as its limit allows, and a limit may be as large as
// an int.
constexpr int64_t firstStackEntries = 16;

// Both lists are empty after most steps: the tests here spare the calls.
void freeStepLists()
{
    if (xTransitionEvents) {
        xFreeTraceEvents(&xTransitionEvents);
        xTransitionEvents = nullptr;
    }
    if (MscTraceLines) {
        xListFreeAll(xAsList(&MscTraceLines), xFreeStringSlot);
        MscTraceLines = nullptr;
    }
}

// The state of entry i is given up and its place cleared: the next copy is
// mostly of its parent, made from it.
[[gnu::always_inline]] inline void freeEntryState(int32_t i)
{
    if (xBitStateStack[i].state) xSpareSystemState(xBitStateStack[i].state);
    xBitStateStack[i].state = nullptr;
}

// Frees the stack with the states and iterators it holds, and the array;
// entry 0's state stays when keepStart is set.
void freeSearch(int keepStart)
{
    if (xBitStateStack) {
        for (int64_t i = 0; i < xBitStateStackEntries; i++) {
            if (xBitStateStack[i].iterator) xFreeSuccessorIterator(&xBitStateStack[i].iterator);
            if (i > 0 || !keepStart) freeEntryState(i);
            xFreeStateWords(&xBitStateStack[i].words);
        }
        xFree(xBitStateStack);
        xBitStateStack = nullptr;
        xFreeSpareStates();
    }
    if (xBitStateArray) {
        xBitStateBitsSet = xBitStateCountBits();
        freeArray();
    }
    xBitStateStackEntries = 0;
    xBitStateDepth = -1;
}

// Preparation of a fresh start. A later iteration of a deepening run keeps
// the start state and the start path of the first one: the node they came
// from no longer exists. 0, with nothing started, when the table cannot be
// had.
int freshStart(int nextIteration)
{
    SystemState *start = nullptr;
    if (nextIteration && xBitStateStack) {
        start = xBitStateStack[0].state;
        freeSearch(1);
    } else {
        xClearBitStateExploration();
        // A copy of the current node's state: the search owns entry 0 whatever
        // becomes of the node.
        SystemState *current = xTreeCurrent && xTreeCurrent->state ? xTreeCurrent->state : xCurrentSystemState;
        start = xCopySystemState(current, xUndefinedPId, -1, -1);
    }
    xBitStateArray = newArray((size_t)tableBytes);
    int64_t levels = (int64_t)xBitStateIterationDepth + 1;
    xBitStateStackEntries = levels < firstStackEntries ? levels : firstStackEntries;
    xBitStateStack = static_cast<BitStateStackEntry *>(
        xTryCalloc((size_t)xBitStateStackEntries, sizeof(BitStateStackEntry)));
    if (!xBitStateArray || !xBitStateStack) {
        char text[120];
        snprintf(text, sizeof text, "Not enough memory for a bit-state hash table of %d bytes.\n", tableBytes);
        xPrintString(text);
        freeArray();
        xFree(xBitStateStack);
        xBitStateStack = nullptr;
        xBitStateStackEntries = 0;
        if (xCurrentSystemState == start) xCurrentSystemState = xTreeCurrent ? xTreeCurrent->state : nullptr;
        xFreeSystemState(start);
        if (nextIteration) xClearBitStateExploration();
        return 0;
    }
    xBitStateGenerated = 1;
    xBitStateUnique = 1;
    xBitStateTruncated = 0;
    xBitStateMaxDepth = 0;
    xBitStateBitsSet = 0;
    xSmallestStateSize = 999999;
    xLargestStateSize = 0;

    xBitStateDepth = 0;
    xBitStateStack[0].state = start;
    xCurrentSystemState = start;

    arrayBytes = tableBytes;
    arrayBits = tableBits;
    xBitStateVisited(&xBitStateStack[0]);

    if (!nextIteration) {
        xBitStateStartPath = xCopyCurrentPath();
        xBitStateStartPathLength = xListLength(xBitStateStartPath);
    }
    xWriteReportFile();
    // No freed node may stay reachable: broker messages are handled during
    // the run.
    xTreeCurrent = xTreeRoot;
    xFreeTreeNode(xTreeRoot);
    xCurrentSystemState = start;
    xBitStateBreakFlag = 0;
    return 1;
}

// Room for entry d + 1 (d below the iteration depth): 0 when the stack
// cannot grow, the stack as it was.
int stackRoomAbove(int32_t d)
{
    if ((int64_t)d + 1 < xBitStateStackEntries) return 1;
    int64_t limit = (int64_t)xBitStateIterationDepth + 1;
    int64_t entries = xBitStateStackEntries * 2 < limit ? xBitStateStackEntries * 2 : limit;
    auto *grown = static_cast<BitStateStackEntry *>(
        xTryRealloc(xBitStateStack, (size_t)entries * sizeof(BitStateStackEntry)));
    if (!grown) return 0;
    memset(grown + xBitStateStackEntries, 0, (size_t)(entries - xBitStateStackEntries) * sizeof(BitStateStackEntry));
    xBitStateStack = grown;
    xBitStateStackEntries = entries;
    return 1;
}

void progressLine(int32_t depth)
{
    char text[200];
    snprintf(text, sizeof text, "Transitions: %lld States: %lld Reports: %d Depth: %d",
             (long long)xBitStateGenerated, (long long)xBitStateUnique, xCountReports(), depth);
    xPrintString(text);
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    snprintf(text, sizeof text, " Symbol coverage: %6.2f", total > 0 ? covered * 100.0 / total : 0.0);
    xPrintString(text);
    char time[64];
    xLocalTimeText(time);
    snprintf(text, sizeof text, " Time: %s", time);
    xPrintString(text);
}

// The end of a search, interrupted or not.
int endSearch(int ended)
{
    xNoObserverProcess = 0;
    xReleaseEnvOffers();
    xFreeSpareStates();
    xBitStateStatistics();
    xDefaultTermination();
    return ended;
}

// Entry d is left: its state is given up (the start state stays) and the
// entry below is current again.
[[gnu::always_inline]] inline void leaveEntry(int32_t d)
{
    if (d > 0) {
        freeEntryState(d);
        xCurrentSystemState = xBitStateStack[d - 1].state;
    }
    xBitStateDepth = d - 1;
}

// Back off from entry d: the reports of its last step (a state without
// successors) are filed with its own path. Inline: every state backs off.
[[gnu::always_inline]] inline void backOff(int32_t d)
{
    if (xPendingReports) xBitStateFileReports();
    freeStepLists();
    leaveEntry(d);
}

// The new state in entry d + 1 is dropped after its reports are filed.
void dropNewState(int32_t d)
{
    if (xPendingReports) xBitStateFileReports();
    freeStepLists();
    freeEntryState(d + 1);
    xCurrentSystemState = xBitStateStack[d].state;
}

// Checked builds work the hashes of an entry out from its state as well:
// the words they came from must be the state's own.
void checkHashes(BitStateStackEntry *entry)
{
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    uint32_t h1, h2;
    xHashSystemState(entry->state, &h1, &h2);
    if (h1 != entry->hash1 || h2 != entry->hash2) {
        fprintf(stderr, "state hashes of the bit-state stack differ from the state's\n");
        abort();
    }
#else
    (void)entry;
#endif
}

// Compares the new state with the states along the run of steps without
// progress at the top of the stack; the entry whose own step made progress
// is the last one compared. The wide hashes turn the others away: the two
// state hashes, which the report shows, are worked out only for a state
// whose wide hash is the new one's.
void loopCheck(int32_t d)
{
    BitStateStackEntry *fresh = &xBitStateStack[d + 1];
    for (int32_t n = d; n >= 0; n--) {
        BitStateStackEntry *e = &xBitStateStack[n];
        if (e->wide == fresh->wide) {
            if (!fresh->hashesKnown) {
                // xBitStateVisited wrote the new state last, and nothing has
                // been written since: its words are still in the state buffer.
                xHashStateWords(&fresh->hash1, &fresh->hash2);
                fresh->hashesKnown = 1;
                checkHashes(fresh);
            }
            xBitStateEntryHashes(e);
            if (e->hash1 == fresh->hash1 && e->hash2 == fresh->hash2 && xEqSystemState(e->state, fresh->state)) {
                xReport(xLoopReport, "Loop detected\n", fresh->hash1);
                return;
            }
        }
        if (e->progress) return;
    }
}

}  // namespace

int32_t xGetBitStateDepth() { return searchDepth; }
void xSetBitStateDepth(int32_t depth) { searchDepth = depth; }
int32_t xGetBitStateIterationStep() { return iterationStep; }
void xSetBitStateIterationStep(int32_t step) { iterationStep = step; }
int32_t xGetBitStateHashTableSize() { return tableBytes; }
int64_t xGetBitStateTableBits() { return tableBits; }

void xSetBitStateHashTableSize(int32_t bytes)
{
    tableBytes = bytes;
    tableBits = 8LL * bytes;
}

void xDefaultBitStateOptions()
{
    xClearBitStateExploration();
    xSetBitStateHashTableSize(defaultTableBytes);
    searchDepth = defaultDepth;
    iterationStep = defaultStep;
}

void xWriteBitStateOptions(int all)
{
    char text[80];
    if (all || tableBytes != defaultTableBytes) {
        snprintf(text, sizeof text, "define-bit-state-hash-table-size %d\n", tableBytes);
        xAppendToResult(text);
    }
    if (all || searchDepth != defaultDepth) {
        snprintf(text, sizeof text, "define-bit-state-depth %d\n", searchDepth);
        xAppendToResult(text);
    }
    if (all || iterationStep != defaultStep) {
        snprintf(text, sizeof text, "define-bit-state-iteration-step %d\n", iterationStep);
        xAppendToResult(text);
    }
}

void xPrintBitStateOptions()
{
    char text[80];
    xPrintString("\nBit state options\n");
    snprintf(text, sizeof text, "Hash table size : %d  bytes\n", tableBytes);
    xPrintString(text);
    snprintf(text, sizeof text, "Search depth    : %d\n", searchDepth);
    xPrintString(text);
    snprintf(text, sizeof text, "Iteration step  : %d\n", iterationStep);
    xPrintString(text);
}

TreePath xGetBitStateStartPath() { return xBitStateStartPath; }
int xBitStateStarted() { return xBitStateStack != nullptr; }
int xBitStateFinished() { return xBitStateStack != nullptr && xBitStateDepth < 0; }

void xClearBitStateExploration()
{
    if (xBitStateStack && xCurrentSystemState) {
        // The current state must not be left pointing into the stack.
        for (int64_t i = 0; i < xBitStateStackEntries; i++)
            if (xBitStateStack[i].state == xCurrentSystemState) {
                xCurrentSystemState = xTreeCurrent ? xTreeCurrent->state : nullptr;
                break;
            }
    }
    freeSearch(0);
    xFreeTreePath(&xBitStateStartPath);
    xBitStateStartPathLength = 0;
}

namespace {

// x scaled to [0, range): the top bits of x decide, with no division.
inline uint64_t scaled(uint64_t x, uint64_t range) { return (uint64_t)(((unsigned __int128)x * range) >> 64); }

}  // namespace

void xBitStatePositions(uint64_t wide, uint64_t *bit1, uint64_t *bit2)
{
    // The first position from the top half of the wide hash; the second a
    // step from it of 1 to the block's bits less one, around its block, from
    // the bottom half, so the two are never the same bit. The block of a
    // table's last bits, when they are less than a block, is the last
    // block's worth; a table of less than two blocks steps around the whole.
    uint64_t bits = (uint64_t)arrayBits;
    uint64_t first = scaled(wide, bits);
    uint64_t swapped = wide << 32 | wide >> 32;
    uint64_t second = 0;
    if (bits >= 2 * blockBits) {
        uint64_t base = first & ~(blockBits - 1);
        if (base + blockBits > bits) base = bits - blockBits;
        second = base + ((first - base + 1 + scaled(swapped, blockBits - 1)) & (blockBits - 1));
    } else if (bits > 1) {
        second = first + 1 + scaled(swapped, bits - 1);
        if (second >= bits) second -= bits;
    }
    *bit1 = first;
    *bit2 = second;
}

namespace {

// Inline in the search loop, which asks once per successor and knows the
// words of the entry below and the entry's depth.
[[gnu::always_inline]] inline int visited(BitStateStackEntry *entry, const xStateWords *below, int32_t depth)
{
    // The two state hashes cost more than the wide one and serve only the
    // loop check: they wait until it asks. The state is a successor of the
    // one below it: the records they share are copied from its words.
    entry->wide = xWideHashSystemStateFrom(entry->state, below);
    entry->hashesKnown = 0;
    uint64_t b1, b2;
    xBitStatePositions(entry->wide, &b1, &b2);
    unsigned char *p1 = xBitStateArray + (b1 >> 3), *p2 = xBitStateArray + (b2 >> 3);
    unsigned char m1 = (unsigned char)(1u << (b1 & 7)), m2 = (unsigned char)(1u << (b2 & 7));
    // Read both before setting either: when the positions coincide that one
    // bit decides.
    int seen = (*p1 & m1) && (*p2 & m2);
    *p1 |= m1;
    *p2 |= m2;
    // Kept for the successors of the state, unless it lies at the depth
    // limit, where it is not expanded.
    if (!seen && depth < xBitStateIterationDepth) {
        if (!entry->words) entry->words = xNewStateWords();
        xKeepStateWords(entry->words);
    } else {
        // What the entry keeps belonged to an earlier state in its place.
        xForgetStateWords(entry->words);
    }
    return seen;
}

}  // namespace

int xBitStateVisited(BitStateStackEntry *entry)
{
    return visited(entry, entry > xBitStateStack ? entry[-1].words : nullptr, (int32_t)(entry - xBitStateStack));
}

void xBitStateEntryHashes(BitStateStackEntry *entry)
{
    if (entry->hashesKnown) return;
    // Words kept for the state's successors are the state's own: no need to
    // write them again.
    if (xHashKeptWords(entry->words, &entry->hash1, &entry->hash2))
        checkHashes(entry);
    else
        xHashSystemState(entry->state, &entry->hash1, &entry->hash2);
    entry->hashesKnown = 1;
}

int64_t xBitStateCountBits()
{
    if (!xBitStateArray) return xBitStateBitsSet;
    int64_t count = 0, i = 0;
    for (; i + 8 <= arrayBytes; i += 8) {
        uint64_t w;
        memcpy(&w, xBitStateArray + i, 8);
        if (!w) continue;   // most of a large table stays empty
        w = w - ((w >> 1) & 0x5555555555555555ULL);
        w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        count += (int64_t)((w * 0x0101010101010101ULL) >> 56);
    }
    for (; i < arrayBytes; i++)
        for (unsigned b = xBitStateArray[i]; b; b &= b - 1) count++;
    return count;
}

namespace {

// Steps of the generated count to its next multiple of the polling
// interval. The loop counts it down: a division per step costs more than the
// rest of the test.
int64_t stepsToPoll(int64_t generated)
{
    int64_t r = generated % xPollingInterval;
    return r ? xPollingInterval - r : 0;
}

// What the loop counts down: 0 also while only the start state exists,
// since the search polls at its first step too (and at every step until a
// successor comes), so that the loop makes one test.
int64_t stepsToPollPoint(int64_t generated) { return generated == 1 ? 0 : stepsToPoll(generated); }

constexpr int64_t progressInterval = 20000;
static_assert(progressInterval % xPollingInterval == 0, "progress lines come at polling points");

// What the stack knew of its states as they were (their words, their
// hashes, that an enumeration has nothing left) is forgotten or worked out
// again: they may have changed in place.
void forgetStackKnowledge()
{
    for (int64_t i = 0; xBitStateStack && i < xBitStateStackEntries; i++) {
        BitStateStackEntry *e = &xBitStateStack[i];
        xForgetStateWords(e->words);
        if (e->iterator) xForgetNoneLeft(&e->iterator);
        if (i <= xBitStateDepth && e->state) {
            e->wide = xWideHashSystemState(e->state);
            e->hashesKnown = 0;
        }
    }
}

int searchOnce(int continued, int nextIteration)
{
    memset(xTraceFlags, 0, sizeof xTraceFlags);
    if (xMscActive) {
        for (int32_t k : xMscCheckedTraceKinds) xTraceFlags[k] = 1;
    }
    if (!continued && !freshStart(nextIteration)) return -1;
    xCatchTermination(&xBitStateBreakFlag);
    ExplorationPoll poll = {xBitStateClock, xBitStatePollHook, &xBitStateBreakFlag, 0};
    xStartPolling(&poll);
    // States on the stack may have been changed in place since their words
    // were kept (commands between a break and Continue, broker messages
    // during a poll): their successors write every record once more, and
    // their enumerations ask again rather than trust that nothing is left.
    if (continued) forgetStackKnowledge();
    xNoObserverProcess = !xObserverProcessBelow(&SymbolTableRoot);
    xHoldEnvOffers();

    int64_t toPoll = stepsToPollPoint(xBitStateGenerated);
    // Every state pushed was generated one level up, which raised the
    // maximum to its depth: only the state the loop starts at needs this.
    if (xBitStateMaxDepth < xBitStateDepth) xBitStateMaxDepth = xBitStateDepth;
    // Only the state the loop starts at can lie at the depth limit: a state
    // pushed lies above it, and one backed off to was expanded before.
    while (xBitStateDepth >= 0 && xBitStateDepth >= xBitStateIterationDepth) {
        xBitStateTruncated++;
        backOff(xBitStateDepth);
    }
    while (xBitStateDepth >= 0) {
        int32_t d = xBitStateDepth;
        BitStateStackEntry *entry = &xBitStateStack[d];
        assert(xBitStateMaxDepth >= d);
        assert(d < xBitStateIterationDepth);

        assert(toPoll == stepsToPollPoint(xBitStateGenerated));
        if (toPoll == 0) {
            int64_t polls = xExplorationPolls;
            if (xPollExploration(&poll, xBitStateGenerated, 1)) return endSearch(0);
            if (xExplorationPolls != polls) {
                forgetStackKnowledge();
                xNoObserverProcess = !xObserverProcessBelow(&SymbolTableRoot);
                xHoldEnvOffers();
            }
            toPoll = stepsToPollPoint(xBitStateGenerated);
        }

        if (entry->iterator && entry->iterator->noneLeft) {
            // The last successor came: what the general path below does when
            // the enumeration ends, where no lists, reports or progress are
            // left and the stack already holds the entry above.
            BitStateStackEntry *next = &xBitStateStack[d + 1];
            next->childNumber++;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            // Only the checked build's search in xEndSuccessors can report.
            xReportHeldHook = xBitStateReportHeld;
            xEndSuccessors(entry->state, &entry->iterator);
            xReportHeldHook = nullptr;
#else
            xEndSuccessors(entry->state, &entry->iterator);
#endif
            assert(!xPendingReports && !xTransitionEvents && !MscTraceLines);
            assert(!xTransitionProgress && !xWorstReportAction);
            next->state = nullptr;
            next->progress = 0;
            next->reportStatus = 0;
            entry->exhausted = 1;
            leaveEntry(d);
            continue;
        }
        if (!stackRoomAbove(d)) {
            char text[120];
            snprintf(text, sizeof text, "Not enough memory for the bit-state search stack at depth %d.\n", d + 1);
            xPrintString(text);
            return endSearch(0);
        }
        entry = &xBitStateStack[d];
        BitStateStackEntry *next = &xBitStateStack[d + 1];
        SystemState *state = nullptr;
        if (entry->exhausted) {
            // Continued after an Abort at a state without successors.
            next->state = nullptr;
            backOff(d);
            continue;
        }
        xReportHeldHook = xBitStateReportHeld;
        // The step's lists are read in the globals, not handed out.
        if (!entry->iterator) {
            next->childNumber = 1;
            state = xFirstSuccessor(entry->state, &entry->iterator, nullptr, nullptr, nullptr);
        } else {
            next->childNumber++;
            state = xNextSuccessor(entry->state, &entry->iterator, nullptr, nullptr, nullptr);
        }
        xReportHeldHook = nullptr;
        next->state = state;
        next->progress = xTransitionProgress;
        next->reportStatus = xWorstReportAction;

        if (!state) {
            entry->exhausted = 1;
            if (xWorstReportAction == xReportAbort) {
                xBitStateFileReports();
                freeStepLists();
                return endSearch(0);
            }
            backOff(d);
            continue;
        }

        xBitStateGenerated++;
        toPoll = toPoll ? toPoll - 1 : stepsToPoll(xBitStateGenerated);
        if (toPoll == 0 && xBitStateGenerated % progressInterval == 0) progressLine(d);
        if (xUserRule && UREval(xUserRule, state)) xReportUserRule(xUserRule);
        if (xBitStateMaxDepth < d + 1) xBitStateMaxDepth = d + 1;

        if (next->reportStatus == xReportPrune) {
            dropNewState(d);
            continue;
        }
        if (next->reportStatus == xReportAbort) {
            dropNewState(d);
            return endSearch(0);
        }
        if (!visited(next, entry->words, d + 1)) {
            xBitStateUnique++;
            if (xPendingReports) xBitStateFileReports();
            freeStepLists();
            next->iterator = nullptr;
            next->exhausted = 0;
            if (d + 1 >= xBitStateIterationDepth) {
                // At the depth limit: the back-off that the next step would
                // begin with, here.
                xBitStateTruncated++;
                leaveEntry(d + 1);
                continue;
            }
            xBitStateDepth = d + 1;
            continue;
        }
        if (next->progress == 0 && xLoopReportsWanted()) loopCheck(d);
        dropNewState(d);
    }
    return endSearch(1);
}

}  // namespace

int xBitStateSearch(int continued) { return searchOnce(continued, 0); }

int xBitStateExploration(int continued)
{
    if (continued && xBitStateFinished()) {
        // An ended exploration only shows its figures again.
        xBitStateStatistics();
        return 1;
    }
    if (iterationStep <= 0) {
        if (!continued) xBitStateIterationDepth = searchDepth;
        return searchOnce(continued, 0) >= 0;
    }
    if (!continued) xBitStateIterationDepth = iterationStep;
    int ran = 0;
    while (xBitStateIterationDepth <= searchDepth) {
        char text[80];
        xPrintString("\n\n**********************************************************\n");
        snprintf(text, sizeof text, "************ Bit state exploration: Depth %d *************\n",
                 xBitStateIterationDepth);
        xPrintString(text);
        int ended = searchOnce(continued && !ran, ran);
        if (ended < 0) break;
        ran = 1;
        if (!ended || xBitStateTruncated == 0) break;
        // The next limit may pass the largest int: then it passes the depth.
        if ((int64_t)xBitStateIterationDepth + iterationStep > searchDepth) break;
        xBitStateIterationDepth += iterationStep;
    }
    return ran;
}
