// The symbol step of generated transition functions: the current symbol
// reference, the maximum transition length and where a step ends.
#pragma once
#include <cstdint>

#include "kernel/runtime.h"

struct ProcessInstance;

// Symbols executed in the current step, and the flag that ends the step at
// the next symbol (an output in Symbol-Sequence mode, a create under
// xBreakAfterCreate).
extern int32_t xTransitionSymbolCount;
extern int32_t xBreakTransition;

// The hook at a start or input symbol: counted and made current. A negative
// symbol (every nextstate gives one) only blanks the text, without a call.
void xSymbolHookAt(int32_t symbol);
inline void xSymbolHook(int32_t symbol)
{
    if (symbol >= 0) {
        xSymbolHookAt(symbol);
        return;
    }
    xPreviousSymbolRef = xCurrentSymbolRef;
    xCurrentSymbolRef = " ";
}
int xTransitionStep(ProcessInstance *instance, int32_t symbol);
// An input symbol and the symbol after it, as the input's hook, the taking
// of Sender from the signal and xTransitionStep of the next symbol in turn:
// one call where the transition functions mostly make three.
int xInputStep(ProcessInstance *instance, int32_t input, int32_t next);
