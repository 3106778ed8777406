#include "mscinput/msc.h"

#include "mscinput/checkcond.h"
#include "mscinput/records.h"

int32_t xMscActive = 0;
int32_t xMSCInstStateUpdateCount = 0;
int32_t xMSCExprUpdateCount = 0;

void xMSCInitModule() {}

// No MSC reader is wired in yet: nothing loads.
int xMSCLoadForVerification(const char *, const char **errorText)
{
    xMSCRelease();
    xClearCheckConditions();
    *errorText = "MSC input not available\n";
    return 0;
}

void xMSCFreeTestValues() {}
void xMSCComputeTestValues() {}

