// Read times of generated HMSC texts: a chain of references and a ladder of
// alternatives, at 2,000 and 20,000 nodes. Labels are found through a hash
// map, so ten times the nodes should cost about ten times the time.
#include <chrono>
#include <cstdio>
#include <string>

#include "mscinput/hmsctext.h"

namespace {

std::string Chain(int nodes)
{
    std::string t = "msc Chain;\nexpr L0;\n";
    for (int i = 0; i + 1 < nodes; ++i) {
        t += 'L';
        t += std::to_string(i) + ": M" + std::to_string(i % 7) + " seq (L" + std::to_string(i + 1) + ");\n";
    }
    t += 'L';
    return t + std::to_string(nodes - 1) + ": end;\nendmsc;\n";
}

// Each rung: a reference with two ways to the next rung, one through a
// condition.
std::string Ladder(int nodes)
{
    int rungs = nodes / 2;
    std::string t = "msc Ladder;\nexpr L0;\n";
    for (int i = 0; i < rungs; ++i) {
        std::string next = std::to_string(i + 1), side = std::to_string(i);
        t += 'L';
        t += side + ": (A alt loop <1,3> B) seq (L" + next + " alt C" + side + ");\n";
        t += 'C';
        t += side + ": condition c" + std::to_string(i % 5) + " seq (L" + next + ");\n";
    }
    t += 'L';
    return t + std::to_string(rungs) + ": end;\nendmsc;\n";
}

double Read(const std::string &text, size_t *symbols, size_t *lines)
{
    HmscDiagram diagram;
    const char *message = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    int ok = xReadHmscTextBuffer(text.data(), text.size(), &diagram, &message);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok)
        std::fprintf(stderr, "read failed: %s", message);
    *symbols = diagram.symbols.size();
    *lines = diagram.lines.size();
    xFreeHmscDiagram(&diagram);
    return ok ? seconds : -1;
}

}  // namespace

int main()
{
    struct {
        const char *name;
        std::string (*make)(int);
    } shapes[] = {{"chain", Chain}, {"ladder", Ladder}};
    for (auto &shape : shapes) {
        double previous = 0;
        for (int nodes : {2000, 20000}) {
            std::string text = shape.make(nodes);
            size_t symbols = 0, lines = 0;
            double seconds = Read(text, &symbols, &lines);
            if (seconds < 0)
                return 1;
            std::printf("%-6s %6d nodes  %8zu bytes  %6zu symbols  %6zu lines  read %.4f s", shape.name, nodes,
                        text.size(), symbols, lines, seconds);
            if (previous > 0)
                std::printf("  ratio %.1f", seconds / previous);
            std::printf("\n");
            previous = seconds;
        }
    }
    return 0;
}
