// Test generation as the validator uses it. Not built in yet: no generation
// is ever started, the options do nothing, pattern matching is refused and
// every command handler says that its command is not implemented.
#pragma once

int xTestGenerationStarted();
void xStopTestGeneration();
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// Wildcard patterns: 0 with an error text when the pattern cannot be used.
int xCompilePattern(const char *pattern, void **code, const char **errorText);
int xMatchPattern(const char *text, void *code);

void xClearTimerDcls();
void xListTimerDcls();

// Command handlers; each reads its own parameters.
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
