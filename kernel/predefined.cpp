#include "kernel/predefined.h"

void xInitPredefined()
{
}
