// SDL-Trace and MSC-Trace switch the traces in the project tool and the MSC
// editor; Test-MSC-System-Trace writes the path with the system as one
// instance; two test generation rows run without report logging.
#include "monitor/tracecmds.h"

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "kernel/reports.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/upcalls.h"

namespace {

// Switches a trace in a graphical tool on or off; only with the broker.
void toggle(int (*isOn)(), void (*on)(), void (*off)(), const std::string &kind)
{
    if (!xBrokerConnected) {
        xPrintString("No connection with the Switchboard\n");
        return;
    }
    if (isOn()) {
        off();
        xPrintString((kind + " trace stopped\n").c_str());
    } else {
        on();
        xPrintString((kind + " trace started\n").c_str());
    }
}

}  // namespace

void xCmdSdlTrace() { toggle(xSdlTraceIsOn, xSdlTraceOn, xSdlTraceOff, "SDL"); }

void xCmdMscTrace() { toggle(xMscTraceIsOn, xMscTraceOn, xMscTraceOff, "MSC"); }

void xCmdTestMscSystemTrace()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "mpr")) return;
    xPrintString(("MSC system trace started on file " + name + "\n").c_str());
    xWriteMscTrace(file, name.c_str());
    if (file == stdout) {
        fflush(stdout);
        return;
    }
    if (fclose(file) != 0) xPrintString("Error closing MSC-Log file\n");
}

void xRunWithReportLogsOff(void (*handler)())
{
    int32_t saved[xReportKindCount];
    for (int k = 0; k < xReportKindCount; k++) {
        saved[k] = xReportLogLevels[k];
        xReportLogLevels[k] = 0;
    }
    handler();
    for (int k = 0; k < xReportKindCount; k++) xReportLogLevels[k] = saved[k];
}

void xCmdSaveReportsAsMSCTestCasesLogsOff() { xRunWithReportLogsOff(xCmdSaveReportsAsMSCTestCases); }

void xCmdSaveErrorReportsAsMSCsLogsOff() { xRunWithReportLogsOff(xCmdSaveErrorReportsAsMSCs); }
