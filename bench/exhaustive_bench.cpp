// Speed and memory of the exhaustive search: the validator started
// stand-alone in a fresh directory, one search of the whole model from the
// root with the output discarded, one line of figures.
//
//   exhaustive_bench [--depth D] [--table BUCKETS]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs on an idle machine, comparing only runs with equal counts.
#include <cstdio>

#include "bench/support/bench_support.h"
#include "explore/exhaustive.h"
#include "explore/serial.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"

namespace {

// A prime above the number of states at depth 80 (4580850).
constexpr int32_t kDefaultDepth = 80;
constexpr int32_t kDefaultTable = 5000011;

}  // namespace

int main(int argc, char **argv)
{
    int32_t depth = kDefaultDepth, table = kDefaultTable;
    if (int rc = benchParseArgs(argc, argv, &depth, &table, "BUCKETS")) return rc;

    BenchRun run;
    if (benchStart(&run, "exhaustive_bench") != 0) return 1;
    xSetExhaustiveHashTableSize(table);
    xSetExhaustiveDepth(depth);

    long long baseline = benchResidentBytes();
    xRunMode = 1;
    double start = benchSeconds();
    xExUpdStateSpace(0);
    double elapsed = benchSeconds() - start;
    xRunMode = 0;
    long long peak = benchResidentBytes();

    benchRestoreOutput(&run);

    int64_t unique = xExhaustiveGenerated - xExhaustiveDuplicates;
    double perState = unique > 0 ? (double)(peak - baseline) / (double)unique : 0;
    double stateBytes = xExhaustiveRecords > 0 ? (double)xExhaustiveStoredBytes / (double)xExhaustiveRecords : 0;
    printf("exhaustive depth=%d table=%d generated=%lld unique=%lld truncated=%lld seconds=%.3f "
           "transitions_per_s=%.0f bytes_per_state=%.1f state_bytes=%.1f overhead=%.1f peak_rss_bytes=%lld "
           "baseline_rss_bytes=%lld\n",
           depth, table, (long long)xExhaustiveGenerated, (long long)unique, (long long)xExhaustiveTruncated,
           elapsed, (double)(xExhaustiveGenerated - 1) / elapsed, perState, stateBytes, perState - stateBytes, peak,
           baseline);
    benchFinish(&run);
}
