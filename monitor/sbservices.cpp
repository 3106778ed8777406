/*
 * Connects the monitor to the other tools through the message broker. xSBPoll drains the waiting
 * messages into xSBHandleMessage, which answers them, passes them on or ends the program. The
 * outgoing services send requests through the same client and share the tool ids, where 0 means no
 * such tool. At the end xMonitorExit closes logs and viewers, while xSBExit announces the
 * departure and drops the connection, so requests to tools have to come before it.
 */
#include "monitor/sbservices.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include "comm/sbclient.h"
#include "comm/upcalls.h"
#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/exitprog.h"
#include "kernel/lists.h"
#include "kernel/runtime.h"
#include "monitor/output.h"
#include "monitor/scope.h"

int32_t xTreeToolId = 0;
int32_t xCoverageViewerToolId = 0;

static void xClearToolId(int32_t *id, int tool)
{
    if (*id == tool)
        *id = 0;
}

void xSBHandleMessage(int sender, int message, const char *data, int length)
{
    switch (message) {
    // The same number is broadcast by xSBExit on leaving. Each slot holding the sender's id is
    // emptied, so that later code does not address a tool that has gone.
    case 3003:
        xClearToolId(&xGuiToolId, sender);
        xClearToolId(&xTreeToolId, sender);
        xClearToolId(&xMscEditorToolId, sender);
        xClearToolId(&xNavigatorToolId, sender);
        xClearToolId(&xCoverageViewerToolId, sender);
        return;
    case 3101:
        // The answer has to go out first, because xExitProgram does not return and control never
        // reaches the next case.
        xSBSend(sender, 3201, "");
        xExitProgram(0);
    case 18101:
    case 18103:
        // An id of 0 means there is no partner, so it must not match a sender of 0. Messages from
        // other senders leave the switch and get the refusal below.
        if (sender == xGuiToolId && xGuiToolId != 0) {
            xHandleViewdeckMessage(data ? data : "", data ? length : 0);
            return;
        }
        break;
    case 18107:
        xSBSend(sender, 18207, xHandleViewdeckQuery(data, data ? length : 0));
        return;
    case 25101:
        xHandleValCom(sender, data ? data : "", data ? length : 0);
        return;
    default:
        break;
    }
    // A hundreds digit of 1 marks a request, and its answer has the number plus 100: 18101 gives
    // 181, whose last digit is 1, so 18201 is sent. Other unknown numbers are dropped without an
    // answer.
    if ((message / 100) % 10 == 1)
        xSBSend(sender, message + 100, "2 \"Service not supported\"");
}

void xLostContact()
{
    // After a nolog request or with a partner the text would otherwise go
    // only to the broker that has just gone.
    CommandSource = xConsoleCS;
    xPrintString("\nLost contact with Switchboard. Aborting ...\n");
    xExitProgram(1);
}

// Handles messages until a read returns non-zero. Each message's data belongs to this loop and is
// freed once handled, so a handler must copy what it wants to keep.
void xSBPoll()
{
    if (!xBrokerConnected)
        return;
    for (;;) {
        int sender = 0, message = 0, length = 0;
        char *data = nullptr;
        int result = xSBRead(1, &sender, &message, &data, &length);
        if (result != 0) {
            int error = SBErrno();
            // Only these two errors mean that the broker is gone. Any other non-zero result just
            // ends this round of polling.
            if (result == -1 && (error == SB_ERR_NOT_CONNECTED || error == SB_ERR_NO_CHANNEL))
                xLostContact();
            return;
        }
        xSBHandleMessage(sender, message, data, length);
        if (data)
            xFree(data);
    }
}

// "<status> <word>" with status 0: the word, or empty. A word longer than
// 254 characters is no directory at all, not a cut one.
static std::string xDirectoryFromReply(const char *reply)
{
    // sscanf does not count %n in its result, so 1 means the status was read, and used is the
    // offset just after it. For "0 /opt/x more" used is 1 and the word found is "/opt/x"; for "3
    // /opt/x" the result is empty.
    int status = 0, used = 0;
    if (!reply || sscanf(reply, "%d%n", &status, &used) != 1 || status != 0)
        return "";
    const char *word = reply + used;
    while (isspace(static_cast<unsigned char>(*word)))
        word++;
    size_t length = 0;
    while (word[length] && !isspace(static_cast<unsigned char>(word[length])))
        length++;
    return length > 254 ? "" : std::string(word, length);
}

// A failed request and an unusable reply both give an empty text, so callers need a single test.
// The reply is released on either path.
static std::string xAskDirectory(int tool, int request, const char *text)
{
    char *reply = nullptr;
    std::string dir;
    if (xSBRequest(tool, request, text, &reply) == 0)
        dir = xDirectoryFromReply(reply);
    xFreeText(reply);
    return dir;
}

