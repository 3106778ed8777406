// Speed of the tree search: the validator started stand-alone in a fresh
// directory, one search from the root with the output discarded, one line of
// figures.
//
//   treesearch_bench [--depth D]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs, comparing only runs with equal counts.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "explore/randomwalk.h"
#include "monitor/loop.h"
#include "monitor/startup.h"

namespace {

// Depth 22 from the root: 27152 states, one progress line.
constexpr int32_t kDefaultDepth = 22;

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
    int32_t depth = kDefaultDepth;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--depth") && i + 1 < argc) {
            depth = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: %s [--depth D]\n", argv[0]);
            return 2;
        }
    }
    if (depth < 1) {
        fprintf(stderr, "depth must be positive\n");
        return 2;
    }

    char dir[] = "/tmp/treesearch_bench.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        perror("treesearch_bench: scratch directory");
        return 1;
    }
    fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);

    static char program[] = "treesearch_bench", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
    xSetTreeSearchDepth(depth);

    double start = seconds();
    xTreeSearch();
    double elapsed = seconds() - start;
    long peak = peakRssKib();

    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    printf("treesearch depth=%d generated=%lld max_depth=%d min_depth=%d seconds=%.3f states_per_s=%.0f "
           "peak_rss_kib=%ld\n",
           depth, (long long)xRandomWalkGenerated, xRandomWalkMaxDepth, xRandomWalkMinDepth, elapsed,
           (double)xRandomWalkGenerated / elapsed, peak);
    unlink("reports.rep");
    if (chdir("/") == 0) rmdir(dir);
    fflush(stdout);
    _exit(0);
}
