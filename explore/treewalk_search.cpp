// One pass of the tree walk: a depth-first search from the node of a start
// path, bounded by the pass's depth limit except along coverage runs, with a
// byte table of the remaining depths states were searched with.
#include <cstring>
#include <vector>

#include "explore/bitstate_upcalls.h"
#include "explore/serial.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "explore/treewalk.h"
#include "kernel/alloc.h"
#include "kernel/coverage.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

// Zero marks a free slot, since the budgets stored by a pass are 1 or more; the used count grows
// only when a slot leaves zero.
unsigned char *xTreeWalkTable = nullptr;
size_t xTreeWalkTableSize = 0;
size_t xTreeWalkTableUsed = 0;
int32_t xTreeWalkTableReplacements = 0;

TreeWalkStackEntry *xTreeWalkStack = nullptr;
// -1 while there is no stack, and again once a pass has backed off from entry 0.
int32_t xTreeWalkTop = -1;
TreeWalkStartPath *xTreeWalkPassRecord = nullptr;

// -1 equals no state count, so the first stop test comes at count 0, before any step is made.
int64_t xTreeWalkLastAsk = -1;

namespace {

void freeStepLists()
{
    xFreeTraceEvents(&xTransitionEvents);
    xTransitionEvents = nullptr;
    if (MscTraceLines) xListFreeAll(xAsList(&MscTraceLines), xFreeStringSlot);
    MscTraceLines = nullptr;
}

// Setting the state to null matters beyond the free: the path of a report takes in the entry above
// the top only while that entry holds a state.
void freeEntryState(TreeWalkStackEntry *entry)
{
    if (entry->state) xFreeSystemState(entry->state);
    entry->state = nullptr;
}

int envOutputIn(TraceEvent **events)
{
    for (int i = 0; events && events[i]; i++)
        if (events[i]->kind == 2) return 1;
    return 0;
}

// The new state against the states of the run without progress below it.
void loopCheck(int32_t d)
{
    TreeWalkStackEntry *fresh = &xTreeWalkStack[d + 1];
    // Goes down from the top. The hashes are compared first, so the full comparison runs only for
    // entries where both agree.
    for (int32_t n = d; n >= 0; n--) {
        TreeWalkStackEntry *e = &xTreeWalkStack[n];
        if (e->hash1 == fresh->hash1 && e->hash2 == fresh->hash2 && xEqSystemState(e->state, fresh->state)) {
            xReport(xLoopReport, "Loop detected\n", fresh->hash1);
            return;
        }
        // Tested after the comparison on purpose: a state reached by a progress step can still
        // close a loop, because the steps above it made no progress. Entries below it cannot, as
        // that loop would contain the progress step.
        if (e->progress) return;
    }
}

// The stop test at most once per 2000 states; between tests only the
// running flag counts, so a stopped pass unwinds at once.
int goOn(int32_t minutes, int32_t coverage)
{
    if (!xTreeWalkRunning) return 0;
    if (xTreeWalkStates % 2000 != 0 || xTreeWalkStates == xTreeWalkLastAsk) return 1;
    xTreeWalkLastAsk = xTreeWalkStates;
    return xTreeWalkContinue(minutes, coverage);
}

// Leaves entry d: a state whose last start path ends a coverage run
// becomes a start path.
void backOff(int32_t *d, int *newPath)
{
    // Must come before the top moves, because the path of the reports is built from xTreeWalkTop.
    if (xPendingReports) xTreeWalkFileReports();
    freeStepLists();
    int32_t left = *d;
    TreeWalkStackEntry *entry = &xTreeWalkStack[left];
    if (entry->iterator) xFreeSuccessorIterator(&entry->iterator);
    *d = left - 1;
    xTreeWalkTop = *d;
    // The path is read from the child numbers and marks of the entries, entry left included, so it
    // is stored before the next step reuses that entry. Entry 0 gives no record: its path is the
    // one the pass started from.
    if (left > 0 && entry->mark > 0) {
        xTreeWalkAddPath(left);
        *newPath = 1;
    }
    if (left > 0) freeEntryState(entry);
    if (*d >= 0) xCurrentSystemState = xTreeWalkStack[*d].state;
}

}  // namespace

