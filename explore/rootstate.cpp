#include "explore/rootstate.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"

SystemState *xRootState = nullptr;

void xCreateRootState()
{
    SystemState *state = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    ProcessInstance *env = static_cast<ProcessInstance *>(xAllocBlock(sizeof(ProcessInstance)));
    env->self = xEnvPId;
    env->mscInstanceCache = -1;
    env->creationArg = 1;
    xListAppend(xAsList(&state->instances), env);
    xRootState = state;
    xCurrentSystemState = state;
}

// While only the environment instance exists nothing in the root state can
// change, so the root state itself serves as its copy.
SystemState *xCopyRootState()
{
    if (xRootState && xRootState->instances && xRootState->instances[0])
        xRootState->instances[0]->mscInstanceCache = -1;
    return xRootState;
}

void xDefaultPriorities()
{
}
