// The test-value and signal-definition commands on signals that carry
// parameters: the alarm clock's environment sends none, so here one channel
// leaving it carries two of the system's signals that do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/msc_upcalls.h"
#include "kernel/runtime.h"
#include "monitor/loop.h"
#include "monitor/output.h"
#include "monitor/sigcommands.h"
#include "monitor/sigdefcmds.h"
#include "monitor/testvaluecmds.h"
#include "succ_fixture.h"

namespace {

// Looks only at the direct children of the system node, so a signal declared deeper is not found.
// The result is then null, which the first test checks for before it uses the signals.
xSignalIdNode *systemSignal(const char *name)
{
    for (IdNode *c = xSystemNode->first; c; c = c->suc)
        if (c->kind == xSignalEC && std::strcmp(c->name, name) == 0) return static_cast<xSignalIdNode *>(c);
    return nullptr;
}

// showTime (two integers) and alarmSnoozing (one) sent by the environment,
// with the default test values.
struct ParamEnv {
    // One slot more than the signals put in: the last stays null and ends the list. The routes
    // array below is ended in the same way.
    IdNode *signals[3] = {};
    xChannelIdNode channel{};
    IdNode *routes[2] = {};
    IdNode **saved = nullptr;
    // Looked up while the object is being built, so sgStart() must have run before a ParamEnv is
    // declared.
    xSignalIdNode *showTime = systemSignal("showTime");
    xSignalIdNode *snoozing = systemSignal("alarmSnoozing");

    ParamEnv()
    {
        signals[0] = showTime;
        signals[1] = snoozing;
        channel.kind = xChannelEC;
        channel.name = "fx";
        channel.signalSet = signals;
        routes[0] = &channel;
        saved = xEnvProcessNode->toRoutes;
        // The environment now sends through the one channel above. This comes before reset(),
        // because the definitions are computed from what the environment can send.
        xEnvProcessNode->toRoutes = routes;
        reset();
    }
    ~ParamEnv()
    {
        reset();
        // The routes array and the channel are members and vanish with this object, so the global
        // process node must stop pointing to them. The limit is put back as well, since a test may
        // have lowered it.
        xEnvProcessNode->toRoutes = saved;
        xMaxSignalDefinitions = 10;
    }
    // Clears the definitions and both kinds of test values, then puts the defaults back. The
    // definitions are computed last because they combine the values present at that moment: three
    // integers give showTime 3 * 3 = 9 and alarmSnoozing 3.
    void reset()
    {
        xClearAllSignalDefinitions(0);
        xClearAllTestValues(&SymbolTableRoot);
        xClearAllParameterTestValues();
        xAddDefaultTestValues();
        xUpdateAllSignalDefinitions();
    }
};

// As long as the monitor's own line: a command file's lines are read into it.
char gLine[50000];

// A command body run on the rest of a command line; its output.
std::string run(void (*body)(), const std::string &line)
{
    // The line holds only the arguments, as if the command name had been read already, and ends in
    // a newline like a typed one. Both line pointers start at its beginning.
    std::snprintf(gLine, sizeof gLine, "%s\n", line.c_str());
    xLineBuffer = xScanPointer = gLine;
    xResetResult();
    xCaptureOutputOn();
    body();
    xCaptureOutputOff();
    // The buffer is copied into the returned string, so the next run may overwrite it.
    return ResultBuffer;
}

int definitions(xSignalIdNode *signal) { return xListLength(xAsList(&signal->signalDefs)[0]); }

// What a rebuild of the definitions prints. The count is the total over both signals.
std::string rebuilt(int count)
{
    return "Deleting old signal definitions ... finished.\nComputing new signal definitions ... finished.\n"
           "No of signal defs: " +
           std::to_string(count) + "\n";
}

}  // namespace

TEST(EnvParameterCommands, ParameterValuesNarrowTheDefinitions)
{
    sgStart();
    ParamEnv env;
    ASSERT_TRUE(env.showTime && env.snoozing);
    EXPECT_EQ(definitions(env.showTime), 9);
    // A value given for one parameter takes the place of the general integer values there.
    // showTime falls from 9 combinations to 3 * 1, and alarmSnoozing keeps its 3.
    EXPECT_EQ(run(xCmdDefineParameterTestValue, "showTime 2 7"),
              "Added test value for showTime parameter 2: 7\n" + rebuilt(3 + 3));
    EXPECT_EQ(run(xCmdListParameterTestValues, ""), "\nSignal showTime, parameter 1:\n\nSignal showTime, parameter 2:\n7\n");
    EXPECT_EQ(run(xCmdDefineParameterTestValue, "showTime 3"),
              "Number may not be bigger than 2\nNo parameter test value added\n");
    EXPECT_EQ(run(xCmdDefineParameterTestValue, "showTime 1 x"),
              "Illegal Integer value\nNo parameter test value added.\n");
    // Three combinations each, above a limit of 2: two drawn for each signal.
    EXPECT_EQ(run(xCmdDefineMaxSignalDefinitions, "2"), "Max number of signal definitions: 2\n\n" + rebuilt(4));
    // A dash keeps the limit of 2 but still computes the definitions anew.
    EXPECT_EQ(run(xCmdDefineMaxSignalDefinitions, "-"), "Max number of signal definitions: 2\n\n" + rebuilt(4));
    EXPECT_EQ(xMaxSignalDefinitions, 2);
}

