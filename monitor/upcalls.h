// Everything monitor/ calls in the layers above it: the MSC module and the
// bodies of the test generation commands.
#pragma once

void xMSCInitModule();

void xCmdSaveMSCTestCase();
void xCmdSaveReportsAsMSCTestCases();
void xCmdSaveErrorReportsAsMSCs();
void xCmdSaveMSCTestStep();
void xCmdListMSCTestCasesAndTestSteps();
void xCmdClearMSCTestCase();
void xCmdClearMSCTestStep();
void xCmdDefineMSCTestCasesDirectory();
void xCmdDefineMSCTestStepsDirectory();
void xCmdGenerateTestCase();
void xCmdDefineCasewrightHashTableSize();
void xCmdDefineCasewrightDepth();
void xCmdDefineCasewrightStateSpaceOptions();
void xCmdDefineCasewrightGenerationMode();
void xCmdListGeneratedTestCases();
void xCmdPrintGeneratedTestCase();
void xCmdClearGeneratedTestCase();
void xCmdSaveGeneratedTestCase();
void xCmdLoadGeneratedTestCases();
void xCmdTranslateMSCIntoTestCase();
void xCmdDefineConstraint();
void xCmdListConstraints();
void xCmdRenameConstraint();
void xCmdMergeConstraints();
void xCmdParameterizeConstraint();
void xCmdClearConstraint();
void xCmdSaveConstraint();
void xCmdLoadConstraints();
void xCmdDefineCasewrightConfiguration();
void xCmdPrintCasewrightConfiguration();
void xCmdClearCasewrightConfiguration();
void xCmdSaveCasewrightConfiguration();
void xCmdSaveTestSuite();
void xCmdDefineTTCNSignalMapping();
void xCmdDefineTTCNCompatibility();
void xCmdDefineTTCNTestStepsFormat();
void xCmdDefineConcurrentTTCN();
void xCmdDefineGlobalTimer();
void xCmdDefineTimerOptimization();
void xCmdDefineTimerDeclaration();
void xClearTimerDcls();
void xListTimerDcls();
