// Report records as raised and stored, the report kinds and the per-kind
// action and log level.
#pragma once
#include <cstdint>

#include "kernel/lists.h"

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

// Kinds that can be raised, and the length of the name table ("Dummy" and
// "MSCParse" close it and are never raised).
constexpr int xReportKindCount = 25;
constexpr int xReportKindNameCount = 27;
extern const char *const xReportKindNames[xReportKindNameCount];

enum : int32_t { xReportContinue = 0, xReportPrune = 1, xReportAbort = 2 };
enum : int32_t { xLogOff = 0, xLogOne = 1, xLogAll = 2 };

extern int32_t xReportActions[xReportKindCount];
extern int32_t xReportLogLevels[xReportKindCount];
extern const int32_t xDefaultReportActions[xReportKindCount];
extern const int32_t xDefaultReportLogLevels[xReportKindCount];

struct ReportRecord {
    ReportRecord *next;   // next in the same bucket
    int32_t kind;
    char *text;           // own copy
    PtrList path;         // 1-based child numbers from the root, null until filed
    uint32_t code;        // identity code
    int32_t holders;      // the table and each node list that hold it
};

void xDefaultReportOptions();

// The report file: "reports.rep" unless the report commands name another.
constexpr int xReportFileNameSize = 116;
extern char xReportFileName[xReportFileNameSize];

void xInitReports();
