// User-allocated areas of a state and the reference checks over them: which
// value of a state points at an area, rewriting of pointers after a state
// copy, and the report of areas that nothing references any more.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/signal.h"
#include "kernel/textbuf.h"

struct SystemState;

// 0 while a touch rewrites a freshly copied instance: only ORef pointers
// are rewritten then.
extern int32_t xRewriteRefValues;
// The state whose parts xFreeSystemState releases: UserFree and the Own
// release work on its area list instead of the current state's.
extern SystemState *xReleasedState;

// Removes the first entry of the area from the state's list: -1 when there
// is none, 0 when the entry is freed, 1 when another state still lists it.
int xUnlistUserArea(SystemState *state, void *area);
// xCopyAreaOfState for an Own value of the given size and Own sort: a shared
// entry is replaced by a private copy, a private one gets a second entry.
void *xCopyOwnAreaOfState(SystemState *target, void *area, int32_t size, IdNode *ownSort);

// The Ref, Own or ORef sort of the first value that points exactly at the
// area, else null. Pointers are compared, never followed.
IdNode *xFindRefInValue(SystemState *state, void *value, IdNode *sortNode, void *area);
IdNode *xFindRefInState(SystemState *state, void *area);
IdNode *xFindRefInInstance(SystemState *state, ProcessInstance *instance, void *area);
IdNode *xFindRefInSignal(SystemState *state, SignalRecord *signal, void *area);
IdNode *xFindRefInFrames(SystemState *state, ProcedureFrame *frame, void *area);
IdNode *xFindRefInAreas(SystemState *state, void *area);

// Learns the sorts of entries registered without one and reports the areas
// nothing references.
void xCheckDynamicRefs(SystemState *state);

// Rewrites the pointers of values of the new state that point into the old
// state's areas or records.
void xSubstRefInValue(SystemState *oldState, SystemState *newState, void *value, IdNode *sortNode);
void xSubstRefInSignal(SystemState *oldState, SystemState *newState, SignalRecord *signal);
void xSubstRefInFrames(SystemState *oldState, SystemState *newState, ProcedureFrame *frame);
void xSubstRefInInstance(SystemState *oldState, SystemState *newState, ProcessInstance *instance);
// The reference pass of a state copy.
void xCopyStateReferences(SystemState *oldState, SystemState *newState);

// Appends to text where the state holds a reference to the area; gives the
// holding variable node when a variable holds it, else null.
IdNode *xDescribeRefHolder(SystemState *state, void *area, TextBuffer text);
