// Navigator, SDL trace and MSC trace front ends. Without a broker there is no
// front end to drive: every hook does nothing.
#include "comm/sbclient.h"

void xPrintTrace(int) {}
void xShowNavigator() {}
int xRefreshNavigator() { return 0; }
void xSdlTraceOn() {}
void xSdlTraceOff() {}
int xSdlTraceIsOn() { return 0; }
void xSdlTraceUpdate() {}
void xMscTraceOn() {}
void xMscTraceOff() {}
int xMscTraceIsOn() { return 0; }
void xMscTraceUpdate() {}
void xMscTraceAddNode() {}
void xMscTraceSelect() {}
void xWriteMscTrace(FILE *, const char *) {}
