// What the kernel's dynamic-memory module needs from the state store: the
// list of user-allocated areas of a state. The state store implements these.
#pragma once

struct IdNode;

// Registers an area, without a sort, with the current state.
void UserMalloc(void *area);
// Registers an area with the root of a Ref, Own or ORef sort (no sort when
// the given sort is none of these).
void UserMalloc2(void *area, IdNode *sortNode);
// Removes the area's entry from the state being released (else the current
// state) and frees the entry; the area itself is the caller's.
void UserFree(void *area);
// UserFree that answers 1 when another state still lists the area, so that
// the caller must not free it.
int xUserFreeKeepsArea(void *area);
// 1 when the area is registered in the current state.
int xIsUserArea(void *area);
