// Deep copy and release of one process instance with its port, frames,
// services and variables.
#pragma once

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

// The variables of a record's node and the nodes it inherits from (kinds 7,
// 5 and 29), in order.
using xVarVisitor = void (*)(xVarIdNode *var, void *context);
void xForEachProcessVar(xPrsIdNode *processNode, xVarVisitor visit, void *context);
void xForEachProcedureVar(xPrdIdNode *procedureNode, xVarVisitor visit, void *context);
void xForEachServiceVar(xSrvIdNode *serviceNode, xVarVisitor visit, void *context);
