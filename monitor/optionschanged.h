// Kept for the callers of the state-space change: it belongs to the option
// setting commands now.
#pragma once
#include "monitor/optionset.h"
