// The test generation search. Like the bit-state search it keeps only the
// current path and two bits per state; a state is told apart by where its
// path stands in the event tree as well, so one system state met under two
// events is explored under both.
#include "testgen/gensearch.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/polling.h"
#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/state.h"
#include "explore/successors.h"
#include "host/termsignal.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"

// Searches the model's state space depth first and grows the test event tree as it goes. The stack
// holds the path, one entry per level with its state, successor iterator, child number and current
// test event; a hash table of bits remembers what was met. Each round asks the top entry for its
// next successor, drops it or turns its trace events into test events and descends, and backs up
// when none is left. The current system state must follow the top of the stack, as states are
// freed on the way back. A broken search keeps its stack until it is freed or a new search starts.
GenSearchEntry *xGenStack = nullptr;
// Index of the top entry on the path, or -1 when there is none.
int32_t xGenDepth = -1;
TreePath xGenStartPath = nullptr;
int32_t xGenStartPathLength = 0;
int64_t xGenTransitions = 0;
int64_t xGenUnique = 0;
int64_t xGenTruncated = 0;
int32_t xGenMaxDepth = 0;
volatile sig_atomic_t xGenSignalFlag = 0;
// Limit on the levels of the event tree, separate from the depth limit of the state search.
int32_t xMaxGeneratedDepth = 4096;

// When this is null, the monotonic clock is used.
int64_t (*xGenerationClock)() = nullptr;
void (*xGenerationPollHook)() = nullptr;

