// Exhaustive exploration: a depth-first search from the current node of the
// behaviour tree that stores every state met, and every transition between
// stored states, in a hash table; and the dumps of what it stored.
#pragma once
#include <csignal>
#include <cstdint>
#include <cstdio>

#include "explore/reports.h"
#include "explore/state.h"

struct SuccessorIterator;
struct ExhaustiveTransition;

struct ExhaustiveStateRecord {
    SystemState *state;                  // owned by the record
    uint32_t hash1;
    uint32_t hash2;
    ExhaustiveTransition *transitions;   // newest first
    ExhaustiveStateRecord *next;         // in the bucket; new records at the head
    int32_t identity;                    // creation order from 0 (the start record)
};

struct ExhaustiveTransition {
    int32_t label;                       // xExhaustiveLabelText gives its text
    ExhaustiveStateRecord *target;
    ExhaustiveTransition *next;          // of the same source
};

struct ExhaustiveStackEntry {
    ExhaustiveStateRecord *record;
    int32_t progress;                    // xTransitionProgress of the step into this state
    int32_t reportStatus;                // xWorstReportAction of that step
    SuccessorIterator *iterator;         // null before the first successor and after the last
    int32_t childNumber;                 // 1-based among the successors of the entry below
};

extern ExhaustiveStateRecord **xExhaustiveTable;   // null while no exploration exists
extern int32_t xExhaustiveTableSize;               // buckets of the table that exists
extern ExhaustiveStackEntry *xExhaustiveStack;
extern int32_t xExhaustiveDepth;                   // top entry; -1 once the search has ended
extern ExhaustiveStateRecord *xExhaustiveStartRecord;
extern TreePath xExhaustiveStartPath;
extern int32_t xExhaustiveStartPathLength;
extern int32_t xExhaustiveDebug;

// Counters of the run (64-bit, as the bit-state search's).
extern int64_t xExhaustiveGenerated;
extern int64_t xExhaustiveDuplicates;
extern int64_t xExhaustiveTruncated;
extern int32_t xExhaustiveMaxDepth;
extern int64_t xExhaustiveRecords;
// Serialised bytes of the stored states, summed.
extern int64_t xExhaustiveStoredBytes;

// Set by the termination-signal handler; read at the polling points only.
extern volatile sig_atomic_t xExhaustiveBreakFlag;

// Options.
int32_t xGetExhaustiveDepth();
void xSetExhaustiveDepth(int32_t depth);
int32_t xGetExhaustiveHashTableSize();
void xSetExhaustiveHashTableSize(int32_t buckets);
void xDefaultExhaustiveOptions();
void xWriteExhaustiveOptions(int all);
void xPrintExhaustiveOptions();

TreePath xGetExhaustiveStartPath();
int xExhaustiveStarted();
int xExhaustiveFinished();
// Frees a started exhaustive exploration; nothing when none was started.
void xClearExhaustiveExploration();

// The search; ends with the statistics. 1 when it ended, 0 when interrupted.
int xExUpdStateSpace(int continued);

// Stores a state that is not yet in the table as a new record, or gives the
// record that holds an equal state (the hashes only pick the candidates).
// The state is the table's once stored; *found tells which case it was.
// parent is the stored state the state was made from, or null.
ExhaustiveStateRecord *xExhaustiveStore(SystemState *state, uint32_t hash1, uint32_t hash2, int *found,
                                        SystemState *parent = nullptr);
const char *xExhaustiveLabelText(int32_t label);

// The reports of the step just made, filed with the start path followed by
// the child numbers of entries 1 to n.
void xExhaustiveFileReports(int32_t n);
int xExhaustivePathMatches(TreePath stored, int32_t n);
// xReportHeldHook while a step of the search runs.
int xExhaustiveReportHeld(int32_t kind, uint32_t code, const char *text);
void xExhaustiveStatistics();

void xSaveStateSpace(FILE *file);
void xSaveHashConflicts(FILE *file);
// The seven closing counts of the hash-conflict dump over these records:
// records, all hash values, hash values 1, hash values 2, bit indexes, bit
// indexes 1, bit indexes 2.
void xHashConflictCounts(ExhaustiveStateRecord *const *records, int64_t count, int64_t bits, int64_t counts[7]);

// Command bodies.
void xCmdExhaustiveExploration();
void xCmdContinueExhaustiveExploration();
void xCmdClearExhaustiveExploration();
void xCmdDefineExhaustiveDepth();
void xCmdDefineExhaustiveHashTableSize();
void xCmdSetExhaustiveDebug();
void xCmdSaveStateSpace();
void xCmdSaveHashConflicts();

// Tests replace the clock of the 2-second polling rule (milliseconds) and
// watch the polling points; null restores the monotonic clock.
extern int64_t (*xExhaustiveClock)();
extern void (*xExhaustivePollHook)();
