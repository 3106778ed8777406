// Reports raised while a transition runs: their kinds, texts and 32-bit
// identity codes, the action and log level of each kind, and the per-step
// report globals.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/signal.h"

enum : int32_t {
    xDeadlockReport = 0,
    xImplSigConsReport = 1,
    xMaxQueueLengthReport = 2,
    xChannelOutputReport = 3,
    xOutputReport = 4,
    xOperatorReport = 5,
    xSubrangeReport = 6,
    xIndexReport = 7,
    xDecisionReport = 8,
    xCreateReport = 9,
    xImportReport = 10,
    xViewReport = 11,
    xMaxTransLenReport = 12,
    xUserRuleReport = 13,
    xMSCViolationReport = 14,
    xMSCVerificationReport = 15,
    xAssertionReport = 16,
    xUserSpecifiedReport = 17,
    xLoopReport = 18,
    xObserverReport = 19,
    xOptionalReport = 20,
    xUnionTagReport = 21,
    xRefErrorReport = 22,
    xChoiceReport = 23,
    xTreeWalkReport = 24,
};

// Kinds that can be raised.
constexpr int xReportKindCount = 25;

enum : int32_t { xReportContinue = 0, xReportPrune = 1, xReportAbort = 2 };
enum : int32_t { xLogOff = 0, xLogOne = 1, xLogAll = 2 };

extern int32_t xReportActions[xReportKindCount];
extern int32_t xReportLogLevels[xReportKindCount];

struct ReportRecord {
    ReportRecord *next;   // next in the same bucket
    int32_t kind;
    int32_t heldWhenRaised;   // checked builds: the step's filer said it holds it
    char *text;           // own copy
    PtrList path;         // 1-based child numbers from the root, null until filed
    uint32_t code;        // identity code
    int32_t holders;      // the table and each node list that hold it
};

// Reports raised in the current step (PtrList), and the worst action of
// their kinds (0 Continue, 1 Prune, 2 Abort).
extern ReportRecord **xPendingReports;
extern int32_t xWorstReportAction;

// One hash step: the top bit folds in 0x88888EEF before the shift.
inline uint32_t xHashMix(uint32_t x, uint32_t w)
{
    return ((x & 0x80000000u) ? (x ^ 0x88888EEFu) : x) << 1 ^ w;
}

// Writes a user-defined rule into the ResultBuffer; set by the rule module,
// whose text keys the rule's report.
extern void (*xPrintRuleHook)(void *rule);

// Set by a search while a step runs whose reports it files itself: 1 when
// its filing would find the report held already and leave it as it is. Such
// a report is not raised at all, only its action counts; most reports of a
// search are met again and again. Checked builds raise it anyway, marked
// heldWhenRaised, and the filing checks the answer.
extern int (*xReportHeldHook)(int32_t kind, uint32_t code, const char *text);

// What the report store found for one text and code, kept by the raiser of
// a report that is met again and again. The store answers from it while its
// table has not changed since (table epoch): only at level One, where the
// answer does not hang on the current path.
struct xHeldMemo {
    uint32_t epoch;       // 0 when nothing is known
    uint32_t code;
    int32_t kind;
    int32_t pathLength;   // of the record found, -1 when none
};
// Set only while xReportHeldHook is asked about a report whose raiser keeps
// a memo for that very text (the implicit consumption's); null otherwise,
// and always for xReport.
extern xHeldMemo *xReportHeldMemo;

void xReport(int32_t kind, const char *text, uint32_t code);
void xFreeReport(ReportRecord **report);
void xReportUserRule(void *rule);
void xReportRefError(const char *text);
void xOutputError(int32_t error, SignalRecord *signal, int32_t detail);
void xChannelOutputError(int32_t error, IdNode *channel, SignalRecord *signal);
// occasion 0 a signal discarded on arrival, 1 a timer discarded on arrival,
// 2 a signal discarded at nextstate
void xImplicitConsumption(SignalRecord *signal, int32_t occasion);
void xCreateError(IdNode *processNode);
void xMaxTransitionLengthError();
