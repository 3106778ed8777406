// What the exhaustive exploration calls in the layers above it beyond what
// the bit-state search does: the label writer of the transition trace, the
// emptying of the ResultBuffer, file names and the internal-error message.
#pragma once
#include <cstdio>
#include <string>

#include "explore/bitstate_upcalls.h"
#include "explore/upcalls.h"

void xWriteLtsLabels(TraceEvent **list);
// Events recorded for their labels only, without text.
extern int32_t xTraceLabelsOnly;
void xResetResult();
void xInternalError(const char *text);
int xReadFileName(FILE **file, int mustExist, std::string &name, const char *extension);
