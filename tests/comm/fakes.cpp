// Stand-ins for the monitor parts the client calls; weak, so the real ones
// take over once they are linked in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/comm/recorder.h"

__attribute__((weak)) int32_t CommandSource = 1;

__attribute__((weak)) void xExitProgram(int status)
{
    std::fflush(stdout);
    std::exit(status);
}

__attribute__((weak)) void xSBHandleMessage(int sender, int message, const char *data, int length)
{
    gHandled.push_back({sender, message, data ? std::string(data, length) : "<null>", data != nullptr});
}

__attribute__((weak)) void xPrintString(const char *text) { std::fputs(text, stdout); }
__attribute__((weak)) void xAnswerPendingRequester() {}
