// Test generation as the validator uses it. Not built in yet: no generation
// is ever started, the options do nothing, pattern matching is refused and
// every command handler says that its command is not implemented.
#pragma once

int xTestGenerationStarted();
void xStopTestGeneration();
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// Wildcard patterns: 0 with an error text when the pattern cannot be used.
int xCompilePattern(const char *pattern, void **code, const char **errorText);
int xMatchPattern(const char *text, void *code);

// The command handlers (each reads its own parameters) and the timer
// declaration listing, as the command table calls them.
#include "monitor/upcalls.h"