// The project tool's start directory, ending in "/"; only with a Viewdeck
// partner or as the other kernel.
char *xGetStartDirectory()
{
    if (xGuiToolId == 0 && !(xBrokerConnected && xToolKind == 32000))
        return nullptr;
    int project = xSBFindTool(5000);
    if (project == 0)
        return nullptr;
    std::string dir = xAskDirectory(project, 5118, "0");
    if (dir.empty())
        return nullptr;
    // Callers can append a file name directly: "/a/b" becomes "/a/b/", while "/a/b/" stays as it
    // is.
    if (dir.back() != '/')
        dir += '/';
    return xDupString(dir.c_str());
}

char *xGetInstallDirectory()
{
    if (!xBrokerConnected)
        return nullptr;
    int broker = xSBFindTool(1000);
    if (broker == 0)
        return nullptr;
    std::string dir = xAskDirectory(broker, 1112, "");
    return dir.empty() ? nullptr : xDupString(dir.c_str());
}

int xShowInCoverageViewer(const char *text)
{
    if (!xBrokerConnected)
        return 0;
    // The id is kept between calls, so a running viewer is reused. One that no longer answers as
    // alive is replaced by a new one.
    if (xCoverageViewerToolId == 0 || !xSBToolAlive(xCoverageViewerToolId)) {
        xCoverageViewerToolId = xSBStartTool(11000);
        if (xCoverageViewerToolId == 0)
            return 0;
    }
    const struct {
        int request;
        const char *text;
    } steps[] = {{11101, text}, {11102, "SYMBOL"}, {11103, "0 1"}, {3160, nullptr}};
    // The requests go out in table order and their results are ignored, so the viewer's id is
    // returned even if one of them fails.
    for (const auto &step : steps) {
        char *reply = nullptr;
        xSBRequest(xCoverageViewerToolId, step.request, step.text, &reply);
        xFreeText(reply);
    }
    return xCoverageViewerToolId;
}

static void xCloseLog(int *on, FILE **file, const char *errorText)
{
    // The log is marked off before its file is closed. Standard output may serve as the log, and
    // it is neither closed nor forgotten here.
    if (!*on)
        return;
    *on = 0;
    if (*file && *file != stdout && fclose(*file) != 0)
        xPrintString(errorText);
    if (*file != stdout)
        *file = nullptr;
}

void xMonitorExit()
{
    xCloseLog(&xInteractionLogOn, &xInteractionLogFile, "Error closing Interaction Logfile\n");
    xCloseLog(&xCommandLogOn, &xCommandLogFile, "Error closing Command Logfile\n");
    if (xCoverageViewerToolId != 0) {
        xSBStopTool(xCoverageViewerToolId);
        xCoverageViewerToolId = 0;
    }
    if (xNavigatorToolId != 0) {
        xSBStopTool(xNavigatorToolId);
        xNavigatorToolId = 0;
    }
    // The editor gets a request about the open diagram, "7 1" for diagram 7, but is not stopped.
    // Its id stays set because xSBExit may still need it.
    if (xMscEditorToolId != 0 && xMscTraceDiagram != 0) {
        char text[32];
        char *reply = nullptr;
        snprintf(text, sizeof text, "%d 1", static_cast<int>(xMscTraceDiagram));
        xSBRequest(xMscEditorToolId, 4104, text, &reply);
        xFreeText(reply);
    }
}

void xSBExit()
{
    if (xBrokerConnected) {
        if (xTreeToolId != 0) {
            xSBStopTool(xTreeToolId);
            xTreeToolId = 0;
        }
    } else if (xSBJoinedLater) {
        // Joined only to have a diagram converted: the editor goes, and the
        // client still leaves the broker properly.
        if (xMscEditorToolId != 0) {
            xSBStopTool(xMscEditorToolId);
            xMscEditorToolId = 0;
        }
    } else {
        return;
    }
    // The broadcast needs the open connection, so it comes before the close. With both flags then
    // 0, a second call returns early.
    xSBBroadcast(3003, nullptr);
    SBClientClose();
    xBrokerConnected = 0;
    xSBJoinedLater = 0;
}

int32_t xGetCurrentDepth()
{
    switch (xRunMode) {
    case 0:
        return xCurrentNodeDepth();
    case 1:
        // With a start path of length 4 and a top stack index of 2, the depth is 4 + 2 + 1 = 7.
        return xExhaustiveStartPathLength + xExhaustiveDepth + 1;
    case 2:
        return xBitStateStartPathLength + xBitStateDepth + 1;
    default:
        xPrintString("INTERNAL ERROR: Unknown exploration mode in UREval/Depth\n");
        return -1;
    }
}
