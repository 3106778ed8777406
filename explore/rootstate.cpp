/*
 * Builds the starting system state, holding only the environment instance, and hands out copies of
 * it, so xCreateRootState must run before xCopyRootState can return anything but null.
 */
#include "explore/rootstate.h"

#include "explore/state.h"
#include "kernel/alloc.h"

SystemState *xRootState = nullptr;

void xCreateRootState()
{
    auto *root = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    auto *env = static_cast<ProcessInstance *>(xAllocBlock((uint32_t)xInstanceHeaderSize));
    env->self = xEnvPId;
    env->processNode = xEnvProcessNode ? xEnvProcessNode : &xEnvId;
    env->mscCache = -1;
    env->creationArg = 1;
    env->shareCount = 1;
    xInitInputPort(env);
    xListAppend(reinterpret_cast<PtrList *>(&root->instances), env);
    xRootState = root;
    xCurrentSystemState = root;
    xResetTouchedFlags(root);
}

// A fresh copy of the root state, nothing touched.
SystemState *xCopyRootState()
{
    if (!xRootState) return nullptr;
    // Reset on the root itself before copying, so a value set there since creation does not reach
    // the new state.
    xRootState->instances[0]->mscCache = -1;
    return xCopySystemState(xRootState, xUndefinedPId, -1, -1);
}
