#include "explore/treewalk.h"
#include "explore/upcalls.h"

void xCmdTreeWalk()
{
    xCommandNotImplemented();
}
