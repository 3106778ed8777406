// MSC input and verification as the validator uses it. No MSC reader is
// built in yet: nothing can be loaded, so no state ever has an MSC part and
// every state function accepts null and answers null or 0. The file
// helpers of paths.h are real.
#pragma once
#include <cstdint>
#include <cstdio>

#include "explore/msc_upcalls.h"   // what the exploration calls here
#include "mscinput/paths.h"       // xIsRegularFile, xTempFileName
#include "kernel/msc_upcalls.h"    // what the kernel calls here

void xMSCInitModule();
int xMSCLoadForVerification(const char *path, const char **errorText);
void xMSCRelease();
void xClearCheckConditions();
void xMSCPrintPhrase(FILE *file);
void xMSCFreeTestValues();
void xMSCComputeTestValues();

int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);
