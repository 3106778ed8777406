// Stand-ins for what test generation gives the layers below it; only the
// link is tested, so each does nothing.
#include "explore/bitstate_upcalls.h"
#include "monitor/upcalls.h"
#include "mscinput/upcalls.h"

// Generation never counts as started, so there is nothing for xStopTestGeneration to stop.
int xTestGenerationStarted() { return 0; }
void xStopTestGeneration() {}
// Returns 0 and writes neither the compiled pattern nor the message. The next two functions fit
// this: nothing matches, and there is no pattern memory to free.
int xCompilePattern(const char *, void **, const char **) { return 0; }
int xMatchPattern(const char *, void *) { return 0; }
void xFreePattern(void *) {}

// The command functions take no arguments and return nothing, so an empty body is enough for a
// call or a table of commands that names them.
void xCmdSaveMSCTestCase() {}
void xCmdSaveReportsAsMSCTestCases() {}
void xCmdSaveErrorReportsAsMSCs() {}
void xCmdSaveMSCTestStep() {}
void xCmdListMSCTestCasesAndTestSteps() {}
void xCmdClearMSCTestCase() {}
void xCmdClearMSCTestStep() {}
void xCmdDefineMSCTestCasesDirectory() {}
void xCmdDefineMSCTestStepsDirectory() {}
void xCmdGenerateTestCase() {}
void xDefaultCasewrightOptions() {}
void xPrintCasewrightOptions() {}
// Unlike the commands around it, this one takes an argument, which has to stay in the signature
// for the link to find it.
void xWriteCasewrightOptions(int) {}
void xCmdDefineCasewrightHashTableSize() {}
void xCmdDefineCasewrightDepth() {}
void xCmdDefineCasewrightStateSpaceOptions() {}
void xCmdDefineCasewrightGenerationMode() {}
void xCmdListGeneratedTestCases() {}
void xCmdPrintGeneratedTestCase() {}
void xCmdClearGeneratedTestCase() {}
void xCmdSaveGeneratedTestCase() {}
void xCmdLoadGeneratedTestCases() {}
void xCmdTranslateMSCIntoTestCase() {}
void xCmdDefineConstraint() {}
void xCmdListConstraints() {}
void xCmdRenameConstraint() {}
void xCmdMergeConstraints() {}
void xCmdParameterizeConstraint() {}
void xCmdClearConstraint() {}
void xCmdSaveConstraint() {}
void xCmdLoadConstraints() {}
void xCmdDefineCasewrightConfiguration() {}
void xCmdPrintCasewrightConfiguration() {}
void xCmdClearCasewrightConfiguration() {}
void xCmdSaveCasewrightConfiguration() {}
void xCmdSaveTestSuite() {}
void xCmdDefineTTCNSignalMapping() {}
void xCmdDefineTTCNCompatibility() {}
void xCmdDefineTTCNTestStepsFormat() {}
void xCmdDefineConcurrentTTCN() {}
void xCmdDefineGlobalTimer() {}
void xCmdDefineTimerOptimization() {}
void xCmdDefineTimerDeclaration() {}
void xClearTimerDcls() {}
void xListTimerDcls() {}
// The int32_t argument is left unwritten.
void xTraceMscTimerEvents(MSCVerifState *, int32_t *) {}
void xDeclareImplicitTimer(const char *, const char *) {}
// Null here means that there is no directory name, which differs from an empty one.
char *xGetMSCTestStepsDirectory() { return nullptr; }
