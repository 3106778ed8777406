// Command text: the input is a command file, run line by line through the
// command loop against the alarm clock, so that command words, names, numbers
// and values are read as a user's commands are.
//
// Only the commands whose effects the reset below undoes stay in the command
// list: tree moves, examination, scope, Assign-Value, observers, signal
// enabling, variable modes, instance conversions, the tool traces without a
// broker, the options listed, and every command that only says it is not
// built. Commands that end the
// program, run an exploration or touch files are left out, and so is
// Define-Max-State-Size: below the size of the alarm clock's states the next
// step ends the program, as it must.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "explore/bitstate.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/runtime.h"
#include "kernel/writer.h"
#include "monitor/commands.h"
#include "monitor/instconv.h"
#include "monitor/loop.h"
#include "monitor/output.h"
#include "monitor/scope.h"
#include "monitor/trace_events.h"
#include "fuzz/fuzz_model.h"

namespace {

const char *const kResettable[] = {
    "Top", "Bottom", "Down", "Up", "Right", "Left", "Examine-State",
    "Continue-Until-Branch", "Continue-Up-Until-Branch", "Next", "List-Next",
    "Show-Navigator", "Print-Path", "Goto-Path", "Define-Root", "Print-Trace",
    "Define-Observer", "Clear-Observer", "List-Observers",
    "List-Ready-Queue", "List-Process", "List-Input-Port", "List-Timer", "Examine-PId",
    "Examine-Signal-Instance", "Examine-Timer-Instance", "Examine-Variable",
    "List-Channel-Queue", "Examine-Channel-Signal", "Assign-Value",
    "Scope", "Scope-Down", "Scope-Up", "Set-Scope", "Stack",
    "Define-Integer-Output-Mode",
    "Define-Bit-State-Hash-Table-Size", "Define-Bit-State-Depth",
    "Define-Bit-State-Iteration-Step", "Clear-Bit-State-Exploration",
    "Signal-Disable", "Signal-Enable", "Define-Variable-Mode",
    // Without a broker or a loaded MSC these only answer; the conversion
    // table is emptied below.
    "SDL-Trace", "MSC-Trace", "Print-MSC", "Clear-MSC",
    "List-Instance-Conversion", "Define-Instance-Conversion", "Clear-Instance-Conversion",
};

// The unlinked command nodes stay reachable.
std::vector<IdNode *> gLeftOut;

struct Options {
    int32_t bitStateDepth;
    int32_t bitStateStep;
    int32_t bitStateBytes;
};
Options gDefaults;

bool Kept(const char *name)
{
    static const std::set<std::string> resettable(std::begin(kResettable), std::end(kResettable));
    return resettable.count(name) != 0;
}

void KeepResettableCommands()
{
    IdNode **link = &xCommandList->first;
    while (*link) {
        IdNode *node = *link;
        if (Kept(node->name)) {
            link = &node->suc;
        } else {
            *link = node->suc;
            node->suc = nullptr;
            gLeftOut.push_back(node);
        }
    }
}

// The flags that commands set on symbol-table nodes, as start-up left them.
struct NodeFlags {
    int32_t *flag;
    int32_t value;
};
std::vector<NodeFlags> gNodeFlags;

void SaveNodeFlags(IdNode *node)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        auto keep = [](int32_t *flag) { gNodeFlags.push_back({flag, *flag}); };
        if (c->kind == xProcessEC || c->kind == xProcessTypeEC) {
            auto *p = static_cast<xPrsIdNode *>(c);
            keep(&p->isObserver);
            keep(&p->skipSender);
            keep(&p->skipOffspring);
            keep(&p->skipParent);
        } else if (c->kind == xSignalEC || c->kind == xTimerEC) {
            keep(&static_cast<xSignalIdNode *>(c)->disabled);
        } else if (c->kind == xVariableEC || c->kind == xFormalParEC) {
            keep(&static_cast<xVarIdNode *>(c)->skip);
        }
        SaveNodeFlags(c);
    }
}

// Everything a kept command may have changed goes back to the start.
void Reset()
{
    xInitMonitorIO();
    CommandSource = xCommandFileCS;
    xValComLog = 0;
    xValComPending = 0;
    xViewdeckTextPending = 0;
    xOutputSuppression = 0;
    xRunningCommand = nullptr;
    xRunMode = 0;
    for (const NodeFlags &saved : gNodeFlags)
        *saved.flag = saved.value;
    xSetIntegerOutputMode(0);
    xSetBitStateDepth(gDefaults.bitStateDepth);
    xSetBitStateIterationStep(gDefaults.bitStateStep);
    xSetBitStateHashTableSize(gDefaults.bitStateBytes);
    xSetInitialTraceFlags();
    xSeedRandom(1);
    xDefineRootOriginal();
    xClearTreeReports(xTreeRoot);
    xClearReports();
    xSetScopeFromNode();
    xListFreeAll(&xInstanceConversions, xFreeStringSlot);
    xCaptureOutputOn();
    xResetResult();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fz::StartModel();
    xSBSetClient(nullptr);
    KeepResettableCommands();
    SaveNodeFlags(&SymbolTableRoot);
    gDefaults = {xGetBitStateDepth(), xGetBitStateIterationStep(),
                 xGetBitStateHashTableSize()};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Reset();
    std::vector<char> bytes(data, data + size);
    FILE *file = fmemopen(bytes.data(), bytes.size(), "r");
    if (!file)
        return 0;
    xPushIncludeFile(file);
    // The loop never reads past the file: with it used up and nothing left
    // on the line, the next command would come from the console.
    for (int cycle = 0; cycle < 100000 && (xInCommandFile() || fz::MoreOnLine()); cycle++) {
        xResetResult();
        xMonitorCycle();
        fz::Echo();
    }
    if (xInCommandFile()) {
        xPopIncludeFile();
        std::fclose(file);
    }
    xCaptureOutputOff();
    return 0;
}
