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

int connected()
{
    if (xBrokerConnected) return 1;
    xPrintString("No connection with the Switchboard\n");
    return 0;
}

}  // namespace

void xCmdSdlTrace()
{
    if (!connected()) return;
    if (xSdlTraceIsOn()) {
        xSdlTraceOff();
        xPrintString("SDL trace stopped\n");
    } else {
        xSdlTraceOn();
        xPrintString("SDL trace started\n");
    }
}

void xCmdMscTrace()
{
    if (!connected()) return;
    if (xMscTraceIsOn()) {
        xMscTraceOff();
        xPrintString("MSC trace stopped\n");
    } else {
        xMscTraceOn();
        xPrintString("MSC trace started\n");
    }
}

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
