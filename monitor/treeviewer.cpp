/*
 * Starts the tool through the broker; an answer that is not positive is stored as 0.
 */
#include "monitor/treeviewer.h"

#include "comm/sbclient.h"
#include "monitor/sbservices.h"

int xStartTreeViewer()
{
    if (!xBrokerConnected) return 0;
    int tool = xSBStartTool(14000);
    xTreeToolId = tool > 0 ? tool : 0;
    return xTreeToolId;
}
