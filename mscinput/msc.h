// MSC input and verification as the validator uses it: the loaded MSC's
// records (records.h), the MSC part of a state (verifstate.h), the
// check-condition table (checkcond.h), the path choices and checks
// (checks.h), and the file helpers of paths.h. No MSC reader is wired in
// yet, so nothing loads.
#pragma once
#include <cstdint>
#include <cstdio>

#include "explore/msc_upcalls.h"   // what the exploration calls here
#include "kernel/msc_upcalls.h"    // what the kernel calls here
#include "mscinput/paths.h"        // xIsRegularFile, xTempFileName

void xMSCInitModule();
int xMSCLoadForVerification(const char *path, const char **errorText);
void xMSCRelease();
void xClearCheckConditions();
void xMSCPrintPhrase(FILE *file);
void xMSCFreeTestValues();
void xMSCComputeTestValues();

int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);
