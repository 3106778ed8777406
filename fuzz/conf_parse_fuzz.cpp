// The configuration parser on arbitrary bytes, once as from a command file
// and once as typed; what it accepted is printed, matched and evaluated
// against a signal, then cleared.
#include <cstddef>
#include <cstdint>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/startup.h"
#include "testgen/conf.h"

namespace {

// The parser's byte callback takes no arguments, so its cursor over the current input lives in
// these variables.
const uint8_t *input = nullptr;
size_t inputSize = 0;
size_t position = 0;

int nextByte()
{
    // Bytes are unsigned, so 0xFF is delivered as 255 and stays distinct from the -1 that marks
    // the end.
    return position < inputSize ? input[position++] : -1;
}

void startOnce()
{
    static bool started = false;
    if (started) return;
    started = true;
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
}

// Names every TRANSLATE rule would give showTime(0, 0).
void evaluate()
{
    static char name[] = "showTime", zero[] = "0";
    // Laid out as the name followed by its arguments, ended by null.
    void *parameters[] = {name, zero, zero, nullptr};
    for (int i = 0; xCasewrightConfig->translateRules && xCasewrightConfig->translateRules[i]; i++) {
        auto *rule = static_cast<TranslateRule *>(xCasewrightConfig->translateRules[i]);
        for (int h = 0; rule->header && rule->header[h]; h++) {
            PtrList atoms = xMatchTerm(name, static_cast<Term *>(rule->header[h]));
            if (!atoms) continue;
            // Every body is tried, not just the first whose conditions hold, so evaluation reaches
            // them all. The matched atoms are shared by the bodies and can be freed only after
            // this loop.
            for (int b = 0; rule->bodies && rule->bodies[b]; b++) {
                auto *body = static_cast<RuleBody *>(rule->bodies[b]);
                if (!xConditionsHold(body->conditions, parameters, atoms) || !body->name) continue;
                xFree(xEvalTerm(body->name, parameters, atoms));
            }
            xConfFreeTexts(&atoms);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    xCaptureOutputOn();
    // Runs with fromFile 1, then 0, rewinding the input each time; clearing the configuration at
    // the end keeps the first pass's rules out of the second.
    for (int fromFile = 1; fromFile >= 0; fromFile--) {
        input = data;
        inputSize = size;
        position = 0;
        xResetResult();
        xConfSetSource(nextByte, fromFile);
        xConf_parse();
        xConfClearMessages();
        xResetResult();
        xPrintConfiguration(nullptr);
        evaluate();
        xClearConfiguration();
    }
    // The bytes belong to the caller, so the parser's source is detached before returning.
    xConfSetSource(nullptr, 0);
    xCaptureOutputOff();
    return 0;
}
