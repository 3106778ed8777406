// The break test of long runs: Return on the console breaks, another key is
// given back to the next command line, and input that is not a terminal,
// a GUI partner or the end of input never break.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "monitor/output.h"
#include "monitor/userbreak.h"
#include "tests/monitor/output_fakes.h"
#include "tests/support/forkrun.h"

namespace {

// Asks for a break on the given console (terminal or not), then reads the
// next line: "<answer>[line]".
ForkResult BreakThenLine(const std::string &input, int terminal, int guiPartner = 0)
{
    return RunInChild(
        [terminal, guiPartner] {
            ResetMonitor();
            xUserBreakTerminal = terminal;
            xGuiToolId = guiPartner;
            std::printf("%d", xUserBreak());
            std::fflush(stdout);
            xGuiToolId = 0;
            xNextLine();
            std::printf("[%s]", xLineBuffer);
            std::fflush(stdout);
        },
        input);
}

}  // namespace

TEST(UserBreak, ReturnBreaksAndIsConsumed)
{
    EXPECT_EQ(BreakThenLine("\nnext\n", 1).out, "1[next\n]");
}

TEST(UserBreak, OtherKeyIsGivenBackToTheNextLine)
{
    EXPECT_EQ(BreakThenLine("x-ray\n", 1).out, "0[x-ray\n]");
}

TEST(UserBreak, InputThatIsNoTerminalNeverBreaks)
{
    EXPECT_EQ(BreakThenLine("\nnext\n", 0).out, "0[\n]");
}

TEST(UserBreak, GuiPartnerWithoutTextReadsNothing)
{
    EXPECT_EQ(BreakThenLine("\nnext\n", 1, 7).out, "0[\n]");
}

TEST(UserBreak, EndOfInputIsNoKey)
{
    ForkResult r = BreakThenLine("", 1);
    EXPECT_EQ(r.out, "0");
    EXPECT_EQ(r.status, 0);
}

TEST(UserBreak, TextFromTheGuiBreaks)
{
    ForkResult r = RunInChild([] {
        ResetMonitor();
        xUserBreakTerminal = 0;
        xViewdeckTextPending = 1;
        std::printf("%d", xUserBreak());
    });
    EXPECT_EQ(r.out, "1");
}
