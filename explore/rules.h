// User-defined rule.
#pragma once

struct URNode;

// The defined rule, null when none.
extern URNode *xUserRule;