void xTreeWalkMakeTable(size_t size)
{
    xTreeWalkTable = static_cast<unsigned char *>(xCalloc(size, 1));
    xTreeWalkTableSize = size;
    xTreeWalkTableUsed = 0;
}

void xTreeWalkFreeTable()
{
    xFree(xTreeWalkTable);
    xTreeWalkTable = nullptr;
    xTreeWalkTableSize = 0;
    xTreeWalkTableUsed = 0;
}

// Growing forgets all budgets, as the slots are not carried over, so states searched before count
// as new again. From 1048575 slots the next table has 2097149, and the change comes once 31458
// slots are used.
int xTreeWalkReplaceFullTable()
{
    if (xTreeWalkTableUsed <= xTreeWalkTableSize * 0.03) return 0;
    size_t size = 2 * xTreeWalkTableSize - 1;
    xFree(xTreeWalkTable);
    xTreeWalkTable = static_cast<unsigned char *>(xCalloc(size, 1));
    xTreeWalkTableSize = size;
    xTreeWalkTableUsed = 0;
    xTreeWalkTableReplacements++;
    return 1;
}

// A state counts as seen only when both slots hold the same value and it is at least b. With b =
// 4: slots 6 and 6 answer 1; slots 2 and 2 become 4 and 4 and answer 0; slots 6 and 5 are lowered
// to 4 and 4 and answer 0; slots 6 and 2 stay as they are and answer 0.
int xTreeWalkVisited(TreeWalkStackEntry *entry, unsigned char b)
{
    xHashSystemState(entry->state, &entry->hash1, &entry->hash2);
    unsigned char *slot1 = &xTreeWalkTable[entry->hash1 % xTreeWalkTableSize];
    unsigned char *slot2 = &xTreeWalkTable[entry->hash2 % xTreeWalkTableSize];
    unsigned char x = *slot1, y = *slot2;
    if (x >= b && y >= b) {
        if (x == y) return 1;
        *slot1 = b;
        *slot2 = b;
        return 0;
    }
    // Each write stores one value in both slots, so unequal slots show that another state has
    // written at least one of them.
    if (x != y) return 0;
    if (*slot1 == 0) xTreeWalkTableUsed++;
    *slot1 = b;
    // When both hashes fall on one slot, it already holds b here and is not counted twice.
    if (*slot2 == 0) xTreeWalkTableUsed++;
    *slot2 = b;
    return 0;
}

void xTreeWalkInitStack()
{
    // The zero fill is relied on: child number 0 in entry 1 makes the first request a
    // first-successor call, and null states and iterators let the stack be freed at any point.
    xTreeWalkStack = static_cast<TreeWalkStackEntry *>(xCalloc(xTreeWalkMaxDepth + 1, sizeof(TreeWalkStackEntry)));
    xTreeWalkStack[0].state = xCurrentSystemState;
    xTreeWalkTop = 0;
}

void xTreeWalkFreeStack()
{
    if (!xTreeWalkStack) return;
    // Goes over all entries and not just up to the top, because a search ended by an abort leaves
    // its iterators and states in place.
    for (int32_t i = 0; i <= xTreeWalkMaxDepth; i++) {
        TreeWalkStackEntry *entry = &xTreeWalkStack[i];
        if (entry->iterator) xFreeSuccessorIterator(&entry->iterator);
        // Entry 0's state belongs to the tree node.
        if (i > 0) freeEntryState(entry);
    }
    xFree(xTreeWalkStack);
    xTreeWalkStack = nullptr;
    xTreeWalkTop = -1;
}

void xTreeWalkAddPath(int32_t depth)
{
    TreePath start = xTreeWalkPassRecord->path;
    int32_t length = xListLength(start);
    std::vector<void *> numbers(start, start + length);
    for (int32_t i = 1; i <= depth; i++) {
        numbers.push_back(reinterpret_cast<void *>((intptr_t)xTreeWalkStack[i].childNumber));
        // Only the end of a coverage run makes a report. With entries 2 and 3 marked 1, storing
        // the path to entry 3 turns entry 2 into 2; when entry 2 is left later, its own path is
        // stored with noReport 1.
        if (i < depth && xTreeWalkStack[i].mark == 1) xTreeWalkStack[i].mark = 2;
    }
    int noReport = xTreeWalkStack[depth].mark != 1;
    xTreeWalkInsertPath(xTreePathFromArray(numbers.data(), (int)numbers.size()), 1, noReport);
}

