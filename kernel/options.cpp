/*
 * Defines the option variables that the kernel reads, with the values in force until something
 * assigns them.
 */
#include "kernel/options.h"

int32_t xMaxInputPortLength = 3;
int32_t xMaxTransitionLength = 1000;
int32_t xTransitionMode = xSDLTransitionMode;
int32_t xMaxInstances = 100;
int32_t xTimerProgress = 1;
int32_t xSymbolTimeZero = 1;
int32_t xMscSearchMode = 0;
int32_t xMSCSynchOnRef = 0;
int32_t xMSCTestGenerationMode = 0;
int32_t xBreakAfterCreate = 0;
