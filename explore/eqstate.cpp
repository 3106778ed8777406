/*
 * Decides whether two process instances hold the same state, working down from the instance to its
 * input port, variables, procedure frames and services. Plain fields such as node and state are
 * compared before the longer walks, and the first difference settles the answer as 0. The nodes
 * must be found equal first, because each variable walk applies the layout of one side's node to
 * both blocks. Lists and chains agree only when they match element by element and end together.
 */
#include "explore/eqstate.h"

#include "explore/instcopy.h"
#include "explore/values.h"

namespace {

struct VarEq {
    char *a;
    char *b;
    int honourSkip;
    int equal;
};

// The callback returns nothing and so cannot stop the walk; once equal is 0 the remaining
// variables are passed over uncompared.
void eqVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarEq *>(context);
    if (!c->equal || var->kind == xSyntVariableEC) return;
    if (c->honourSkip && var->skip) return;
    if (!xEqValue(c->a + var->offset, c->b + var->offset, var->typeNode)) { c->equal = 0; return; }
    // A nonzero offsetExp leads to a second value of the same sort, which must agree too.
    if (var->offsetExp && !xEqValue(c->a + var->offsetExp, c->b + var->offsetExp, var->typeNode)) c->equal = 0;
}

void eqFrameVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarEq *>(context);
    if (!c->equal || var->kind == xSyntVariableEC) return;
    void *va = c->a + var->offset;
    void *vb = c->b + var->offset;
    // An IN/OUT parameter's slot holds a pointer. Two frames may hold different addresses with
    // equal values behind them, so the values are compared.
    if (var->kind == xFormalParEC && var->isINOUT) {
        va = *static_cast<void **>(va);
        vb = *static_cast<void **>(vb);
    }
    if (!xEqValue(va, vb, var->typeNode)) c->equal = 0;
}

}  // namespace

int xEqInputPort(ProcessInstance *a, ProcessInstance *b)
{
    SignalRecord *sa = xPortFirst(a);
    SignalRecord *sb = xPortFirst(b);
    while (sa && sb) {
        if (!xEqSignal(sa, sb)) return 0;
        sa = xPortNext(a, sa);
        sb = xPortNext(b, sb);
    }
    // Order and length both count: signals 1, 2 differ from 2, 1, and 1 differs from 1, 2 because
    // one port runs out first.
    return sa == nullptr && sb == nullptr;
}

int xEqFrame(ProcedureFrame *a, ProcedureFrame *b)
{
    if (a->procedureNode != b->procedureNode || a->restartSymbol != b->restartSymbol || a->state != b->state)
        return 0;
    if (!xEqSignal(a->heldSignal, b->heldSignal)) return 0;
    VarEq c{reinterpret_cast<char *>(a), reinterpret_cast<char *>(b), 0, 1};
    xForEachProcedureVar(a->procedureNode, eqFrameVar, &c);
    return c.equal;
}

int xEqFrameChain(ProcedureFrame *a, ProcedureFrame *b)
{
    while (a && b) {
        if (!xEqFrame(a, b)) return 0;
        a = a->callingFrame;
        b = b->callingFrame;
    }
    return a == nullptr && b == nullptr;
}

int xEqService(ServiceInstance *a, ServiceInstance *b)
{
    if (a->serviceNode != b->serviceNode || a->restartSymbol != b->restartSymbol || a->state != b->state)
        return 0;
    if (!xEqSignal(a->heldSignal, b->heldSignal)) return 0;
    // With honourSkip 0, variables marked skip still count for a service, unlike in xEqInstance.
    VarEq c{reinterpret_cast<char *>(a), reinterpret_cast<char *>(b), 0, 1};
    xForEachServiceVar(a->serviceNode, eqVar, &c);
    return c.equal && xEqFrameChain(a->activePrd, b->activePrd);
}

int xEqServiceList(ServiceInstance *a, ServiceInstance *b)
{
    while (a && b) {
        if (!xEqService(a, b)) return 0;
        a = a->next;
        b = b->next;
    }
    return a == nullptr && b == nullptr;
}

int xEqInstance(ProcessInstance *a, ProcessInstance *b)
{
    xPrsIdNode *node = a->processNode;
    if (node != b->processNode) return 0;
    if (a->state != b->state) return 0;
    if (!xEqSignal(a->signal, b->signal)) return 0;
    if (!xEqInputPort(a, b)) return 0;
    if (!xEqSignal(a->heldSignal, b->heldSignal)) return 0;
    // Sender, offspring and parent count only where the shared node does not skip them.
    if (!node->skipSender && !xEqPId(a->sender, b->sender)) return 0;
    if (!node->skipOffspring && !xEqPId(a->offspring, b->offspring)) return 0;
    if (!node->skipParent && !xEqPId(a->parent, b->parent)) return 0;
    if (a->restartSymbol != b->restartSymbol) return 0;
    VarEq c{reinterpret_cast<char *>(a), reinterpret_cast<char *>(b), 1, 1};
    xForEachProcessVar(node, eqVar, &c);
    if (!c.equal) return 0;
    return xEqFrameChain(a->activePrd, b->activePrd) && xEqServiceList(a->services, b->services);
}
