// Listing, saving and defaults of the priorities, the state-space options
// and the model options.
#pragma once
#include <cstdio>

#include "kernel/idnode.h"

void xPrintPriorities();
// Appended to the ResultBuffer.
void xWritePriorities();
void xWriteStateSpaceOptions(int all);
void xPrintStateSpaceOptions();

void xDefaultModelOptions();
// Written straight to the open file.
void xWriteModelOptions(FILE *file, int all);
void xClearObservers(IdNode *node);
void xWriteObservers(IdNode *node, FILE *file, int all);
void xClearVariableModes(IdNode *node);
void xWriteVariableModes(IdNode *node, FILE *file, int all);
