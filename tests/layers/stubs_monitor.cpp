// Stand-ins for what the monitor gives the layers below it (output, names,
// the value reader's scanner, trace events, the MSC trace, the command
// sources and the parameter readers); only the link is tested, so each does
// nothing.
#include "comm/upcalls.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/reports_upcalls.h"
#include "explore/rules_upcalls.h"
#include "explore/treewalk_upcalls.h"
#include "explore/upcalls.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/predefined.h"   // TimeValue
#include "kernel/reader_upcalls.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

// Output, names and program end.
char *ResultBuffer = nullptr;
// Null together with ResultBuffer: there is no result text, so there is no end of it either.
char *xResultEnd = nullptr;
// Returns 0 whatever was passed to the setter below, which keeps nothing.
int32_t xGetMscTraceChannels() { return 0; }
void xSetMscTraceChannels(int32_t) {}
// The parameter types must match the header exactly. With other types this would be a new
// overload, the declared function would stay undefined and the link would fail. A wrong return
// type is caught earlier, when this file is compiled against the header.
void xPrintString(const char *) {}
void xRouteOutput(const char *) {}
void xResetResult() {}
void xAppendToResult(const char *) {}
void xInternalError(const char *) {}
void xAnswerPendingRequester() {}
void xMonitorExit() {}
void xSBExit() {}
// An empty string and not null, so the result is still a valid C string.
const char *xIdNodeText(IdNode *) { return ""; }
int xNameNeedsQualifier(IdNode *) { return 0; }
void xPrintSystemState(SystemState *, FILE *) {}
void xWriteLtsLabels(TraceEvent **) {}
int32_t xTraceLabelsOnly = 0;
// Neither the file pointer nor the name is written, so both keep what the caller put there.
int xReadFileName(FILE **, int, std::string &, const char *) { return 0; }

// Command sources, the scanner and the parameter readers.
int32_t CommandSource = xConsoleCS;
void xSBHandleMessage(int, int, const char *, int) {}
// Reports the end of input at once and leaves the token buffer untouched. Returning an ordinary
// token here could keep a reading loop going for ever.
int xScanToken(char *, size_t) { return xxEoF; }
// The value -1 lies outside the range of an unsigned character, so it cannot be taken for input.
int xScanChar() { return -1; }
void xUnscanChar() {}
int32_t xGetCurrentDepth() { return -1; }
void xUnscanToken(int, const char *) {}
void xSkipLine() {}
// Saving the position and setting it again gives null both times, because the setter drops its
// argument.
char *xReaderScanPosition() { return nullptr; }
void xReaderSetScanPosition(char *) {}
int xReaderPromptsShown() { return 0; }
int xReaderBorrowedText() { return 0; }
int xReaderRemoteInput() { return 0; }
int xReaderAreaRegistered(void *) { return 0; }
// Finds no node and leaves the IdNode ** argument unwritten.
IdNode *xResolveName(int, const char *, uint32_t, IdNode **, IdNode *) { return nullptr; }
ProcessInstance *xReadInstance(const char *, IdNode **, IdNode *) { return nullptr; }
int xReadChoice(const char *, const char *, const char *) { return 0; }
// Returns 0 without storing a number, and the next reader does the same, so the output arguments
// keep their earlier values.
int xReadPositiveInt(const char *, int32_t *, int *) { return 0; }
int xReadIntAtLeast(const char *, int32_t, int32_t *, int *) { return 0; }
int xInCommandFile() { return 0; }
int xUserBreak() { return 0; }
void xSBPoll() {}

// Viewers and coverage.
int32_t xTreeToolId = 0;
int xStartTreeViewer() { return 0; }
void xPopupReportViewer() {}
// Adds nothing to the two counters, so the caller's totals stay as they are.
void xCountSymbolCoverage(IdNode *, int32_t *, int32_t *) {}
void xClearCoverageTable(IdNode *) {}
int xUnloadMsc() { return 0; }

// Trace events.
TraceEvent **xTransitionEvents = nullptr;
// Has to be a real array of xTraceKindCount elements, since code that indexes it needs the
// storage. The empty braces set each flag to 0.
unsigned char xTraceFlags[xTraceKindCount] = {};
int32_t xTraceSuppression = 0;
void xSetInitialTraceFlags() {}
void xAppendTraceEvent(int32_t, const char *, const char *, SignalRecord *, int32_t, IdNode *) {}
// Does not null the caller's list pointer.
void xFreeTraceEvents(TraceEvent ***) {}
void xTraceOutputTraced(SignalRecord *, IdNode *) {}
void xTraceChannelOutput(IdNode *, SignalRecord *) {}
void xTraceImmediateNull(SignalRecord *) {}
void xTraceImmediateNullTimer(SignalRecord *) {}
void xTraceSignalReceived(SignalRecord *, IdNode *) {}
void xTraceSignalIntoChannel(IdNode *, SignalRecord *) {}
void xTraceCreate(SignalRecord *) {}
void xTraceCreateFailed(IdNode *) {}
// The time is passed by value, so its full definition is needed here. That is why
// kernel/predefined.h is included; pointer parameters need only a declaration.
void xTraceSet(TimeValue, SignalRecord *) {}
void xTraceReset(int32_t, SignalRecord *) {}
void xTraceNextstate(const char *) {}
void xTraceNullTransition(ProcessInstance *, SignalRecord *) {}
void xTraceAssign(const char *, void *, SortTypeInfo *) {}
void xTraceDecision(void *, SortTypeInfo *) {}
void xCountTransitionStart(ProcessInstance *) {}
void xCheckTransitionCounter(ProcessInstance *, const int32_t *) {}
void xTraceTransitionStartTraced(ProcessInstance *, bool) {}
void xTraceSpontaneous(ProcessInstance *, xStateIdNode *, int32_t) {}

// MSC trace.
char **MscTraceLines = nullptr;
int32_t xMscTraceSuppression = 0;
// Null agrees with MscTraceLines above: there are no trace lines to start from.
char **xMscTraceStart() { return nullptr; }
void xMscInstanceHead(PId, SignalRecord *) {}
void xMscCreateFailed(IdNode *, PId) {}
void xMscOutput(SignalRecord *, int) {}
void xMscInput(SignalRecord *) {}
void xMscLostInput(SignalRecord *) {}
void xMscLostTimeout(SignalRecord *) {}
void xMscConsumeInput(ProcessInstance *) {}
void xMscSet(TimeValue, SignalRecord *) {}
void xMscReset(SignalRecord *, int32_t) {}
void xMscCondition(ProcessInstance *) {}
void xMscNullTransition(ProcessInstance *, SignalRecord *) {}
void xMscDecision(ProcessInstance *, void *, SortTypeInfo *) {}
void xMscTask(ProcessInstance *, const char *, void *, SortTypeInfo *) {}
