#include "monitor/print.h"

void xPrintSignalParams(SignalRecord *, const char *) {}
void xPrintInstanceHeader(ProcessInstance *, const char *) {}