namespace {

// Number of entries allocated, not in use. Entries beyond the path are kept zeroed or cleared, so
// all of them can be walked when the stack is freed.
int64_t stackEntries = 0;
int32_t depthLimit = 0;
unsigned char *table = nullptr;
int64_t tableBytes = 0;
uint64_t tableBits = 0;
// Takes the count when the table is freed, so the statistics can still show it afterwards.
int64_t bitsSet = 0;
time_t startTime = 0;
time_t endTime = 0;
int64_t lastPoll = 0;

int64_t now() { return xGenerationClock ? xGenerationClock() : xMonotonicMillis(); }

void freeStepLists(TraceEvent ***events, char ***lines)
{
    xFreeTraceEvents(events);
    if (*lines) xListFreeAll(xAsList(lines), xFreeStringSlot);
    *lines = nullptr;
}

// Clears the pointer as well, so the later walk over the whole stack does not free the same state
// twice.
void freeEntryState(int32_t i)
{
    if (xGenStack[i].state) xFreeSystemState(xGenStack[i].state);
    xGenStack[i].state = nullptr;
}

int64_t countBits()
{
    if (!table) return bitsSet;
    int64_t count = 0;
    // Each b &= b - 1 removes the lowest set bit, so the inner loop runs once per set bit: 1011
    // becomes 1010, 1000 and 0, which counts 3.
    for (int64_t i = 0; i < tableBytes; i++)
        for (unsigned b = table[i]; b; b &= b - 1) count++;
    return count;
}

// Room for entry d + 1, the stack growing with the depth reached.
int roomAbove(int32_t d)
{
    // The size doubles up to one entry more than the depth limit. With a limit of 100 the stack
    // goes from 16 to 32, 64 and then 101 entries. The caller has already turned back at the
    // limit, so entry d + 1 always fits.
    if ((int64_t)d + 1 < stackEntries) return 1;
    int64_t limit = (int64_t)depthLimit + 1;
    int64_t entries = stackEntries * 2 < limit ? stackEntries * 2 : limit;
    auto *grown = static_cast<GenSearchEntry *>(xTryRealloc(xGenStack, (size_t)entries * sizeof(GenSearchEntry)));
    if (!grown) return 0;
    // The new entries must be zero, because freeing the stack looks at the iterator and state of
    // each one.
    memset(grown + stackEntries, 0, (size_t)(entries - stackEntries) * sizeof(GenSearchEntry));
    xGenStack = grown;
    stackEntries = entries;
    return 1;
}

// Tests and marks in one step, so it may be asked only once per generated state: a second call
// would answer 1. Different states whose two bits are both already set count as met, the price of
// keeping two bits instead of the state.
int visited(GenSearchEntry *entry)
{
    uint32_t h1 = 0, h2 = 0;
    xHashSystemState(entry->state, &h1, &h2);
    // Only the first hash carries the event. The same system state below events with serials 5 and
    // 7 gets different first hashes and the same second one.
    h1 ^= entry->event ? entry->event->serial * 0x9E3779B1u : 0;
    uint64_t b1 = h1 % tableBits, b2 = h2 % tableBits;
    // Bit 13 lies in byte 1 (13 >> 3) under mask 32 (1 << 5).
    unsigned char m1 = (unsigned char)(1u << (b1 & 7)), m2 = (unsigned char)(1u << (b2 & 7));
    int seen = (table[b1 >> 3] & m1) && (table[b2 >> 3] & m2);
    table[b1 >> 3] |= m1;
    table[b2 >> 3] |= m2;
    return seen;
}

// The start path followed by the child numbers of entries 1 to n.
TreePath currentPath(int32_t n)
{
    int32_t length = xGenStartPathLength + n;
    auto path = static_cast<TreePath>(xAllocBlock((uint32_t)((length + 1) * sizeof(void *))));
    for (int32_t i = 0; i < xGenStartPathLength; i++) path[i] = xGenStartPath[i];
    // Entry 0 is the start itself and has no step of its own. With a start path of 2 steps and n =
    // 3, slots 2 to 4 take the child numbers of entries 1 to 3, stored as integers in pointer
    // slots.
    for (int32_t i = 1; i <= n; i++)
        path[xGenStartPathLength + i - 1] = reinterpret_cast<void *>((intptr_t)xGenStack[i].childNumber);
    return path;
}

// The reports of the last step, with a path of n entries below the start.
void fileReports(ReportRecord ***reports, int32_t n)
{
    if (!*reports) return;
    TreePath path = currentPath(n);
    xFileTransitionReports(reports, path, &xExplorationFiling);
    xListFree(&path);
    *reports = nullptr;
}

void progressLine(int32_t d)
{
    char text[200];
    snprintf(text, sizeof text, "Transitions: %lld States: %lld Reports: %d Depth: %d", (long long)xGenTransitions,
             (long long)xGenUnique, xCountReports(), d);
    xPrintString(text);
    char time[64];
    xLocalTimeText(time);
    snprintf(text, sizeof text, " Time: %s", time);
    xPrintString(text);
}

// Counts the node itself: a root alone gives 1, a null event 0.
int treeDepth(const TestEvent *e)
{
    int n = 0;
    for (; e; e = e->parent) n++;
    return n;
}

// Marks the event and all its ancestors up to the root.
void markPassPath(TestEvent *e)
{
    for (; e; e = e->parent) e->passPath = 1;
}

// Does nothing when the global timer choice is off. The cancel hangs below the event but does not
// become the current event.
void cancelGlobalTimer(TestEvent *e)
{
    if (xGetCasewrightChoice(xcwGlobalTimer) == 0) xAddTimer(e, 1, xteTimerCancel, nullptr, "T_Global", nullptr, 0, 1);
}

// The transition's trace events as test events below the current event of
// entry next; 0 when the successor is to be dropped.
int turnIntoEvents(GenSearchEntry *next, TraceEvent **events)
{
    // Events are chained: each one added becomes the parent of the next. Those added before a drop
    // stay in the tree.
    for (int i = 0; events && events[i]; i++) {
        TraceEvent *t = events[i];
        TestEvent *e = next->event;
        switch (t->kind) {
        case 2:
        case 6: {
            if (!t->channel) return 0;
            // Leaves only the switch, so such a message adds nothing and the next trace event is
            // still handled.
            if (t->mscStatus < 0 || t->mscStatus > 2) break;
            // Walks over the tree recurse once per level: its depth is bounded.
            if (next->eventDepth >= xMaxGeneratedDepth) return 0;
            int32_t kind = t->kind == 2 ? xteSend : xteReceive;
            SignalRecord *signal = t->signal ? t->signal : t->signalShare;
            const char *pco = t->channel->name;
            // Status 2 ends the path: the message goes in on side 0 and the successor is dropped,
            // so nothing is searched below it.
            if (t->mscStatus == 2) {
                TestEvent *x = xAddMessageEvent(e, 0, kind, pco, nullptr, signal, 3);
                if (x) cancelGlobalTimer(x);
                return 0;
            }
            TestEvent *x = xAddMessageEvent(e, 1, kind, pco, nullptr, signal, t->mscStatus == 1 ? 2 : 0);
            if (!x) return 0;
            // Status 1 marks the way up to the root as a pass path, yet the search still goes on
            // below this event.
            if (t->mscStatus == 1) {
                cancelGlobalTimer(x);
                markPassPath(x);
            }
            next->event = x;
            next->eventDepth++;
            break;
        }
        default:
            if (t->kind >= 40 && t->kind <= 46 && next->eventDepth >= xMaxGeneratedDepth) return 0;
            // A kind without a test event returns null and leaves the current event where it was.
            if (TestEvent *x = xAddMscTraceEvent(e, t, 1)) {
                next->event = x;
                next->eventDepth++;
            }
            break;
        }
    }
    return 1;
}

int endSearch(int ended)
{
    // Set before the statistics, which print it and work out the elapsed time from it.
    endTime = time(nullptr);
    xGenerationStatistics();
    xDefaultTermination();
    return ended;
}

// 0 with nothing started when the table or the stack cannot be had.
int start(TestEvent *root)
{
    xFreeGenerationSearch();
    // The start state counts as generated and as unique, so both begin at 1.
    xGenTransitions = 1;
    xGenUnique = 1;
    xGenTruncated = 0;
    xGenMaxDepth = 0;
    bitsSet = 0;
    startTime = endTime = time(nullptr);
    xSmallestStateSize = 999999;
    xLargestStateSize = 0;
    depthLimit = xGetCasewrightDepth();
    tableBytes = xGetCasewrightHashTableSize();
    tableBits = (uint64_t)xGetCasewrightHashTableBits();
    int64_t levels = (int64_t)depthLimit + 1;
    stackEntries = levels < 16 ? levels : 16;
    xGenStack = static_cast<GenSearchEntry *>(xTryCalloc((size_t)stackEntries, sizeof(GenSearchEntry)));
    // A table of zero bits is treated like a failed allocation. This also keeps the modulo in
    // visited from dividing by zero.
    table = tableBits ? static_cast<unsigned char *>(xTryCalloc((size_t)tableBytes, 1)) : nullptr;
    if (!xGenStack || !table) {
        char text[120];
        snprintf(text, sizeof text, "Not enough memory for a Casewright hash table of %lld bytes.\n",
                 (long long)tableBytes);
        xPrintString(text);
        xFree(xGenStack);
        xFree(table);
        xGenStack = nullptr;
        table = nullptr;
        stackEntries = 0;
        return 0;
    }
    // The search owns entry 0 whatever becomes of the node.
    SystemState *current = xTreeCurrent && xTreeCurrent->state ? xTreeCurrent->state : xCurrentSystemState;
    // A copy is needed because the behaviour tree that may own this state is freed below.
    xGenStack[0].state = xCopySystemState(current, xUndefinedPId, -1, -1);
    xGenStack[0].event = root;
    xGenStack[0].eventDepth = treeDepth(root);
    xGenDepth = 0;
    // The answer is ignored; the call marks the start state, so a path leading back to it under
    // the same event is recognised.
    visited(&xGenStack[0]);
    // The path has to be copied while the current tree node still stands, as the next steps free
    // the tree.
    xGenStartPath = xCopyCurrentPath();
    xGenStartPathLength = xListLength(xGenStartPath);
    xWriteReportFile();
    xTreeCurrent = xTreeRoot;
    xFreeTreeNode(xTreeRoot);
    xCurrentSystemState = xGenStack[0].state;
    // Cleared before the handler is installed, so a signal that comes right after is not lost.
    xGenSignalFlag = 0;
    xCatchTermination(&xGenSignalFlag);
    lastPoll = now();
    return 1;
}

}  // namespace

