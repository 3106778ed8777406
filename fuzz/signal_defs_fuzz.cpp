// A signal definition file read by Load-Signal-Definitions: its lines run as
// commands against the alarm clock, whose environment here also sends two
// signals with parameters, so that their values are read too.
//
// Only the commands such files hold stay in the command list: the signal
// definitions and the test values. Everything they change is set back to
// the defaults after each input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "explore/testvalues.h"
#include "kernel/idnode.h"
#include "kernel/runtime.h"
#include "monitor/commands.h"
#include "monitor/loop.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/sigdefcmds.h"
#include "fuzz/fuzz_model.h"

namespace {

const std::set<std::string> kKept = {
    "Define-Signal",     "Clear-Signal-Definitions", "List-Signal-Definitions",     "Define-Test-Value",
    "Clear-Test-Values", "List-Test-Values",         "Define-Parameter-Test-Value", "Clear-Parameter-Test-Values",
    "List-Parameter-Test-Values",
};

// The unlinked command nodes stay reachable.
std::vector<IdNode *> gLeftOut;
std::vector<IdNode *> gRoutes;
IdNode *gSignals[3];
xChannelIdNode gChannel;

void KeepDefinitionCommands()
{
    IdNode **link = &xCommandList->first;
    while (IdNode *node = *link) {
        if (kKept.count(node->name)) {
            link = &node->suc;
        } else {
            *link = node->suc;
            node->suc = nullptr;
            gLeftOut.push_back(node);
        }
    }
}

IdNode *SystemSignal(const char *name)
{
    for (IdNode *c = xSystemNode->first; c; c = c->suc)
        if (c->kind == xSignalEC && std::strcmp(c->name, name) == 0) return c;
    return nullptr;
}

// One more channel leaving the environment, with showTime (two integers)
// and alarmSnoozing (one).
void AddParameterChannel()
{
    gSignals[0] = SystemSignal("showTime");
    gSignals[1] = SystemSignal("alarmSnoozing");
    gChannel.kind = xChannelEC;
    gChannel.name = "fuzz";
    gChannel.signalSet = gSignals;
    for (IdNode **r = xEnvProcessNode->toRoutes; r && *r; r++) gRoutes.push_back(*r);
    gRoutes.push_back(&gChannel);
    gRoutes.push_back(nullptr);
    xEnvProcessNode->toRoutes = gRoutes.data();
}

void BackToTheDefaults()
{
    xClearAllSignalDefinitions(0);
    xClearAllTestValues(&SymbolTableRoot);
    xClearAllParameterTestValues();
    xAddDefaultTestValues();
    xUpdateAllSignalDefinitions();
    xForEachEnvSignal([](xSignalIdNode *s, void *) { s->modified = 0; }, nullptr);
    xStateSpaceOptionsChanged();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fz::StartModel();
    xSBSetClient(nullptr);
    KeepDefinitionCommands();
    AddParameterChannel();
    xInitMonitorIO();
    xCaptureOutputOn();
    BackToTheDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *file = std::fopen("input.sig", "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    xInitMonitorIO();
    CommandSource = xCommandFileCS;
    xCaptureOutputOn();
    xResetResult();
    // The file name stands in the monitor's own line, into which the file's
    // lines are read next.
    std::strcpy(xLineBuffer, "input.sig\n");
    xScanPointer = xLineBuffer;
    xCmdLoadSignalDefinitions();
    // The loop never reads past the file: with it used up and nothing left
    // on the line, the next command would come from the console. Each cycle
    // takes at least one byte of the file.
    for (size_t cycle = 0; xInCommandFile() || fz::MoreOnLine(); cycle++) {
        if (cycle > size + 1) std::abort();
        xResetResult();
        xMonitorCycle();
        fz::Echo();
    }
    xResetResult();
    BackToTheDefaults();
    xCaptureOutputOff();
    return 0;
}
