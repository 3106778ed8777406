// The examination scope: the instance, service and procedure level that the
// Examine and Assign commands work on.
#pragma once

struct ProcessInstance;
struct ServiceInstance;
struct ProcedureFrame;

extern ProcessInstance *xScopeInstance;
extern ServiceInstance *xScopeService;
extern ProcedureFrame *xScopeFrame;

// The scope follows the current behaviour-tree node: the instance that ran
// its transition, at its active service and procedure level.
void xSetScopeFromNode();

// A scope whose instance record the current state no longer holds (the
// state was replaced or freed) is set again from the current node. Every
// command that uses the scope calls this first.
void xCheckScope();

// The three scope globals, saved around a command that names its own
// instance.
struct xSavedScope {
    ProcessInstance *instance;
    ServiceInstance *service;
    ProcedureFrame *frame;
};
xSavedScope xSaveScope();
void xRestoreScope(const xSavedScope &saved);

// Before the first write into the scope instance: when other states share
// its record, the current state gets its own copy, and the scope (and the
// saved scope, when given) moves to the copy's records. 1 when it moved.
int xScopeMakePrivate(xSavedScope *saved);