TEST(EnvParameterCommands, DefinedSignalsCarryTheirValuesAndTheEnvironmentAsSender)
{
    sgStart();
    ParamEnv env;
    // With the computed definitions gone and the mark at 0, the checks below see only what
    // define-signal does.
    xClearSignalDefinitions(env.showTime);
    env.showTime->modified = 0;
    EXPECT_EQ(run(xCmdDefineSignal, "showTime (3, 4)"), "");
    EXPECT_EQ(run(xCmdDefineSignal, "showTime 5 x"), "Illegal Integer value\nError in parameter 2\n");
    // The refused line added nothing: only (3, 4) is there.
    ASSERT_EQ(definitions(env.showTime), 1);
    EXPECT_EQ(env.showTime->modified, 1);
    EXPECT_EQ(env.showTime->signalDefs[0]->sender, xEnvPId);
    EXPECT_EQ(run(xCmdClearSignalDefinitions, "alarmSnoozing"), "Signal definitions cleared.\n");
    EXPECT_EQ(definitions(env.snoozing), 0);

    ASSERT_EQ(run(xCmdSaveSignalPrototypes, "proto.sig"), "Signal definition prototypes saved on proto.sig\n");
    // The prototypes have one line for each signal with a 0 for each parameter. They depend
    // neither on the defined (3, 4) nor on the definitions of alarmSnoozing, which were just
    // cleared.
    EXPECT_EQ(sgReadFile("proto.sig"), "define-signal showTime 0 0\ndefine-signal alarmSnoozing 0\n");
}

TEST(EnvParameterCommands, SavedValuesReplayToTheSameDefinitions)
{
    sgStart();
    ParamEnv env;
    run(xCmdDefineTestValue, "integer 9");
    run(xCmdDefineParameterTestValue, "alarmSnoozing 1 -1");
    xClearSignalDefinitions(env.showTime);
    run(xCmdDefineSignal, "showTime 1 2");
    run(xCmdDefineSignal, "showTime -3 4");
    // All three listings in one string, so a single comparison covers test values, parameter
    // values and signal definitions.
    auto listings = [] {
        return run(xCmdListTestValues, "") + run(xCmdListParameterTestValues, "") +
               run(xCmdListSignalDefinitions, "");
    };
    std::string before = listings();
    EXPECT_NE(before.find("\nSignal alarmSnoozing, parameter 1:\n-1\n"), std::string::npos) << before;
    EXPECT_NE(before.find("showTime(1,2)\nshowTime(-3,4)\nalarmSnoozing(-1)\n"), std::string::npos) << before;
    ASSERT_EQ(run(xCmdSaveTestValues, "tv.com"), "Signal definitions saved on tv.com\n");
    std::string saved = sgReadFile("tv.com");
    EXPECT_NE(saved.find("clear-parameter-test-values alarmSnoozing 1 -\n"
                         "define-parameter-test-value alarmSnoozing 1 -1\n"),
              std::string::npos)
        << saved;

    // Back at the defaults, the file run as a command file.
    env.reset();
    // Makes sure the reset really changed something. Otherwise the comparison at the end would
    // hold even if the file did nothing.
    ASSERT_NE(listings(), before);
    int source = CommandSource;
    CommandSource = xCommandFileCS;
    ASSERT_TRUE(xPushIncludeFile(std::fopen("tv.com", "r")));
    xResetResult();
    xCaptureOutputOn();
    // Each cycle takes its input from the pushed file until that is used up. The bound of 1000
    // ends the loop if the file is never left.
    for (int cycle = 0; cycle < 1000 && xInCommandFile(); cycle++) xMonitorCycle();
    xCaptureOutputOff();
    CommandSource = source;
    EXPECT_EQ(listings(), before);
}

TEST(EnvParameterCommands, ALoadedMscHasItsTestValuesRebuiltToo)
{
    sgStart();
    ParamEnv env;
    // The flag alone makes the command rebuild the MSC test values too. It is cleared before the
    // output is checked, so later tests do not see it.
    xMscActive = 1;
    std::string out = run(xCmdDefineMaxTestValues, "-");
    xMscActive = 0;
    // 12 is the 9 definitions of showTime and the 3 of alarmSnoozing. The dash left the limit at
    // 10.
    EXPECT_EQ(out, "Max number of test values: 10\n\n" + rebuilt(12) +
                       "Deleting old MSC test value definitions ... finished.\n"
                       "Computing new MSC test value definitions ... finished.\n");
}
