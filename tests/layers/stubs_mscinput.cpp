// Stand-ins for what MSC verification gives the layers below it; only the
// link is tested, so each does nothing.
#include "explore/msc_upcalls.h"
#include "kernel/msc_upcalls.h"
#include "monitor/upcalls.h"

// Zero and null throughout this group stand for no loaded MSC and no instances.
int32_t xMscActive = 0;
MSCDiagram *xLoadedMsc = nullptr;
PtrList xMscInstanceTable = nullptr;
int32_t xMSCInstStateUpdateCount = 0;
int32_t xMSCExprUpdateCount = 0;

void xMSCInitModule() {}
// Returns 0 and sets no message through the second argument, so a caller must not read one that it
// has not initialised itself.
int xMSCLoadForVerification(const char *, const char **) { return 0; }
void xMSCRelease() {}
void xClearCheckConditions() {}
void xMSCFreeTestValues() {}
void xMSCComputeTestValues() {}
void xMSCPrintPhrase(FILE *) {}
int xIsRegularFile(const char *, const char **) { return 0; }
char *xTempFileName(const char *, const char **) { return nullptr; }
void xMSCPrintSequence(MSCPathState *) {}
int xMSCPrintState(FILE *, MSCVerifState *, SystemState *) { return 0; }
void xMSCAddStartState(SystemState *) {}
// Gives null whatever the argument is, so no state is allocated and the empty xMSCFreeState below
// has nothing to release.
MSCVerifState *xMSCCopyState(MSCVerifState *) { return nullptr; }
void xMSCFreeState(MSCVerifState **) {}
// The one function here that answers 1. It fits the copy function above, whose results are all
// null and therefore equal.
int xMSCEqState(MSCVerifState *, MSCVerifState *) { return 1; }
void xMSCSerializeState(MSCVerifState *) {}
void xMSCSubstPIds(const int32_t *, int32_t, MSCVerifState *) {}
int xMSCAllSynched(MSCVerifState *) { return 0; }
int xMSCUpdateAll(MSCVerifState *) { return 0; }
int xMSCPathChoiceCount(MSCPathState *) { return 0; }
void xMSCSelectPathChoice(MSCPathState *, int) {}
void xMSCPruneInstState(MSCInstState **, MSCVerifState *, int) {}
// No diagram is found, and the int argument is not written.
MSCDiagram *GetMSCFromInstState(MSCInstState *, int *) { return nullptr; }
int xMSCUpdateStateOnEvent(TraceEvent *, MSCVerifState *) { return 0; }
int xMSCVerified(MSCVerifState *) { return 0; }
int EndOfInlineExc(MSCVerifState *) { return 0; }
