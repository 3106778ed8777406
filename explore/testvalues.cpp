#include "explore/testvalues.h"
#include "explore/upcalls.h"

void xAddDefaultTestValues()
{
}

void xUpdateAllSignalDefinitions()
{
}

void xCmdExtractSignalDefinitionsFromMSC()
{
    xCommandNotImplemented();
}
