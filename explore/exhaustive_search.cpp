// The exhaustive search: depth first from the start record, every successor
// looked up in the table by full state equality, new ones stored and
// explored, known ones only linked to.
#include <cstdio>
#include <cstring>

#include "explore/exhaustive_internal.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/polling.h"
#include "explore/rules.h"
#include "explore/serial.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "host/prefetch.h"
#include "host/termsignal.h"
#include "kernel/lists.h"
#include "kernel/msc_records.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"

int64_t (*xExhaustiveClock)() = nullptr;
void (*xExhaustivePollHook)() = nullptr;

namespace {

// The events and MSC lines of the step just made.
void freeStepLists(TraceEvent ***events, char ***mscLines)
{
    xFreeTraceEvents(events);
    *events = nullptr;
    if (*mscLines) xListFreeAll(xAsList(mscLines), xFreeStringSlot);
    *mscLines = nullptr;
    // Successor generation hands out its own lists; these are the same ones
    // or already empty.
    xTransitionEvents = nullptr;
    MscTraceLines = nullptr;
}

void setTraceFlags()
{
    memset(xTraceFlags, 0, sizeof xTraceFlags);
    static const int labelKinds[] = {0, 2, 4, 6, 19, 20};
    for (int k : labelKinds) xTraceFlags[k] = 1;
    if (xMscActive) {
        for (int32_t k : xMscCheckedTraceKinds) xTraceFlags[k] = 1;
    }
}

void freshStart()
{
    xClearExhaustiveExploration();
    // A copy of the current node's state: the table owns its records' states
    // whatever becomes of the node.
    SystemState *current = xTreeCurrent && xTreeCurrent->state ? xTreeCurrent->state : xCurrentSystemState;
    SystemState *start = xCopySystemState(current, xUndefinedPId, -1, -1);
    xExhaustiveOpen(start);
    xExhaustiveStartPath = xCopyCurrentPath();
    xExhaustiveStartPathLength = xListLength(xExhaustiveStartPath);
    xWriteReportFile();
    // No freed node may stay reachable: broker messages are handled during
    // the run.
    xTreeCurrent = xTreeRoot;
    xFreeTreeNode(xTreeRoot);
    xCurrentSystemState = start;
    xExhaustiveBreakFlag = 0;
}

int endRun(int ended)
{
    xTraceLabelsOnly = 0;
    xExhaustiveStatistics();
    xDefaultTermination();
    return ended;
}

// The stored state met again may close a loop of steps without progress at
// the top of the stack; the entry whose own step made progress is the last
// one compared.
void loopCheck(int32_t d, ExhaustiveStateRecord *met)
{
    for (int32_t n = d; n >= 0; n--) {
        ExhaustiveStackEntry *e = &xExhaustiveStack[n];
        // Records are unique by state, so the same record is the same state.
        if (e->record == met) {
            xReport(xLoopReport, "Loop detected\n", met->hash1);
            return;
        }
        if (e->progress) return;
    }
}

}  // namespace

int xExUpdStateSpace(int continued)
{
    setTraceFlags();
    if (!continued) freshStart();
    xCatchTermination(&xExhaustiveBreakFlag);
    ExplorationPoll poll = {xExhaustiveClock, xExhaustivePollHook, &xExhaustiveBreakFlag, 0};
    xStartPolling(&poll);
    // Nothing reads the event texts of the search unless an MSC is verified.
    xTraceLabelsOnly = !xMscActive;
    const int32_t limit = xExhaustiveDepthLimit;

    while (xExhaustiveDepth >= 0) {
        int32_t d = xExhaustiveDepth;
        if (xPollExploration(&poll, xExhaustiveGenerated, 0)) return endRun(0);
        if (xExhaustiveMaxDepth < d) xExhaustiveMaxDepth = d;
        if (d >= limit) {
            xExhaustiveTruncated++;
            xExhaustiveDepth = d - 1;
            continue;
        }

        if (d + 1 >= xExhaustiveStackSize) xExhaustiveGrowStack((int64_t)d + 2);
        ExhaustiveStackEntry *entry = &xExhaustiveStack[d];
        ExhaustiveStackEntry *next = &xExhaustiveStack[d + 1];
        SystemState *source = entry->record->state;
        TraceEvent **events = nullptr;
        ReportRecord **reports = nullptr;
        char **mscLines = nullptr;
        SystemState *state;
        xReportHeldHook = xExhaustiveReportHeld;
        if (!entry->iterator) {
            next->childNumber = 1;
            state = xFirstSuccessor(source, &entry->iterator, &events, &reports, &mscLines);
        } else {
            next->childNumber++;
            state = xNextSuccessor(source, &entry->iterator, &events, &reports, &mscLines);
        }
        xReportHeldHook = nullptr;

        if (!state) {
            // Filed with the path of the state itself; nothing of the call
            // may outlive it.
            xExhaustiveFileReports(d);
            freeStepLists(&events, &mscLines);
            xCurrentSystemState = d > 0 ? xExhaustiveStack[d - 1].record->state : source;
            xExhaustiveDepth = d - 1;
            continue;
        }

        uint32_t h1, h2;
        xHashSystemState(state, &h1, &h2);
        // The bucket is far from anything touched lately.
        xPrefetch(&xExhaustiveTable[h1 % (uint32_t)xExhaustiveTableSize]);
        next->progress = xTransitionProgress;
        next->reportStatus = xWorstReportAction;
        xExhaustiveGenerated++;
        if (xExhaustiveGenerated % 50000 == 0) {
            char text[80];
            snprintf(text, sizeof text, "Passing %lld system states\n", (long long)xExhaustiveGenerated);
            xRouteOutput(text);
        }
        if (xUserRule && UREval(xUserRule, state)) xReportUserRule(xUserRule);

        int found = 0;
        ExhaustiveStateRecord *record = xExhaustiveStore(state, h1, h2, &found, source);
        next->record = record;
        if (found && next->progress == 0 && xLoopReportsWanted()) loopCheck(d, record);
        xExhaustiveAddTransition(entry->record, record, events);

        xExhaustiveFileReports(d + 1);
        freeStepLists(&events, &mscLines);
        if (found) {
            xExhaustiveDuplicates++;
            xFreeSystemState(state);
        }
        if (next->reportStatus == xReportAbort) {
            xCurrentSystemState = source;
            return endRun(0);
        }
        if (found || next->reportStatus == xReportPrune) {
            // A new state under Prune stays stored without being explored.
            xCurrentSystemState = source;
            continue;
        }
        next->iterator = nullptr;
        xCurrentSystemState = state;
        xExhaustiveDepth = d + 1;
    }
    return endRun(1);
}
