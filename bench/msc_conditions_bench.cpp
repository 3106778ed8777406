// Speed of loading a long MSC trace of conditions for verification: N
// conditions on the Control instance of the alarm clock (each its own
// entry of the check-condition table), loaded and released three times;
// one line of figures.
//
//   msc_conditions_bench [--conditions N]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs, comparing only runs with equal counts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "kernel/msc_records.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"

namespace {

constexpr long kDefaultConditions = 20000;
constexpr int kLoads = 3;

std::string conditionsMsc(long n)
{
    std::string t = "msc Conditions;\nControl : instance process Control;\n";
    for (long i = 1; i <= n; i++)
        t += "Control : condition C" + std::to_string(i) + ";\n";
    return t + "endmsc;\n";
}

}  // namespace

int main(int argc, char **argv)
{
    long conditions = kDefaultConditions;
    for (int i = 1; i < argc; i++) {
        char *end = nullptr;
        long v = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
        if (std::strcmp(argv[i], "--conditions") != 0 || !end || *end || v <= 0 || v > 10000000) {
            std::fprintf(stderr, "usage: msc_conditions_bench [--conditions N]\n");
            return 2;
        }
        conditions = v;
        i++;
    }
    BenchRun run;
    if (benchStart(&run, "msc_conditions_bench") != 0)
        return 1;
    std::ofstream("conditions.mpr") << conditionsMsc(conditions);
    double seconds = 0;
    int32_t filed = 0;
    for (int l = 0; l < kLoads; l++) {
        const char *error = nullptr;
        double start = benchSeconds();
        int loaded = xMSCLoadForVerification("conditions.mpr", &error);
        seconds += benchSeconds() - start;
        if (!loaded) {
            benchRestoreOutput(&run);
            std::fprintf(stderr, "conditions.mpr does not load: %s", error ? error : "");
            benchFinish(&run);
        }
        // The last condition is filed under MSC 1 with its line as number.
        filed = xCheckConditionSize(1, static_cast<int32_t>(conditions) + 2);
        xMSCRelease();
        xClearCheckConditions();
    }
    benchRestoreOutput(&run);
    std::printf("mscconditions conditions=%ld loads=%d last_condition_instances=%d seconds_per_load=%.3f\n",
                conditions, kLoads, filed, seconds / kLoads);
    benchFinish(&run);
}
