/*
 * Brings the kernel from process start to the point where the first command can run. xKernelInit
 * works through fixed steps, announcing them to an optional observer: allocator, root state,
 * symbol table, commands, feature checks, numbering and ordering, and finally default test values.
 * Later steps use what earlier ones set up, so their order matters. Warnings found on the way are
 * collected and printed together after the step that raised them.
 */
#include "monitor/startup.h"
#include "explore/sortwalk.h"
#include <cstdio>
#include <cstdlib>
#include "comm/sbclient.h"
#include "explore/reports.h"
#include "explore/rootstate.h"
#include "explore/testvalues.h"
#include "host/host.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "model/model.h"
#include "monitor/commands.h"
#include "monitor/msc_trace.h"
#include "monitor/output.h"

// While this is null, xStartupStep does nothing.
xStartupObserver xStartupStepObserver = nullptr;

static void xSetEnvInstanceNode()
{
    // Slot 0 of the instance table belongs to the environment. The root state and xEnvProcessNode
    // must both exist before this is called.
    xCurrentSystemState->instances[0]->processNode = xEnvProcessNode;
}

static void xPrintAndFreeDeferredWarnings()
{
    xPrintString("\n");
    xPrintDeferredWarnings();
    xFreeDeferredWarnings();
}

void xKernelInit(int argc, char **argv)
{
    // Stays 3 for the whole start-up and drops to 0 as the very last step.
    xRunMode = 3;
    xStartupStep("xRunMode 3");
    xStartupStep("xInitAllocator");
    // Comes before the steps that create states, lists and nodes, since those take their blocks
    // from this allocator.
    xInitAllocator();
    xStartupStep("xHandleCommandLine");
    xHandleCommandLine(argc, argv);
    xStartupStep("xCreateRootState");
    xCreateRootState();
    xStartupStep("xCurrentSymbolRef");
    xCurrentSymbolRef = "";
    xPreviousSymbolRef = "";
    xStartupStep("xInitMonitorIO");
    xInitMonitorIO();
    xStartupStep("xInitReports");
    xInitReports();
    xStartupStep("xInsertIdNode");
    // Every node below the root is linked in again here, in the same order:
    // a second start in one process must not find the old links.
    SymbolTableRoot.first = nullptr;
    xMscInstanceCounter = xMscSignalCounter = 0;
    xEnvProcessNode = &xEnvId;
    xInsertIdNode(&xEnvId);
    xInsertIdNode(&xEnvStartUpId);
    xStartupStep("xInitPredefined");
    xInitPredefined();
    xInitGeneratedSystem();
    xStartupStep("pseudo nodes");
    xUtilitySignalNode = &xUtilitySignalId;
    xContSignalNode = &xContSignalId;
    xNoneSignalNode = &xNoneSignalId;
    xStartStateNode = &xStartStateId;
    xDecisionErrorStateNode = &xDecisionErrorStateId;
    xStartupStep("env instance");
    xSetEnvInstanceNode();
    xStartupStep("xRegisterCommands");
    xRegisterCommands();
    xStartupStep("xCheckSystemFeatures");
    xCheckSystemFeatures();
    xStartupStep("xNumberIdNodes");
    // Without this, a second start would go on from the old numbers and append the channels to the
    // old list again.
    xResetNodeNumbering();
    xNumberIdNodes(&SymbolTableRoot);
    xStartupStep("channel queues");
    // One pointer per channel, so the numbering above must have set xChannelCount. Three channels
    // with 8-byte pointers take 24 bytes.
    xRootState->channelQueues = static_cast<ChannelQueue **>(
        xAllocBlock(static_cast<uint32_t>(xChannelCount) * sizeof(ChannelQueue *)));
    xStartupStep("env instance");
    xSetEnvInstanceNode();
    xStartupStep("xOrderProcesses");
    // Gives the processes the order numbers by which the next call sorts the instances.
    xOrderProcesses(xSystemNode);
    xSortInitialInstances();
    xStartupStep("xAddDefaultTestValues");
    // Only this tool kind gets default test values. They are added first because the signal
    // definitions are computed from them.
    if (xToolKind == 25000) {
        xAddDefaultTestValues();
        xUpdateAllSignalDefinitions();
        if (xDeferredWarningsPending()) {
            xPrintAndFreeDeferredWarnings();
            xPrintString("\nUse commands 'define-test-value', 'define-parameter-test-value'\n");
            xPrintString("or 'define-signal' to define test values.\n");
        }
    }
    xStartupStep("xBreakTransition");
    xBreakTransition = 0;
    xStartupStep("xRunMode 0");
    xRunMode = 0;
}

void xCheckSystemFeatures()
{
    // Drops older warnings, so that the test at the end sees only those of the checks below.
    xFreeDeferredWarnings();
    xCheckSortFeatures(&SymbolTableRoot);
    // Array element counts derived from the index sorts must agree with the
    // type information the deep value operations walk.
    xCheckArrayCounts(&SymbolTableRoot);
    // Read after the sort walk, so the environment variable overrides what the walk found. Only
    // its first character counts: "0" gives 0 and "1" gives 1, even when the walk has met a
    // reference sort.
    const char *forced = getenv("xSystemContainsRef");
    if (forced) {
        xContainsRef = static_cast<unsigned char>(forced[0]) - '0';
        char text[64];
        snprintf(text, sizeof text, "xSystemContainsRef = %d\n", static_cast<int>(xContainsRef));
        xWriteStdout(text);
    }
    if (xDeferredWarningsPending())
        xPrintAndFreeDeferredWarnings();
}
