// Step 3 of start-up: the command-line arguments decide between stand-alone
// and a broker connection. The output routine is not set up yet, so every
// text goes straight to stdout.
#include <cstdlib>
#include <cstring>

#include "comm/sbclient.h"
#include "comm/upcalls.h"
#include "host/host.h"
#include "kernel/exitprog.h"

namespace {

// A partner tool number is a whole decimal number above 0.
bool xParseToolNumber(const char *text, int32_t *number)
{
    if (!*text)
        return false;
    long value = 0;
    for (const char *p = text; *p; p++) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > 0x7fffffff)
            return false;
    }
    if (value <= 0)
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

int xConnect(const char *programPath) { return xSBOpen(xToolKind, programPath) == 0; }

} // namespace

void xHandleCommandLine(int argc, char **argv)
{
    CommandSource = xConsoleCS;
    if (argc < 2) {
        if (xConnect(argc > 0 ? argv[0] : nullptr)) {
            xBrokerConnected = 1;
            xWriteStdout("Connected with the Switchboard.\n");
        } else {
            xWriteStdout("No connection with the Switchboard.\n");
        }
        return;
    }
    const char *arg = argv[1];
    if (std::strcmp(arg, "-version") == 0) {
        xWriteStdout("VUZ Irurizove library, version 6.0.0\n");
        xExitProgram(0);
    }
    if (std::strcmp(arg, "-nokrv") == 0) {
        xWriteStdout("Running stand alone.\n");
        return;
    }
    if (std::strcmp(arg, "-swb") != 0)
        return;
    CommandSource = xRemoteCS;
    xStartedByBroker = 1;
    if (!xConnect(argc > 0 ? argv[0] : nullptr)) {
        xWriteStdout("No connection with the Switchboard. Aborting ...\n");
        xExitProgram(1);
    }
    xBrokerConnected = 1;
    if (argc > 2) {
        if (!xParseToolNumber(argv[2], &xGuiToolId)) {
            xWriteStdout("Incorrect parameters when started using switchboard.\n");
            xExitProgram(1);
        }
        CommandSource = viewdeckCS;
    }
}
