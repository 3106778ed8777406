// Test generation as the validator uses it: whether a generation is
// started and not completed, ending it, and the options.
#pragma once

int xTestGenerationStarted();
void xStopTestGeneration();
// Before a command that needs no started generation: "Test case generation
// not completed : " Cancel (0) or Abort (the generation stopped, 1); 1 when
// none is started.
int xGenerationMayGoOn();
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// The wildcard patterns, the command handlers (each reads its own
// parameters) and the timer declaration listing, as the monitor calls them.
#include "monitor/upcalls.h"
