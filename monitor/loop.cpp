/*
 * Runs the monitor session: one start-up, then endless cycles that take a command line, look up
 * its first word, dispatch the command and answer whoever sent it. The word travels in the shared
 * xCommandToken, which command bodies may overwrite, so the lookup is done before dispatch.
 * CommandSource decides which prompt is printed and which tool gets the reply. A line that leads
 * to no command is skipped, so that its remaining words are not taken for the next command.
 */
#include "monitor/loop.h"
#include <cstdio>
#include "comm/sbclient.h"
#include "explore/rootstate.h"
#include "explore/tree.h"
#include "host/host.h"
#include "kernel/lists.h"
#include "monitor/commands.h"
#include "monitor/control.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"
#include "monitor/scanner.h"

char xCommandToken[xCommandTokenSize];

static CommandNode *xFirstCommand()
{
    return static_cast<CommandNode *>(xCommandList ? xCommandList->first : nullptr);
}

static CommandNode *xNextCommandNode(CommandNode *node)
{
    return static_cast<CommandNode *>(node->suc);
}

static void xPrintCommandName(CommandNode *node)
{
    snprintf(xMessageText, sizeof xMessageText, "%s ", node->name);
    xPrintString(xMessageText);
}

void xListCommands()
{
    for (CommandNode *node = xFirstCommand(); node; node = xNextCommandNode(node)) {
        // A number below 1 marks a hidden command: it is left out of listings but can still be
        // typed.
        if (node->commandNumber >= 1)
            xPrintCommandName(node);
    }
}

CommandNode *xFindCommand(const char *word)
{
    if (word[0] == '\0') {
        xPrintString("Command was not found\n");
        return nullptr;
    }
    CommandNode *visible = nullptr;
    CommandNode *hidden = nullptr;
    int visibleCount = 0;
    int hiddenCount = 0;
    for (CommandNode *node = xFirstCommand(); node; node = xNextCommandNode(node)) {
        int match = xMatchName(word, node->name);
        // An exact name ends the search at once, so a command whose full name also begins a longer
        // one is never ambiguous.
        if (match == 2)
            return node;
        if (match == 1) {
            if (node->commandNumber >= 1) {
                visible = node;
                visibleCount++;
            } else {
                hidden = node;
                hiddenCount++;
            }
        }
    }
    // Hidden matches are ignored here: one visible and three hidden abbreviations still give the
    // visible command.
    if (visibleCount == 1)
        return visible;
    if (visibleCount > 1) {
        xPrintString("Command was ambiguous, it might be an abbreviation of :\n");
        // The first walk kept only a count and the last match, so the candidates are collected by
        // matching again.
        for (CommandNode *node = xFirstCommand(); node; node = xNextCommandNode(node)) {
            if (node->commandNumber >= 1 && xMatchName(word, node->name) == 1)
                xPrintCommandName(node);
        }
        xPrintString("\n");
        return nullptr;
    }
    // Reached only without a visible match. Two or more hidden matches fall through to "not
    // found", so their names are not printed.
    if (hiddenCount == 1)
        return hidden;
    xPrintString("Command was not found\n");
    return nullptr;
}

// Viewdeck hears that the monitor is ready and answers; the answer is unused.
static void xAnnounceToViewdeck()
{
    if (xGuiToolId == 0)
        return;
    char *reply = nullptr;
    xSBRequest(xGuiToolId, 18102, "", &reply);
    // The reply text belongs to the caller and is released unread.
    xFreeText(reply);
}

void xMonitorStart()
{
    SystemState *start = xCopyRootState();
    // The tree root and the current state share this one copy.
    xTreeRoot->state = start;
    xCurrentSystemState = start;
    xPrintString("\nWelcome to the VUZ IRURIZOVE\n");
    char *dir = xGetStartDirectory();
    if (dir) {
        xSetCurrentDirectory(dir);
        xFreeText(dir);
    }
    xSetStartupFileName("valinit.com");
    xRunStartupFile();
    xPrintString("\nCommand :");
    xPrintString(" ");
    xAnnounceToViewdeck();
    xSetScopeFromNode();
}

// Reads the command word, handling "?" and its listing. Returns the token code
// with the word in xCommandToken, or -1 when the line holds no command.
static int xReadCommandWord()
{
    int code = xScanToken(xCommandToken, sizeof xCommandToken);
    if (code == xxEoln || code == xxMinus) {
        // Put back first, so that xSkipLine starts at this token and not beyond it.
        xUnscanToken(code, xCommandToken);
        xSkipLine();
        return -1;
    }
    if (code != xxQuestionMark)
        return code;
    // A word after "?" on the same line is returned as the command. Only a lone "?" or a second
    // "?" goes on to the prompt below.
    code = xScanToken(xCommandToken, sizeof xCommandToken);
    if (code == xxQuestionMark)
        xSkipLine();
    else if (code != xxEoln)
        return code;
    xPrintString("Enter a command : ");
    // The first prompt comes without a list; an empty answer or another "?" prints the commands
    // and asks again, until some other token arrives.
    for (;;) {
        code = xScanToken(xCommandToken, sizeof xCommandToken);
        if (code == xxQuestionMark)
            xSkipLine();
        else if (code != xxEoln)
            return code;
        xListCommands();
        xPrintString(": ");
    }
}

static void xPromptAndReply()
{
    // CommandSource is read after the command has run, so a command that changes it also changes
    // the prompt and the reply.
    switch (CommandSource) {
    case xCommandFileCS:
    case viewdeckCS:
        xPrintString("\nCommand :");
        xPrintString(" ");
        break;
    case xConsoleCS:
        xPrintString("\nCommand : ");
        break;
    case xRemoteCS:
        if (xValComLog) {
            xPrintString("\nCommand :");
            xPrintString(" ");
        }
        break;
    default:
        break;
    }
    // The reply goes to the tool whose command ran; a newer request may be
    // pending meanwhile.
    if (CommandSource == xRemoteCS)
        xSBSend(xValComReplyTo, 25201, "0");
    else if (CommandSource == viewdeckCS)
        xSBSend(xGuiToolId, 18201, "0");
    xAnnounceToViewdeck();
}

void xMonitorCycle()
{
    xNextCommand();
    int code = xReadCommandWord();
    if (code >= 0) {
        // A word starting with "#" makes the line a comment, skipped without a lookup or a
        // message.
        if (code == xxId && xCommandToken[0] == '#') {
            xSkipLine();
        } else {
            CommandNode *command = xFindCommand(xCommandToken);
            if (command)
                xDispatchCommand(command);
            else
                xSkipLine();
        }
    }
    // Also reached after blank, comment and unknown lines, so a tool gets its reply whatever the
    // line held.
    xPromptAndReply();
}

void xMonitor()
{
    xMonitorStart();
    for (;;)
        xMonitorCycle();
}
