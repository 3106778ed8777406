// The exhaustive commands: start, continue and clear an exploration, its
// options and its two dumps.
#include <cstdio>
#include <string>

#include "explore/bitstate.h"
#include "explore/exhaustive_internal.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/tree.h"
#include "kernel/runtime.h"

namespace {

// One run with the run mode of the exhaustive search, then every trace kind
// on again but 40 and 41, and back to the node the run started from.
void run(int continued)
{
    xRunMode = 1;
    // The result is not looked at: an interrupted run ends the same way as a complete one, and its
    // stack stays for a later continue.
    xExUpdStateSpace(continued);
    xSetInitialTraceFlags();
    xRunMode = 0;
    // The path belongs to the exploration and is freed by xClearExhaustiveExploration, so nothing
    // may clear the exploration before this step.
    xGotoPath(xExhaustiveStartPath);
}

// The value is widened to long long, so format must take it with %lld even for an int32_t option.
void printNumber(const char *format, long long value)
{
    char text[120];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

void saveDump(void (*write)(FILE *))
{
    if (!xExhaustiveStarted()) {
        xPrintString("Exhaustive exploration not started\n");
        return;
    }
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "txt")) return;
    write(file);
    // stdout stays open for later output. For another file, fclose writes out what is still
    // buffered, so a write failure may show only here and the success message has to wait for it.
    if (file != stdout && fclose(file) != 0) {
        xPrintString(("Error closing file " + name + "\n").c_str());
        return;
    }
    xPrintString(("State space saved on " + name + "\n").c_str());
}

}  // namespace

void xCmdExhaustiveExploration()
{
    // A start drops a bit-state exploration without asking, whereas
    // xCmdContinueExhaustiveExploration refuses while one exists.
    if (xBitStateStarted()) xClearBitStateExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
    int continued = 0;
    // Only a search with a depth of 0 or more offers the choice. A finished one has depth -1 and
    // is cleared below without a question.
    if (xExhaustiveStarted() && !xExhaustiveFinished()) {
        switch (xReadChoice("Exhaustive exploration already started : ", "Continue ", "Restart ")) {
        case 1:
            continued = 1;
            break;
        case 2:
            xPrintString("Clearing exhaustive exploration ...\n");
            xClearExhaustiveExploration();
            xPrintString("Restarting ...\n");
            break;
        default:
            xPrintString("Illegal input. Exploration aborted.\n");
            // The exploration is kept here, so it can still be continued after a wrong answer.
            xSetInitialTraceFlags();
            return;
        }
    } else if (xExhaustiveStarted()) {
        xClearExhaustiveExploration();
    }
    xPrintString(continued ? "\n** Continuing exhaustive exploration **\n" : "\n** Starting exhaustive exploration **\n");
    printNumber("Search depth : %lld\n", xGetExhaustiveDepth());
    run(continued);
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    char text[80];
    // 3 of 8 symbols covered print as 37.50; a total of 0 prints 0.00 instead of dividing by zero.
    snprintf(text, sizeof text, "Symbol coverage : %6.2f\n", total > 0 ? covered * 100.0 / total : 0.0);
    xPrintString(text);
    xPopupReportViewer();
}

void xCmdContinueExhaustiveExploration()
{
    if (xBitStateStarted()) {
        xPrintString("Bit-state exploration already started\n");
        xPrintString("Use clear-bit-state-exporation to clear the current exploration.\n");
        return;
    }
    if (!xExhaustiveStarted()) {
        xPrintString("Exhaustive exploration not started.\n");
        return;
    }
    if (xTestGenerationStarted()) xStopTestGeneration();
    run(1);
}

void xCmdClearExhaustiveExploration()
{
    if (!xExhaustiveStarted()) {
        xPrintString("Exhaustive exploration not started\n");
        return;
    }
    xClearExhaustiveExploration();
    xPrintString("Exhaustive exploration cleared\n");
}

void xCmdDefineExhaustiveDepth()
{
    int32_t depth = 0;
    int isDefault = 0;
    if (!xReadPositiveInt("Max search depth : ", &depth, &isDefault)) return;
    // A default answer keeps both the depth and the exploration, and just shows the depth in
    // force.
    if (!isDefault) {
        // xExhaustiveOpen copies the depth into the exploration's own limit, so an existing
        // exploration would not follow the new value.
        xClearExhaustiveExploration();
        xSetExhaustiveDepth(depth);
    }
    printNumber("Exhaustive search depth is set to %lld.\n", xGetExhaustiveDepth());
}

void xCmdDefineExhaustiveHashTableSize()
{
    int32_t buckets = 0;
    int isDefault = 0;
    if (!xReadPositiveInt("Hash table size : ", &buckets, &isDefault) || isDefault) return;
    // The bucket is hash1 modulo the table size: hash 12 falls in bucket 2 of 10 but in 5 of 7.
    // The new size therefore applies only to a table made afresh.
    xClearExhaustiveExploration();
    xSetExhaustiveHashTableSize(buckets);
}

void xCmdSetExhaustiveDebug()
{
    // xExhaustiveStore reads the flag whenever equal hashes meet unequal states, so a change works
    // on a started exploration and nothing is cleared.
    xExhaustiveDebug = !xExhaustiveDebug;
    xPrintString(xExhaustiveDebug ? "Exhaustive debug: ON\n" : "Exhaustive debug: OFF\n");
}

void xCmdSaveStateSpace() { saveDump(xSaveStateSpace); }
void xCmdSaveHashConflicts() { saveDump(xSaveHashConflicts); }
