// The priority matrix and the state-space options as a table and as the
// command lines that set them again.
#include "explore/optionlists.h"

#include <cstdio>

#include "explore/options.h"
#include "explore/upcalls.h"
#include "kernel/upcalls.h"

namespace {

const char *const classFormats[5] = {
    "Internal events         : %d %d %d %d %d\n",
    "Input from ENV          : %d %d %d %d %d\n",
    "Timeout events          : %d %d %d %d %d\n",
    "Channel output          : %d %d %d %d %d\n",
    "Spontaneous transition  : %d %d %d %d %d\n",
};

// The level (1-5) of an event class.
int levelOf(int eventClass)
{
    for (int level = 0; level < 5; level++)
        if (EventPriorities[level][eventClass])
            return level + 1;
    return 0;
}

void appendNumber(const char *format, int value)
{
    char text[96];
    snprintf(text, sizeof text, format, value);
    xAppendToResult(text);
}

void printNumber(const char *format, int value)
{
    char text[96];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

const char *onOff(int value) { return value ? "On" : "Off"; }

}  // namespace

void xPrintPriorities()
{
    xPrintString("\nEvent priorities:         1 2 3 4 5\n");
    for (int c = 0; c < 5; c++) {
        char text[96];
        snprintf(text, sizeof text, classFormats[c], EventPriorities[0][c], EventPriorities[1][c],
                 EventPriorities[2][c], EventPriorities[3][c], EventPriorities[4][c]);
        xPrintString(text);
    }
}

void xWritePriorities()
{
    xAppendToResult("define-priorities ");
    for (int c = 0; c < 5; c++)
        appendNumber("%d ", levelOf(c));
    xAppendToResult("\n");
}

void xWriteStateSpaceOptions(int all)
{
    if (all || xTimerCheckLevel != 1)
        appendNumber("Define-Timer-Check-Level %d\n", xTimerCheckLevel);
    if (all || xMscConditionCheck != 0) {
        xAppendToResult("Define-Condition-Check ");
        xAppendToResult(onOff(xMscConditionCheck));
        xAppendToResult("\n");
    }
    if (all || xMaxInputPortLength != 3)
        appendNumber("Define-Max-Input-Port-Length %d\n", xMaxInputPortLength);
    if (all || xMaxTransitionLength != 1000)
        appendNumber("Define-Max-Transition-Length %d\n", xMaxTransitionLength);
    if (all || !xPrioritiesAreDefault())
        xWritePriorities();
    if (all || xTransitionMode != xSDLTransitionMode)
        xAppendToResult(xTransitionMode == xSymbolSequenceMode ? "Define-Transition Symbol-Sequence\n"
                                                               : "Define-Transition SDL\n");
    if (all || xSchedulingAll != 0)
        xAppendToResult(xSchedulingAll ? "Define-Scheduling All\n" : "Define-Scheduling First\n");
    if (all || xMaxInstances != 100)
        appendNumber("Define-Max-Instance %d\n", xMaxInstances);
    if (all || xTimerProgress != 1)
        xAppendToResult(xTimerProgress ? "Define-Timer-Progress On\n" : "Define-Timer-Progress Off\n");
    if (all || xSpontaneousProgress != 1)
        xAppendToResult(xSpontaneousProgress ? "Define-Spontaneous-Transition-Progress On\n"
                                             : "Define-Spontaneous-Transition-Progress Off\n");
    if (all || xSymbolTimeZero != 1)
        xAppendToResult(xSymbolTimeZero ? "Define-Symbol-Time Zero\n" : "Define-Symbol-Time Undefined\n");
    if (all || xMscSearchMode != 0)
        xAppendToResult(xMscSearchMode ? "Define-MSC-Search-Mode Verification\n"
                                       : "Define-MSC-Search-Mode Violation\n");
}

void xPrintStateSpaceOptions()
{
    xPrintPriorities();
    xPrintString("\nState space generation options\n");
    printNumber("Max input port length     : %d\n", xMaxInputPortLength);
    printNumber("Max symbols in transition : %d\n", xMaxTransitionLength);
    xPrintString(xSchedulingAll ? "Scheduling                : All\n" : "Scheduling                : First\n");
    xPrintString(xTransitionMode == xSymbolSequenceMode ? "Transition                : Symbol-Sequence\n"
                                                        : "Transition                : SDL\n");
    printNumber("Max no of instances       : %d\n", xMaxInstances);
    xPrintString(xSpontaneousProgress ? "Spont. transition progress: On\n" : "Spont. transition progress: Off\n");
    xPrintString(xTimerProgress ? "Timer progress            : On\n" : "Timer progress            : Off\n");
    printNumber("Timer check level         : %d\n", xTimerCheckLevel);
    if (xToolKind == 25000) {
        xPrintString(xMscConditionCheck ? "MSC condition check       : On\n" : "MSC condition check       : Off\n");
        xPrintString(xSymbolTimeZero ? "Symbol time               : Zero\n" : "Symbol time               : Undefined\n");
    }
}
