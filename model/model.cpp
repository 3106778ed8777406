/*
 * Defines the system's initialisation entry point, whose body does no work.
 */
#include "model/model.h"

void xInitGeneratedSystem()
{
}
