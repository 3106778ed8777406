#include "monitor/msc_options.h"

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "explore/tree.h"
#include "monitor/msc_trace.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

// An on/off choice: 1 when a word was given.
int readOnOff(const char *prompt, const char *what, int32_t *cell)
{
    int choice = xReadChoice(prompt, "On", "Off");
    std::string text = what;
    if (choice == 0) {
        xPrintString((text + " not changed.\n").c_str());
        return 0;
    }
    *cell = choice == 1 ? 1 : 0;
    xPrintString((text + (choice == 1 ? " on.\n" : " off.\n")).c_str());
    return 1;
}

}  // namespace

void xCmdMscLogFile()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "mpr")) return;
    xPrintString(("MSC-Log written on file " + name + "\n").c_str());
    xWriteMscPath(file);
    if (file == stdout) {
        fflush(stdout);
        return;
    }
    if (fclose(file) != 0) xPrintString("Error closing MSC-Log file\n");
}

void xCmdDefineMscTraceStates()
{
    readOnOff("MSC trace states (on/off) : ", "MSC trace states", &xMscTraceStates);
}

void xCmdDefineMscTraceActions()
{
    readOnOff("MSC trace actions (on/off) : ", "MSC trace actions", &xMscTraceActions);
}

void xCmdDefineMscTraceChannels()
{
    int32_t on = 0;
    if (!readOnOff("MSC trace channels (on/off) : ", "MSC trace channels", &on)) return;
    // The tree is made again from the current state so that every line is
    // written with the new setting; the path is followed again.
    TreePath path = xCopyCurrentPath();
    xSetMscTraceChannels(on);
    xResetBehaviourTree();
    xDefineRootCurrent();
    xGotoPath(path);
    xFreeTreePath(&path);
}
