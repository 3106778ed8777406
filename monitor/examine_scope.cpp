// The scope commands: show, set and move the examination scope, and the
// stack of levels of the scope instance.
#include <cstdio>

#include "kernel/instance.h"
#include "monitor/names.h"
#include "monitor/navigate.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/resolve.h"
#include "monitor/scope.h"

namespace {

// Gives an empty string, not null, for a state without a node or name, because the callers pass
// the result straight to "%s".
const char *xStateName(IdNode *owner, int32_t state)
{
    xStateIdNode *node = xStateNodeOf(owner, state);
    return node && node->name ? node->name : "";
}

// The scope service chosen with "Service : " for an instance with services;
// 0 when the scope stays as it was ("Service is stopped" printed).
int xChooseService(ProcessInstance *instance, ServiceInstance **service, int activeByDefault)
{
    IdNode *serviceNode = nullptr;
    int isDefault = 0;
    // Two results come back: the instance and, through serviceNode, the service that was named. A
    // node without an instance is a service that has stopped. With neither, the function still
    // returns 1 and the caller gets a null service, which leaves the scope at the process itself.
    ServiceInstance *chosen = xReadServiceInstance("Service : ", &serviceNode, instance, &isDefault);
    if (isDefault && activeByDefault)
        chosen = instance->activeSrv;
    else if (!chosen && serviceNode) {
        xPrintString("Service is stopped\n");
        return 0;
    }
    *service = chosen;
    return 1;
}

} // namespace

void xCmdScope()
{
    xCheckScope();
    xPrintScope(1);
}

void xCmdSetScope()
{
    xCheckScope();
    IdNode *process = nullptr;
    ProcessInstance *instance = xReadInstance("Process : ", &process, nullptr);
    // The scope variables are written only after the process and service choices have succeeded,
    // so a choice that is broken off leaves the old scope whole.
    if (!instance) {
        xPrintScope(1);
        return;
    }
    if (instance->services) {
        ServiceInstance *service = nullptr;
        if (!xChooseService(instance, &service, 0)) {
            xPrintScope(1);
            return;
        }
        xScopeService = service;
        // Set-Scope goes straight to the innermost procedure of the service, whereas Scope-Down
        // enters a service at its own level, with a null frame.
        xScopeFrame = service ? service->activePrd : nullptr;
    } else {
        xScopeService = nullptr;
        xScopeFrame = instance->activePrd;
    }
    xScopeInstance = instance;
    xPrintScope(1);
}

void xCmdScopeDown()
{
    xCheckScope();
    ProcessInstance *instance = xScopeInstance;
    if (!instance) {
        xPrintScope(1);
        return;
    }
    // At process level with services, the next level down is a service, so one has to be chosen
    // before there are frames to step through.
    if (instance->services && !xScopeService) {
        ServiceInstance *service = nullptr;
        if (xChooseService(instance, &service, 1)) {
            xScopeService = service;
            xScopeFrame = nullptr;
        }
        xPrintScope(1);
        return;
    }
    ProcedureFrame *innermost = xScopeService ? xScopeService->activePrd : instance->activePrd;
    // Also true when no procedure is active and the scope is at the process or service level, as
    // both pointers are then null.
    if (innermost == xScopeFrame) {
        xPrintString("At bottom of stack\n");
        return;
    }
    ProcedureFrame *frame = innermost;
    // Frames link only to their callers, so the next level down is searched for from the innermost
    // end. If P called Q and Q called R, the chain is R, Q, P; with the scope at P the loop stops
    // at Q. With a null scope frame it stops at P, whose callingFrame is null.
    while (frame && frame->callingFrame != xScopeFrame)
        frame = frame->callingFrame;
    xScopeFrame = frame;
    xPrintScope(1);
}

void xCmdScopeUp()
{
    xCheckScope();
    if (!xScopeInstance) {
        xPrintScope(1);
        return;
    }
    // Levels are left in the order frame, service, process. A null callingFrame below thus means
    // the level that owns the outermost procedure, and the service is dropped only when no frame
    // is left.
    if (!xScopeFrame) {
        if (!xScopeService) {
            xPrintString("At top of stack\n");
            return;
        }
        xScopeService = nullptr;
    } else {
        xScopeFrame = xScopeFrame->callingFrame;
    }
    xPrintScope(1);
}

void xCmdStack()
{
    xCheckScope();
    ProcessInstance *instance = xScopeInstance;
    if (!instance) {
        xPrintScope(1);
        return;
    }
    // When no service is in scope, the active one is used, so the stack printed can belong to a
    // service the scope does not name.
    ServiceInstance *service = xScopeService ? xScopeService : instance->activeSrv;
    ProcedureFrame *innermost = service ? service->activePrd : instance->activePrd;
    int levelMarked = service ? service->inTransition : instance->inTransition;
    for (ProcedureFrame *f = innermost; f; f = f->callingFrame) {
        // '*' marks a level in the middle of a transition. An outer frame is waiting for the
        // procedure it called and is always marked; the innermost one takes the mark from its
        // service or process.
        char mark = f != innermost || levelMarked ? '*' : ' ';
        xNavPrint("Procedure %-*s in state %s%c\n", 27, xFrameText(f),
                  xStateName(f->procedureNode, f->state), mark);
    }
    std::string pid = xNavPIdText(instance->self);
    if (instance->services) {
        if (service)
            xNavPrint("Service   %-*s in state %s%c\n", 27, service->serviceNode->name,
                      xStateName(service->serviceNode, service->state),
                      service->inTransition ? '*' : ' ');
        // With services, the state is printed on the service line, and the process line carries
        // only the PId.
        xNavPrint("PId       %-*s\n", 27, pid.c_str());
    } else {
        // An active procedure marks the process as well, since its own transition waits for the
        // call to return.
        xNavPrint("PId       %-*s in state %s%c\n", 27, pid.c_str(),
                  xStateName(instance->processNode, instance->state),
                  instance->inTransition || instance->activePrd ? '*' : ' ');
    }
    xPrintScope(1);
}
