#include "kernel/exitprog.h"
#include "host/host.h"
#include "kernel/upcalls.h"

// Logs and viewers first, then the broker, then the process itself. Works from
// the command line handling on: logs off and no broker is the zero state.
void xExitProgram(int status)
{
    xMonitorExit();
    xSBExit();
    xTerminate(status);
}
