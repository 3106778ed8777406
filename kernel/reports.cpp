#include "kernel/reports.h"

#include "explore/reports.h"

ReportRecord **xPendingReports = nullptr;
int32_t xWorstReportAction = 0;

void xReport(int32_t, const char *, uint32_t) {}
void xFreeReport(ReportRecord **report) { *report = nullptr; }
void xReportUserRule(void *) {}
void xReportRefError(const char *) {}
void xOutputError(int32_t, SignalRecord *, int32_t) {}
void xChannelOutputError(int32_t, IdNode *, SignalRecord *) {}
void xImplicitConsumption(SignalRecord *, int32_t) {}
void xCreateError(IdNode *) {}
void xMaxTransitionLengthError() {}
