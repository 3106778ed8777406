// Bit-state exploration: a depth-first search from the current node of the
// behaviour tree that keeps two bits per state instead of the states, with
// optional iterative deepening, breaks and continuation.
#pragma once
#include <csignal>
#include <cstdint>

#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/state.h"

struct SuccessorIterator;

struct BitStateStackEntry {
    SystemState *state;            // owned by the search; entry 0 the start state
    SuccessorIterator *iterator;   // null before the first successor and after the last
    int32_t progress;              // xTransitionProgress of the step into this state
    int32_t reportStatus;          // xWorstReportAction of that step
    int32_t childNumber;           // 1-based among the successors of the entry below
    uint32_t hash1;                // valid while hashesKnown is set: worked out
    uint32_t hash2;                // only when the loop check needs them
    int32_t exhausted;             // no successor is left (set when the first one failed)
    int32_t hashesKnown;
    uint64_t wide;                 // the wide hash that places the state in the table; the loop
                                   // check compares it first, so it follows in-place changes
    xStateWords *words;            // the state's words, for its successors to copy from
};

extern BitStateStackEntry *xBitStateStack;   // null while no exploration exists
extern int64_t xBitStateStackEntries;        // entries allocated: it grows with the depth reached
extern int32_t xBitStateDepth;               // top entry; -1 once the search has ended
extern int32_t xBitStateIterationDepth;      // depth limit of the current iteration
extern TreePath xBitStateStartPath;
extern int32_t xBitStateStartPathLength;
extern unsigned char *xBitStateArray;

// Counters of the run (64-bit: long runs pass 2^31 within the hour).
extern int64_t xBitStateGenerated;
extern int64_t xBitStateUnique;
extern int64_t xBitStateTruncated;
extern int32_t xBitStateMaxDepth;
extern int64_t xBitStateBitsSet;

// Set by the termination-signal handler; read at the polling points only.
extern volatile sig_atomic_t xBitStateBreakFlag;

// Options.
int32_t xGetBitStateDepth();
void xSetBitStateDepth(int32_t depth);
int32_t xGetBitStateIterationStep();
void xSetBitStateIterationStep(int32_t step);
int32_t xGetBitStateHashTableSize();
void xSetBitStateHashTableSize(int32_t bytes);   // bits := 8 x bytes
int64_t xGetBitStateTableBits();
void xDefaultBitStateOptions();
void xWriteBitStateOptions(int all);
void xPrintBitStateOptions();

TreePath xGetBitStateStartPath();
int xBitStateStarted();
int xBitStateFinished();
void xClearBitStateExploration();

// The run with iterative deepening. 1 when a search ran.
int xBitStateExploration(int continued);
// One search up to xBitStateIterationDepth; ends with the statistics. 1 when
// the search ended, 0 when it was interrupted (or its stack could not grow),
// -1 when no table could be had for a fresh start (nothing is started).
int xBitStateSearch(int continued);
// Hashes the entry's state into the entry and sets its two bits: 1 when both
// were set before.
int xBitStateVisited(BitStateStackEntry *entry);
// The entry's two state hashes, worked out on first use.
void xBitStateEntryHashes(BitStateStackEntry *entry);
// The two bit positions of a state with the given wide hash, in the table
// as allocated (each below its number of bits).
void xBitStatePositions(uint64_t wide, uint64_t *bit1, uint64_t *bit2);

// The reports of the step just made, filed with the current path (start
// path, then the child numbers of entries 1 to n).
void xBitStateFileReports();
// xReportHeldHook while a step of the search runs.
int xBitStateReportHeld(int32_t kind, uint32_t code, const char *text);
int xBitStatePathMatches(TreePath stored, int32_t n);
void xBitStateStatistics();
int64_t xBitStateCountBits();

// Command bodies.
void xCmdBitStateExploration();
void xCmdContinueBitStateExploration();
void xCmdClearBitStateExploration();
void xCmdDefineBitStateHashTableSize();
void xCmdDefineBitStateDepth();
void xCmdDefineBitStateIterationStep();

// Tests replace the clock of the 2-second polling rule (milliseconds) and
// watch the polling points; null restores the monotonic clock.
extern int64_t (*xBitStateClock)();
extern void (*xBitStatePollHook)();
