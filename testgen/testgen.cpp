#include "testgen/testgen.h"

// The monitor prints "Command %s is not implemented yet." for the running command.
void xCommandNotImplemented();

int xTestGenerationStarted() { return 0; }
void xStopTestGeneration() {}
void xDefaultCasewrightOptions() {}
void xPrintCasewrightOptions() {}
void xWriteCasewrightOptions(int) {}

int xCompilePattern(const char *, void **code, const char **errorText)
{
    if (code)
        *code = nullptr;
    *errorText = "Pattern matching not available";
    return 0;
}

int xMatchPattern(const char *, void *) { return 0; }

void xClearTimerDcls() { xCommandNotImplemented(); }
void xListTimerDcls() { xCommandNotImplemented(); }

void xCmdSaveMSCTestCase() { xCommandNotImplemented(); }
void xCmdSaveReportsAsMSCTestCases() { xCommandNotImplemented(); }
void xCmdSaveErrorReportsAsMSCs() { xCommandNotImplemented(); }
void xCmdSaveMSCTestStep() { xCommandNotImplemented(); }
void xCmdListMSCTestCasesAndTestSteps() { xCommandNotImplemented(); }
void xCmdClearMSCTestCase() { xCommandNotImplemented(); }
void xCmdClearMSCTestStep() { xCommandNotImplemented(); }
void xCmdDefineMSCTestCasesDirectory() { xCommandNotImplemented(); }
void xCmdDefineMSCTestStepsDirectory() { xCommandNotImplemented(); }
void xCmdGenerateTestCase() { xCommandNotImplemented(); }
void xCmdDefineCasewrightHashTableSize() { xCommandNotImplemented(); }
void xCmdDefineCasewrightDepth() { xCommandNotImplemented(); }
void xCmdDefineCasewrightStateSpaceOptions() { xCommandNotImplemented(); }
void xCmdDefineCasewrightGenerationMode() { xCommandNotImplemented(); }
void xCmdListGeneratedTestCases() { xCommandNotImplemented(); }
void xCmdPrintGeneratedTestCase() { xCommandNotImplemented(); }
void xCmdClearGeneratedTestCase() { xCommandNotImplemented(); }
void xCmdSaveGeneratedTestCase() { xCommandNotImplemented(); }
void xCmdLoadGeneratedTestCases() { xCommandNotImplemented(); }
void xCmdTranslateMSCIntoTestCase() { xCommandNotImplemented(); }
void xCmdDefineConstraint() { xCommandNotImplemented(); }
void xCmdListConstraints() { xCommandNotImplemented(); }
void xCmdRenameConstraint() { xCommandNotImplemented(); }
void xCmdMergeConstraints() { xCommandNotImplemented(); }
void xCmdParameterizeConstraint() { xCommandNotImplemented(); }
void xCmdClearConstraint() { xCommandNotImplemented(); }
void xCmdSaveConstraint() { xCommandNotImplemented(); }
void xCmdLoadConstraints() { xCommandNotImplemented(); }
void xCmdDefineCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdPrintCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdClearCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdSaveCasewrightConfiguration() { xCommandNotImplemented(); }
void xCmdSaveTestSuite() { xCommandNotImplemented(); }
void xCmdDefineTTCNSignalMapping() { xCommandNotImplemented(); }
void xCmdDefineTTCNCompatibility() { xCommandNotImplemented(); }
void xCmdDefineTTCNTestStepsFormat() { xCommandNotImplemented(); }
void xCmdDefineConcurrentTTCN() { xCommandNotImplemented(); }
void xCmdDefineGlobalTimer() { xCommandNotImplemented(); }
void xCmdDefineTimerOptimization() { xCommandNotImplemented(); }
void xCmdDefineTimerDeclaration() { xCommandNotImplemented(); }
