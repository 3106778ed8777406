// Parse and print times of two large MSC texts (a long action text and many
// statements) at a quarter, half and full size; linear work doubles per step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "msc/gen_files/mscpars.h"
#include "msc/msclib.h"
#include "msc/printmsc/printmsc.h"

namespace {

// The whole size lies in one quoted text, n characters between the apostrophes, so this shape
// shows how the cost of a single long action grows.
std::string LongAction(size_t n) { return "msc M;\na: action '" + std::string(n, 'x') + "';\nendmsc;\n"; }

std::string ManyStatements(size_t n) {
    std::string t = "msc M;\n";
    // A statement is 15 characters long, so 25000 of them make 375015 bytes with the first and
    // last lines.
    for (size_t i = 0; i < n; ++i) t += "a: out m to b;\n";
    return t + "endmsc;\n";
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Measure(const char *name, const std::string &text) {
    auto t0 = std::chrono::steady_clock::now();
    MscNode *tree = nullptr;
    if (!msc_ParseText(&tree, "bench.mpr", text.data(), text.size())) {
        fprintf(stderr, "%s: parse failed\n", name);
        exit(1);
    }
    double parse = Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    char *out = nullptr;
    // The string target must be set before the node is printed; the text then left in out is freed
    // here, after the figures.
    msc_PrintToString(&out);
    msc_PrintNode(tree);
    double print = Seconds(t1);
    printf("%-16s %9zu bytes  parse %.4f s  print %.4f s\n", name, text.size(), parse, print);
    free(out);
}

} // namespace

int main() {
    msc_InitLibrary();
    // Dividing by 4, 2 and 1 puts the smallest text first: 262144, 524288, then 1048576
    // characters.
    for (size_t div : {4, 2, 1}) {
        std::string label = "action 1/" + std::to_string(div);
        Measure(label.c_str(), LongAction((1u << 20) / div));
    }
    for (size_t div : {4, 2, 1}) {
        std::string label = "statements 1/" + std::to_string(div);
        Measure(label.c_str(), ManyStatements(100000 / div));
    }
    return 0;
}
