// What the user-defined rule calls in the layers above it: the output
// routine, the command-line reader it takes the rule text from, the broker
// state that turns a newline into ";", and the depth of the state being
// evaluated.
#pragma once
#include <cstdint>

void xPrintString(const char *text);

int xScanChar();
// Leaves the character last returned by xScanChar unread.
void xUnscanChar();

extern int32_t xBrokerConnected;
extern int32_t xGuiToolId;

// Depth of the state being evaluated, -1 when there is none.
int32_t xGetCurrentDepth();
