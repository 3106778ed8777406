// The report viewer's automatic pop-up after a command that filed reports.
// Without a broker connection there is no viewer to bring up.
#include "comm/sbclient.h"

void xPopupReportViewer()
{
    if (!xBrokerConnected) return;
}