// Shared by the load events and the search. Any kind without a case of its own gives null, and the
// callers must check for it.
TestEvent *xAddMscTraceEvent(TestEvent *e, const TraceEvent *t, int side)
{
    switch (t->kind) {
    case 40:
    case 41:
        return xAddMarker(e, side, t->kind == 40 ? xteEnter : xteLeave, t->text);
    case 43:
        return xAddCondition(e, side, t->text, t->reference);
    case 44:
    case 45:
    case 46: {
        std::string name, number, unit;
        // A null text is split as an empty one. The unit is not passed on to the timer event.
        xSplitTimerText(t->text ? t->text : "", name, number, unit);
        int32_t kind = t->kind == 44 ? xteTimerStart : t->kind == 45 ? xteTimerCancel : xteTimeout;
        return xAddTimer(e, side, kind, t->reference, name.c_str(), number.c_str(), 0, 0);
    }
    default:
        return nullptr;
    }
}

TreePath xGetGenerationStartPath() { return xGenStartPath; }

void xFreeGenerationSearch()
{
    if (xGenStack) {
        // Goes over all allocated entries, since a broken search leaves iterators and states along
        // its path.
        for (int64_t i = 0; i < stackEntries; i++) {
            if (xGenStack[i].iterator) xFreeSuccessorIterator(&xGenStack[i].iterator);
            // The current state may be the one about to be freed, so it is first moved to the tree
            // node's state, or to null without a node.
            if (xGenStack[i].state == xCurrentSystemState)
                xCurrentSystemState = xTreeCurrent ? xTreeCurrent->state : nullptr;
            freeEntryState((int32_t)i);
        }
        xFree(xGenStack);
        xGenStack = nullptr;
    }
    if (table) {
        // Counted before the table goes, as the statistics may be asked for later.
        bitsSet = countBits();
        xFree(table);
        table = nullptr;
    }
    stackEntries = 0;
    xGenDepth = -1;
    xFreeTreePath(&xGenStartPath);
    xGenStartPathLength = 0;
}

