// Symbol coverage counters of processes, procedures and services.
#pragma once
#include <cstdint>

struct ProcessInstance;

// Symbols counted for the first time since the count was last taken.
extern int32_t xNewCoverageCount;

void xSymbolCoverage(ProcessInstance *instance, int32_t symbol, int32_t *kindCell);
int32_t xTakeNewCoverage();
