#include "testgen/testgen.h"

#include "testgen/conf.h"

// The monitor prints "Command %s is not implemented yet." for the running command.
void xCommandNotImplemented();

int xTestGenerationStarted() { return 0; }
void xStopTestGeneration() {}
void xDefaultCasewrightOptions() { xClearConfiguration(); }
void xPrintCasewrightOptions() {}
void xWriteCasewrightOptions(int) {}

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
void xCmdSaveTestSuite() { xCommandNotImplemented(); }
void xCmdDefineTTCNSignalMapping() { xCommandNotImplemented(); }
void xCmdDefineTTCNCompatibility() { xCommandNotImplemented(); }
void xCmdDefineTTCNTestStepsFormat() { xCommandNotImplemented(); }
void xCmdDefineConcurrentTTCN() { xCommandNotImplemented(); }
void xCmdDefineGlobalTimer() { xCommandNotImplemented(); }
void xCmdDefineTimerOptimization() { xCommandNotImplemented(); }
void xCmdDefineTimerDeclaration() { xCommandNotImplemented(); }
