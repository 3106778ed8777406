// MSC trace commands: the log file of the current path and the options of
// the recorder.
#pragma once
#include <cstdint>

void xCmdMscLogFile();
void xCmdDefineMscTraceStates();
void xCmdDefineMscTraceActions();
void xCmdDefineMscTraceChannels();

// MSC verification options: the depth of its search (1000), the algorithm
// (0 and 2 BitState, 1 TreeSearch), whether parameters are ignored (0).
extern int32_t xMscVerificationDepth;
extern int32_t xMscVerificationAlgorithm;
extern int32_t xMSCIgnoreParameters;

void xCmdDefineMscVerificationDepth();
void xCmdDefineMscVerificationAlgorithm();
void xCmdDefineMscIgnoreParameters();
void xCmdDefineMscSearchMode();
void xCmdDefineMscSkipInternalInstances();
