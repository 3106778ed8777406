// Symbol coverage: every executed symbol is counted in the node whose
// transition function runs it, and its reference text becomes current.
#include "kernel/coverage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

// Works out which node's counters and reference texts a running symbol belongs to. The innermost
// active level is chosen first, then its inheritance chain is searched for the node whose function
// that level resumes. xSymbolCoverage comes here when its inline shortcut does not apply, and the
// counter below gathers first executions until xTakeNewCoverage empties it.
int32_t xNewCoverageCount = 0;

namespace {

// The node of a procedure's inheritance chain whose function runs the frame.
CoverageTarget frameTarget(ProcedureFrame *frame)
{
    xPrdIdNode *node = frame->procedureNode;
    // The search goes from the frame's own node towards its ancestors; without a match the frame's
    // own node stays selected.
    for (xPrdIdNode *p = node; p; p = p->super)
        if (p->assoc == frame->restartFunc) { node = p; break; }
    // kinds stays null, so xSymbolCoverage calls symbolRef for this level instead of reading a
    // table.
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

CoverageTarget xCoverageTargetOf(ProcessInstance *instance)
{
    // An active service hides the process level, and a procedure running inside that service hides
    // the service.
    if (ServiceInstance *service = instance->activeSrv)
        return service->activePrd ? frameTarget(service->activePrd) : serviceTarget(service);
    if (instance->activePrd)
        return frameTarget(instance->activePrd);
    return processTarget(instance);
}

int32_t xTakeNewCoverage()
{
    int32_t count = xNewCoverageCount;
    xNewCoverageCount = 0;
    return count;
}

void xCheckSymbolKinds(const CoverageTarget &target, int32_t symbol)
{
    // Stays -1 when there is no symbolRef to set it.
    int32_t kind = -1;
    const char *text = target.symbolRef ? target.symbolRef(symbol, &kind) : "";
    if (kind != target.kinds[symbol] || !text || *text) {
        fprintf(stderr, "symbol %d: kind table and reference function disagree\n", (int)symbol);
        abort();
    }
}
