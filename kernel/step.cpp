#include "kernel/step.h"

int32_t xTransitionSymbolCount = 0;
int32_t xBreakTransition = 0;

void xSymbolHook(int32_t) {}
int xTransitionStep(ProcessInstance *, int32_t) { return 0; }
