#include "explore/exhaustive.h"

// No exhaustive exploration can be started yet.
void xClearExhaustiveExploration() {}
