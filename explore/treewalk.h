// Tree walk: short paths from the current node that raise the symbol
// coverage, each filed as a TreeWalk report, found by bounded depth-first
// passes with growing depth limits from a list of start paths.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdint>

#include "explore/reports.h"
#include "explore/state.h"

struct SuccessorIterator;

struct TreeWalkStartPath {
    TreePath path;        // from the root of the behaviour tree
    int32_t depthLimit;   // 1 to 250
    int32_t noReport;     // 1: the path makes no test report
};

// Sorted by path length, shorter first; equal lengths in order of arrival.
extern TreeWalkStartPath **xTreeWalkStartPaths;

constexpr int32_t xTreeWalkMaxDepth = 250;

struct TreeWalkStackEntry {
    SystemState *state;
    SuccessorIterator *iterator;   // null before the first successor and after the last
    int32_t progress;              // xTransitionProgress of the step into this state
    int32_t childNumber;           // 1-based among the successors of the entry below
    uint32_t hash1;                // written by the table test
    uint32_t hash2;
    int32_t mark;                  // 0 none, 1 on a coverage run, 2 such a state with a start path above it
};

// One byte per slot: the largest remaining depth a state was searched with.
extern unsigned char *xTreeWalkTable;
extern size_t xTreeWalkTableSize;
extern size_t xTreeWalkTableUsed;
constexpr size_t xTreeWalkFirstTableSize = 0xFFFFF;

// The run: successors produced, test reports made, table replacements.
extern int64_t xTreeWalkStates;
extern int32_t xTreeWalkReports;
extern int32_t xTreeWalkTableReplacements;
extern int xTreeWalkRunning;
// The state counter at the last stop test: back-offs at an unchanged count
// do not count the coverage again.
extern int64_t xTreeWalkLastAsk;
// Set by the termination-signal handler; read by the stop test only.
extern volatile sig_atomic_t xTreeWalkBreakFlag;

void xCmdTreeWalk();
void xTreeWalk(int32_t minutes, int32_t coverage);
// 1 to go on, 0 to stop (after the stop message).
int xTreeWalkContinue(int32_t minutes, int32_t coverage);
// One pass from the stack's entry 0 with depth limit a.
void xTreeWalkSearch(int32_t a, int32_t minutes, int32_t coverage, int *cut, int *newPath);
// Hashes the entry's state into it and tests and marks its two slots with
// budget b: 1 when seen with at least that budget.
int xTreeWalkVisited(TreeWalkStackEntry *entry, unsigned char b);

// The table: made zero-filled; replaced by one of 2 x size - 1 bytes when
// more than 3 % of its slots are used (1 when replaced).
void xTreeWalkMakeTable(size_t size);
int xTreeWalkReplaceFullTable();
void xTreeWalkFreeTable();

// The list: a new record goes after every record of equal or shorter path.
TreeWalkStartPath *xTreeWalkInsertPath(TreePath path, int32_t depthLimit, int32_t noReport);
void xTreeWalkFreeStartPath(TreeWalkStartPath **record);
// What a finished pass means for its record (action table): 1 when the
// record leaves the list; *report is set when it makes a test report first.
int xTreeWalkPassOutcome(TreeWalkStartPath *record, int32_t limit, int cut, int newPath, int *report);

// Tests replace the clock (milliseconds); null restores the monotonic one.
extern int64_t (*xTreeWalkClock)();

// The pass: its stack (entries 0 to 250), its top and its record.
extern TreeWalkStackEntry *xTreeWalkStack;
extern int32_t xTreeWalkTop;
extern TreeWalkStartPath *xTreeWalkPassRecord;
// Entry 0 gets the current state with no iterator, child number 0, mark 0.
void xTreeWalkInitStack();
// Every live iterator, the states of entries 1 on, then the stack.
void xTreeWalkFreeStack();
// A start path for the entry at the depth: the pass path followed by the
// child numbers of entries 1 to depth; the marks 1 below become 2.
void xTreeWalkAddPath(int32_t depth);
// The reports of the step just made, filed with the pass path followed by
// the child numbers of the stack.
void xTreeWalkFileReports();
int xTreeWalkPathMatches(TreePath stored, int32_t n);
// xReportHeldHook while a step of a pass runs.
int xTreeWalkReportHeld(int32_t kind, uint32_t code, const char *text);
void xTreeWalkStatus();
// A TreeWalk report for the current path, numbered by the report counter.
void xTreeWalkAddReport();
