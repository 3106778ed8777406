// The rule parser on arbitrary bytes: parse, print the rule and its values
// into the captured output, evaluate it on the root state and free it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "explore/rootstate.h"
#include "explore/rules.h"
#include "monitor/output.h"
#include "monitor/startup.h"

namespace {

const uint8_t *input = nullptr;
size_t inputSize = 0;
size_t position = 0;

int nextByte()
{
    return position < inputSize ? input[position++] : -1;
}

void keepEnd() {}

// Nested quantifiers take instances^depth steps by nature; deeper ones are
// parsed and printed but not evaluated.
int quantifierNesting(URNode *rule)
{
    int deepest = 0;
    std::vector<std::pair<URNode *, int>> todo = {{rule, 0}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (!node) continue;
        if (node->kind <= urAllSig) depth++;
        if (depth > deepest) deepest = depth;
        for (URNode *child : {node->op1, node->op2, node->op3}) todo.push_back({child, depth});
    }
    return deepest;
}

void startOnce()
{
    static bool started = false;
    if (started) return;
    started = true;
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
    URSetCharSource({nextByte, keepEnd});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    input = data;
    inputSize = size;
    position = 0;
    xCaptureOutputOn();
    xResetResult();
    if (URParseRule() == 0) {
        URPrint(xUserRule, 0);
        if (quantifierNesting(xUserRule) <= 4) {
            UREval(xUserRule, xRootState);
            URPrintValue(xUserRule, 0);
        }
        URFree(xUserRule);
        xUserRule = nullptr;
    }
    xCaptureOutputOff();
    return 0;
}
