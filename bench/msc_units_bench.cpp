// Parse and units-build times of a generated MSC of 50 instances at 250,
// 500, 1,000 and 2,000 messages per instance, with conditions on all
// instances, labels with order links and shared conditions; a build that
// grows as n log n costs about 2.1 times per doubling, quadratic 4.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "msc/gen_files/mabldtab.h"
#include "msc/gen_files/mscpars.h"
#include "msc/msclib.h"
#include "msc/sema/masemattr.h"
#include "msc/utils/maerrors.h"

namespace {

constexpr int kInstances = 50;

// Replaces the library's message sink and prints nothing, so that message text does not mix with
// the figures.
int Quiet(int, int, const MscPosition *, const char *) { return 0; }

std::string Inst(int i) { return "i" + std::to_string(i); }

// Writes perInstance * 50 messages, each as an out and its matching in. Since 7 and 50 share no
// factor, the receivers spread evenly: at 250, every instance sends 250 and receives 250.
std::string Generate(int perInstance) {
    std::string t = "msc Bench;\n";
    for (int i = 0; i < kInstances; ++i) t += Inst(i) + ": instance;\n";
    int total = perInstance * kInstances, label = 0, pair = 0;
    for (int n = 0; n < total; ++n) {
        int s = n % kInstances, r = (n * 7 + 1) % kInstances;
        // A message needs two different instances. With 50 they never meet, but another kInstances
        // could make them equal.
        if (r == s) r = (r + 1) % kInstances;
        // Only 13 names recur; the number n tells the messages apart, as in m1,27 for n = 27.
        std::string msg = "m" + std::to_string(n % 13) + "," + std::to_string(n);
        t += Inst(s) + ": ";
        if (n % 50 == 0) t += "label L" + std::to_string(++label) + "; ";
        t += "out " + msg + " to " + Inst(r);
        // Labels fall on i0 and their links on i1: n = 50 writes L2, and n = 51 sends before L2,
        // so the label already exists.
        if (n % 50 == 1 && label > 0) t += " before L" + std::to_string(label);
        t += ";\n" + Inst(r) + ": in " + msg + " from " + Inst(s) + ";\n";
        // After every hundredth message comes one condition on all instances and one shared pair,
        // in which each side names the other under the same fresh name. At n = 99 these are C0,
        // and S1 between i49 and i44.
        if (n % 100 == 99) {
            t += "all: condition C" + std::to_string(n / 100) + ";\n";
            std::string c = "S" + std::to_string(++pair);
            t += Inst(s) + ": condition " + c + " shared " + Inst(r) + ";\n";
            t += Inst(r) + ": condition " + c + " shared " + Inst(s) + ";\n";
        }
    }
    for (int i = 0; i < kInstances; ++i) t += Inst(i) + ": endinstance;\n";
    return t + "endmsc;\n";
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main() {
    msc_InitLibrary();
    xMscLibMessageSink = Quiet;
    double previous = 0;
    for (int per : {250, 500, 1000, 2000}) {
        std::string text = Generate(per);
        auto t0 = std::chrono::steady_clock::now();
        MscNode *tree = nullptr;
        if (!msc_ParseText(&tree, "bench.mpr", text.data(), text.size())) {
            fprintf(stderr, "parse failed at %d\n", per);
            return 1;
        }
        double parse = Seconds(t0);
        // Taken after the parse, so that a failed build reports only the errors added since.
        int errors = msc_MessageCount(Error);
        auto t1 = std::chrono::steady_clock::now();
        MscNode *units = nullptr;
        bool ok = msc_BuildDocumentUnits(&units, tree);
        double build = Seconds(t1);
        if (!ok) {
            fprintf(stderr, "build failed at %d (%d errors)\n", per, msc_MessageCount(Error) - errors);
            return 1;
        }
        printf("%5d messages/instance  %9zu bytes  parse %.4f s  build %.4f s", per, text.size(), parse, build);
        if (previous > 0) printf("  build ratio %.2f", build / previous);
        printf("\n");
        previous = build;
        msc_ReleaseAttributes();
    }
    return 0;
}
