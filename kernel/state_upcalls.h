// What the kernel calls in the state store above it: the current state, its
// copy-on-write touch and instance count, the insertion of a new instance,
// and the deep copy, release and equality of values. explore/ implements
// these (the user areas are in kernel/dynmem_upcalls.h).
#pragma once
#include <cstdint>

#include "kernel/pid.h"

struct ChannelQueue;
struct IdNode;
struct ProcessInstance;
struct SignalRecord;
struct SystemState;

extern SystemState *xCurrentSystemState;

void xTouchSystemState(SystemState *state, int32_t instance, int32_t timer, int32_t channel);
void xReleaseChannelQueue(ChannelQueue **queue);
// Lengths of the PId arrays (null counts as empty).
int xPIdListLength(const PId *list);
int xInstanceCount(SystemState *state);   // slots, environment included

// Inserts the new instance in canonical order, renumbering the PIds of the
// current state: its PId.
int32_t xInsertInstance(ProcessInstance *instance, SignalRecord *startUpSignal);

// The target is expected to be zero-filled or overwritable.
void xCopyValue(void *source, void *target, IdNode *sortNode);
// Frees what the value owns; the value's own storage is the caller's.
void xReleaseValue(void *value, IdNode *sortNode);
int xEqValue(void *a, void *b, IdNode *sortNode);
