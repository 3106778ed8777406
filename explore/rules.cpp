#include "explore/rules.h"

URNode *xUserRule = nullptr;
