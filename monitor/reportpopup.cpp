// The report viewer's automatic pop-up after a command that filed reports.
// It needs the broker connection, which does not exist yet: until then there
// is no viewer to bring up, whatever the option says.
#include "monitor/reportpopup.h"

int32_t xReportViewerAutopopup = 1;
int32_t xMscTraceAutopopup = 1;

void xPopupReportViewer()
{
    if (!xReportViewerAutopopup) return;
}
