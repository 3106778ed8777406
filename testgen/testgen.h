// Test generation as the validator uses it. Not built in yet: no generation
// is ever started and the options do nothing; the command handlers other
// than the configuration's say that their command is not implemented.
#pragma once

int xTestGenerationStarted();
void xStopTestGeneration();
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// The wildcard patterns, the command handlers (each reads its own
// parameters) and the timer declaration listing, as the monitor calls them.
#include "monitor/upcalls.h"
