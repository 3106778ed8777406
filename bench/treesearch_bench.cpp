// Speed of the tree search: the validator started stand-alone in a fresh
// directory, one search from the root with the output discarded, one line of
// figures.
//
//   treesearch_bench [--depth D]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs, comparing only runs with equal counts.
#include <cstdio>

#include "bench/support/bench_support.h"
#include "explore/randomwalk.h"
#include "monitor/loop.h"

namespace {

// Depth 22 from the root: 27152 states, one progress line.
constexpr int32_t kDefaultDepth = 22;

}  // namespace

int main(int argc, char **argv)
{
    int32_t depth = kDefaultDepth;
    if (int rc = benchParseArgs(argc, argv, &depth, nullptr, nullptr)) return rc;

    BenchRun run;
    if (benchStart(&run, "treesearch_bench") != 0) return 1;
    xSetTreeSearchDepth(depth);

    double start = benchSeconds();
    xTreeSearch();
    double elapsed = benchSeconds() - start;
    long peak = benchPeakRssKib();

    benchRestoreOutput(&run);
    printf("treesearch depth=%d generated=%lld max_depth=%d min_depth=%d seconds=%.3f states_per_s=%.0f "
           "peak_rss_kib=%ld\n",
           depth, (long long)xRandomWalkGenerated, xRandomWalkMaxDepth, xRandomWalkMinDepth, elapsed,
           (double)xRandomWalkGenerated / elapsed, peak);
    benchFinish(&run);
}
