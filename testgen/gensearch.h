// The test generation search: a depth-first search of the state space with
// an MSC loaded, two bits per visited state, that turns the environment's
// messages along each path into test events under a generated tree.
#pragma once
#include <csignal>
#include <cstdint>

#include "explore/tree.h"

struct SystemState;
struct SuccessorIterator;
struct TestEvent;
struct TraceEvent;

struct GenSearchEntry {
    SystemState *state;            // owned by the search
    SuccessorIterator *iterator;   // null before the first successor
    int32_t childNumber;           // 1-based among the successors of the entry below
    TestEvent *event;              // where this path stands in the event tree
    int32_t eventDepth;            // of event below the root of the tree
};

// Kept after a run until the next one or xFreeGenerationSearch.
extern GenSearchEntry *xGenStack;      // null when no search data exist
extern int32_t xGenDepth;              // -1 once the search has ended
extern TreePath xGenStartPath;
extern int32_t xGenStartPathLength;
// 64-bit: long runs pass 2^31.
extern int64_t xGenTransitions;
extern int64_t xGenUnique;
extern int64_t xGenTruncated;
extern int32_t xGenMaxDepth;
extern volatile sig_atomic_t xGenSignalFlag;

// Deepest place of an event in a generated tree (4096; tests lower it):
// walks over the tree recurse once per level.
extern int32_t xMaxGeneratedDepth;

// The test event of an MSC trace event (reference entered or left,
// condition passed, timer set, reset or timeout) below e on the side (1 the
// pass side); null for any other kind.
TestEvent *xAddMscTraceEvent(TestEvent *e, const TraceEvent *t, int side);

// 1 when the search ended by itself or by an abort report, 0 when broken or
// when its table or stack could not be had (nothing started).
// Starts afresh at root, from the current node of the behaviour tree.
int xExploreForTestCases(TestEvent *root);
void xFreeGenerationSearch();
// The start path of the last search (null once freed).
TreePath xGetGenerationStartPath();
void xGenerationStatistics();
int64_t xGenerationBitsSet();

// Tests replace the clock of the polling rule (milliseconds) and watch the
// polls; null restores the monotonic clock.
extern int64_t (*xGenerationClock)();
extern void (*xGenerationPollHook)();
