/*
 * Stores the program path, initialises the kernel, then runs the monitor.
 */
#include "host/host.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

int main(int argc, char **argv)
{
    xHostSetProgramPath(argv[0]);
    xKernelInit(argc, argv);
    xMonitor();
    return 0;
}
