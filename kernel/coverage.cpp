#include "kernel/coverage.h"

int32_t xNewCoverageCount = 0;

void xSymbolCoverage(ProcessInstance *, int32_t, int32_t *) {}
int32_t xTakeNewCoverage() { return 0; }
