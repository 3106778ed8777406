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

// Symbol kinds that end a step (outputs and creates only while an MSC is
// verified).
constexpr int32_t xOutputSymbol = 7;
constexpr int32_t xCreateSymbol = 8;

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

}  // namespace

void xSymbolHook(int32_t symbol)
{
    xPreviousSymbolRef = xCurrentSymbolRef;
    if (symbol < 0) {
        xCurrentSymbolRef = " ";
        return;
    }
    int32_t kind = 0;
    xSymbolCoverage(xExecutingInstance, symbol, &kind);
    if (xRunMode == 0) xMscConsumeInput(xExecutingInstance);
}

int xTransitionStep(ProcessInstance *instance, int32_t symbol)
{
    xPreviousSymbolRef = xCurrentSymbolRef;
    // The level is marked before either way of ending the step, so that a
    // resumed transition starts at this symbol and not at an earlier one.
    // Marked first: after the symbol's reference call only its kind is read.
    markResumePoint(instance, symbol);
    int32_t kind = 0;
    xSymbolCoverage(instance, symbol, &kind);
    if (++xTransitionSymbolCount > xMaxTransitionLength) {
        xMaxTransitionLengthError();
        return 1;
    }
    int stop = xBreakTransition;
    if ((kind == xOutputSymbol || kind == xCreateSymbol) && xMscActive &&
        xMscSearchMode == 1)
        stop = 1;
    if (kind == 10 || kind == 11) stop = 1;
    if (stop) {
        xBreakTransition = 0;
        return 1;
    }
    return 0;
}