int64_t xGenerationBitsSet() { return countBits(); }

// Returns 1 when the space is exhausted or a report's action is to abort, and 0 when the user
// breaks it, memory runs out or it cannot start. The events found so far stay in the tree in every
// case.
int xExploreForTestCases(TestEvent *root)
{
    // Nothing was searched: the run is not over, and nothing may be filed.
    if (!start(root)) return 0;
    int savedLabels = xTraceLabelsOnly;
    xTraceLabelsOnly = 0;
    int ended = 1;
    while (xGenDepth >= 0) {
        int32_t d = xGenDepth;
        if (xGenMaxDepth < d) xGenMaxDepth = d;
        // An entry at the limit is not expanded, only counted as truncated. The state of entry 0
        // is kept here and on every other way back; it is freed with the whole search.
        if (d >= depthLimit) {
            xGenTruncated++;
            if (d > 0) freeEntryState(d);
            xGenDepth = d - 1;
            if (xGenDepth >= 0) xCurrentSystemState = xGenStack[xGenDepth].state;
            continue;
        }
        // The clock is read only when the transition count is a multiple of 100, and polling waits
        // for more than 2000 ms since the last poll.
        if (xGenTransitions % 100 == 0 && now() - lastPoll > 2000) {
            lastPoll = now();
            if (xGenerationPollHook) xGenerationPollHook();
            if (xPollSearch(&xGenSignalFlag, "*** Break at user signal ***\n")) {
                ended = 0;
                break;
            }
        }
        if (!roomAbove(d)) {
            char text[120];
            snprintf(text, sizeof text, "Not enough memory for the Casewright search stack at depth %d.\n", d + 1);
            xPrintString(text);
            ended = 0;
            break;
        }
        // These pointers are taken after roomAbove, which may move the stack.
        GenSearchEntry *entry = &xGenStack[d];
        GenSearchEntry *next = &xGenStack[d + 1];
        TraceEvent **events = nullptr;
        ReportRecord **reports = nullptr;
        char **lines = nullptr;
        SystemState *state;
        // A null iterator means that this entry has not been expanded yet. Child numbers start at
        // 1 and match the order in which successors come.
        if (!entry->iterator) {
            next->childNumber = 1;
            state = xFirstSuccessor(entry->state, &entry->iterator, &events, &reports, &lines);
        } else {
            next->childNumber++;
            state = xNextSuccessor(entry->state, &entry->iterator, &events, &reports, &lines);
        }
        next->state = state;
        // The successor starts from its parent's event and moves on in its own entry, so backing
        // up needs no undoing and siblings start from the same event.
        next->event = entry->event;
        next->eventDepth = entry->eventDepth;
        next->iterator = nullptr;
        if (!state) {
            // No step was taken, so the path of these reports ends at the entry itself, with d
            // steps instead of d + 1.
            fileReports(&reports, d);
            freeStepLists(&events, &lines);
            // A deadlock whose report aborts ends the search as a transition's would.
            if (xWorstReportAction == xReportAbort) break;
            if (d > 0) freeEntryState(d);
            xGenDepth = d - 1;
            // The popped state is freed, so the current state has to move to the entry below.
            if (xGenDepth >= 0) xCurrentSystemState = xGenStack[xGenDepth].state;
            continue;
        }
        xGenTransitions++;
        if (xGenTransitions % 20000 == 0) progressLine(d);
        int keep = 0;
        // Leaves with ended still 1, so the caller treats the search as finished and expands the
        // tree built so far.
        if (xWorstReportAction == xReportAbort) {
            fileReports(&reports, d + 1);
            freeStepLists(&events, &lines);
            freeEntryState(d + 1);
            xCurrentSystemState = entry->state;
            break;
        }
        // The order matters: a pruned state is never marked as visited. The hash uses the parent's
        // event, since this step's events are added only afterwards.
        if (xWorstReportAction != xReportPrune && !visited(next)) {
            xGenUnique++;
            keep = turnIntoEvents(next, events);
        }
        // Reports are filed also for a dropped successor, and the trace events are freed only
        // after they have been turned into test events.
        fileReports(&reports, d + 1);
        freeStepLists(&events, &lines);
        if (keep) {
            xGenDepth = d + 1;
        } else {
            // The stack depth stays at d, so the next round asks the same entry for its next
            // successor.
            freeEntryState(d + 1);
            xCurrentSystemState = entry->state;
        }
    }
    xTraceLabelsOnly = savedLabels;
    return endSearch(ended);
}

