#include "monitor/scope.h"

#include "explore/instcopy.h"
#include "explore/state.h"
#include "explore/tree.h"
#include "kernel/instance.h"
#include "kernel/lists.h"

ProcessInstance *xScopeInstance = nullptr;
ServiceInstance *xScopeService = nullptr;
ProcedureFrame *xScopeFrame = nullptr;

namespace {

void xClearScope()
{
    xScopeInstance = nullptr;
    xScopeService = nullptr;
    xScopeFrame = nullptr;
}

// The slot of the current state that holds the record, or -1.
int xSlotOf(ProcessInstance *instance)
{
    SystemState *state = xCurrentSystemState;
    if (!instance || !state || !state->instances)
        return -1;
    int count = xInstanceCount(state);
    for (int i = 0; i < count; i++)
        if (state->instances[i] == instance)
            return i;
    return -1;
}

// Position of a frame along the callers from the innermost one (-1: none).
int xFramePosition(ProcedureFrame *innermost, ProcedureFrame *frame)
{
    int k = 0;
    for (ProcedureFrame *f = innermost; f; f = f->callingFrame, k++)
        if (f == frame)
            return k;
    return -1;
}

ProcedureFrame *xFrameAt(ProcedureFrame *innermost, int position)
{
    ProcedureFrame *f = innermost;
    for (int k = 0; f && k < position; k++)
        f = f->callingFrame;
    return position < 0 ? nullptr : f;
}

// The same levels in the copy of the instance record.
void xMoveToCopy(ProcessInstance *old, ProcessInstance *copy, ProcessInstance **instance,
                 ServiceInstance **service, ProcedureFrame **frame)
{
    if (*instance != old)
        return;
    ServiceInstance *newService = nullptr;
    ProcedureFrame *oldInnermost = old->activePrd;
    ProcedureFrame *newInnermost = copy->activePrd;
    if (*service) {
        ServiceInstance *o = old->services;
        ServiceInstance *n = copy->services;
        while (o && n && o != *service) {
            o = o->next;
            n = n->next;
        }
        newService = o ? n : nullptr;
        oldInnermost = (*service)->activePrd;
        newInnermost = newService ? newService->activePrd : nullptr;
    }
    *instance = copy;
    *service = newService;
    *frame = xFrameAt(newInnermost, xFramePosition(oldInnermost, *frame));
}

} // namespace

void xSetScopeFromNode()
{
    xClearScope();
    if (!xTreeCurrent || xIsNullPId(xTreeCurrent->self))
        return;
    ProcessInstance *instance = xInstanceOf(xTreeCurrent->self);
    if (!instance)
        return;
    xScopeInstance = instance;
    if (instance->activeSrv) {
        xScopeService = instance->activeSrv;
        xScopeFrame = instance->activeSrv->activePrd;
    } else {
        xScopeFrame = instance->activePrd;
    }
}

void xCheckScope()
{
    if (xScopeInstance && xSlotOf(xScopeInstance) < 0)
        xSetScopeFromNode();
}

xSavedScope xSaveScope()
{
    return {xScopeInstance, xScopeService, xScopeFrame};
}

void xRestoreScope(const xSavedScope &saved)
{
    xScopeInstance = saved.instance;
    xScopeService = saved.service;
    xScopeFrame = saved.frame;
}

int xScopeMakePrivate(xSavedScope *saved)
{
    ProcessInstance *old = xScopeInstance;
    int slot = xSlotOf(old);
    if (slot < 0 || old->shareCount <= 1)
        return 0;
    ProcessInstance *copy = xCopyInstance(old);
    old->shareCount--;
    copy->shareCount = 1;
    xCurrentSystemState->instances[slot] = copy;
    xMoveToCopy(old, copy, &xScopeInstance, &xScopeService, &xScopeFrame);
    if (saved)
        xMoveToCopy(old, copy, &saved->instance, &saved->service, &saved->frame);
    return 1;
}
