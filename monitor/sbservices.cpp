#include "monitor/sbservices.h"
#include <cstdio>
#include "comm/sbclient.h"
#include "explore/bitstate.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/exitprog.h"
#include "kernel/lists.h"
#include "kernel/runtime.h"
#include "monitor/output.h"
#include "monitor/scope.h"

int32_t xTreeToolId = 0;
int32_t xMscEditorToolId = 0;
int32_t xNavigatorToolId = 0;
int32_t xCoverageViewerToolId = 0;

static void xClearToolId(int32_t *id, int tool)
{
    if (*id == tool)
        *id = 0;
}

void xSBHandleMessage(int sender, int message, const char *data, int length)
{
    switch (message) {
    case 3003:
        xClearToolId(&xGuiToolId, sender);
        xClearToolId(&xTreeToolId, sender);
        xClearToolId(&xMscEditorToolId, sender);
        xClearToolId(&xNavigatorToolId, sender);
        xClearToolId(&xCoverageViewerToolId, sender);
        return;
    case 3101:
        xSBSend(sender, 3201, "");
        xExitProgram(0);
    case 18101:
    case 18103:
        if (sender == xGuiToolId && xGuiToolId != 0) {
            xHandleViewdeckMessage(data ? data : "", data ? length : 0);
            return;
        }
        break;
    case 18107:
        xSBSend(sender, 18207, xHandleViewdeckQuery(data, data ? length : 0));
        return;
    case 25101:
        xHandleValCom(sender, data ? data : "", data ? length : 0);
        return;
    default:
        break;
    }
    if ((message / 100) % 10 == 1)
        xSBSend(sender, message + 100, "2 \"Service not supported\"");
}

void xSBPoll()
{
    if (!xBrokerConnected)
        return;
    for (;;) {
        int sender = 0, message = 0, length = 0;
        char *data = nullptr;
        int result = xSBRead(1, &sender, &message, &data, &length);
        if (result != 0) {
            int error = SBErrno();
            if (result == -1 && (error == SB_ERR_CONNECTION_LOST_1 || error == SB_ERR_CONNECTION_LOST_2)) {
                xPrintString("\nLost contact with Switchboard. Aborting ...\n");
                xExitProgram(0);
            }
            return;
        }
        xSBHandleMessage(sender, message, data, length);
        if (data)
            xFree(data);
    }
}

// Only a project tool attached through Viewdeck knows a start directory.
char *xGetStartDirectory()
{
    return nullptr;
}

static void xCloseLog(int *on, FILE **file, const char *errorText)
{
    if (!*on)
        return;
    *on = 0;
    if (*file && *file != stdout && fclose(*file) != 0)
        xPrintString(errorText);
    if (*file != stdout)
        *file = nullptr;
}

void xMonitorExit()
{
    xCloseLog(&xInteractionLogOn, &xInteractionLogFile, "Error closing Interaction Logfile\n");
    xCloseLog(&xCommandLogOn, &xCommandLogFile, "Error closing Command Logfile\n");
    if (xCoverageViewerToolId != 0) {
        xSBStopTool(xCoverageViewerToolId);
        xCoverageViewerToolId = 0;
    }
    if (xNavigatorToolId != 0) {
        xSBStopTool(xNavigatorToolId);
        xNavigatorToolId = 0;
    }
    if (xMscEditorToolId != 0 && xMscTraceDiagram != 0) {
        char text[32];
        char *reply = nullptr;
        snprintf(text, sizeof text, "%d 1", static_cast<int>(xMscTraceDiagram));
        xSBRequest(xMscEditorToolId, 4104, text, &reply);
        xFreeText(reply);
    }
}

void xSBExit()
{
    if (!xBrokerConnected)
        return;
    if (xTreeToolId != 0) {
        xSBStopTool(xTreeToolId);
        xTreeToolId = 0;
    }
    xSBBroadcast(3003, nullptr);
    SBClientClose();
    xBrokerConnected = 0;
}

int32_t xGetCurrentDepth()
{
    switch (xRunMode) {
    case 0:
        return xCurrentNodeDepth();
    case 2:
        return xBitStateStartPathLength + xBitStateDepth + 1;
    default:
        xPrintString("INTERNAL ERROR: Unknown exploration mode in UREval/Depth\n");
        return -1;
    }
}
