// MSC input and verification as the validator uses it: the loaded MSC's
// records (records.h), the MSC part of a state (verifstate.h), the
// check-condition table (checkcond.h), the path choices and checks
// (checks.h), and the file helpers of paths.h. A load reads one basic MSC
// text file (msctext.h) and converts it (mscparse.h).
#pragma once
#include <cstdint>
#include <cstdio>

#include "explore/msc_upcalls.h"   // what the exploration calls here
#include "kernel/msc_upcalls.h"    // what the kernel calls here
#include "mscinput/paths.h"        // xIsRegularFile, xTempFileName

void xMSCInitModule();
int xMSCLoadForVerification(const char *path, const char **errorText);
void xMSCRelease();
// Position in the diagram's instance list of the first instance standing
// for the environment or a channel (an HMSC: of the MSCs it reaches), or -1.
int xMSCFindEnvInstance(MSCDiagram *diagram);
void xClearCheckConditions();
void xMSCPrintPhrase(FILE *file);
void xMSCFreeTestValues();
void xMSCComputeTestValues();

int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);
