// Symbol coverage: every executed symbol is counted in the node whose
// transition function runs it, and its reference text becomes current.
#include "kernel/coverage.h"

#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

int32_t xNewCoverageCount = 0;

namespace {

struct CoverageTarget {
    xSymbolRefFunc symbolRef = nullptr;
    int32_t *counters = nullptr;
    int32_t symbolCount = -1;
};

// The node of a procedure's inheritance chain whose function runs the frame.
CoverageTarget frameTarget(ProcedureFrame *frame)
{
    xPrdIdNode *node = frame->procedureNode;
    for (xPrdIdNode *p = node; p; p = p->super)
        if (p->assoc == frame->restartFunc) { node = p; break; }
    return {node->symbolRef, node->coverageArray, node->noOfSymbols};
}

CoverageTarget serviceTarget(ServiceInstance *service)
{
    xSrvIdNode *node = service->serviceNode;
    for (xSrvIdNode *s = node; s; s = s->super)
        if (s->pad == service->restartFunc) { node = s; break; }
    return {node->symbolRef, node->coverageArray, node->noOfSymbols};
}

CoverageTarget processTarget(ProcessInstance *instance)
{
    xPrsIdNode *node = instance->processNode;
    for (xPrsIdNode *p = node; p; p = p->super)
        if (p->pad == instance->restartFunc) { node = p; break; }
    return {node->symbolRef, node->coverageArray, node->noOfSymbols};
}

}  // namespace

void xSymbolCoverage(ProcessInstance *instance, int32_t symbol, int32_t *kindCell)
{
    if (!instance) return;
    CoverageTarget target;
    if (ServiceInstance *service = instance->activeSrv)
        target = service->activePrd ? frameTarget(service->activePrd) : serviceTarget(service);
    else if (instance->activePrd)
        target = frameTarget(instance->activePrd);
    else
        target = processTarget(instance);
    xCurrentSymbolRef = target.symbolRef ? target.symbolRef(symbol, kindCell) : "";
    if (!xCurrentSymbolRef) xCurrentSymbolRef = "";
    // Counters run from 0 to the symbol count inclusive; other numbers are
    // no symbols of this node.
    if (!target.counters || symbol < 0 || symbol > target.symbolCount) return;
    int32_t &counter = target.counters[symbol];
    if (counter == 0) xNewCoverageCount++;
    // Saturates: a long run passes 2^31 executions of a busy symbol.
    if (counter < INT32_MAX) counter++;
}

int32_t xTakeNewCoverage()
{
    int32_t count = xNewCoverageCount;
    xNewCoverageCount = 0;
    return count;
}
