/*
 * Builds the list of monitor commands at startup and runs a command by its number.
 * xRegisterCommands sets up the root node, starts the other modules, then removes old nodes and
 * appends one per table row. xDispatchCommand finds the row with the node's number and calls its
 * handler. xRunningCommand points at the node meanwhile, so a shared handler can tell which
 * command it serves.
 */
#include "monitor/commands.h"
#include <cstdio>
#include <cstring>
#include "explore/reports.h"
#include "explore/rootstate.h"
#include "explore/rules.h"
#include "explore/statebuf.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/rulecmds.h"
#include "monitor/sigcommands.h"
#include "monitor/startup.h"
#include "monitor/trace.h"
#include "monitor/upcalls.h"

static IdNode xCommandRoot;
IdNode *xCommandList = nullptr;
CommandNode *xRunningCommand = nullptr;
xDispatchObserver xCommandDispatchObserver = nullptr;

void xAddCommand(const char *name, int32_t number)
{
    CommandNode *node = static_cast<CommandNode *>(xAllocBlock(sizeof(CommandNode)));
    node->kind = xMonitorCommandEC;
    node->name = xDupString(name);
    node->parent = xCommandList;
    node->commandNumber = number;
    // Walks to the last link, so the children keep the order of the calls. xCommandList must be
    // set before.
    IdNode **link = &xCommandList->first;
    while (*link)
        link = &(*link)->suc;
    *link = node;
}

void xRegisterCommands()
{
    xStartupStep("xCommandList");
    xCommandRoot.kind = xMonitorCommandEC;
    xCommandRoot.name = "";
    xCommandList = &xCommandRoot;
    xStartupStep("xCreateTreeRoot");
    xCreateTreeRoot();
    xStartupStep("xDefaultPriorities");
    xDefaultPriorities();
    xStartupStep("xMSCInitModule");
    xMSCInitModule();
    xStartupStep("xReportFileName");
    snprintf(xReportFileName, sizeof xReportFileName, "%s", "reports.rep");
    xStartupStep("xUserRule");
    xUserRule = nullptr;
    xPrintRuleHook = xPrintRuleValues;
    xStartupStep("xStateBuffer");
    xInitStateBuffer();
    xStartupStep("xTraceFlags");
    xSetInitialTraceFlags();
    xStartupStep("xSeedRandom");
    xSeedRandom(1);
    xStartupStep("xAddCommand");
    // A second start in one process replaces the table, not doubles it.
    while (IdNode *old = xCommandRoot.first) {
        // Unlinked before it is freed, so the root does not point at released memory.
        xCommandRoot.first = old->suc;
        xFreeString(const_cast<char **>(&old->name));
        xFreeBlockOf(&old, sizeof(CommandNode));
    }
    for (int i = 0; i < xCommandTableSize; i++)
        xAddCommand(xCommandTable[i].name, xCommandTable[i].number);
}

void xDispatchCommand(CommandNode *command)
{
    if (xCommandDispatchObserver)
        xCommandDispatchObserver(command);
    for (int i = 0; i < xCommandTableSize; i++) {
        if (xCommandTable[i].number == command->commandNumber) {
            // Saved so that a handler may dispatch another command and still find its own node
            // afterwards.
            CommandNode *outer = xRunningCommand;
            xRunningCommand = command;
            xCommandTable[i].handler();
            xRunningCommand = outer;
            return;
        }
    }
    xPrintString("Illegal command\n");
}

// Channel-Disable disables, Channel-Enable enables: told apart by the number.
void xCmdChannelEnableDisable()
{
    // 127 must match the number of Channel-Disable in the table; 128 gives 0 and enables.
    int disable = xRunningCommand && xRunningCommand->commandNumber == 127;
    if (xChannelEnableDisable(disable)) xStateSpaceOptionsChanged();
}
