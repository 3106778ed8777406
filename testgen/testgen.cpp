#include "testgen/testgen.h"

#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/options.h"
#include "testgen/tetree.h"

// The monitor prints "Command %s is not implemented yet." for the running command.
void xCommandNotImplemented();

// The options' view of the configuration.
int xCasewrightConfigurationDefined() { return xConfigurationExists(); }
void xClearCasewrightConfigurationSilently() { xClearConfiguration(); }

// Without concurrent TTCN no create events refer to removed step references.
void xStepReferenceRemoved(const char *) {}

// The TTCN names of the predefined sorts; any other sort keeps its own name.
const char *xSignalParameterTypeName(IdNode *sort)
{
    if (!sort) return nullptr;
    if (sort == &xIntegerSortNode) return "INTEGER";
    return sort->name;
}


void xCmdSaveMSCTestCase() { xCommandNotImplemented(); }
void xCmdSaveReportsAsMSCTestCases() { xCommandNotImplemented(); }
void xCmdSaveErrorReportsAsMSCs() { xCommandNotImplemented(); }
void xCmdSaveMSCTestStep() { xCommandNotImplemented(); }
void xCmdListMSCTestCasesAndTestSteps() { xCommandNotImplemented(); }
void xCmdClearMSCTestCase() { xCommandNotImplemented(); }
void xCmdClearMSCTestStep() { xCommandNotImplemented(); }
void xCmdPrintGeneratedTestCase() { xCommandNotImplemented(); }
void xCmdSaveTestSuite() { xCommandNotImplemented(); }
