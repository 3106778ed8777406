/*
 * Handles the commands that enable, disable or reset the signals the environment can send, and the
 * one that chooses which instance fields count when states are compared. The bodies prompt for
 * their input, print the outcome and, for the signal commands, return whether the state space is
 * affected. Their wrappers then call xStateSpaceOptionsChanged only for a result of 1. The
 * variable mode command instead clears the stored explorations itself, before it changes a flag.
 */
#include "monitor/signalcmds.h"

#include <cstdio>
#include <string>
#include <vector>

#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/serial.h"
#include "explore/testvalues.h"
#include "kernel/idnode.h"
#include "monitor/commands.h"
#include "monitor/optionschanged.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"

namespace {

// The command number that means disable. It has to agree with the number under which that command
// is registered; with any other number the shared handler enables.
constexpr int kSignalDisableNumber = 129;

// A signal the environment can send; null when none was read (*defaulted
// tells the default answer).
xSignalIdNode *readEnvSignal(int *defaulted)
{
    // The environment node limits the names that are accepted. Null is returned both for the
    // default answer and for a failed read, so callers look at *defaulted first.
    IdNode *node = xReadName("Signal name  : ", xSignalMask, &SymbolTableRoot, defaulted, 1,
                             xEnvProcessNode);
    return static_cast<xSignalIdNode *>(node);
}

// Context handed through the void pointer of xForEachEnvSignal, whose callback captures nothing:
// flag is the wanted state, and changed becomes 1 at the first signal that differs.
struct FlagChange {
    int32_t flag;
    int changed;
};

// Text beyond 599 characters is cut. A format with a single %s may leave b null, since
// printf-style functions ignore surplus arguments.
void printFormatted(const char *format, const char *a, const char *b = nullptr)
{
    char text[600];
    std::snprintf(text, sizeof text, format, a, b);
    xPrintString(text);
}

}  // namespace

int xSignalEnableDisable(int disable)
{
    int defaulted = 0;
    xSignalIdNode *signal = readEnvSignal(&defaulted);
    const char *word = disable ? "disabled" : "enabled";
    if (defaulted) {
        FlagChange change = {disable, 0};
        xForEachEnvSignal(
            [](xSignalIdNode *s, void *context) {
                auto *c = static_cast<FlagChange *>(context);
                if (s->disabled != c->flag) {
                    s->disabled = c->flag;
                    c->changed = 1;
                }
            },
            &change);
        printFormatted(change.changed ? "All signal definitions %s.\n"
                                      : "All signal definitions already %s.\n",
                       word);
        return change.changed;
    }
    if (!signal) return 0;
    // The flag is compared and stored as given, so disable has to be exactly 0 or 1.
    if (signal->disabled == disable) {
        printFormatted("Signal definitions already %s.\n", word);
        return 0;
    }
    signal->disabled = disable;
    printFormatted("Signal definitions %s.\n", word);
    return 1;
}

int xSignalReset()
{
    int defaulted = 0;
    xSignalIdNode *signal = readEnvSignal(&defaulted);
    if (defaulted) {
        // The old definitions are cleared before new ones are computed. The result is 1 even if
        // the new set equals the old one, because the definitions themselves have been replaced.
        xClearAllSignalDefinitions(0);
        xUpdateAllSignalDefinitions();
        xPrintString("All signal definitions reset.\n");
        return 1;
    }
    if (!signal) return 0;
    xClearSignalDefinitions(signal);
    xUpdateSignalDefinitions(signal);
    xPrintString("Signal definitions reset.\n");
    return 1;
}

void xDefineVariableMode()
{
    int defaulted = 0;
    IdNode *node = xReadName("Process/Process type : ",
                             xProcessMask | xKindBit(xProcessTypeEC), &SymbolTableRoot,
                             &defaulted, 1, nullptr);
    // There is no "all processes" for this command, so the default answer is refused.
    if (defaulted) {
        xPrintString("Incorrect process/process type.\n");
        return;
    }
    if (!node) return;
    auto *process = static_cast<xPrsIdNode *>(node);
    // The first three words are fixed, and the variables follow in step with the second vector:
    // words[n + 3] names variables[n]. The flag selection below depends on this offset.
    std::vector<const char *> words = {"Parent", "Offspring", "Sender"};
    std::vector<xVarIdNode *> variables;
    // Only the node's own formal parameters and variables are offered; variables of a type it
    // inherits from are not listed.
    for (IdNode *child = node->first; child; child = child->suc) {
        if (child->kind == xFormalParEC || child->kind == xVariableEC) {
            words.push_back(child->name);
            variables.push_back(static_cast<xVarIdNode *>(child));
        }
    }
    // The selection takes a bare array, and this null marks its end. It is added after the last
    // name because later growth could move the array.
    words.push_back(nullptr);
    int choice = xSelectOneFromList("Variable name : ", words.data(), 0);
    // An answer of -3 ends the command silently; the other negative answers are reported as a
    // wrong name.
    if (choice == -3) return;
    if (choice < 0) {
        xPrintString("Incorrect variable name\n");
        return;
    }
    int mode = xReadChoice("Variable mode : ", "Skip", "Compare");
    if (mode != 1 && mode != 2) {
        xPrintString("Illegal variable mode\n");
        return;
    }
    int32_t skip = mode == 1;
    // Choices 0 to 2 are fields of the process node. Choice 4, for example, is the second
    // variable, variables[1].
    int32_t *flag = choice == 0   ? &process->skipParent
                    : choice == 1 ? &process->skipOffspring
                    : choice == 2 ? &process->skipSender
                                  : &variables[choice - 3]->skip;
    // Choosing the mode that is already set keeps the stored explorations.
    if (*flag != skip) {
        // States stored under the old modes would mix two identities.
        xClearExhaustiveExploration();
        xClearBitStateExploration();
    }
    *flag = skip;
    xVariableModesChanged();
    const char *name = words[choice];
    if (choice == 1 && !skip)
        printFormatted("Variable mode for %s: Offspring is Compare\n", node->name);
    else
        printFormatted(skip ? "Variable mode for %s: %s is Skip.\n"
                            : "Variable mode for %s: %s is Compare.\n",
                       node->name, name);
}

void xCmdSignalEnableDisable()
{
    // Without a running command the result is 0, which means enable.
    int disable = xRunningCommand && xRunningCommand->commandNumber == kSignalDisableNumber;
    if (xSignalEnableDisable(disable)) xStateSpaceOptionsChanged();
}

void xCmdSignalReset()
{
    if (xSignalReset()) xStateSpaceOptionsChanged();
}

void xCmdDefineVariableMode()
{
    // No call of xStateSpaceOptionsChanged is needed for a result, as the body reports the change
    // through xVariableModesChanged.
    xDefineVariableMode();
}
