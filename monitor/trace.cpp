/*
 * Defines the trace flags, one zeroed byte for each kind.
 */
#include "monitor/trace.h"

unsigned char xTraceFlags[xTraceKinds] = {};
