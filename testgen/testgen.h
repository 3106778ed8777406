// Test generation as the validator uses it. Not built in yet: no generation
// is ever started, the options do nothing, pattern matching is refused and
// every command handler says that its command is not implemented.
#pragma once

int xTestGenerationStarted();
void xStopTestGeneration();
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// The wildcard patterns, the command handlers (each reads its own
// parameters) and the timer declaration listing, as the monitor calls them.
#include "monitor/upcalls.h"
