// Stand-ins for the monitor functions and globals the kernel reaches upward;
// weak, so the real ones take over once they are linked in. They behave as
// the real ones do where the tests look.
#include <cstdint>
#include <cstdio>

#include "comm/sbclient.h"
#include "host/host.h"
#include "kernel/upcalls.h"
#include "monitor/output.h"

__attribute__((weak)) int32_t CommandSource = xConsoleCS;
__attribute__((weak)) int32_t xValComReplyTo = 0;

__attribute__((weak)) void xPrintString(const char *text) { xWriteStdout(text); }

__attribute__((weak)) void xInternalError(const char *text)
{
    std::printf("\nINTERNAL ERROR: %s\n", text);
}

__attribute__((weak)) void xAnswerPendingRequester()
{
    if (CommandSource == xRemoteCS)
        xSBSend(xValComReplyTo, 25201, "0");
    else if (CommandSource == viewdeckCS)
        xSBSend(xGuiToolId, 18201, "0");
}

__attribute__((weak)) void xSBHandleMessage(int, int, const char *, int) {}
