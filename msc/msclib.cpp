#include "msc/msclib.h"

#include "msc/utils/names.h"
#include "msc/utils/references.h"

namespace {
int gUseCount;
}

void msc_InitLibrary() {
    if (gUseCount++ > 0) return;
    msc_InitReferences();
    msc_InitNames();
}