// Can be called during a search, after a break or after the search is freed, since countBits falls
// back on the kept count.
void xGenerationStatistics()
{
    char text[200];
    auto line = [&](const char *format, long long value) {
        snprintf(text, sizeof text, format, value);
        xPrintString(text);
    };
    xRouteOutput("\n** Test case generation statistics **\n");
    int reports = xCountReports();
    line("No of reports: %lld.\n", reports);
    for (int kind = 0; reports > 0 && kind < xReportKindCount; kind++) {
        int n = xCountReportsOfKind(kind);
        if (n <= 0) continue;
        snprintf(text, sizeof text, "  %-16.16s : %d report%s\n", xReportKindNames[kind], n, n > 1 ? "s" : "");
        xPrintString(text);
    }
    line("Generated states: %lld.\n", (long long)xGenTransitions);
    line("Truncated paths: %lld.\n", (long long)xGenTruncated);
    line("Unique system states: %lld.\n", (long long)xGenUnique);
    int64_t set = countBits();
    snprintf(text, sizeof text, "Size of hash table: %llu (%lld bytes)\n", (unsigned long long)tableBits,
             (long long)tableBytes);
    xPrintString(text);
    line("No of bits set in hash table: %lld\n", (long long)set);
    // The share of bits set, cut to a whole percent: 255 of 1000 bits gives 25.
    snprintf(text, sizeof text, "Collision risk: %d %c\n", tableBits ? (int)(set * 100.0 / (double)tableBits) : 0, '%');
    xPrintString(text);
    line("Max depth: %lld\n", xGenMaxDepth);
    line("Current depth: %lld\n", xGenDepth);
    line("Min state size: %lld\n", xSmallestStateSize);
    line("Max state size: %lld\n", xLargestStateSize);
    char started[64], finished[64];
    // The text from ctime_r ends with a line break, so the formats that print it have none.
    ctime_r(&startTime, started);
    ctime_r(&endTime, finished);
    snprintf(text, sizeof text, "Exploration started at: %s", started);
    xPrintString(text);
    snprintf(text, sizeof text, "Exploration ended at:   %s", finished);
    xPrintString(text);
    long t = (long)difftime(endTime, startTime);
    // An elapsed time of 3725 seconds prints as 001 h, 02 m, 05 s.
    snprintf(text, sizeof text, "Exploration time: %03ld h, %02ld m, %02ld s\n", t / 3600, (t % 3600) / 60,
             (t % 3600) % 60);
    xPrintString(text);
}
