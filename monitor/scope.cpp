/*
 * Holds the current examination scope as three global pointers, null until set.
 */
#include "monitor/scope.h"

ProcessInstance *xScopeInstance = nullptr;
ServiceInstance *xScopeService = nullptr;
ProcedureFrame *xScopeFrame = nullptr;
