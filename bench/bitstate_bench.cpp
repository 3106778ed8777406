// Speed of the bit-state search: the validator started stand-alone in a fresh
// directory, one search from the root with the output discarded, one line of
// figures.
//
//   bitstate_bench [--depth D] [--table BYTES]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs on an idle machine, comparing only runs with equal counts.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "explore/bitstate.h"
#include "explore/serial.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

namespace {

// The settings of the series; change them only to start a new series. The
// user's defaults (--depth 100 --table 1000000) end in a few seconds; these
// take half a minute. Runs of different counts compare by transitions_per_s.
constexpr int32_t kDefaultDepth = 200;
constexpr int32_t kDefaultTable = 8000000;

double seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

long peakRssKib()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv)
{
    int32_t depth = kDefaultDepth, table = kDefaultTable;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--depth") && i + 1 < argc)
            depth = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--table") && i + 1 < argc)
            table = atoi(argv[++i]);
        else {
            fprintf(stderr, "usage: %s [--depth D] [--table BYTES]\n", argv[0]);
            return 2;
        }
    }
    if (depth < 1 || table < 1) {
        fprintf(stderr, "depth and table must be positive\n");
        return 2;
    }

    char dir[] = "/tmp/bitstate_bench.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        perror("bitstate_bench: scratch directory");
        return 1;
    }

    // Everything the validator prints goes to /dev/null; the figures go to
    // the saved standard output.
    fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);

    static char program[] = "bitstate_bench", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
    xSetBitStateHashTableSize(table);
    xSetBitStateDepth(depth);

    long baseline = peakRssKib();
    xRunMode = 2;
    double start = seconds();
    xBitStateExploration(0);
    double elapsed = seconds() - start;
    xRunMode = 0;
    long peak = peakRssKib();

    fflush(stdout);
    dup2(saved, 1);
    close(saved);

    int64_t bits = xGetBitStateTableBits();
    int64_t set = xBitStateBitsSet;   // counted by the statistics
    printf("bitstate depth=%d table_bytes=%d generated=%lld unique=%lld truncated=%lld bits_set=%lld "
           "collision_risk=%d max_state_bytes=%d seconds=%.3f transitions_per_s=%.0f states_per_s=%.0f "
           "peak_rss_kib=%ld baseline_rss_kib=%ld\n",
           depth, table, (long long)xBitStateGenerated, (long long)xBitStateUnique,
           (long long)xBitStateTruncated, (long long)set, (int)(set * 100.0 / bits), xLargestStateSize,
           elapsed, (double)(xBitStateGenerated - 1) / elapsed, (double)xBitStateUnique / elapsed, peak,
           baseline);
    // The scratch directory holds only the report file.
    unlink("reports.rep");
    if (chdir("/") == 0) rmdir(dir);
    fflush(stdout);
    _exit(0);
}
