// The state-space change, the presets, and the choice and numeric setters.
#include "monitor/optionset.h"

#include <cstdio>
#include <string>

#include "explore/options.h"
#include "explore/tree.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/reportpopup.h"
#include "monitor/scope.h"

// Changes the options that shape the explored state space and then brings the behaviour tree into
// line with them. The setters store the new value first and call xStateSpaceOptionsChanged
// afterwards, so the tree is dealt with under the new setting. A refused answer, or the default
// for a number, returns before that call and leaves tree and reports alone. The two autopopup
// setters store their value without the tree step, since they do not shape the state space.
void xStateSpaceOptionsChanged()
{
    // At a depth below 2 there is no state further down to keep, so the tree is reset without a
    // question.
    if (xCurrentNodeDepth() < 2) {
        xResetBehaviourTree();
    } else {
        // It stays 0 for commands from other sources, which therefore get the reset without a
        // prompt.
        int keepCurrent = 0;
        // Only a user at the console or in the front end is asked.
        if (CommandSource == xConsoleCS || CommandSource == viewdeckCS) {
            for (;;) {
                // A ";" ends the answers: it counts as "no", never asked again.
                const char *p = xScanPointer;
                // The look ahead is repeated on each pass, because an unusable answer sends the
                // loop round again and a ";" may by then be next.
                while (*p == ' ' || *p == '\t')
                    p++;
                if (*p == ';')
                    break;
                int answer = xReadChoice(
                    "State space options changed.\nChange root of behaviour tree to current system state : ",
                    "yes", "no");
                if (answer == 1 || answer == 2) {
                    keepCurrent = answer == 1;
                    break;
                }
            }
        }
        if (keepCurrent) {
            xDefineRootCurrent();
        } else {
            xResetBehaviourTree();
            // The reset drops the states the scope refers to, so the scope is set again from the
            // current node.
            xSetScopeFromNode();
        }
    }
    xNavClearReports();
}

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

// With all 0, internal events and channel output get priority 1, while input from ENV, timeouts
// and spontaneous transitions get 2. The other flag sets three options together: preset(0, 1)
// selects symbol sequences, breaks after a create and schedules all instances, and preset(0, 0)
// turns all three the other way.
void preset(int32_t all, int32_t symbolSequence)
{
    if (all)
        xSetPriorities(1, 1, 1, 1, 1);
    else
        xSetPriorities(1, 2, 2, 1, 2);
    xTransitionMode = symbolSequence ? xSymbolSequenceMode : xSDLTransitionMode;
    xBreakAfterCreate = symbolSequence;
    xSchedulingAll = symbolSequence;
    xStateSpaceOptionsChanged();
}

// A choice between two words setting a cell to one of two values. The
// messages are null where nothing is printed; 1 when the cell was set.
struct Choice {
    const char *prompt, *first, *second;
    int32_t firstValue, secondValue;
    const char *onFirst, *onSecond, *onNone;
};

// An answer of 0 leaves the cell untouched and prints onNone, which must not be null because print
// builds a string from it. Only onFirst and onSecond may be null.
int choose(const Choice &c, int32_t *cell)
{
    int answer = xReadChoice(c.prompt, c.first, c.second);
    if (answer == 0) {
        print(c.onNone);
        return 0;
    }
    *cell = answer == 1 ? c.firstValue : c.secondValue;
    const char *message = answer == 1 ? c.onFirst : c.onSecond;
    if (message) print(message);
    return 1;
}

void chooseThenChanged(const Choice &c, int32_t *cell)
{
    if (choose(c, cell)) xStateSpaceOptionsChanged();
}

// A positive number for a cell; the default answer keeps it.
void defineCount(const char *prompt, const char *name, int32_t *cell)
{
    int32_t n = 0;
    int isDefault = 0;
    if (!xReadPositiveInt(prompt, &n, &isDefault)) return;
    char text[160];
    // The default answer returns before the tree is touched. A number given explicitly counts as a
    // change even when it equals the old value.
    if (isDefault) {
        snprintf(text, sizeof text, "%s is unchanged: %d.\n", name, *cell);
        print(text);
        return;
    }
    *cell = n;
    snprintf(text, sizeof text, "%s is set to %d.\n", name, n);
    print(text);
    xStateSpaceOptionsChanged();
}

}  // namespace

void xCmdSetSpecificationAll() { preset(1, 1); }
void xCmdSetSpecificationInternal() { preset(0, 1); }
void xCmdSetApplicationAll() { preset(1, 0); }
void xCmdSetApplicationInternal() { preset(0, 0); }

void xCmdDefineTransition()
{
    // The answer goes into a local first because two options follow from it: Symbol-Sequence gives
    // 1, which selects that mode and sets xBreakAfterCreate, and SDL gives 0, which clears it.
    int32_t mode = 0;
    if (!choose({"Transition type : ", "SDL ", "Symbol-Sequence ", 0, 1, nullptr, nullptr,
                 "Unknown transition type\n"},
                &mode))
        return;
    xTransitionMode = mode ? xSymbolSequenceMode : xSDLTransitionMode;
    xBreakAfterCreate = mode;
    xStateSpaceOptionsChanged();
}

void xCmdDefineScheduling()
{
    chooseThenChanged({"Scheduling type : ", "All", "First", 1, 0, nullptr, nullptr, "Unknown scheduling type\n"},
                      &xSchedulingAll);
}

void xCmdDefineSymbolTime()
{
    // The cell is a flag for the first word: Zero stores 1 and Undefined stores 0.
    chooseThenChanged({"Symbol time : ", "Zero", "Undefined", 1, 0, nullptr, nullptr, "Unknown symbol time value\n"},
                      &xSymbolTimeZero);
}

void xCmdDefineTimerProgress()
{
    chooseThenChanged({"Timer progress value (on/off) : ", "on", "off", 1, 0, "Timer progress on.\n",
                       "Timer progress off.\n", "Timer progress not changed.\n"},
                      &xTimerProgress);
}

void xCmdDefineSpontaneousTransitionProgress()
{
    chooseThenChanged({"Spontaneous transition progress value (on/off) : ", "on", "off", 1, 0,
                       "Spontaneous transition progress on.\n", "Spontaneous transition progress off.\n",
                       "Spontaneous transition progress not changed.\n"},
                      &xSpontaneousProgress);
}

void xCmdDefineConditionCheck()
{
    chooseThenChanged({"MSC condition check (on/off) : ", "On", "Off", 1, 0, "MSC condition check on.\n",
                       "MSC condition check off.\n", "MSC condition check not changed.\n"},
                      &xMscConditionCheck);
}

void xCmdDefineReportViewerAutopopup()
{
    choose({"Report viewer autopopup (on/off) : ", "On", "Off", 1, 0, "Report viewer autopopup on.\n",
            "Report viewer autopopup off.\n", "Report viewer autopopup not changed.\n"},
           &xReportViewerAutopopup);
}

void xCmdDefineMscTraceAutopopup()
{
    choose({"MSC trace autopopup (on/off) : ", "On", "Off", 1, 0, "MSC trace autopopup on.\n",
            "MSC trace autopopup off.\n", "MSC trace autopopup not changed.\n"},
           &xMscTraceAutopopup);
}

void xCmdDefineMaxInputPortLength()
{
    defineCount("Max input port length : ", "Max input port length", &xMaxInputPortLength);
}

void xCmdDefineMaxTransitionLength()
{
    defineCount("Max transition length : ", "Max transition length", &xMaxTransitionLength);
}

void xCmdDefineMaxInstance()
{
    defineCount("Max no of instances of one process type : ", "Max no of instances of one process type",
                &xMaxInstances);
}
