// Deep copy, release and equality of one value, driven by its sort node.
#pragma once

#include <cstdint>

#include "kernel/idnode.h"

struct SystemState;

extern int32_t xInsidePointerCompare;
extern int32_t xRegisterCopiedAreas;
extern int32_t xReleaseOwnValues;
extern int32_t xPrintDefaultComponents;

void xCopyValue(void *source, void *target, IdNode *sortNode);
void xReleaseValue(void *value, IdNode *sortNode);
int xEqValue(void *a, void *b, IdNode *sortNode);
void *xCopyAreaOfState(SystemState *target, void **ownPointer);
