// Speed of MSC verification: an MSC of 20 messages on the alarm clock
// (setting the time, then four hours up) loaded once and verified by the
// bit-state search from the root, R times, each run on a cleared
// exploration and report table; one line of figures. The report file is
// rewritten at every clear and every report: it goes to /dev/null, so that
// the figures are the search's and not the file system's.
//
//   msc_verify_bench [--runs R] [--table BYTES]
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs, comparing only runs with equal counts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "explore/bitstate.h"
#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/msc_upcalls.h"
#include "kernel/runtime.h"
#include "kernel/systemstate.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"

namespace {

constexpr int32_t kDefaultRuns = 20000;
constexpr int32_t kDefaultTable = 10000;
constexpr int32_t kDepth = 1000;

std::string hoursMsc()
{
    std::string t =
        "msc Hours;\nenv_0 : instance;\nButtons : instance process Buttons;\nControl : instance process Control;\n"
        "Display : instance process Display;\n"
        "env_0 : out setTimeButton,1 to Buttons;\nButtons : in setTimeButton,1 from env_0;\n"
        "Buttons : out setTime,2 to Control;\nControl : in setTime,2 from Buttons;\n"
        "Control : out displayTime,3(0, 0) to Display;\nDisplay : in displayTime,3(0, 0) from Control;\n"
        "Display : out showTime,4(0, 0) to env_0;\nenv_0 : in showTime,4(0, 0) from Display;\n";
    int n = 5;
    for (int h = 1; h <= 4; h++) {
        char v[16];
        std::snprintf(v, sizeof v, "(%d, 0)", h);
        auto pair = [&](const std::string &from, const std::string &to, const std::string &message,
                        const std::string &params = "") {
            std::string m = message + "," + std::to_string(n++) + params;
            t += from + " : out " + m + " to " + to + ";\n" + to + " : in " + m + " from " + from + ";\n";
        };
        pair("env_0", "Buttons", "hourButton");
        pair("Buttons", "Control", "increaseHour");
        pair("Control", "Display", "displayTime", v);
        pair("Display", "env_0", "showTime", v);
    }
    return t + "endmsc;\n";
}

int readArg(int argc, char **argv, int *i, int32_t *value)
{
    if (*i + 1 >= argc)
        return 0;
    char *end = nullptr;
    long v = std::strtol(argv[++*i], &end, 10);
    if (!end || *end || v <= 0 || v > 2147483647)
        return 0;
    *value = static_cast<int32_t>(v);
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    int32_t runs = kDefaultRuns, table = kDefaultTable;
    for (int i = 1; i < argc; i++) {
        int ok = (std::strcmp(argv[i], "--runs") == 0 && readArg(argc, argv, &i, &runs)) ||
                 (std::strcmp(argv[i], "--table") == 0 && readArg(argc, argv, &i, &table));
        if (!ok) {
            std::fprintf(stderr, "usage: msc_verify_bench [--runs R] [--table BYTES]\n");
            return 2;
        }
    }
    BenchRun run;
    if (benchStart(&run, "msc_verify_bench") != 0)
        return 1;
    std::ofstream("hours.mpr") << hoursMsc();
    const char *error = nullptr;
    if (!xMSCLoadForVerification("hours.mpr", &error)) {
        benchRestoreOutput(&run);
        std::fprintf(stderr, "hours.mpr does not load: %s", error ? error : "");
        benchFinish(&run);
    }
    xSetReportFileName("/dev/null");
    xMscActive = 1;
    SystemState *root = xTreeRoot->state;
    xMSCAddStartState(root);
    xSetBitStateHashTableSize(table);
    xSetBitStateDepth(kDepth);

    int64_t generated = 0;
    int firstReports = -1, reports = -1;
    long firstPeak = 0;
    double seconds = 0;
    for (int32_t r = 0; r < runs; r++) {
        xClearBitStateExploration();
        xClearReports();
        xRunMode = 2;
        double start = benchSeconds();
        xBitStateExploration(0);
        seconds += benchSeconds() - start;
        xRunMode = 0;
        generated += xBitStateGenerated - 1;   // the root is not a transition
        // The count walks the whole report table: only the first and the
        // last run are counted.
        if (r == 0) {
            firstReports = xCountReports();
            firstPeak = benchPeakRssKib();
        }
        if (r == runs - 1)
            reports = xCountReports();
    }
    long peak = benchPeakRssKib();
    benchRestoreOutput(&run);
    std::printf("mscverify messages=20 runs=%d generated=%lld reports_per_run=%d seconds=%.3f "
                "transitions_per_s=%.0f peak_rss_kib=%ld first_run_peak_rss_kib=%ld\n",
                runs, static_cast<long long>(generated), reports == firstReports ? reports : -1, seconds,
                seconds > 0 ? static_cast<double>(generated) / seconds : 0.0, peak, firstPeak);
    benchFinish(&run);
}
