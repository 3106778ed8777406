#include "mscinput/msc.h"

MSCDiagram *xLoadedMsc = nullptr;
int32_t xMscActive = 0;
PtrList xMscInstanceTable = nullptr;
int32_t xMSCInstStateUpdateCount = 0;
int32_t xMSCExprUpdateCount = 0;

void xMSCInitModule() {}

int xMSCLoadForVerification(const char *, const char **errorText)
{
    *errorText = "MSC input not available\n";
    return 0;
}

// Nothing is ever loaded, so there is nothing to free.
void xMSCRelease() { xLoadedMsc = nullptr; }

void xClearCheckConditions() {}
void xMSCPrintPhrase(FILE *) {}
void xMSCFreeTestValues() {}
void xMSCComputeTestValues() {}

void xMSCAddStartState(SystemState *) {}
MSCVerifState *xMSCCopyState(MSCVerifState *) { return nullptr; }

void xMSCFreeState(MSCVerifState **state)
{
    if (state)
        *state = nullptr;
}

int xMSCEqState(MSCVerifState *, MSCVerifState *) { return 0; }
void xMSCSerializeState(MSCVerifState *) {}
void xMSCSubstPIds(const int32_t *, int32_t, MSCVerifState *) {}
int xMSCPrintState(FILE *, MSCVerifState *, SystemState *) { return 0; }
void xMSCPrintSequence(MSCPathState *) {}

int xMSCAllSynched(MSCVerifState *) { return 0; }
int xMSCUpdateAll(MSCVerifState *) { return 0; }
int xMSCPathChoiceCount(MSCPathState *) { return 0; }
void xMSCSelectPathChoice(MSCPathState *, int) {}
void xMSCPruneInstState(MSCInstState **, MSCVerifState *, int) {}

MSCDiagram *GetMSCFromInstState(MSCInstState *, int *atFirstEvent)
{
    if (atFirstEvent)
        *atFirstEvent = 0;
    return nullptr;
}

int xMSCUpdateStateOnEvent(TraceEvent *, MSCVerifState *) { return 0; }
int xMSCVerified(MSCVerifState *) { return 0; }
int EndOfInlineExc(MSCVerifState *) { return 0; }
