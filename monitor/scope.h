// The examination scope: the instance, service and procedure level that the
// Examine and Assign commands work on.
#pragma once

struct ProcessInstance;
struct ServiceInstance;
struct ProcedureFrame;

extern ProcessInstance *xScopeInstance;
extern ServiceInstance *xScopeService;
extern ProcedureFrame *xScopeFrame;
