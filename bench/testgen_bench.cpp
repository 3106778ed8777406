// Speed of Generate-Test-Case on MSCs of growing length: HoursK.mpr is
// SetTime followed by k pairs (hourButton, then showTime(i mod 24, 0)). Each
// k runs in a fresh process, with the output discarded, and prints one line
// of figures; a run that does not file one test case of 2k + 2 message
// events says so and fails.
//
//   testgen_bench [--k K]     (default: k = 1, 4, 16, 64, 256, 1024)
//
// Build in Release (-O2, NDEBUG, no sanitizers); report the median of three
// runs on an idle machine.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "testgen/generate.h"
#include "testgen/gensearch.h"
#include "testgen/options.h"
#include "testgen/tetree.h"

namespace {

std::string hoursMsc(int k)
{
    std::string name = "Hours" + std::to_string(k);
    std::string text = "msc " + name + ";\nch : instance;\nAlarmClock : instance;\n";
    // The button, then the display it leads to: "name,number(parameters)".
    auto pair = [&](const std::string &button, const std::string &shown, int n) {
        std::string in = button + "," + std::to_string(n), out = "showTime," + std::to_string(n + 1) + shown;
        text += "ch : out " + in + " to AlarmClock;\nAlarmClock : in " + in + " from ch;\n";
        text += "AlarmClock : out " + out + " to ch;\nch : in " + out + " from AlarmClock;\n";
    };
    pair("setTimeButton", "(0, 0)", 1);
    for (int i = 1; i <= k; i++) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "(%d, 0)", i % 24);
        pair("hourButton", shown, 2 * i + 1);
    }
    text += "ch : endinstance;\nAlarmClock : endinstance;\nendmsc;\n";
    return text;
}

int messageEvents(const TestEvent *e)
{
    int n = (e->kind & (xteSend | xteReceive)) ? 1 : 0;
    for (int i = 0; e->children && e->children[i]; i++) n += messageEvents(static_cast<TestEvent *>(e->children[i]));
    return n;
}

// One k in this process; does not return.
[[noreturn]] void runOne(int k)
{
    BenchRun run;
    if (benchStart(&run, "testgen_bench") != 0) std::exit(1);
    std::string file = "Hours" + std::to_string(k) + ".mpr";
    FILE *f = std::fopen(file.c_str(), "w");
    std::fputs(hoursMsc(k).c_str(), f);
    std::fclose(f);
    xSetMSCTestCasesDirectory("./");
    xSetCasewrightDepth(100000);

    double start = benchSeconds();
    xGenerateTestCases({"./" + file}, 0);
    double elapsed = benchSeconds() - start;
    long peak = benchPeakRssKib();
    benchRestoreOutput(&run);

    int cases = xListLength(xTestCaseList);
    int events = cases ? messageEvents(static_cast<TestEvent *>(xTestCaseList[0])) : 0;
    printf("testgen k=%d generated=%lld unique=%lld max_depth=%d seconds=%.3f states_per_s=%.0f "
           "peak_rss_kib=%ld test_cases=%d message_events=%d\n",
           k, (long long)xGenTransitions, (long long)xGenUnique, xGenMaxDepth, elapsed,
           (double)xGenTransitions / elapsed, peak, cases, events);
    if (cases != 1 || events != 2 * k + 2) {
        printf("testgen k=%d: expected one test case of %d message events\n", k, 2 * k + 2);
        std::fflush(stdout);
        _exit(1);
    }
    std::fflush(stdout);
    benchFinish(&run);
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<int> ks = {1, 4, 16, 64, 256, 1024};
    if (argc == 3 && std::strcmp(argv[1], "--k") == 0) {
        ks = {std::atoi(argv[2])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: testgen_bench [--k K]\n");
        return 2;
    }
    int failed = 0;
    for (int k : ks) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) runOne(k);
        int status = 0;
        waitpid(child, &status, 0);
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}
