#include "monitor/startup.h"
#include "monitor/loop.h"

int main(int argc, char **argv)
{
    xKernelInit(argc, argv);
    xMonitor();
    return 0;
}
