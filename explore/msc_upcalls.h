// What the exploration calls in MSC verification above it: the loaded MSC,
// the MSC part of a system state (copy, release, equality, serial form, PId
// renumbering) and the MSC steps of the successor function. mscinput/
// implements these.
#pragma once
#include <cstdint>

#include "kernel/lists.h"
#include "kernel/msc_records.h"
#include "kernel/msc_upcalls.h"

struct SystemState;
struct TraceEvent;

extern MSCDiagram *xLoadedMsc;
// Global MSC instance table: a PtrList of MSCInstance, one per distinct
// instance of the load.
extern PtrList xMscInstanceTable;
// Per-step update counters, cleared before each MSC step.
extern int32_t xMSCInstStateUpdateCount;
extern int32_t xMSCExprUpdateCount;

void xMSCAddStartState(SystemState *state);
MSCVerifState *xMSCCopyState(MSCVerifState *state);
void xMSCFreeState(MSCVerifState **state);
int xMSCEqState(MSCVerifState *a, MSCVerifState *b);
void xMSCSerializeState(MSCVerifState *state);
void xMSCSubstPIds(const int32_t *map, int32_t length, MSCVerifState *state);

int xMSCAllSynched(MSCVerifState *state);
int xMSCUpdateAll(MSCVerifState *state);
int xMSCPathChoiceCount(MSCPathState *root);
void xMSCSelectPathChoice(MSCPathState *root, int n);
void xMSCPruneInstState(MSCInstState **tree, MSCVerifState *state, int index);
MSCDiagram *GetMSCFromInstState(MSCInstState *tree, int *atFirstEvent);
int xMSCUpdateStateOnEvent(TraceEvent *event, MSCVerifState *state);
int xMSCVerified(MSCVerifState *state);
int EndOfInlineExc(MSCVerifState *state);
