// The bit-state commands: start, continue and clear an exploration, and its
// three options.
#include <cstdio>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/tree.h"
#include "kernel/runtime.h"

namespace {

// After a run: every trace kind on again but 40 and 41, interactive mode, and
// back to the node the run started from.
void afterRun(int ran)
{
    // Needed even when nothing ran: a search zeroes the trace flags before it tries to get its
    // table.
    xSetInitialTraceFlags();
    xRunMode = 0;
    // A fresh start frees the tree below the root and makes the root current, so the node is
    // reached again by its stored path. With no search run, the tree still has its node.
    if (ran) xGotoPath(xBitStateStartPath);
}

// The format must hold exactly one %lld; the int32_t option values widen to it.
void printf1(const char *format, long long value)
{
    char text[120];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

}  // namespace

void xCmdBitStateExploration()
{
    xClearExhaustiveExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
    int continued = 0;
    // An interrupted search still has its stack and a depth of 0 or more; a finished one has the
    // stack but depth -1, and is dropped below without a question.
    if (xBitStateStarted() && !xBitStateFinished()) {
        switch (xReadChoice("Bit-state exploration already started : ", "Continue ", "Restart ")) {
        case 1:
            continued = 1;
            break;
        case 2:
            xPrintString("Clearing bit state exploration  ...\n");
            xClearBitStateExploration();
            xPrintString("Restarting ...\n");
            break;
        default:
            // Returns before the run mode changes and keeps the interrupted search, which can
            // still be continued.
            xPrintString("Illegal input. Exploration aborted.\n");
            xSetInitialTraceFlags();
            return;
        }
    } else if (xBitStateFinished()) {
        xClearBitStateExploration();
    }
    xRunMode = 2;
    xPrintString(continued ? "\n** Continuing bit state exploration **\n" : "\n** Starting bit state exploration **\n");
    printf1("Search depth    : %lld\n", xGetBitStateDepth());
    printf1("Hash table size : %lld bytes\n", xGetBitStateHashTableSize());
    // 0 when the table cannot be had, or when the first limit already passes the depth: step 50
    // with depth 20 runs no search.
    int ran = xBitStateExploration(continued);
    afterRun(ran);
    // With no search run the tree was left alone: nothing to pop up.
    if (ran) xPopupReportViewer();
}

void xCmdContinueBitStateExploration()
{
    if (!xBitStateStarted()) {
        xPrintString("Bit-state exploration not started\n");
        return;
    }
    xRunMode = 2;
    // For a finished exploration this only prints the statistics again and returns 1.
    int ran = xBitStateExploration(1);
    afterRun(ran);
}

void xCmdClearBitStateExploration()
{
    if (!xBitStateStarted()) {
        xPrintString("Bit-state exploration not started\n");
        return;
    }
    xClearBitStateExploration();
    xSetInitialTraceFlags();
    xPrintString("Bit-state exploration cleared\n");
}

void xCmdDefineBitStateHashTableSize()
{
    int32_t bytes = 0;
    int isDefault = 0;
    if (!xReadPositiveInt("Hash table size (bytes): ", &bytes, &isDefault)) return;
    // A default answer keeps both the setting and the exploration; a new value clears first, so no
    // search continues under changed options.
    if (!isDefault) {
        xClearBitStateExploration();
        xSetBitStateHashTableSize(bytes);
    }
    printf1("Size of bit-state hash table is set to %lld bytes.\n", xGetBitStateHashTableSize());
}

void xCmdDefineBitStateDepth()
{
    int32_t depth = 0;
    int isDefault = 0;
    if (!xReadPositiveInt("Max depth : ", &depth, &isDefault)) return;
    if (!isDefault) {
        xClearBitStateExploration();
        xSetBitStateDepth(depth);
    }
    printf1("Bit-state search depth is set to %lld.\n", xGetBitStateDepth());
}

void xCmdDefineBitStateIterationStep()
{
    int32_t step = 0;
    int isDefault = 0;
    // 0 means one search straight to the full depth. Step 30 with depth 100 gives limits 30, 60
    // and 90 at most, as 120 would pass 100.
    if (!xReadIntAtLeast("Iteration step : ", 0, &step, &isDefault)) return;
    if (!isDefault) {
        xClearBitStateExploration();
        xSetBitStateIterationStep(step);
    }
    printf1("Bit-state iteration step is set to %lld.\n", xGetBitStateIterationStep());
}
