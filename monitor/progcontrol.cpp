// Program control: command files, the versions and Reset, which brings the
// program back to its start with the start-up file run again.
#include <cstdio>
#include <string>

#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/rules.h"
#include "explore/testvalues.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/msc_upcalls.h"
#include "kernel/runtime.h"
#include "model/model.h"
#include "monitor/control.h"
#include "monitor/mscload.h"
#include "monitor/navigate_internal.h"
#include "monitor/optionfiles.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/scanner.h"
#include "monitor/scope.h"
#include "monitor/symtable.h"
#include "monitor/upcalls.h"

// Carries out three monitor commands: it starts reading from a command file, prints the version
// texts, and puts the program back to its starting condition. Reset works on global state
// throughout, and its steps run from clearing, through defaults, to the start-up file.
void xCmdIncludeFile()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 1, name, "com")) return;
    if (xPushIncludeFile(file)) xSkipLine();
}

void xCmdShowVersions()
{
    std::string banner = std::string(xModelBanner ? xModelBanner : "") + "\n";
    xPrintString(banner.c_str());
    xPrintString("VUZ Irurizove library, version 6.0.0\n");
}

void xCmdReset()
{
    if (xMscActive) xReleaseLoadedMsc();
    xDefaultOptions();
    xNavClearReports();
    // The pointer is cleared after the release, so a second Reset does not free the same rule
    // again.
    if (xUserRule) URFree(xUserRule);
    xUserRule = nullptr;
    xDefineRootOriginal();
    xClearCoverageTable(&SymbolTableRoot);
    xSeedRandom(1);
    xClearAllSignalDefinitions(0);
    xClearAllTestValues(&SymbolTableRoot);
    xClearAllParameterTestValues();
    // Must follow the clearing calls, which would otherwise wipe out the defaults just added.
    xAddDefaultTestValues();
    xUpdateAllSignalDefinitions();
    // Runs after the defaults are in place, so that settings made by the start-up file are not
    // overwritten by them.
    xRunStartupFile();
    xSetScopeFromNode();
}
