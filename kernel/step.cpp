// The symbol step of generated transition functions: coverage, the maximum
// transition length and the points where a step ends inside a transition.
#include "kernel/step.h"

#include "kernel/coverage.h"
#include "kernel/instance.h"
#include "kernel/msc_upcalls.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/options.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

int32_t xTransitionSymbolCount = 0;
int32_t xBreakTransition = 0;

namespace {

// The level resumes at the symbol: its restart symbol and in-transition mark.
void markResumePoint(ProcessInstance *instance, int32_t symbol)
{
    ServiceInstance *service = instance->activeSrv;
    if (service)
        service->inTransition = 1;
    else
        instance->inTransition = 1;
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    if (frame)
        frame->restartSymbol = symbol;
    else if (service)
        service->restartSymbol = symbol;
    else
        instance->restartSymbol = symbol;
}

// Whether a symbol of the kind ends the step; the break flag is cleared
// when it does.
int symbolEndsStep(int32_t kind)
{
    // Outputs (7) and creates (8) end it only while an MSC is verified;
    // kinds 10 and 11 always do.
    int stop = xBreakTransition;
    if ((kind == 7 || kind == 8) && xMscActive && xMscSearchMode == 1) stop = 1;
    if (kind == 10 || kind == 11) stop = 1;
    if (stop) xBreakTransition = 0;
    return stop;
}

// One more symbol in the step; false once it passes the maximum transition
// length, which is then reported.
int countStepSymbol()
{
    if (++xTransitionSymbolCount > xMaxTransitionLength) {
        xMaxTransitionLengthError();
        return 0;
    }
    return 1;
}

// The step at any level: services, procedure frames and inherited
// transitions included.
[[gnu::noinline]] int stepAtLevel(ProcessInstance *instance, int32_t symbol)
{
    xPreviousSymbolRef = xCurrentSymbolRef;
    markResumePoint(instance, symbol);
    int32_t kind = 0;
    xSymbolCoverage(instance, symbol, &kind);
    return countStepSymbol() ? symbolEndsStep(kind) : 1;
}

// Whether a process's kind table and counters hold the symbol.
inline bool inKindTable(const xPrsIdNode *node, int32_t symbol) { return symbol >= 0 && symbol <= node->noOfSymbols; }

// A process running its own function, whose kind table and counters hold
// the symbol: stepped without a search for the node.
inline bool ownKindTable(ProcessInstance *instance, int32_t symbol)
{
    xPrsIdNode *node = instance->processNode;
    return !instance->activeSrv && !instance->activePrd && node->symbolKinds && node->coverageArray &&
           inKindTable(node, symbol) && (node->pad == instance->restartFunc || !node->super);
}

// The step of a symbol that ownKindTable holds, once the text before it
// is set.
[[gnu::always_inline]] inline int stepOwnLevel(ProcessInstance *instance, int32_t symbol)
{
    xPrsIdNode *node = instance->processNode;
    instance->inTransition = 1;
    instance->restartSymbol = symbol;
    xCountSymbol(node->coverageArray[symbol]);
    xCurrentSymbolRef = "";
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    xCheckSymbolKinds({node->symbolRef, node->coverageArray, node->noOfSymbols, node->symbolKinds}, symbol);
#endif
    return countStepSymbol() ? symbolEndsStep(node->symbolKinds[symbol]) : 1;
}

}  // namespace

void xSymbolHookAt(int32_t symbol)
{
    xPreviousSymbolRef = xCurrentSymbolRef;
    int32_t kind = 0;
    xSymbolCoverage(xExecutingInstance, symbol, &kind);
    if (xRunMode == 0) xMscConsumeInput(xExecutingInstance);
}

// A process running its own function, with a kind table, is stepped here
// without calls; any other level goes the general way. The level is marked
// before either way of ending the step, so that a resumed transition starts
// at this symbol and not at an earlier one.
int xTransitionStep(ProcessInstance *instance, int32_t symbol)
{
    if (!ownKindTable(instance, symbol))
        return stepAtLevel(instance, symbol);
    xPreviousSymbolRef = xCurrentSymbolRef;
    return stepOwnLevel(instance, symbol);
}

int xInputStep(ProcessInstance *instance, int32_t input, int32_t next)
{
    // The hook counts in the executing instance, which mostly is this one;
    // the MSC trace wants its own call.
    if (instance != xExecutingInstance || xRunMode == 0 || !ownKindTable(instance, input) ||
        !inKindTable(instance->processNode, next)) {
        xSymbolHook(input);
        if (instance->signal) instance->sender = instance->signal->sender;
        return xTransitionStep(instance, next);
    }
    xPrsIdNode *node = instance->processNode;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    xCheckSymbolKinds({node->symbolRef, node->coverageArray, node->noOfSymbols, node->symbolKinds}, input);
#endif
    // The input: counted, its text made current.
    xCountSymbol(node->coverageArray[input]);
    if (instance->signal) instance->sender = instance->signal->sender;
    // The next symbol, after which the text before it is the input's.
    xPreviousSymbolRef = "";
    return stepOwnLevel(instance, next);
}
