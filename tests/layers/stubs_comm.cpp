// Stand-ins for what the broker client and the tool front ends give the
// exploration below them; only the link is tested, so each does nothing.
#include "explore/reports_upcalls.h"
#include "explore/rules_upcalls.h"
#include "explore/upcalls.h"

int32_t xGuiToolId = 0;
int32_t xBrokerConnected = 0;
int32_t xToolKind = 0;
int xSBSend(int, int, const char *) { return 0; }
int xSBToolAlive(int) { return 0; }
int xRefreshNavigator() { return 0; }
void xSdlTraceUpdate() {}
void xMscTraceUpdate() {}
void xMscTraceAddNode() {}
void xMscTraceSelect() {}
