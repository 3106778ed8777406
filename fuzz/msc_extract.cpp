// MSC text read for signal definitions (Extract-Signal-Definitions-From-MSC):
// statements, comments and parameters of any shape, and signals the reader
// then takes from them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "monitor/extract.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

namespace {

bool started = false;

void startOnce()
{
    if (started) return;
    started = true;
    char dir[] = "/tmp/fuzz_msc_extract.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) abort();
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    static char program[] = "fuzz", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    FILE *f = fopen("input.mpr", "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    xExtractSignalDefinitions({"input.mpr"});
    return 0;
}
