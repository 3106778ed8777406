// Printing of signal parameters and of the trace header of an instance.
#pragma once

#include "kernel/instance.h"
#include "kernel/signal.h"

// The prefix's first character selects the layout: 0 (empty) printed at the
// console, 1 "(a,b)", 2 "a b", a printable prefix the trace form.
void xPrintSignalParams(SignalRecord *signal, const char *prefix);
void xPrintInstanceHeader(ProcessInstance *instance, const char *prefix);
// Own copy (xDupString) of the text of parameter n (from 1) in the given
// notation; null without a signal or such a parameter.
char *xSignalParamText(int asnNotation, SignalRecord *signal, int n);
