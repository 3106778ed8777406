// Deep copy and release of one process instance with its port, frames,
// services and variables.
#pragma once

#include <cstdint>

#include "kernel/alloc.h"
#include "kernel/instance.h"

ProcessInstance *xCopyInstance(ProcessInstance *instance);
// The record in *slot, shared with other states, replaced by a copy that
// the slot's state holds alone (copy on write); returns the copy.
ProcessInstance *xOwnInstance(ProcessInstance **slot);
void xCopyPrd(ProcessInstance *oldInstance, ProcessInstance *newInstance);
void xCopySrvPrd(ServiceInstance *oldService, ServiceInstance *newService);
void xCopyInputPort(ProcessInstance *oldInstance, ProcessInstance *newInstance);
void xCopyServiceList(ProcessInstance *oldInstance, ProcessInstance *newInstance);
ServiceInstance *xCopyService(ServiceInstance *service);
ProcedureFrame *xCopyProcedureFrame(ProcedureFrame *frame);
void xFreeInstance(ProcessInstance **instance);
// The same for a record that the caller holds in no variable of its own.
void xFreeInstanceRecord(ProcessInstance *instance);

// Whether any of the pointers is set, tested at once: most records hold
// none of the rarer parts.
template <class... T>
inline bool xHoldsAny(T *...pointers)
{
    return (... | reinterpret_cast<uintptr_t>(pointers)) != 0;
}

// Whether a record's port is empty or holds its selected signal alone.
inline bool xPortHoldsAtMostSelected(const ProcessInstance *inst)
{
    const SignalLinks *head = &inst->inputPort;
    const SignalLinks *only = inst->signal ? &inst->signal->links : head;
    return head->prev == only && only->prev == head;
}

// Whether a signal that leaves a port with its record goes straight back to
// the free list: no other record shares it and it holds nothing of its own.
inline bool xPortSignalFreedAtOnce(const SignalRecord *signal)
{
    return signal->shareCount < 2 && !signal->signalNode->hasDynamicData && !xPIdsIgnored();
}

// Whether freeing a record frees parts of it besides its port and its
// selected signal.
inline bool xFreesOwnedParts(const ProcessInstance *inst)
{
    return xHoldsAny(inst->heldSignal, inst->services, inst->activePrd) || inst->processNode->hasDynamicData;
}

// xFreeInstanceRecord with its common case inline: a record that holds
// nothing but, at most, a plain selected signal alone in its port, which
// no other record shares. A recycled state copy frees one or two.
inline void xFreePlainInstanceRecord(ProcessInstance *inst)
{
    xPrsIdNode *node = inst->processNode;
    SignalRecord *s = inst->signal;
    bool plain = !xFreesOwnedParts(inst) && xPortHoldsAtMostSelected(inst);
    if (plain && s && !xPortSignalFreedAtOnce(s)) plain = false;
    if (!plain) {
        xFreeInstanceRecord(inst);
        return;
    }
    if (s) xFreeBlockOf(&s, (uint32_t)s->signalNode->varSize);
    xFreeBlockOf(&inst, (uint32_t)node->varSize);
}

// The variables of a record's node and the nodes it inherits from (kinds 7,
// 5 and 29), in order.
using xVarVisitor = void (*)(xVarIdNode *var, void *context);
void xForEachProcessVar(xPrsIdNode *processNode, xVarVisitor visit, void *context);
void xForEachProcedureVar(xPrdIdNode *procedureNode, xVarVisitor visit, void *context);
void xForEachServiceVar(xSrvIdNode *serviceNode, xVarVisitor visit, void *context);