void xTreeWalkSearch(int32_t a, int32_t minutes, int32_t coverage, int *cut, int *newPath)
{
    *cut = 0;
    *newPath = 0;
    int32_t d = 0;
    while (d >= 0) {
        xTreeWalkTop = d;
        // After a stop the loop keeps backing off until d is -1, so iterators and states are freed
        // and marked entries still become start paths.
        if (!goOn(minutes, coverage)) {
            backOff(&d, newPath);
            continue;
        }
        TreeWalkStackEntry *entry = &xTreeWalkStack[d];
        TreeWalkStackEntry *next = &xTreeWalkStack[d + 1];
        next->mark = 0;
        TraceEvent **events = nullptr;
        ReportRecord **reports = nullptr;
        char **mscLines = nullptr;
        SystemState *state;
        xCurrentSystemState = entry->state;
        // A spent enumeration leaves a null iterator too: the child number
        // tells a first request from a later one.
        xReportHeldHook = xTreeWalkReportHeld;
        if (!entry->iterator && next->childNumber == 0) {
            next->childNumber = 1;
            state = xFirstSuccessor(entry->state, &entry->iterator, &events, &reports, &mscLines);
        } else {
            next->childNumber++;
            state = xNextSuccessor(entry->state, &entry->iterator, &events, &reports, &mscLines);
        }
        xReportHeldHook = nullptr;
        next->state = state;
        next->progress = xTransitionProgress;
        xCurrentSystemState = entry->state;
        if (!state) {
            // An abort can come with a report but no state. The stack is left as it is for
            // xTreeWalkFreeStack.
            if (xWorstReportAction == xReportAbort) {
                xTreeWalkFileReports();
                freeStepLists();
                return;
            }
            backOff(&d, newPath);
            continue;
        }
        xTreeWalkStates++;
        if (xTreeWalkStates % 20000 == 0) xTreeWalkStatus();
        int32_t fresh = xTakeNewCoverage();
        int pushable = 0;
        if (xWorstReportAction == xReportAbort) {
            // Filed while next still holds its state, so that the path includes the aborting step.
            xTreeWalkFileReports();
            freeEntryState(next);
            freeStepLists();
            return;
        }
        if (xWorstReportAction == xReportContinue) {
            // With a = 5 the budget is 6 for successors of entry 0 and 1 for those of entry 5.
            // Coverage runs go deeper than a, where the difference would reach zero or less, hence
            // the floor of 1. The largest value, 251 for a = 250, still fits a byte.
            int32_t budget = a - d + 1 > 1 ? a - d + 1 : 1;
            // Runs even when new coverage decides the case below, since it also writes the hashes
            // and the budget.
            int seen = xTreeWalkVisited(next, (unsigned char)budget);
            if (fresh > 0) {
                next->mark = 1;
                pushable = 1;
            } else if (entry->mark == 1 && !envOutputIn(xTransitionEvents)) {
                // The step brought no new coverage but continues a run, so it is followed whether
                // the state was seen or not. An entry marked 2 no longer extends its run.
                next->mark = 1;
                pushable = 1;
            } else if (seen) {
                if (next->progress == 0 && xLoopReportsWanted()) loopCheck(d);
            } else {
                if (d + 1 >= a) *cut = 1;
                pushable = 1;
            }
        }
        // With a = 3, unmarked states are entered at entries 1 and 2; those at entry 3 are
        // produced and tested but get no successors. A marked state ignores a and stops only at
        // entry 250.
        if (pushable && !(d + 1 >= xTreeWalkMaxDepth || (d + 1 >= a && next->mark == 0))) {
            // The top is still d here and next holds the new state, so the path ends with this
            // step; after d++ the entry to add would be a different one.
            xTreeWalkFileReports();
            freeStepLists();
            d++;
            // d stays below 250 here, so entry d + 1 exists.
            xTreeWalkStack[d].iterator = nullptr;
            xTreeWalkStack[d + 1].childNumber = 0;
            continue;
        }
        xTreeWalkFileReports();
        // A marked state gets here only at entry 250, where it cannot be entered, so its path is
        // stored now and not on backing off.
        if (next->mark > 0) {
            xTreeWalkAddPath(d + 1);
            *newPath = 1;
        }
        freeEntryState(next);
        freeStepLists();
    }
}
