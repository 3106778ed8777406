// The report viewer's automatic pop-up after a command that filed reports.
// It needs the broker connection and the autopopup option, neither of which
// exists yet: until then there is no viewer to bring up.
#include "monitor/reportpopup.h"

void xPopupReportViewer() {}
