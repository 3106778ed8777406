#include "explore/statebuf.h"

int32_t xMaxStateSize = 100000;
unsigned char *xStateBuffer = nullptr;
unsigned char *xStateBufferPos = nullptr;

// No sort of the system holds pointers until the sort walk exists.
int xContainPointers(IdNode *)
{
    return 0;
}
