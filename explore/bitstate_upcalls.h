// What the bit-state exploration calls in the layers above it: the output
// routine and the ResultBuffer, the parameter readers, the break test, the
// symbol coverage, the trace flags and the step lists, the broker polling,
// the report viewer and test generation.
#pragma once
#include <cstdint>

struct IdNode;
struct TraceEvent;

void xPrintString(const char *text);
void xRouteOutput(const char *text);
void xAppendToResult(const char *text);

int xReadChoice(const char *prompt, const char *first, const char *second);
int xReadPositiveInt(const char *prompt, int32_t *number, int *isDefault);
int xReadIntAtLeast(const char *prompt, int32_t lowest, int32_t *number, int *isDefault);
void xSkipLine();
int xInCommandFile();

int xUserBreak();
void xCountSymbolCoverage(IdNode *node, int32_t *covered, int32_t *total);

extern unsigned char xTraceFlags[47];
void xSetInitialTraceFlags();
void xFreeTraceEvents(TraceEvent ***list);
extern TraceEvent **xTransitionEvents;
extern char **MscTraceLines;
extern int32_t xMscActive;

extern int32_t xGuiToolId;
void xSBPoll();
void xPopupReportViewer();

int xTestGenerationStarted();
void xStopTestGeneration();
