// Speed of the bit-state search: the validator started stand-alone in a fresh
// directory, one search from the root with the output discarded, one line of
// figures.
//
//   bitstate_bench [--depth D] [--table BYTES]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs on an idle machine, comparing only runs with equal counts.
#include <cstdio>

#include "bench/support/bench_support.h"
#include "explore/bitstate.h"
#include "explore/serial.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"

namespace {

// The settings of the series; change them only to start a new series. The
// user's defaults (--depth 100 --table 1000000) end in a few seconds; these
// take half a minute. Runs of different counts compare by transitions_per_s.
constexpr int32_t kDefaultDepth = 200;
constexpr int32_t kDefaultTable = 8000000;

}  // namespace

int main(int argc, char **argv)
{
    int32_t depth = kDefaultDepth, table = kDefaultTable;
    if (int rc = benchParseArgs(argc, argv, &depth, &table, "BYTES")) return rc;

    BenchRun run;
    if (benchStart(&run, "bitstate_bench") != 0) return 1;
    xSetBitStateHashTableSize(table);
    xSetBitStateDepth(depth);

    long baseline = benchPeakRssKib();
    xRunMode = 2;
    double start = benchSeconds();
    xBitStateExploration(0);
    double elapsed = benchSeconds() - start;
    xRunMode = 0;
    long peak = benchPeakRssKib();

    benchRestoreOutput(&run);

    int64_t bits = xGetBitStateTableBits();
    int64_t set = xBitStateBitsSet;   // counted by the statistics
    printf("bitstate depth=%d table_bytes=%d generated=%lld unique=%lld truncated=%lld bits_set=%lld "
           "collision_risk=%d max_state_bytes=%d seconds=%.3f transitions_per_s=%.0f states_per_s=%.0f "
           "peak_rss_kib=%ld baseline_rss_kib=%ld\n",
           depth, table, (long long)xBitStateGenerated, (long long)xBitStateUnique,
           (long long)xBitStateTruncated, (long long)set, (int)(set * 100.0 / bits), xLargestStateSize,
           elapsed, (double)(xBitStateGenerated - 1) / elapsed, (double)xBitStateUnique / elapsed, peak,
           baseline);
    benchFinish(&run);
}
