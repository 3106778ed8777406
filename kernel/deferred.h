// Warnings collected while the start-up checks and the test-value computation
// run, printed once by the operation that collected them.
#pragma once
#include "kernel/lists.h"

extern PtrList xDeferredWarnings;   // owned texts, each text at most once

void xAddDeferredWarning(const char *text);
void xPrintDeferredWarnings();
void xFreeDeferredWarnings();
int xDeferredWarningsPending();
