/*
 * Serves the three report-action commands through one path, which reads a report kind, stores the
 * action for that kind or for all of them, prints a line for each and finally announces the option
 * change.
 */
#include "monitor/reportactions.h"

#include <cstdio>

#include "explore/reports.h"
#include "monitor/optionschanged.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

// Sets the action of one kind and prints its line. Deadlock and Decision
// reports leave nothing to continue with, so they keep their action.
void setAction(int32_t kind, int32_t action)
{
    const char *format;
    if (action == xReportContinue && (kind == xDeadlockReport || kind == xDecisionReport)) {
        format = "Impossible to continue after %s report\n";
    } else {
        xReportActions[kind] = action;
        format = action == xReportContinue ? "Continue exploration after %s report\n"
                 : action == xReportPrune  ? "Prune exploration after %s report\n"
                                           : "Abort exploration after %s report\n";
    }
    char text[120];
    snprintf(text, sizeof text, format, xReportKindNames[kind]);
    xPrintString(text);
}

void defineAction(int32_t action)
{
    // The answer -2 changes nothing and -1 means all kinds.
    int kind = xReadReportType();
    if (kind == -2) {
        xPrintString("Report action not changed\n");
        return;
    }
    if (kind == -1)
        for (int32_t k = 0; k < xReportKindCount; k++) setAction(k, action);
    else
        setAction(kind, action);
    xStateSpaceOptionsChanged();
}

}  // namespace

void xCmdDefineReportContinue() { defineAction(xReportContinue); }
void xCmdDefineReportPrune() { defineAction(xReportPrune); }
void xCmdDefineReportAbort() { defineAction(xReportAbort); }
