// The symbol step of generated transition functions: the current symbol
// reference, the maximum transition length and where a step ends.
#pragma once
#include <cstdint>

struct ProcessInstance;

// Symbols executed in the current step, and the flag that ends the step at
// the next symbol (an output in Symbol-Sequence mode, a create under
// xBreakAfterCreate).
extern int32_t xTransitionSymbolCount;
extern int32_t xBreakTransition;

void xSymbolHook(int32_t symbol);
int xTransitionStep(ProcessInstance *instance, int32_t symbol);
