// Conversion of the MSC read by the text walk (msctext.h) into the records
// of the loaded MSC: every instance bound to an entity of the system, every
// event with its signal and parameters, read with the monitor's scanner.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

// Set by the loader before the conversion: the MSC's name and file (the
// file goes into every position text of a message).
extern const char *xMSCParseName;
extern const char *xMSCParseFile;
// The number the diagram being built will get (conditions are filed under it).
extern int32_t xMSCParseDiagramNumber;
// The instances converted, in walk order; the caller owns them, also after
// a failure.
extern MSCInstance *xMSCCurrentInstances;

// 1 on success; 0 with *message in the shared message buffer.
int xMSCParse(const char **message);
// Releases the instances of xMSCCurrentInstances (not yet in a diagram).
void xMSCReleaseCurrentInstances();
