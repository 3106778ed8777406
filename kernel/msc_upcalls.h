// What the kernel calls in MSC verification above it: whether an MSC is
// being verified, and the MSC sequence that a report text ends with.
// mscinput/ implements these.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

extern int32_t xMscActive;
void xMSCPrintSequence(MSCPathState *node);
