// MSC text read for signal definitions (Extract-Signal-Definitions-From-MSC):
// statements, comments and parameters of any shape, and the signals the
// reader then takes from them.
//
// The working directory stays as it is (the runner's corpus paths may be
// relative); the input file and the report file live in a scratch
// directory removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "explore/reports.h"
#include "explore/rootstate.h"
#include "explore/tree.h"
#include "monitor/extract.h"
#include "monitor/startup.h"

namespace {

std::string scratch;

void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void startOnce()
{
    if (!scratch.empty()) return;
    char dir[] = "/tmp/fuzz_msc_extract.XXXXXX";
    if (!mkdtemp(dir)) abort();
    scratch = dir;
    std::atexit(removeScratch);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    static char program[] = "fuzz", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    // The root takes the start state as the command loop gives it.
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
    xSetReportFileName((scratch + "/reports.rep").c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    std::string name = scratch + "/input.mpr";
    FILE *f = fopen(name.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    xExtractSignalDefinitions({name});
    return 0;
}
