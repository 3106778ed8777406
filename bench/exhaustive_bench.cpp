// Speed and memory of the exhaustive search: the validator started
// stand-alone in a fresh directory, one search of the whole model from the
// root with the output discarded, one line of figures.
//
//   exhaustive_bench [--depth D] [--table BUCKETS]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs on an idle machine, comparing only runs with equal counts.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "explore/exhaustive.h"
#include "explore/serial.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

namespace {

// A prime above the number of states at depth 80 (4580850).
constexpr int32_t kDefaultDepth = 80;
constexpr int32_t kDefaultTable = 5000011;

double seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

// Resident set now, in bytes (the peak of ru_maxrss would include the
// start-up's temporary use).
long long residentBytes()
{
    FILE *f = fopen("/proc/self/statm", "r");
    long long pages = 0, resident = 0;
    if (f) {
        if (fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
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
            fprintf(stderr, "usage: %s [--depth D] [--table BUCKETS]\n", argv[0]);
            return 2;
        }
    }
    if (depth < 1 || table < 1) {
        fprintf(stderr, "depth and table must be positive\n");
        return 2;
    }

    char dir[] = "/tmp/exhaustive_bench.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        perror("exhaustive_bench: scratch directory");
        return 1;
    }

    fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);

    static char program[] = "exhaustive_bench", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
    xSetExhaustiveHashTableSize(table);
    xSetExhaustiveDepth(depth);

    long long baseline = residentBytes();
    xRunMode = 1;
    double start = seconds();
    xExUpdStateSpace(0);
    double elapsed = seconds() - start;
    xRunMode = 0;
    long long peak = residentBytes();

    fflush(stdout);
    dup2(saved, 1);
    close(saved);

    int64_t unique = xExhaustiveGenerated - xExhaustiveDuplicates;
    double perState = unique > 0 ? (double)(peak - baseline) / (double)unique : 0;
    double stateBytes = xExhaustiveRecords > 0 ? (double)xExhaustiveStoredBytes / (double)xExhaustiveRecords : 0;
    printf("exhaustive depth=%d table=%d generated=%lld unique=%lld truncated=%lld seconds=%.3f "
           "transitions_per_s=%.0f bytes_per_state=%.1f state_bytes=%.1f overhead=%.1f peak_rss_bytes=%lld "
           "baseline_rss_bytes=%lld\n",
           depth, table, (long long)xExhaustiveGenerated, (long long)unique, (long long)xExhaustiveTruncated,
           elapsed, (double)(xExhaustiveGenerated - 1) / elapsed, perState, stateBytes, perState - stateBytes, peak,
           baseline);
    unlink("reports.rep");
    if (chdir("/") == 0) rmdir(dir);
    fflush(stdout);
    _exit(0);
}
