// MSC text loaded for verification on the alarm clock: any bytes read as an
// MSC file, converted into records and, when they load, made into the start
// state of a verification; everything is released again after each input,
// so memory stays flat over a run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "explore/state.h"
#include "fuzz_model.h"
#include "host/msckit.h"
#include "kernel/systemstate.h"
#include "monitor/output.h"
#include "msc/gen_files/msctree.h"
#include "msc/sema/masemattr.h"
#include "msc/utils/references.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"

namespace {

struct Marks {
    size_t nodes, idents;
    MscStringSetMark sets;
};

bool load(const uint8_t *data, size_t size)
{
    FILE *f = std::fopen("input.mpr", "wb");
    if (!f)
        return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    xCaptureOutputOn();
    xResetResult();
    const char *error = nullptr;
    int ok = xMSCLoadForVerification("input.mpr", &error);
    if (ok) {
        xMSCAddStartState(xCurrentSystemState);
        MSCVerifState *copy = xMSCCopyState(xCurrentSystemState->msc);
        xMSCFreeState(&copy);
        xMSCFreeState(&xCurrentSystemState->msc);
    }
    xMSCRelease();
    xClearCheckConditions();
    xCaptureOutputOff();
    fz::Echo();
    return ok;
}

Marks setUp()
{
    fz::StartModel();
    // What a load makes once for the run exists before the marks.
    static const char warm[] = "msc W;\nenv_0 : instance;\nButtons : instance process Buttons;\n"
                               "env_0 : out setTimeButton,1 to Buttons; /* #KRVSTATUS(SENT) */\n"
                               "Buttons : in setTimeButton,1 from env_0;\nendmsc;\n";
    load(reinterpret_cast<const uint8_t *>(warm), sizeof warm - 1);
    return {msc_NodeMemoryMark(), xMkIdentMark(), msc_StringSetMark()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Marks marks = setUp();
    load(data, size);
    msc_ReleaseAttributes();
    msc_NodeMemoryRelease(marks.nodes);
    xMkIdentRelease(marks.idents);
    msc_StringSetRelease(marks.sets);
    return 0;
}
