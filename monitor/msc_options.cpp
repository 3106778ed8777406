/*
 * Sets the options of MSC tracing and verification from console answers and writes the trace of
 * the current path to a file. Most commands only store the answer in a global and report it. Some
 * have to follow up: channel tracing rebuilds the behaviour tree, the algorithm and the search
 * mode call xStateSpaceOptionsChanged, and ignoring parameters asks for a reload when an MSC is
 * loaded. An answer without a choice keeps the old value and skips the follow-up.
 */
#include "monitor/msc_options.h"

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "explore/tree.h"
#include "monitor/msc_trace.h"
#include "monitor/output.h"
#include "monitor/optionset.h"
#include "monitor/prompts.h"
#include "explore/options.h"
#include "kernel/msc_upcalls.h"

namespace {

// An on/off choice: 1 when a word was given.
int readOnOff(const char *prompt, const char *what, int32_t *cell)
{
    // The choice is 1 for the first word, 2 for the second and 0 for none, so "Off" arrives as 2
    // and is stored as 0.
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
    // stdout must stay open for later output, so it is only flushed.
    if (file == stdout) {
        fflush(stdout);
        return;
    }
    // Buffered text may reach the disk only at the close, so a write error can first show here.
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
    // A local cell takes the answer, so the live setting stays as it was until the path has been
    // copied.
    int32_t on = 0;
    if (!readOnOff("MSC trace channels (on/off) : ", "MSC trace channels", &on)) return;
    // The tree is made again from the current state so that every line is
    // written with the new setting; the path is followed again.
    TreePath path = xCopyCurrentPath();
    // Must follow the copy of the path, which the reset would lose, and precede xGotoPath, which
    // produces the trace lines again.
    xSetMscTraceChannels(on);
    xResetBehaviourTree();
    xDefineRootCurrent();
    xGotoPath(path);
    xFreeTreePath(&path);
}

int32_t xMscVerificationDepth = 1000;
// 0 holds only until a choice is made: the command stores 1 or 2.
int32_t xMscVerificationAlgorithm = 0;
int32_t xMSCIgnoreParameters = 0;

void xCmdDefineMscVerificationDepth()
{
    int32_t n = 0;
    int isDefault = 0;
    // A default answer ends the command silently and keeps the depth.
    if (!xReadPositiveInt("MSC verification depth : ", &n, &isDefault) || isDefault) return;
    xMscVerificationDepth = n;
    xPrintString(("MSC verification search depth is set to " + std::to_string(n) + ".\n").c_str());
}

void xCmdDefineMscVerificationAlgorithm()
{
    switch (xReadChoice("MSC verification algorithm (TreeSearch/BitState) : ", "TreeSearch", "BitState")) {
    case 1:
        xMscVerificationAlgorithm = 1;
        xPrintString("MSC verification algorithm: TreeSearch.\n");
        break;
    case 2:
        xMscVerificationAlgorithm = 2;
        xPrintString("MSC verification algorithm: BitState.\n");
        break;
    default:
        xPrintString("MSC verification algorithm not changed.\n");
        return;
    }
    // Reached only when an algorithm was chosen, even if it is the one already set.
    xStateSpaceOptionsChanged();
}

void xCmdDefineMscIgnoreParameters()
{
    int choice = xReadChoice("MSC ignore parameters (on/off) : ", "On", "Off");
    if (choice == 0) {
        xPrintString(xMSCIgnoreParameters ? "MSC ignore parameters not changed. (on)\n"
                                          : "MSC ignore parameters not changed. (off)\n");
        return;
    }
    // Choice 2 ("Off") becomes 0, so the cell holds a plain flag.
    xMSCIgnoreParameters = choice == 1;
    xPrintString(choice == 1 ? "MSC ignore parameters on.\n" : "MSC ignore parameters off.\n");
    if (xMscActive)
        xPrintString("An MSC is already loaded.\nTo get any effect of the command you must reload the MSC.\n");
}

void xCmdDefineMscSearchMode()
{
    // A loaded MSC with the par operator refuses the mode; no MSC can be
    // loaded yet.
    switch (xReadChoice("MSC search mode (Verification/Violation) : ", "Verification", "Violation")) {
    case 1:
        // The two cells move together, 1 and 1 here, 0 and 0 for Violation; the "not changed"
        // message reads only the first.
        xMscSearchMode = 1;
        xMSCSynchOnRef = 1;
        xPrintString("MSC search mode: Verification.\n");
        break;
    case 2:
        xMscSearchMode = 0;
        xMSCSynchOnRef = 0;
        xPrintString("MSC search mode: Violation.\n");
        break;
    default:
        xPrintString(xMscSearchMode ? "MSC search mode not changed. (Verification)\n"
                                    : "MSC search mode not changed. (Violation)\n");
        return;
    }
    xStateSpaceOptionsChanged();
}

void xCmdDefineMscSkipInternalInstances()
{
    // "Off" comes first so that the index of the chosen word is itself the stored value: 0 off, 1
    // on.
    static const char *const words[] = {"Off", "On", nullptr};
    int choice = xSelectOneFromList("Skip internal instances : ", words, 0);
    if (choice >= 0) {
        xMscSkipInternal = choice;
        xPrintString((std::string("MSC skip internal instances options is set to '") + words[choice] + "'.\n").c_str());
        return;
    }
    // All negative answers end here, with the setting untouched.
    xPrintString((std::string("MSC skip interal instances options is not changed (") + words[xMscSkipInternal ? 1 : 0] +
                  ").\n")
                     .c_str());
}
