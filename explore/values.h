// Deep copy, release and equality of one value, driven by its sort node
// (declared with what the kernel calls in kernel/state_upcalls.h).
#pragma once

#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/state_upcalls.h"   // xCopyValue, xReleaseValue, xEqValue

struct SystemState;

// Ref pointers being deep-copied and their copies, index for index, for the
// whole outermost xCopyValue; the Ref pointers released by the outermost
// xReleaseValue.
extern PtrList xRefCopyFrom;
extern PtrList xRefCopyTo;
extern PtrList xRefReleaseVisited;

extern int32_t xInsidePointerCompare;
// Set while a signal from the environment is copied: new Ref and Own areas
// are registered with the current state.
extern int32_t xRegisterCopiedAreas;
// Cleared around temporary values whose Own areas belong to someone else.
extern int32_t xReleaseOwnValues;

// The target state's own copy of the Own area *ownPointer (its entry is
// replaced by a private one), or null when the state does not list it.
void *xCopyAreaOfState(SystemState *target, void **ownPointer);
