// MSC trace commands: the log file of the current path and the options of
// the recorder.
#pragma once

void xCmdMscLogFile();
void xCmdDefineMscTraceStates();
void xCmdDefineMscTraceActions();
void xCmdDefineMscTraceChannels();
