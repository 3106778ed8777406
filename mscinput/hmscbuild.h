// The validator's HMSC records (an MSCDiagram of kind 1 with its HMSCNodes)
// from the symbols and flow lines of an HmscDiagram, however it was read.
// References are named, not yet loaded: the loader fills them afterwards.
#pragma once

#include "kernel/msc_records.h"
#include "mscinput/hmscdiagram.h"

// 1 with *result, a new diagram numbered from the MSC counter; else 0 with
// *message (static, ending in "\n") and nothing left allocated.
int xMSCBuildHmsc(const HmscDiagram *hmsc, MSCDiagram **result, const char **message);
