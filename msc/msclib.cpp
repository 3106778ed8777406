#include "msc/msclib.h"

#include "msc/gen_files/mabldtab.h"
#include "msc/sema/maemptynode.h"
#include "msc/sema/masemerr.h"
#include "msc/utils/names.h"
#include "msc/utils/references.h"

namespace {
int gUseCount;
}

void msc_InitLibrary() {
    if (gUseCount++ > 0) return;
    msc_InitReferences();
    msc_InitNames();
    msc_CheckSemErrorTable();
    msc_InitUnitsBuilder();
    // The list ends exist before any build, so memory marks taken after
    // set-up stay flat.
    for (int k = 0; k < kMscKindCount; ++k)
        if (!msc_KindFields(k)[0]) msc_EmptyNode(k);
}
