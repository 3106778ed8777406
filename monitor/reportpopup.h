// The viewers brought up after a command: the report viewer after one that
// filed reports, the MSC trace when a trace changes.
#pragma once
#include <cstdint>

// Automatic pop-up options (1 by default).
extern int32_t xReportViewerAutopopup;
extern int32_t xMscTraceAutopopup;

void xPopupReportViewer();
