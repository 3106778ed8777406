// Test values and the signal definitions of the environment: for every
// signal the environment can send, the complete signal records that
// successor generation offers as inputs from the environment.
#pragma once
#include <cstdint>
#include <cstdio>

#include "kernel/idnode.h"
#include "kernel/lists.h"

// Calls visit for each signal the environment can send: every signal of
// every route or channel leaving the environment, in list order (a signal on
// two of them is visited twice).
using xEnvSignalVisitor = void (*)(xSignalIdNode *signal, void *context);
void xForEachEnvSignal(xEnvSignalVisitor visit, void *context);

// Defaults: the predefined sorts' values, literals, ranges; what cannot be
// given goes to the deferred warnings.
void xAddDefaultSortValues(IdNode *sort);
void xForgetVisitedRefSorts();
void xAddDefaultTestValues();
// New lists of new value blocks, owned by the caller (null for none).
PtrList xComputeTestValues(IdNode *sort);
PtrList xComputeStructTestValues(IdNode *sort);
PtrList xComputeArrayTestValues(IdNode *sort);
PtrList xCopyTestValueList(void *list, IdNode *sort);
void xFreeTestValueList(PtrList *list, IdNode *sort);
// Copies of a signal parameter's own test values, else of its sort's, else
// the values computed for the sort (null for none).
PtrList xParameterCandidates(xVarIdNode *parameter);
// Whether a parameter of this sort left without candidates is warned of:
// the predefined sorts' gaps are reported once, as sort warnings.
int xWarnsWithoutTestValues(IdNode *sort);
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

// A value read by the value reader appended to the sort's (or the
// parameter's) test values; null when none could be read.
void *xDefineTestValue(IdNode *sort);
void *xDefineParameterTestValue(xVarIdNode *parameter);

// Listings through the output routine, and the saved command lines (file
// null: the output routine).
void xListTestValues(IdNode *node);
void xListParameterTestValues();
void xSaveTestValues(FILE *file, int all);
void xSaveParameterTestValues(FILE *file, int all);
void xSaveSignalDefinitions(FILE *file, int all);
