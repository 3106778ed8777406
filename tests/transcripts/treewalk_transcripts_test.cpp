// The tree-walk command through the real program: its answers, a break by
// signal and by key, and the default handling of the signal afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "bitstate_live.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";

}  // namespace

TEST(TreeWalkTranscript, IllegalAnswersRunNothing)
{
    BitStateRun run = bitStateRun("Tree-Walk 0\nTree-Walk 1 x\n");
    EXPECT_EQ(run.out, kStart + kPrompt + "Entry number may not be less than 1\n" + kPrompt +
                           "Illegal input for instance number\n" + kPrompt);
    EXPECT_EQ(run.status, 0);
}

TEST(TreeWalkTranscript, TargetReachedThenTheSignalKillsAtThePrompt)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Tree-Walk 1 40\n");
    ASSERT_TRUE(live.waitFor("\nTarget symbol coverage is reached.\nTree Walk is stopped.\n"));
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    std::string out = live.out();
    EXPECT_NE(out.find("Tree Walk will stop after 1 minutes or after reaching 40% symbol coverage.\n"
                       "Reports and symbol coverage table cleared.\n"),
              std::string::npos);
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(TreeWalkTranscript, BreakBySignalReportsTheRecordsLeft)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Tree-Walk 1 100\n");
    ASSERT_TRUE(live.waitFor("States: 20000. "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("\n*** Break at user signal ***\nTree Walk is stopped.\n"));
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    std::string out = live.out();
    size_t at = out.find("\n*** Break at user signal ***\n");
    EXPECT_EQ(out.rfind("States: ", at), out.rfind('\n', at - 2) + 1) << "the status line comes first";
    EXPECT_NE(out.find("Test report #", at), std::string::npos);
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(TreeWalkTranscript, ReturnOnATerminalBreaks)
{
    BitStateLive live;
    ASSERT_TRUE(live.start(true));
    live.send("Tree-Walk 1 100\n");
    ASSERT_TRUE(live.waitFor("States: 20000. "));
    live.send("\n");
    ASSERT_TRUE(live.waitFor("*** Break at user input ***\r\nTree Walk is stopped.\r\n"));
    live.send("Print-Path\n");
    ASSERT_TRUE(live.waitFor("0\r\n\r\nCommand : "));
    // A typed line survives the switch into the line editor; an end-of-input
    // key typed just before it can be lost there.
    live.send("Exit\n");
    EXPECT_EQ(live.finish(), 0);
}
