#include "testgen/testgen.h"

#include "testgen/concurrent.h"
#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/options.h"
#include "testgen/tetree.h"

// The options' view of the configuration.
int xCasewrightConfigurationDefined() { return xConfigurationExists(); }
void xClearCasewrightConfigurationSilently() { xClearConfiguration(); }

// An empty parallel component's step: the main component creates it no more.
void xStepReferenceRemoved(const char *name) { xRemoveCreateOfTree(name); }
