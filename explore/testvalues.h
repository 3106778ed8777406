// Test values and the signal definitions of the environment: for every
// signal the environment can send, the complete signal records that
// successor generation offers as inputs from the environment.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"

// Calls visit for each signal the environment can send: every signal of
// every route or channel leaving the environment, in list order (a signal on
// two of them is visited twice).
using xEnvSignalVisitor = void (*)(xSignalIdNode *signal, void *context);
void xForEachEnvSignal(xEnvSignalVisitor visit, void *context);

void xAddDefaultTestValues();
void xComputeSignalDefinitions(xSignalIdNode *signal);
void xUpdateSignalDefinitions(xSignalIdNode *signal);
void xUpdateAllSignalDefinitions();
void xClearSignalDefinitions(xSignalIdNode *signal);
// Every signal the environment can send, its modified flag set to flag.
void xClearAllSignalDefinitions(int32_t flag);
int xCountSignalDefinitions();
void xClearTestValues(xSortIdNode *sort);
void xClearParameterTestValues(xVarIdNode *parameter);
void xClearAllTestValues(IdNode *node);
void xClearAllParameterTestValues();

void xCmdExtractSignalDefinitionsFromMSC();
