// Moving through the behaviour tree, paths, the root, traces and observers.
#include "monitor/navigate.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "comm/sbclient.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/lists.h"
#include "monitor/navigate_internal.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/scope.h"

// The command bodies here read their parameters through the prompt readers, ask the tree functions
// to move the current node, and report how far the move got. Most moves end with
// xSetScopeFromNode, so that the examination scope belongs to the node just reached. The current
// node, the scope and the scan pointer are state shared with the rest of the monitor. In the step
// commands a refused answer returns before anything moves. Changing the root also clears the
// reports, which belong to the tree as it was.
void xNavPrint(const char *format, ...)
{
    // Longer output is cut to 2047 characters plus the terminator, since vsnprintf stops at the
    // size it is given.
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    xPrintString(text);
}

std::string xNavPIdText(PId pid)
{
    const char *text = xWritePId(&pid);
    return text ? text : "";
}

void xNavClearReports()
{
    xClearTreeReports(xTreeRoot);
    xClearReports();
    xUpdateReportViewer();
}

namespace {

// "Steps : " with 1 as the default; 0 when the answer was refused.
int xReadSteps(const char *prompt, int32_t *steps)
{
    int isDefault = 0;
    if (!xReadPositiveInt(prompt, steps, &isDefault))
        return 0;
    // The flag decides, whatever the reader left in steps, so a default answer means one step.
    if (isDefault)
        *steps = 1;
    return 1;
}

// The done text must hold one %d, which takes the step count. A shortfall means the walk ran out
// of children: 5 wanted and 3 done gives "No down node after 3 steps".
void xDownMessage(const char *done, int32_t steps, int32_t wanted)
{
    if (steps == wanted)
        xNavPrint(done, steps);
    else
        xNavPrint("No down node after %d steps\n", steps);
}

void xPrintInstanceList()
{
    xPrintProcessListHeader();
    xListAllInstances();
}

// The child number for Next and Continue-Until-Branch; 0 when refused.
int xReadChildNumber(int32_t children, int32_t *number)
{
    return xReadEntryNumber("Next node number : ", number, children);
}

// Peeks past blanks and tabs with a local pointer, so xScanPointer stays where it is for the
// reader that follows.
int xNextIsSemicolon()
{
    const char *p = xScanPointer;
    while (*p == ' ' || *p == '\t')
        p++;
    return *p == ';';
}

void xSetObserver(int on, const char *message)
{
    int isDefault = 0;
    IdNode *node = xReadName("Process name : ", xProcessMask, xSystemNode, &isDefault, 0, nullptr);
    // The kind must be checked before the cast below, which would otherwise write the observer
    // flag into a node of another type.
    if (!node || node->kind != xProcessEC) {
        xPrintString("Unknown process name.\n");
        return;
    }
    static_cast<xPrsIdNode *>(node)->isObserver = on;
    xNavPrint(message, node->name);
    xStateSpaceOptionsChanged();
}

// Walks the tree depth first and threads found through the recursion, so the heading is printed
// once, before the first observer at whatever depth, and a result of 0 tells the caller there was
// none.
int xListObserversBelow(IdNode *node, int found)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        if (c->kind == xProcessEC && static_cast<xPrsIdNode *>(c)->isObserver) {
            if (!found)
                xPrintString("Observer processes:\n");
            found = 1;
            xNavPrint("%s\n", c->name);
        }
        found = xListObserversBelow(c, found);
    }
    return found;
}

} // namespace

void xCmdTop()
{
    xGoUp(999999);
    xSetScopeFromNode();
}

void xCmdBottom()
{
    xGoDown(999999);
    xSetScopeFromNode();
}

void xCmdFirst()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    int32_t steps = 0;
    // The count is tested first: the other way round, one more step would be taken after the
    // wanted number was reached.
    while (steps < wanted && xGotoNext(1) > 0)
        steps++;
    xDownMessage("Down %d steps\n", steps, wanted);
}

void xCmdDown()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    xDownMessage("Down %d steps\n", xGoDown(wanted), wanted);
    xSetScopeFromNode();
}

void xCmdUp()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    int32_t steps = xGoUp(wanted);
    if (steps == 0)
        xPrintString("No up node\n");
    else if (steps < wanted)
        xNavPrint("Reached start state node after %d steps\n", steps);
    xSetScopeFromNode();
}

void xCmdRandomDown()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    xDownMessage("Random down %d steps\n", xRandomDown(wanted), wanted);
    xSetScopeFromNode();
}

void xCmdRight()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    int32_t moved = xGoRight(wanted);
    if (moved == 0) {
        xPrintString("No right node\n");
        return;
    }
    if (moved < wanted)
        xNavPrint("Reached rightmost state node after %d steps\n", moved);
    xPrintInstanceList();
    xSetScopeFromNode();
}

