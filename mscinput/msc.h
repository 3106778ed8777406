// MSC input and verification as the validator uses it. No MSC reader is
// built in yet: nothing can be loaded, so no state ever has an MSC part and
// every state function accepts null and answers null or 0. The two file
// helpers are real (they are the host's).
#pragma once
#include <cstdint>
#include <cstdio>

#include "host/host.h"      // xIsRegularFile, xTempFileName
#include "kernel/lists.h"

struct SystemState;
struct TraceEvent;
struct MSCVerifState;
struct MSCPathState;
struct MSCInstState;

// A loaded MSC (and an MSC record of the instance-state trees): the name is
// the second field.
struct MSCDiagram {
    void *reserved;
    const char *name;
};

extern MSCDiagram *xLoadedMsc;
extern int32_t xMscActive;
// Global MSC instance table: a PtrList of MSC instances.
extern PtrList xMscInstanceTable;
// Per-step update counters, cleared before each MSC step.
extern int32_t xMSCInstStateUpdateCount;
extern int32_t xMSCExprUpdateCount;

void xMSCInitModule();
int xMSCLoadForVerification(const char *path, const char **errorText);
void xMSCRelease();
void xClearCheckConditions();
void xMSCPrintPhrase(FILE *file);
void xMSCFreeTestValues();
void xMSCComputeTestValues();

void xMSCAddStartState(SystemState *state);
MSCVerifState *xMSCCopyState(MSCVerifState *state);
void xMSCFreeState(MSCVerifState **state);
int xMSCEqState(MSCVerifState *a, MSCVerifState *b);
void xMSCSerializeState(MSCVerifState *state);
void xMSCSubstPIds(const int32_t *map, int32_t length, MSCVerifState *state);
int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);
void xMSCPrintSequence(MSCPathState *node);

int xMSCAllSynched(MSCVerifState *state);
int xMSCUpdateAll(MSCVerifState *state);
int xMSCPathChoiceCount(MSCPathState *root);
void xMSCSelectPathChoice(MSCPathState *root, int n);
void xMSCPruneInstState(MSCInstState **tree, MSCVerifState *state, int index);
MSCDiagram *GetMSCFromInstState(MSCInstState *tree, int *atFirstEvent);
int xMSCUpdateStateOnEvent(TraceEvent *event, MSCVerifState *state);
int xMSCVerified(MSCVerifState *state);
int EndOfInlineExc(MSCVerifState *state);
