// State serialisation buffer and the holds-pointers test of sorts.
#pragma once
#include <cstdint>
#include "kernel/idnode.h"

extern int32_t xMaxStateSize;        // bytes, 100000 at start
extern unsigned char *xStateBuffer;  // xMaxStateSize bytes
extern unsigned char *xStateBufferPos;

// 1 when values of the sort can hold pointers.
int xContainPointers(IdNode *sort);
