// The random walk and tree search commands and their options.
#include <cstdio>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/randomwalk.h"
#include "kernel/predefined.h"

namespace {

// The format must hold exactly one %lld; the long long parameter widens the 32-bit counts to match
// it, and text past 119 characters is cut.
void printNumber(const char *format, long long value)
{
    char text[120];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

// What every run clears first: no other exploration may keep states of a
// tree that the run frees.
void prepare()
{
    xClearExhaustiveExploration();
    xClearBitStateExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
}

void finish()
{
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    char text[80];
    // With no symbols counted the figure is 0.00, not a division by zero; 3 of 8 give 37.50.
    snprintf(text, sizeof text, "Symbol coverage : %6.2f\n", total > 0 ? covered * 100.0 / total : 0.0);
    xPrintString(text);
    xSetInitialTraceFlags();
    xPopupReportViewer();
}

// Refused input and the default answer both leave the option as it was and print nothing here.
void defineCount(const char *prompt, const char *message, void (*set)(int32_t), int32_t (*get)())
{
    int32_t n = 0;
    int isDefault = 0;
    if (!xReadPositiveInt(prompt, &n, &isDefault) || isDefault) return;
    set(n);
    // Reads the value back, so get must belong to the same option as set for the message to show
    // what was stored.
    printNumber(message, get());
}

}  // namespace

void xCmdRandomWalk()
{
    // Must come before the run, whose first step after its setup is to free the children of the
    // current node.
    prepare();
    xPrintString("\n** Starting random walk **\n");
    printNumber("Depth       : %lld\n", xGetRandomWalkDepth());
    printNumber("Repetitions : %lld\n", xGetRandomWalkRepetitions());
    xRandomWalk();
    finish();
}

void xCmdTreeSearch()
{
    prepare();
    xPrintString("\n** Starting tree search **\n");
    printNumber("Depth       : %lld\n", xGetTreeSearchDepth());
    xTreeSearch();
    // By now the run has made its start node current again and printed its statistics; the
    // coverage line completes them.
    finish();
}

void xCmdDefineRandomWalkDepth()
{
    defineCount("Random walk depth : ", "Random walk search depth is set to %lld.\n", xSetRandomWalkDepth,
                xGetRandomWalkDepth);
}

void xCmdDefineRandomWalkRepetitions()
{
    defineCount("Random walk repetitions : ", "Random walk repetitions is set to %lld.\n",
                xSetRandomWalkRepetitions, xGetRandomWalkRepetitions);
}

void xCmdDefineTreeSearchDepth()
{
    defineCount("Tree search depth : ", "Tree search depth is set to %lld.\n", xSetTreeSearchDepth,
                xGetTreeSearchDepth);
}
