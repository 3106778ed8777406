// Parse and print times of Casewright configurations of 5000 and 50000
// characters, of many rules and of one long type list; linear work grows
// ten times between them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "monitor/output.h"
#include "monitor/startup.h"
#include "testgen/conf.h"

namespace {

std::string gText;
size_t gAt = 0;

int nextChar()
{
    return gAt < gText.size() ? static_cast<unsigned char>(gText[gAt++]) : -1;
}

std::string ManyRules(size_t size)
{
    std::string t;
    const std::string rule =
        "TRANSLATE showTime IF $1 == \"[0-9]\" THEN CONSTRAINT NAME \"S\" + $1 PARS $2 END END\n";
    while (t.size() + rule.size() + 4 < size) t += rule;
    return t + "End";
}

std::string LongList(size_t size)
{
    std::string t = "ASP-TYPES \"a*\"";
    while (t.size() + 20 < size) t += ", \"b?[cd]\"";
    return t + " END End";
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Measure(const char *name, const std::string &text)
{
    gText = text;
    gAt = 0;
    xConfSetSource(nextChar, 0);
    auto t0 = std::chrono::steady_clock::now();
    if (xConf_parse() != 0) {
        std::fprintf(stderr, "%s: parse failed\n", name);
        std::exit(1);
    }
    double parse = Seconds(t0);
    FILE *sink = std::fopen("/dev/null", "w");
    auto t1 = std::chrono::steady_clock::now();
    xPrintConfiguration(sink);
    double print = Seconds(t1);
    std::fclose(sink);
    xClearConfiguration();
    std::printf("%-10s %6zu chars  parse %.5f s  print %.5f s\n", name, text.size(), parse, print);
}

}  // namespace

// With a size argument only that size is run (for instruction counts).
int main(int argc, char **argv)
{
    static char program[] = "irurizove", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    for (size_t size : {5000, 50000}) {
        if (argc > 1 && std::strtoul(argv[1], nullptr, 10) != size) continue;
        Measure("rules", ManyRules(size));
        Measure("list", LongList(size));
    }
    return 0;
}
