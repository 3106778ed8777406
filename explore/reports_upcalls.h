// What the report store calls in the layers above it: the central output
// routine and its ResultBuffer, and the broker services of the report
// viewer. The monitor and the broker client implement these.
#pragma once
#include <cstdint>

void xPrintString(const char *text);

extern char *ResultBuffer;
extern char *xResultEnd;
void xResetResult();
void xAppendToResult(const char *text);

extern int32_t xGuiToolId;
extern int32_t xTreeToolId;
int xSBSend(int tool, int message, const char *text);
int xSBToolAlive(int tool);
// Starts the report viewer's tree tool: its id (also in xTreeToolId), or 0.
int xStartTreeViewer();
