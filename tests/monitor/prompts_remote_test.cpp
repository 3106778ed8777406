// Under a remote request every line after the request's own is empty: a
// reader whose answer is missing gives its failure and returns.
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "kernel/lists.h"
#include "monitor/resolve.h"
#include "monitor/prompts.h"
#include "monitor/scanner.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/forkrun.h"
#include "tests/support/fx_fixture.h"

namespace {

const char *const kWords[] = {"Continue", "Prune", "Abort", nullptr};

struct RemoteCase {
    const char *name;
    // Each function turns its reader's own failure value into 1, so the test body needs to know
    // nothing about the reader.
    std::function<int()> failed;   // 1 when the reader gave its failure
};

class RemoteReaders : public ::testing::TestWithParam<RemoteCase> {};

// The reader runs in a child process because the fault looked for is an endless loop. The alarm
// ends a child that is still waiting after five seconds, which shows as a status other than 0, and
// the test program itself goes on.
TEST_P(RemoteReaders, MissingAnswerFailsAndReturns)
{
    ForkResult r = RunInChild([&] {
        alarm(5);
        fxBuild();
        pr::Line("\n", xRemoteCS);
        int failed = GetParam().failed();
        // Capture is switched off before the result is printed; otherwise the text would go to the
        // capture buffer and not to the parent.
        xCaptureOutputOff();
        std::printf("failed=%d", failed);
    });
    EXPECT_EQ(r.status, 0) << "the reader did not return";
    // The text is searched for and not compared whole, so anything else that the child prints does
    // no harm.
    EXPECT_NE(r.out.find("failed=1"), std::string::npos) << r.out;
}

// These stand at namespace scope so that the lambdas of the table can use them without a capture.
// Their values are of no interest, only the results are.
int32_t n;
int flag;
std::string name;
SignalRecord *record;
IdNode *node;

// The failure values differ: 0 or null for most readers, a negative number for the report kind and
// -2 for the word list. For YesNo the 0 is also the answer no, so a missing answer counts as a
// refusal. The name of each case becomes part of the test name and must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, RemoteReaders, ::testing::Values(
    RemoteCase{"EntryNumber", [] { return xReadEntryNumber("E : ", &n, 4) == 0; }},
    RemoteCase{"PositiveInt", [] { return xReadPositiveInt("P : ", &n, &flag) == 0; }},
    RemoteCase{"IntAtLeast", [] { return xReadIntAtLeast("A : ", 1, &n, &flag) == 0; }},
    RemoteCase{"IntInRange", [] { return xReadIntInRange("R : ", &n, 1, 3) == 0; }},
    RemoteCase{"YesNo", [] { return xReadYesNo("Y : ") == 0; }},
    RemoteCase{"Choice", [] { return xReadChoice("C : ", "Yes", "No") == 0; }},
    RemoteCase{"ReportType", [] { return xReadReportType() < 0; }},
    RemoteCase{"SelectFromList", [] { return xSelectOneFromList("S : ", kWords, 0) == -2; }},
    RemoteCase{"NameParameterWithRetry",
               [] { return xReadNameParameter("N : ", "help ", "Bad\n", 1) == nullptr; }},
    RemoteCase{"FileName", [] { return xReadPlainFileName("help ", name) == 0; }},
    RemoteCase{"ProcessName", [] { return xReadProcessName() == nullptr; }},
    RemoteCase{"Signal", [] { return xReadSignal(&node, &record, nullptr) == 0; }},
    RemoteCase{"Instance", [] { return xReadInstance("I : ", &node, nullptr) == nullptr; }}),
    [](const ::testing::TestParamInfo<RemoteCase> &info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The first end of line makes the scanner prompt. The next line is empty as well, and the scanner
// then gives xxEoF instead of offering help for ever.
TEST(RemoteScanner, HelpLoopEndsAtTheSecondEndOfLine)
{
    ForkResult r = RunInChild([] {
        alarm(5);
        pr::Line("\n", xRemoteCS);
        char text[xTokenTextSize];
        int code = xScanTokenPrompt("P : ", "help ", text);
        xCaptureOutputOff();
        std::printf("%d", code);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::to_string(xxEoF));
}

}  // namespace
