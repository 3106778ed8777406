// MSC text loaded for verification on the alarm clock: any bytes read as an
// MSC file, converted into records and, when they load, made into the start
// state of a verification; everything is released again after each input,
// so memory stays flat over a run.
//
// A graphical MSC goes to the MSC editor and a reference may go to the
// project tool, both through the broker. The harness answers for the broker
// itself, in process, so that no input ever starts a broker or a tool: the
// editor is found but converts nothing, and the project tool knows no file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "comm/sbclient.h"
#include "explore/state.h"
#include "fuzz_model.h"
#include "host/msckit.h"
#include "kernel/alloc.h"
#include "kernel/systemstate.h"
#include "monitor/output.h"
#include "msc/gen_files/msctree.h"
#include "msc/sema/masemattr.h"
#include "msc/utils/references.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"

namespace {

constexpr int kEditor = 5;   // the one tool the stand-in broker knows

int awaited = 0;   // the request waiting for its reply, 0 when none

int standInSend(int tool, int message, const char *)
{
    // Only requests to the broker or to the known tool get an answer.
    if (message / 100 % 10 == 1 && (tool == 0 || tool == kEditor))
        awaited = message;
    return 0;
}

// find tool: the editor; start tool, tool alive: no; anything else: "0",
// which refuses a conversion and finds no reference.
const char *answerTo(int request)
{
    switch (request) {
    case 1104: return "0 7000 5";
    case 1101: return "1";
    case 1103: return "0 0";
    default: return "0 0";
    }
}

int standInRead(int, int *sender, int *message, char **data, int *length)
{
    if (!awaited)
        return -1;   // nothing would ever come: as a broker that went away
    const char *body = answerTo(awaited);
    *sender = awaited / 1000 == 1 ? 0 : kEditor;
    *message = awaited + 100;
    awaited = 0;
    size_t size = std::strlen(body) + 1;
    *data = static_cast<char *>(xMalloc(size));
    std::memcpy(*data, body, size);
    *length = static_cast<int>(size);
    return 0;
}

int standInError() { return 1003; }
int standInClose() { return 0; }
const SBClient kStandInBroker = {standInSend, standInRead, standInError, standInClose};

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
    // Connected already, so the loader never starts a broker of its own; and
    // with a PATH that leads nowhere no program is found even if it tried.
    xSBSetClient(&kStandInBroker);
    xBrokerConnected = 1;
    setenv("PATH", "/nonexistent", 1);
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
