// Stand-ins for the monitor functions the kernel calls upward; weak, so the
// real ones take over once they are linked in.
#include <cstdio>

#include "host/host.h"
#include "kernel/upcalls.h"

__attribute__((weak)) void xPrintString(const char *text) { xWriteStdout(text); }

__attribute__((weak)) void xInternalError(const char *text)
{
    std::printf("\nINTERNAL ERROR: %s\n", text);
}

// Reported on stderr so that the stdout text of the out-of-memory path stays exact.
__attribute__((weak)) void xAnswerPendingRequester()
{
    std::fputs("answered pending requester\n", stderr);
}
