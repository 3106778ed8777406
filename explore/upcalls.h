// Everything explore/ calls in the layers above it.
#pragma once
#include <cstdint>
#include <cstdio>

struct IdNode;
struct SystemState;

// Name of a node, qualified where the name is not unique (one reused buffer).
const char *xIdNodeText(IdNode *node);

// The MSC trace lines that open a trace (the header and the instance heads),
// as a PtrList the caller owns; null when none are recorded.
char **xMscTraceStart();
// A whole system state written to the file, or through the monitor output
// when the file is null.
void xPrintSystemState(SystemState *state, FILE *file);

// Tool front ends: cheap no-ops while no tool is known.
int xRefreshNavigator();
void xSdlTraceUpdate();
void xMscTraceUpdate();
void xMscTraceAddNode();
void xMscTraceSelect();

// The ResultBuffer of the central output routine: appends stop at its cut.
extern char *ResultBuffer;
void xAppendToResult(const char *text);

// 25000 in the validator, 32000 in the other kernel.
extern int32_t xToolKind;
