/*
 * Keeps a list of distinct warning texts that is filled by adding, can be printed repeatedly, and
 * lasts until it is freed.
 */
#include "kernel/deferred.h"
#include "kernel/upcalls.h"

PtrList xDeferredWarnings = nullptr;

void xAddDeferredWarning(const char *text)
{
    for (int i = 0; i < xListLength(xDeferredWarnings); i++)
        if (xStrEqual(static_cast<const char *>(xDeferredWarnings[i]), text))
            return;
    // The list gets its own copy, so the caller's buffer may be reused afterwards.
    xListAppend(&xDeferredWarnings, xDupString(text));
}

void xPrintDeferredWarnings()
{
    for (int i = 0; i < xListLength(xDeferredWarnings); i++) {
        xPrintString(static_cast<const char *>(xDeferredWarnings[i]));
        xPrintString("\n");
    }
}

void xFreeDeferredWarnings()
{
    xListFreeAll(&xDeferredWarnings, xFreeStringSlot);
}

int xDeferredWarningsPending()
{
    return xListLength(xDeferredWarnings) > 0;
}
