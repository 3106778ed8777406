// Shared between the files of the output module only.
#pragma once
#include <cstdio>

void xResetIncludeStack();
// The command file on top of the include stack, null when none is open.
FILE *xCurrentCommandFile();
// Waits for the source like xLoopForInput; quiet, a failed broker read prints
// nothing (the Viewdeck line reader reports once per line itself). Returns 0
// when a broker read failed, else 1.
int xWaitForInput(int source, int quiet);
