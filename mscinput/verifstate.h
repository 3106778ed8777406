// The MSC part of a system state: records in kernel/msc_records.h; the
// state store's operations on it are declared in explore/msc_upcalls.h.
#pragma once
#include <cstdint>
#include <cstdio>

#include "explore/msc_upcalls.h"   // copy, equality, free, serial form
#include "kernel/msc_records.h"

struct SystemState;

// Path-state ids run from 1 for the whole run; never reset.
extern int32_t xMSCPathStateCounter;

MSCPathState *xMSCNewPathState();
MSCInstState *xMSCNewInstState(int32_t kind, MSCPathState *path);
MSCVerifState *xMSCNewVerifState();
void xMSCFreeInstState(MSCInstState **node);
void xMSCFreePathState(MSCPathState **node);
// Copies a path tree, renewing every id depth first (alternatives, then parts).
MSCPathState *xMSCCopyPathRenewed(MSCPathState *node);

int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);