void xCmdLeft()
{
    int32_t wanted = 0;
    if (!xReadSteps("Steps : ", &wanted))
        return;
    int32_t moved = xGoLeft(wanted);
    // A negative count is made positive before the comparisons, so -3 with 5 wanted is reported as
    // 3 steps.
    if (moved < 0)
        moved = -moved;
    if (moved == 0) {
        xPrintString("No left node\n");
        return;
    }
    if (moved < wanted)
        xNavPrint("Reached leftmost state node after %d steps\n", moved);
    xPrintInstanceList();
    xSetScopeFromNode();
}

void xCmdContinueUntilBranch()
{
    int32_t children = xCountNextNodes();
    if (children == 0) {
        xPrintString("No nodes found\n");
        return;
    }
    int32_t number = 1;
    // A single child leaves nothing to choose, so number stays 1 and no prompt appears.
    if (children > 1 && !xReadChildNumber(children, &number))
        return;
    int32_t steps = xContinueUntilBranch(number);
    // A count of 100 alone does not show that the limit was hit, as the walk may have met a branch
    // or a leaf on that very step. Exactly one child left means it could have gone on.
    if (steps == 100 && xCountNextNodes() == 1)
        xNavPrint("Down %d steps. Limited to 100 steps to prevent loops.\n", steps);
    else
        xNavPrint("Down %d steps\n", steps);
    xSetScopeFromNode();
}

void xCmdContinueUpUntilBranch()
{
    int32_t steps = xContinueUpUntilBranch();
    if (steps == 0)
        xPrintString("No up node\n");
    else
        xNavPrint("Up %d steps\n", steps);
    xSetScopeFromNode();
}

void xCmdNext()
{
    int32_t children = xCountNextNodes();
    if (children == 0) {
        xPrintString("No nodes found\n");
        return;
    }
    int32_t number = 0;
    if (!xReadChildNumber(children, &number))
        return;
    xGotoNext(number);
    xSetScopeFromNode();
}

void xCmdListNext()
{
    xListNextNodes();
}

void xCmdExamineState()
{
    xExamineState(nullptr);
}

void xCmdShowNavigator()
{
    if (!xBrokerConnected) {
        xPrintString("No connection with the Switchboard\n");
        return;
    }
    if (CommandSource == xCommandFileCS)
        return;
    xShowNavigator();
}

void xCmdPrintPath()
{
    TreePath path = xCopyCurrentPath();
    std::string line;
    // The entries are child numbers stored in pointer slots, and a null slot ends the list. A path
    // of 2 and 1 prints as "2 1 0", and that closing 0 also ends the input when the line is given
    // to xCmdGotoPath.
    for (int i = 0; path && path[i]; i++)
        line += std::to_string(static_cast<long>(reinterpret_cast<intptr_t>(path[i]))) + " ";
    line += "0\n";
    xPrintString(line.c_str());
    xFreeTreePath(&path);
}

void xCmdGotoPath()
{
    TreePath path = nullptr;
    int32_t count = 0;
    // A ";" ends the numbers: the reader would take its default for ever.
    while (!xNextIsSemicolon()) {
        int32_t number = 0;
        int isDefault = 0;
        if (!xReadIntAtLeast("Next node number : ", 0, &number, &isDefault))
            break;
        if (isDefault)
            number = 1;
        // Zero cannot be stored as a step, because it would read as the null that ends the list.
        if (number < 1)
            break;
        xListAppend(&path, reinterpret_cast<void *>(static_cast<intptr_t>(number)));
        count++;
    }
    int32_t steps = xGotoPath(path);
    // The step count is also the index of the first entry that could not be followed. For the path
    // 2, 5, 1 with one step done, path[1] is 5, so the message names parameter 2 with value 5.
    if (steps < count) {
        xPrintString("Failed during goto-path command.\n");
        xNavPrint("Parameter %d (value %d) > number of next nodes\n", steps + 1,
                  static_cast<int>(reinterpret_cast<intptr_t>(path[steps])));
        xNavPrint("Followed the path to step %d only.\n", steps);
    }
    xFreeTreePath(&path);
    xSetScopeFromNode();
}

void xCmdDefineRoot()
{
    switch (xReadChoice("Select root : ", "Current", "Original")) {
    case 1:
        xDefineRootCurrent();
        xPrintString("Root of behaviour tree set to current system state\n");
        break;
    case 2:
        xDefineRootOriginal();
        xPrintString("Root of behaviour tree set to original start state\n");
        // The states the scope pointed into are gone.
        xSetScopeFromNode();
        break;
    default:
        xPrintString("Illegal parameter value\n");
        // The root is unchanged here, so the reports still fit the tree and the clearing below is
        // skipped.
        return;
    }
    xNavClearReports();
}

void xCmdPrintTrace()
{
    int32_t levels = 0;
    if (!xReadSteps("Number of levels : ", &levels))
        return;
    xPrintTrace(levels);
}

void xCmdDefineObserver()
{
    xSetObserver(1, "Observer: %s\n");
}

void xCmdClearObserver()
{
    xSetObserver(0, "Observer cleared: %s\n");
}

void xListObservers()
{
    if (!xListObserversBelow(&SymbolTableRoot, 0))
        xPrintString("No observer process defined\n");
}

void xCmdListObservers()
{
    xListObservers();
}
