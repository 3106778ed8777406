// Read times of generated HMSC texts: a chain of references and a ladder of
// alternatives, at 2,000 and 20,000 nodes. Labels are found through a hash
// map, so ten times the nodes should cost about ten times the time.
//
// Then the navigator's text for a node with 10,000 children: it is cut
// once it passes 199998 characters, saying so once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/bench_support.h"
#include "comm/frontend.h"
#include "explore/tree.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"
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

// What fd 1 receives while fn runs.
template <typename Fn>
std::string Captured(Fn fn)
{
    std::fflush(stdout);
    FILE *sink = std::tmpfile();
    int saved = dup(1);
    dup2(fileno(sink), 1);
    fn();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    std::rewind(sink);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;)
        text.append(buffer, n);
    std::fclose(sink);
    return text;
}

size_t Occurrences(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

// A node with that many children, each entered by the same transition,
// made current; the tree's own nodes are left alone.
int Navigator(int children)
{
    static char text[] = "*** Transition START\n*     PId    : Buttons:1\n*     State  : idle \n"
                         "*     Input  : hourButton\n*     Sender : env\n";
    TraceEvent event = {};
    event.text = text;
    TraceEvent *events[] = {&event, nullptr};
    std::vector<BehaviourTreeNode> nodes(static_cast<size_t>(children) + 1);
    BehaviourTreeNode *parent = &nodes[0];
    for (int i = 1; i <= children; i++) {
        BehaviourTreeNode *c = &nodes[static_cast<size_t>(i)];
        c->events = events;
        c->parent = parent;
        c->prev = i > 1 ? c - 1 : nullptr;
        c->next = i < children ? c + 1 : nullptr;
    }
    parent->first = &nodes[1];
    BehaviourTreeNode *savedCurrent = xTreeCurrent;
    int32_t savedDepth = xTreeDepth;
    xTreeCurrent = parent;
    xTreeDepth = 0;
    std::vector<double> runs;
    std::string said;
    long length = 0;
    for (int run = 0; run < 3; run++) {
        said = Captured([&] {
            double t0 = benchSeconds();
            xUpdateNavigator();
            runs.push_back(benchSeconds() - t0);
        });
        length = static_cast<long>(std::strlen(ResultBuffer));
    }
    xTreeCurrent = savedCurrent;
    xTreeDepth = savedDepth;
    std::sort(runs.begin(), runs.end());
    std::string cut = "Could only show ";
    size_t shown = said.find(cut) == std::string::npos ? 0 : std::stoul(said.substr(said.find(cut) + cut.size()));
    std::printf("navigator %d children  %ld characters  %zu shown  said once: %s  build %.4f s (median of 3)\n",
                children, length, shown, Occurrences(said, cut) == 1 ? "yes" : "no", runs[1]);
    // The block that passes the limit is the last one sent.
    return Occurrences(said, cut) == 1 && length > 199998 && length < 199998 + 1000 ? 0 : 1;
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
    BenchRun run;
    if (benchStart(&run, "hmsc_bench"))
        return 1;
    benchRestoreOutput(&run);
    if (Navigator(10000) != 0)
        std::fprintf(stderr, "navigator: the text was not cut once just past the limit\n");
    benchFinish(&run);
}
