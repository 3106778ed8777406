// Equality of instances and of their parts, for state comparison.
#pragma once

#include "kernel/instance.h"

int xEqInstance(ProcessInstance *a, ProcessInstance *b);
int xEqInputPort(ProcessInstance *a, ProcessInstance *b);
int xEqFrameChain(ProcedureFrame *a, ProcedureFrame *b);
int xEqFrame(ProcedureFrame *a, ProcedureFrame *b);
int xEqServiceList(ServiceInstance *a, ServiceInstance *b);
int xEqService(ServiceInstance *a, ServiceInstance *b);
