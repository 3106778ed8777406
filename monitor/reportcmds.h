// Report and coverage commands, and the hidden tests of the report tree.
#pragma once

void xCmdListReports();
void xCmdGotoReport();
void xCmdClearReports();
void xCmdOpenReportFile();
void xCmdMergeReportFile();
void xCmdSaveAsReportFile();
void xCmdNewReportFile();
void xCmdPrintReportFileName();
void xCmdShowReportViewer();
void xCmdSaveCoverageTable();
void xCmdClearCoverageTable();
void xCmdShowCoverageViewer();
void xCmdTestStartTreeViewer();
void xCmdTestPrintReportTree();
void xCmdTestReleaseTree();
