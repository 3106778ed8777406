#include "explore/reports.h"

char xReportFileName[xReportFileNameSize] = "";

void xInitReports()
{
}
