// The report viewer's automatic pop-up after a command that filed reports:
// only when the option is on, while connected, and for commands from the
// console or Viewdeck.
#include "monitor/reportpopup.h"

#include "comm/sbclient.h"
#include "comm/upcalls.h"
#include "explore/reports.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"

int32_t xReportViewerAutopopup = 1;
int32_t xMscTraceAutopopup = 1;

void xPopupReportViewer()
{
    if (!xReportViewerAutopopup) return;
    if (!xBrokerConnected || (CommandSource != xConsoleCS && CommandSource != viewdeckCS))
        return;
    if (xShowReportViewer())
        xSBSend(xTreeToolId, 3160, nullptr);
    else
        xPrintString("Cannot send command to report viewer.\n");
}
