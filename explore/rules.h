// User-defined rule.
#pragma once

struct URNode;
struct SystemState;

// The defined rule, null when none.
extern URNode *xUserRule;

// 1 when the rule holds in the state.
int UREval(URNode *node, SystemState *state);
