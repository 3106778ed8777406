// Speed of the tree walk: the validator started stand-alone in a fresh
// directory, one walk from the root stopped by its clock after a fixed
// number of states, one line of figures.
//
//   treewalk_bench [--states N]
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

#include "explore/treewalk.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

namespace {

// The count of the series; change it only to start a new series.
constexpr int64_t kDefaultStates = 2000000;
int64_t stopAfter = kDefaultStates;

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

// The time limit is reached exactly when the states are made.
int64_t stateClock() { return xTreeWalkStates >= stopAfter ? 60000 : 0; }

}  // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--states") && i + 1 < argc)
            stopAfter = atoll(argv[++i]);
        else {
            fprintf(stderr, "usage: %s [--states N]\n", argv[0]);
            return 2;
        }
    }
    if (stopAfter < 1 || stopAfter % 2000 != 0) {
        fprintf(stderr, "states must be a positive multiple of 2000\n");
        return 2;
    }

    char dir[] = "/tmp/treewalk_bench.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        perror("treewalk_bench: scratch directory");
        return 1;
    }
    fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);

    static char program[] = "treewalk_bench", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
    xTreeWalkClock = stateClock;

    long baseline = peakRssKib();
    double start = seconds();
    xTreeWalk(1, 100);
    double elapsed = seconds() - start;
    long peak = peakRssKib();

    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    printf("treewalk states=%lld test_reports=%d table_replacements=%d seconds=%.3f states_per_s=%.0f "
           "peak_rss_kib=%ld baseline_rss_kib=%ld\n",
           (long long)xTreeWalkStates, xTreeWalkReports, xTreeWalkTableReplacements, elapsed,
           (double)xTreeWalkStates / elapsed, peak, baseline);
    unlink("reports.rep");
    if (chdir("/") == 0) rmdir(dir);
    fflush(stdout);
    _exit(0);
}
