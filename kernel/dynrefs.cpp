#include "kernel/dynrefs.h"

// Areas are not tracked yet (the system has no Ref, Own or ORef sort): there
// is nothing to check.
void xCheckDynamicRefs(SystemState *) {}
