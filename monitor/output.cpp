// The central output routine: suppression, capture into the ResultBuffer,
// routing by command source and the copy to the interaction log.
#include "monitor/output.h"

#include <cstring>
#include <string>

#include "comm/sbclient.h"
#include "host/host.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"
#include "monitor/output_local.h"

int32_t CommandSource = xConsoleCS;

static char xLineArray[xLineBufferSize];
char *xLineBuffer = xLineArray;
char *xScanPointer = xLineArray;
int xLineIsEndOfInput = 0;
char *xSavedLineBuffer = nullptr;
char *xSavedScanPointer = nullptr;
unsigned xLineSerial = 0;

char xViewdeckText[xLineBufferSize];
int xViewdeckTextPending = 0;
char xValComText[xLineBufferSize];
int xValComPending = 0;
int32_t xValComSender = 0;
int32_t xValComReplyTo = 0;
int xValComLog = 1;

int xOutputSuppression = 0;
int xCaptureOutput = 0;
char *ResultBuffer = nullptr;
char *xResultEnd = nullptr;
char *xScratchText = nullptr;
char xMessageText[xMessageTextSize];

int xInteractionLogOn = 0;
FILE *xInteractionLogFile = nullptr;
std::string xInteractionLogName;
int xCommandLogOn = 0;
FILE *xCommandLogFile = nullptr;
std::string xCommandLogName;


xViewdeckQueryFunc xViewdeckQueryAnswer = nullptr;

void xInitMonitorIO()
{
    xLineBuffer = xLineArray;
    xScanPointer = xLineArray;
    xLineArray[0] = '\0';
    xLineIsEndOfInput = 0;
    xInteractionLogOn = 0;
    xInteractionLogFile = nullptr;
    xInteractionLogName.clear();
    xCommandLogOn = 0;
    xCommandLogFile = nullptr;
    xCommandLogName.clear();
    xResetIncludeStack();
    xSavedLineBuffer = nullptr;
    xSavedScanPointer = nullptr;
    if (!ResultBuffer)
        ResultBuffer = static_cast<char *>(xAllocBlock(xResultBufferSize));
    if (!xScratchText)
        xScratchText = static_cast<char *>(xAllocBlock(xScratchTextSize));
    xResetResult();
}

void xPrintString(const char *text)
{
    xRouteOutput(text);
}

void xRouteOutput(const char *text)
{
    if (!text)
        return;
    if (xOutputSuppression == 1 && std::strncmp(text, "\nComman", 7) == 0)
        xOutputSuppression = 0;
    if (xOutputSuppression != 0)
        return;
    if (xCaptureOutput) {
        xAppendToResult(text);
        return;
    }
    int partner = xGuiToolId != 0;
    int source = CommandSource;
    if (source == viewdeckCS || (source == xCommandFileCS && partner) ||
        (source == xRemoteCS && xValComLog && partner)) {
        char *reply = nullptr;
        xSBRequest(xGuiToolId, 18103, text, &reply);
        if (reply)
            xFreeText(reply);
    }
    if (source == xRemoteCS)
        xSBSend(xValComReplyTo, 25002, text);
    if (source == xConsoleCS)
        xWriteStdout(text);
    // A logged remote request shows locally on Viewdeck when there is a
    // partner, else here: never on both.
    if (!partner && (source == xCommandFileCS || (source == xRemoteCS && xValComLog)))
        xWriteStdout(text);
    if (xInteractionLogOn && xInteractionLogFile)
        std::fputs(text, xInteractionLogFile);
}

void xInternalError(const char *text)
{
    // The caller may have formatted its text into xMessageText itself.
    std::string message = "\nINTERNAL ERROR: ";
    message += text ? text : "";
    message += "\n";
    std::snprintf(xMessageText, sizeof xMessageText, "%s", message.c_str());
    xPrintString(xMessageText);
}

void xCaptureOutputOn()
{
    xCaptureOutput = 1;
}

void xCaptureOutputOff()
{
    xCaptureOutput = 0;
}

void xResetResult()
{
    if (!ResultBuffer)
        return;
    xResultEnd = ResultBuffer;
    *xResultEnd = '\0';
}

void xAppendToResult(const char *text)
{
    if (!ResultBuffer || !text)
        return;
    size_t used = static_cast<size_t>(xResultEnd - ResultBuffer);
    size_t length = std::strlen(text);
    if (used + length < static_cast<size_t>(xResultCutPos)) {
        std::memcpy(xResultEnd, text, length + 1);
        xResultEnd += length;
        return;
    }
    // A full buffer always ends in "..." at the cut position.
    if (used < static_cast<size_t>(xResultCutPos))
        std::memcpy(xResultEnd, text, xResultCutPos - used);
    xResultEnd = ResultBuffer + xResultCutPos;
    std::memcpy(xResultEnd, "...", 3);
    xResultEnd += 3;
    *xResultEnd = '\0';
}

void xSetSilentStart()
{
    xOutputSuppression = 2;
}

void xAnswerPendingRequester()
{
    if (CommandSource == xRemoteCS)
        xSBSend(xValComReplyTo, 25201, "0");
    else if (CommandSource == viewdeckCS)
        xSBSend(xGuiToolId, 18201, "0");
}
