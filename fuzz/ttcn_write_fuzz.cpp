// Test case files on arbitrary bytes, and whatever they load written as a
// TTCN-MP suite and listed. The first byte chooses the writer's options.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "monitor/output.h"
#include "monitor/startup.h"
#include "testgen/concurrent.h"
#include "testgen/constraints.h"
#include "testgen/options.h"
#include "testgen/tcfiles.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"

namespace {

// Opened last in startOnce, so a non-null sink also tells that the set-up is done; it stays open
// for all inputs.
FILE *sink = nullptr;

void startOnce()
{
    if (sink) return;
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
    // As from a command file: nobody is asked.
    xPushIncludeFile(std::fopen("/dev/null", "r"));
    sink = std::fopen("/dev/null", "w");
}

// Bits 2 and 3 share one choice of three values, where 3 folds to 0: 0x1C gives format 0 and
// compatibility 1, the rest 0. Bit 7 has no effect.
void chooseOptions(uint8_t bits)
{
    xSetCasewrightChoice(xcwConcurrentTTCN, bits & 1);
    xSetCasewrightChoice(xcwGenerationMode, (bits >> 1) & 1);
    xSetCasewrightChoice(xcwTestStepsFormat, ((bits >> 2) & 3) % 3);
    xSetCasewrightChoice(xcwCompatibility, (bits >> 4) & 1);
    xSetCasewrightChoice(xcwSignalMapping, (bits >> 5) & 1);
    xSetCasewrightChoice(xcwGlobalTimer, (bits >> 6) & 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    // One byte of options and at least one of text, as fmemopen may refuse an empty buffer.
    if (size < 2) return 0;
    chooseOptions(data[0]);
    FILE *file = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "r");
    if (!file) return 0;
    xResetResult();
    xCaptureOutputOn();
    xLoadTestCases(file);
    std::fclose(file);
    xWriteTestSuite(sink, "Fuzz");
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) {
        auto *t = static_cast<TestEvent *>(xTestCaseList[i]);
        xBuildTestConfiguration();
        xSplitConcurrentTestCases(t);
        // The split changes xTestCaseList, so this loop runs over the parts of t; the list must be
        // restored before the outer loop reads entry i + 1.
        for (int k = 0; xTestCaseList && xTestCaseList[k]; k++) {
            xResetResult();
            auto *tree = static_cast<TestEvent *>(xTestCaseList[k]);
            xPrintTestCase(0, tree, tree->secondText);
        }
        xRestoreTestCaseList();
        xFreeTestConfiguration();
    }
    xCaptureOutputOff();
    // Empties the list so that the next input does not write these cases again.
    xClearTestCaseList();
    xClearUnusedConstraints();
    return 0;
}
