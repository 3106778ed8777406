// The report viewer brought up after a command that filed reports.
#pragma once

void xPopupReportViewer();
