// The start-up file's writer: xWriteOptions(f, 0) in a fresh program writes
// only what differs from the defaults, for every option one at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monitor/loop.h"
#include "monitor/optionfiles.h"
#include "monitor/output.h"
#include "tests/support/forkrun.h"
#include "tests/support/model_start.h"
#include "tests/support/option_settings.h"

namespace {

// The commands run as a command file, their output captured apart; then
// the non-default options go to standard output.
std::string nonDefaultAfter(const std::string &commands)
{
    ForkResult r = RunInChild([&] {
        StartModelInScratchDir();
        std::string text = commands;
        FILE *file = fmemopen(text.data(), text.size(), "r");
        CommandSource = xCommandFileCS;
        xCaptureOutputOn();
        if (!text.empty() && xPushIncludeFile(file)) {
            for (int cycle = 0; cycle < 100 && xInCommandFile(); cycle++) {
                xResetResult();
                xMonitorCycle();
            }
        }
        xCaptureOutputOff();
        xWriteOptions(stdout, 0);
        std::fflush(stdout);
    });
    EXPECT_EQ(r.status, 0) << commands << r.err;
    return r.out;
}

}  // namespace

TEST(NonDefaultOptions, NothingAtTheDefaultsAndOneChangeEach)
{
    EXPECT_EQ(nonDefaultAfter(""), "");
    // 0 and 2 both mean BitState; only the stored 2 differs from the default.
    EXPECT_EQ(nonDefaultAfter("Define-MSC-Verification-Algorithm BitState\n"),
              "define-msc-verification-algorithm BitState\n");
    for (const OptionSetting &o : kOptionSettings)
        EXPECT_EQ(nonDefaultAfter(std::string(o.command) + "\n"), o.lines) << o.command;
}
