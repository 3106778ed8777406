#include "explore/state.h"

SystemState *xCurrentSystemState = nullptr;
