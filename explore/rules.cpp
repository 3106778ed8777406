#include "explore/rules.h"

URNode *xUserRule = nullptr;

// No rule can be defined yet, so no rule ever holds.
int UREval(URNode *, SystemState *)
{
    return 0;
}
