// Channels, signal definitions and test values of the environment through
// the real program, and what the explorations then find.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "bitstate_live.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";
const std::string kSignals =
    "hourButton\nmintueButton\nintensityButton\nalarmOnButton\nsetTimeButton\nsetAlarmButton\n"
    "alarmTypeButton\nsnoozeButton\n";
const std::string kRebuilt =
    "Deleting old signal definitions ... finished.\nComputing new signal definitions ... finished.\n"
    "No of signal defs: 8\n";

}  // namespace

TEST(EnvTranscript, ChannelsAndTheListing)
{
    BitStateRun r = bitStateRun(
        "List-Signal-Definitions\nChannel-Disable ch\nChannel-Disable -\nList-Signal-Definitions\n"
        "Continue-Until-Branch\nList-Next\n");
    EXPECT_EQ(r.out, kStart + kPrompt + kSignals + kPrompt + "Channel disabled.\n" + kPrompt +
                         "All channels already disabled.\n" + kPrompt + "\nDisabled signals:\n" + kSignals +
                         "\nDisabled channels:\nch\n" + kPrompt + "Down 4 steps\n" + kPrompt +
                         "No next (down) nodes\n" + kPrompt);

    BitStateRun e = bitStateRun("Channel-Enable -\nChannel-Enable ch\nChannel-Disable Foo\nChannel-Disable ch\n"
                                "Channel-Enable ch\nList-Signal-Definitions\n");
    EXPECT_EQ(e.out, kStart + kPrompt + "All channels already enabled.\n" + kPrompt + "Channel already enabled.\n" +
                         kPrompt + "Name was not found: Foo\n" + kPrompt + "Channel disabled.\n" + kPrompt +
                         "Channel enabled.\n" + kPrompt + kSignals + kPrompt);
}

TEST(EnvTranscript, DeadEndOfADisabledChannel)
{
    BitStateRun r = bitStateRun("Channel-Disable ch\nDefine-Tree-Search-Depth 8\nTree-Search\nRandom-Walk\n");
    EXPECT_NE(r.out.find("No of reports   : 1\nGen states      : 4\nMax depth       : 4\nMin depth       : 4\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("No of reports: 1\nGen states   : 400\nMax depth    : 4\nMin depth    : 4\n"),
              std::string::npos);
    EXPECT_NE(r.reports.find("#Type: Deadlock\n"), std::string::npos) << r.reports;
    EXPECT_NE(r.reports.find("#HashVal: -252645136\n#Path: 1 1 1 1 0\n"), std::string::npos) << r.reports;
}

TEST(EnvTranscript, ClearingTestValues)
{
    BitStateRun r = bitStateRun(
        "Clear-Test-Values integer\nClear-Test-Values Foo\nClear-Test-Values -\n"
        "Clear-Parameter-Test-Values hourButton\nClear-Parameter-Test-Values showTime\n"
        "Clear-Parameter-Test-Values -\nList-Signal-Definitions\n");
    EXPECT_EQ(r.out, kStart + kPrompt + "No test value defined for sort.\n" + kPrompt +
                         "Name was not found: Foo\nNo test value cleared.\n" + kPrompt + "All test values cleared.\n" +
                         kRebuilt + kPrompt + "The signal has no parameters.\n" + kPrompt +
                         "Name was not found: showTime\nNo parameter test value cleared.\n" + kPrompt +
                         "All parameter test values cleared.\n" + kRebuilt + kPrompt + kSignals + kPrompt);
}

TEST(EnvTranscript, ChangeBelowTheRootAsksForTheRoot)
{
    BitStateRun yes = bitStateRun("Next 1\nChannel-Disable ch\nmaybe\nyes\nPrint-Path\nList-Process Buttons\n");
    const std::string question =
        "State space options changed.\nChange root of behaviour tree to current system state : ";
    EXPECT_NE(yes.out.find("Channel disabled.\n" + question + question + kPrompt + "0\n"), std::string::npos)
        << yes.out;
    EXPECT_NE(yes.out.find("idle"), std::string::npos);
    BitStateRun no = bitStateRun("Next 1\nChannel-Disable ch\nno\nPrint-Path\nList-Process Buttons\n");
    EXPECT_NE(no.out.find("Channel disabled.\n" + question + kPrompt + "0\n"), std::string::npos) << no.out;
    EXPECT_NE(no.out.find("start state"), std::string::npos);
}

TEST(EnvTranscript, WalkClearsAnInterruptedBitStateRun)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Define-Bit-State-Hash-Table-Size 67108864\nDefine-Bit-State-Depth 1000\nBit-State-Exploration\n");
    ASSERT_TRUE(live.waitFor("Transitions: 20000 States: "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("Symbol coverage : "));
    live.send("Define-Random-Walk-Repetitions 1\nRandom-Walk\nContinue-Bit-State-Exploration\n");
    ASSERT_TRUE(live.waitFor("Bit-state exploration not started\n" + kPrompt));
    EXPECT_EQ(live.finish(), 0);
}

TEST(EnvTranscript, DisabledSignalsAndChannelsTogether)
{
    BitStateRun r = bitStateRun("Signal-Disable hourButton\nList-Signal-Definitions\nChannel-Disable ch\n"
                                "List-Signal-Definitions\nChannel-Enable ch\nList-Signal-Definitions\n");
    const std::string rest =
        "mintueButton\nintensityButton\nalarmOnButton\nsetTimeButton\nsetAlarmButton\nalarmTypeButton\nsnoozeButton\n";
    const std::string oneOff = rest + "\nDisabled signals:\nhourButton\n";
    EXPECT_EQ(r.out, kStart + kPrompt + "Signal definitions disabled.\n" + kPrompt + oneOff + kPrompt +
                         "Channel disabled.\n" + kPrompt + "\nDisabled signals:\n" + kSignals +
                         "\nDisabled channels:\nch\n" + kPrompt + "Channel enabled.\n" + kPrompt + oneOff + kPrompt);
}

TEST(EnvTranscript, VerifyMscClearsAnInterruptedBitStateRun)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Define-Bit-State-Hash-Table-Size 67108864\nDefine-Bit-State-Depth 1000\nBit-State-Exploration\n");
    ASSERT_TRUE(live.waitFor("Transitions: 20000 States: "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("Symbol coverage : "));
    live.send("Verify-MSC x.mpr\nContinue-Bit-State-Exploration\nDefine-Bit-State-Depth -\n");
    ASSERT_TRUE(live.waitFor("Error loading MSC x.mpr\nNo such file or directory\n" + kPrompt +
                             "Bit-state exploration not started\n" + kPrompt +
                             "Bit-state search depth is set to 1000.\n" + kPrompt));
    EXPECT_EQ(live.finish(), 0);
}

TEST(EnvTranscript, AbortAtTheDeadEndCountsNoWalk)
{
    BitStateRun r = bitStateRun("Channel-Disable ch\nDefine-Report-Abort Deadlock\nDefine-Tree-Search-Depth 8\n"
                                "Tree-Search\nRandom-Walk\n");
    EXPECT_NE(r.out.find("Gen states      : 4\nMax depth       : 0\nMin depth       : 999999\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Gen states   : 4\nMax depth    : 0\nMin depth    : 999999\n"), std::string::npos);
}
