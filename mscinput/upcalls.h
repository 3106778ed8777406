// What MSC input asks of test generation, the layer above it.
#pragma once

// The MSC test steps directory (a new kernel text, freed by the caller), or
// null when none is set.
char *xGetMSCTestStepsDirectory();
