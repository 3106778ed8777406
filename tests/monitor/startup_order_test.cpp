// The start-up sequence runs its steps in order, all while initialising.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "comm/sbclient.h"
#include "explore/reports.h"
#include "explore/rootstate.h"
#include "explore/statebuf.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/runtime.h"
#include "monitor/commands.h"
#include "monitor/output.h"
#include "monitor/startup.h"
#include "monitor/trace.h"

namespace {

// The name of a step and the value xRunMode had at the moment it was reported.
struct Step {
    std::string name;
    int32_t runMode;
};
std::vector<Step> steps;

// Copies both values at once, since xRunMode changes before the start-up returns.
void record(const char *step)
{
    steps.push_back({step, xRunMode});
}

void runStartup()
{
    static char program[] = "irurizove";
    static char option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    // Must be set before xKernelInit, because the first step is reported from inside it. It is
    // taken away again afterwards, so later work records nothing.
    xStartupStepObserver = record;
    xKernelInit(2, argv);
    xStartupStepObserver = nullptr;
}

TEST(StartupOrder, StepsInOrderWhileInitialising)
{
    runStartup();
    // The order is part of the check, and "env instance" is expected twice, once before the
    // commands are registered and once after the channel queues.
    const std::vector<std::string> expected = {
        "xRunMode 3",
        "xInitAllocator",        // 2
        "xHandleCommandLine",    // 3
        "xCreateRootState",      // 4
        "xCurrentSymbolRef",     // 5
        "xInitMonitorIO",        // 6
        "xInitReports",          // 7
        "xInsertIdNode",         // 8
        "xInitPredefined",       // 9
        "pseudo nodes",          // 10
        "env instance",          // 11
        "xRegisterCommands",     // 12
        "xCommandList", "xCreateTreeRoot", "xDefaultPriorities", "xMSCInitModule",
        "xReportFileName", "xUserRule", "xStateBuffer", "xTraceFlags", "xSeedRandom",
        "xAddCommand",
        "xCheckSystemFeatures",  // 13
        "xNumberIdNodes",        // 14
        "channel queues",        // 15
        "env instance",          // 16
        "xOrderProcesses",       // 17
        "xAddDefaultTestValues", // 18
        "xBreakTransition",      // 19
        "xRunMode 0",            // 20
    };
    // The names are gathered in a vector of their own so that one comparison covers the order, the
    // number of steps and any repeated ones.
    std::vector<std::string> names;
    for (const Step &s : steps) {
        names.push_back(s.name);
        // This holds for the last entry too: "xRunMode 0" is recorded while the mode is still 3,
        // so a step that sets the mode back is reported before the change takes effect.
        EXPECT_EQ(s.runMode, 3) << s.name;
    }
    EXPECT_EQ(names, expected);
    // Read after the return, when the switch announced by the last step has been made.
    EXPECT_EQ(xRunMode, 0);
}

TEST(StartupOrder, StateAfterStartup)
{
    runStartup();
    // The environment instance in slot 0 of the root state, which is current.
    ASSERT_NE(xRootState, nullptr);
    EXPECT_EQ(xCurrentSystemState, xRootState);
    // The ASSERT checks stop the test before a null pointer is followed; the checks after them
    // only compare values.
    ASSERT_NE(xRootState->instances, nullptr);
    ProcessInstance *env = xRootState->instances[0];
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->processNode, &xEnvId);
    EXPECT_EQ(env->self, xEnvPId);
    EXPECT_EQ(env->mscCache, -1);
    EXPECT_EQ(env->creationArg, 1);
    EXPECT_EQ(xEnvProcessNode, &xEnvId);
    EXPECT_EQ(xUtilitySignalNode, &xUtilitySignalId);
    EXPECT_EQ(xContSignalNode, &xContSignalId);
    EXPECT_EQ(xNoneSignalNode, &xNoneSignalId);
    EXPECT_EQ(xStartStateNode, &xStartStateId);
    EXPECT_EQ(xDecisionErrorStateNode, &xDecisionErrorStateId);
    // "env" and "-" are the first children of the root, numbered after it.
    EXPECT_EQ(SymbolTableRoot.first, &xEnvId);
    EXPECT_EQ(xEnvId.suc, &xEnvStartUpId);
    // Numbering starts at 0 with the root and goes on to its first two children, so these values
    // also depend on the order in which the nodes were inserted.
    EXPECT_EQ(SymbolTableRoot.nodeNumber, 0);
    EXPECT_EQ(xEnvId.nodeNumber, 1);
    EXPECT_EQ(xEnvStartUpId.nodeNumber, 2);
    EXPECT_STREQ(xCurrentSymbolRef, "");
    EXPECT_STREQ(xPreviousSymbolRef, "");
    EXPECT_EQ(xBreakTransition, 0);
    // The settings made while the commands are registered.
    EXPECT_NE(xTreeRoot, nullptr);
    EXPECT_STREQ(xReportFileName, "reports.rep");
    EXPECT_NE(xStateBuffer, nullptr);
    EXPECT_EQ(xMaxStateSize, 100000);
    // The kinds 40 and 41 start switched off and the others on. The index is added to the message,
    // since the loop would otherwise not show which flag was wrong.
    for (int k = 0; k < xTraceKinds; k++)
        EXPECT_EQ(xTraceFlags[k], (k == 40 || k == 41) ? 0 : 1) << k;
    // Each draw moves the generator on, so 41 is expected only if nothing has drawn a number since
    // the seeding.
    EXPECT_EQ(xRandom(), 41);   // seeded with 1
    EXPECT_EQ(xToolKind, 25000);
}

} // namespace
