// Everything monitor/ calls in the layers above it: the MSC module, the
// wildcard patterns and the bodies of the test generation commands.
#pragma once
#include <cstdio>

struct MSCVerifState;
struct SystemState;

void xMSCInitModule();
// Verify-MSC: 1 with the MSC loaded, else 0 with the loader's error text.
int xMSCLoadForVerification(const char *path, const char **errorText);
void xMSCRelease();
void xClearCheckConditions();
// The loaded MSC's own test values, rebuilt after the signal definitions.
void xMSCFreeTestValues();
void xMSCComputeTestValues();
// The loaded MSC in phrase form; through the output routine when file is null.
void xMSCPrintPhrase(FILE *file);
// The path helpers of MSC input (mscinput/paths.h).
int xIsRegularFile(const char *path, const char **message);
char *xTempFileName(const char *dir, const char **message);
// The MSC part of a printed state: 1 when anything was printed.
int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state);

// Wildcard patterns: 0 with an error text when the pattern cannot be used.
// The code is the caller's, released with xFreePattern.
int xCompilePattern(const char *pattern, void **code, const char **errorText);
int xMatchPattern(const char *text, void *code);
void xFreePattern(void *code);

// The options of test generation.
void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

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
