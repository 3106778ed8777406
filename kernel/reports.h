// Reports raised while a transition runs: their texts and 32-bit identity
// codes, and the per-step report globals.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/signal.h"

struct ReportRecord;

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
