// Path choices, the finished test and where an instance stands: the parts
// of the MSC checks that successor generation calls between events.
#pragma once

#include "kernel/msc_records.h"

// Relevant instance: every one, or with skip-internal on only those that
// stand for the environment or a channel.
int xMSCIsRelevantInstance(MSCInstance *instance);
int xMSCInstStateFinished(MSCInstState *node);
void xMSCPropagateDeselect(MSCPathState *node);
// 1 when test holds for the tree of every relevant instance; a missing
// tree prints the internal error `missing` and is passed over.
int xMSCAllRelevant(MSCVerifState *state, const char *missing, int (*test)(MSCInstState *));
