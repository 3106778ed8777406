// The settings the test generators switch for a run and put back after it:
// the state-space options of a generation, the MSC verification settings
// that both generators need, and what begins and ends every run.
#include <cstring>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/options.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/reports.h"
#include "kernel/trace_upcalls.h"
#include "monitor/mscload.h"
#include "monitor/output.h"
#include "monitor/scope.h"
#include "mscinput/records.h"
#include "testgen/generate.h"

namespace {

// Saves, switches and restores the global settings that a generator run depends on, echoing the
// state-space changes as the commands that would make them. The saved values live in two
// file-level records with room for one set each, so every switch must be followed by its restore
// before the next switch, or the switched values would be saved over the user's own. The begin and
// end functions set the run flags and trace filter around this, and a fresh start also clears
// explorations, the loaded MSC and the behaviour tree.
void print(const std::string &text) { xPrintString(text.c_str()); }

// The channel is only pointed to, so the symbol table must stay in place between saving and
// restoring.
struct QueueFlags {
    xChannelIdNode *channel;
    int32_t flag;
};

// Holds meaningful values only between a call with restore 0 and the one with restore 1.
struct GenerationOptions {
    int32_t scheduling, transitionMode, breakAfterCreate, symbolTime, portLength;
    int32_t priorities[5][5];
    std::vector<QueueFlags> queues;
} saved;

// Filled by position when the settings are saved, so the order of these fields must match the list
// there.
struct MscSettings {
    int32_t searchMode, synchOnRef, violationAction, verificationAction, skipInternal, timerCheck;
} savedMsc;

// Walks the whole symbol tree below the node depth first and adds a channel before the channels
// nested under it. The node itself is not tested.
void collectChannels(IdNode *node, std::vector<xChannelIdNode *> &out)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        if (c->kind == xChannelEC) out.push_back(static_cast<xChannelIdNode *>(c));
        collectChannels(c, out);
    }
}

// A null channel or a channel without receivers gives 0, so a missing reverse direction can be
// passed in directly.
int endsAtEnvironment(const xChannelIdNode *c)
{
    for (int i = 0; c && c->toId && c->toId[i]; i++)
        if (c->toId[i] == xEnvProcessNode) return 1;
    return 0;
}

}  // namespace

void xSetGenerationOptions(int restore)
{
    if (restore) {
        xSchedulingAll = saved.scheduling;
        xTransitionMode = saved.transitionMode;
        xBreakAfterCreate = saved.breakAfterCreate;
        xSymbolTimeZero = saved.symbolTime;
        memcpy(EventPriorities, saved.priorities, sizeof EventPriorities);
        // Every channel gets its own flag back, also those the generation left alone.
        for (const QueueFlags &q : saved.queues) q.channel->queueFlag = q.flag;
        xMaxInputPortLength = saved.portLength;
        saved.queues.clear();
        // The tree below the root was made under the generation's options.
        xResetBehaviourTree();
        print("\nState space options are restored.\n");
        return;
    }
    // Everything is saved before the first setting changes, as the lines further down overwrite
    // these same globals.
    saved.scheduling = xSchedulingAll;
    saved.transitionMode = xTransitionMode;
    saved.breakAfterCreate = xBreakAfterCreate;
    saved.symbolTime = xSymbolTimeZero;
    memcpy(saved.priorities, EventPriorities, sizeof EventPriorities);
    saved.portLength = xMaxInputPortLength;
    std::vector<xChannelIdNode *> channels;
    collectChannels(&SymbolTableRoot, channels);
    saved.queues.clear();
    for (xChannelIdNode *c : channels) saved.queues.push_back({c, c->queueFlag});

    print("\nCasewright state space options are set.\n\n");
    print("Define-Scheduling All\n");
    xSchedulingAll = 1;
    print("Define-Transition Symbol-Sequence\n");
    xTransitionMode = xSymbolSequenceMode;
    xBreakAfterCreate = 1;
    print("Define-Symbol-Time Zero\n");
    xSymbolTimeZero = 1;
    print("Define-Priorities 2 1 3 2 2\n");
    xSetPriorities(2, 1, 3, 2, 2);
    // Once per pair, named by its first node, as Define-Channel-Queue - does.
    for (xChannelIdNode *c : channels) {
        // Either direction may be the one that ends at the environment, and the queue is then
        // switched on for both.
        if (!endsAtEnvironment(c) && !endsAtEnvironment(c->reverse)) continue;
        // With channel 3 and its reverse 7, the visit to 7 is skipped because 3 is lower, and the
        // visit to 3 sets both flags and prints one line. A channel without a reverse is never
        // skipped here.
        if (c->reverse && c->reverse->channelNumber < c->channelNumber) continue;
        c->queueFlag = 1;
        if (c->reverse) c->reverse->queueFlag = 1;
        print(std::string("Define-Channel-Queue ") + c->name + " On\n");
    }
    print("Define-Max-Input-Port-Length 10\n");
    xMaxInputPortLength = 10;
}

void xSwitchMscSettings(int restore, int generation)
{
    // All six values are put back whichever generator ran. For a translation, the three it does
    // not switch return to what they were at the save.
    if (restore) {
        xMscSearchMode = savedMsc.searchMode;
        xMSCSynchOnRef = savedMsc.synchOnRef;
        xReportActions[xMSCViolationReport] = savedMsc.violationAction;
        xReportActions[xMSCVerificationReport] = savedMsc.verificationAction;
        xMscSkipInternal = savedMsc.skipInternal;
        xTimerCheckLevel = savedMsc.timerCheck;
        return;
    }
    savedMsc = {xMscSearchMode, xMSCSynchOnRef, xReportActions[xMSCViolationReport],
                xReportActions[xMSCVerificationReport], xMscSkipInternal, xTimerCheckLevel};
    xMscSearchMode = 1;
    xMSCSynchOnRef = 0;
    xTimerCheckLevel = 0;
    // The translation walks the internal instances too: they order the
    // environment's events.
    if (!generation) return;
    xReportActions[xMSCViolationReport] = xReportContinue;
    xReportActions[xMSCVerificationReport] = xReportContinue;
    xMscSkipInternal = 1;
}

void xBeginTestGeneratorRun()
{
    xTestGenerationRunning = 1;
    xMSCTestGenerationMode = 1;
    xMscTraceOff();
    xStopNavigator();
    // The filter is built from nothing: all kinds are turned off, then the five that the
    // generators read are turned on.
    memset(xTraceFlags, 0, sizeof xTraceFlags);
    for (int k : {0, 2, 6, 40, 41}) xTraceFlags[k] = 1;
}

void xEndTestGeneratorRun()
{
    xSetInitialTraceFlags();
    xMSCTestGenerationMode = 0;
    xSetScopeFromNode();
    xTestGenerationRunning = 0;
}

void xStartTestGeneratorAtRoot()
{
    xClearExhaustiveExploration();
    xClearBitStateExploration();
    if (xLoadedMsc) {
        // The name is read from the loaded MSC, so the message has to come before the unload.
        print(std::string("\nMSC '") + (xLoadedMsc->name ? xLoadedMsc->name : "") + "' cleared.\n");
        xUnloadMsc();
    }
    print("\nCurrent state is reset to root.\n");
    // The tree is reset before the scope is set, because the scope is taken from the current node.
    xResetBehaviourTree();
    xSetScopeFromNode();
}
