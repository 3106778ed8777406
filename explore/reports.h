// Report store and report file.
#pragma once

constexpr int xReportFileNameSize = 116;
extern char xReportFileName[xReportFileNameSize];

void xInitReports();
