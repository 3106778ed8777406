// The trace commands towards the graphical tools, the system trace file,
// and the test generation rows that run with report logging off.
#pragma once

void xCmdSdlTrace();
void xCmdMscTrace();
void xCmdTestMscSystemTrace();

// Runs the handler with the log level of every report kind Off, and puts
// the levels back afterwards.
void xRunWithReportLogsOff(void (*handler)());
void xCmdSaveReportsAsMSCTestCasesLogsOff();
void xCmdSaveErrorReportsAsMSCsLogsOff();
