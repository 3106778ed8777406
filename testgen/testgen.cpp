#include "testgen/testgen.h"

#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "testgen/constraints.h"
#include "testgen/options.h"
#include "testgen/tetree.h"

// The monitor prints "Command %s is not implemented yet." for the running command.
void xCommandNotImplemented();

int xTestGenerationStarted() { return 0; }
void xStopTestGeneration() {}

// No configuration language yet: never defined, nothing to clear.
int xCasewrightConfigurationDefined() { return 0; }
void xClearCasewrightConfigurationSilently() {}

// Without concurrent TTCN no create events refer to removed step references.
void xStepReferenceRemoved(const char *) {}

// The TTCN names of the predefined sorts; any other sort keeps its own name.
const char *xSignalParameterTypeName(IdNode *sort)
{
    if (!sort) return nullptr;
    if (sort == &xIntegerSortNode) return "INTEGER";
    return sort->name;
}

int xCompilePattern(const char *, void **code, const char **errorText)
{
    if (code)
        *code = nullptr;
    *errorText = "Pattern matching not available";
    return 0;
}

int xMatchPattern(const char *, void *) { return 0; }


void xCmdSaveMSCTestCase() { xCommandNotImplemented(); }
void xCmdSaveReportsAsMSCTestCases() { xCommandNotImplemented(); }
void xCmdSaveErrorReportsAsMSCs() { xCommandNotImplemented(); }
void xCmdSaveMSCTestStep() { xCommandNotImplemented(); }
void xCmdListMSCTestCasesAndTestSteps() { xCommandNotImplemented(); }
void xCmdClearMSCTestCase() { xCommandNotImplemented(); }
void xCmdClearMSCTestStep() { xCommandNotImplemented(); }
void xCmdGenerateTestCase() { xCommandNotImplemented(); }
void xCmdPrintGeneratedTestCase() { xCommandNotImplemented(); }
void xCmdTranslateMSCIntoTestCase() { xCommandNotImplemented(); }
void xCmdDefineCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdPrintCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdClearCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdSaveCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdSaveTestSuite() { xCommandNotImplemented(); }
