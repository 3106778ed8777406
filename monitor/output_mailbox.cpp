// The two mailboxes that broker messages fill with command texts (Viewdeck
// text and remote command requests), and the answers to Viewdeck queries.
#include <cstring>

#include "comm/sbclient.h"
#include "host/host.h"
#include "kernel/alloc.h"
#include "monitor/output.h"

namespace {

// A mailbox holds at most this many characters and its NUL.
constexpr size_t xMaxMailText = xLineBufferSize - 1;

size_t xTextLength(const char *text, int length)
{
    if (!text || length <= 0)
        return 0;
    return strnlen(text, static_cast<size_t>(length));
}

}  // namespace

void xHandleViewdeckMessage(const char *text, int length)
{
    size_t piece = xTextLength(text, length);
    size_t stored = xViewdeckTextPending ? std::strlen(xViewdeckText) : 0;
    if (stored + piece > xMaxMailText) {
        xWriteStdout("ERROR in xHandleViewdeckMessage: command too long:\n");
        piece = xMaxMailText - stored;
    }
    std::memcpy(xViewdeckText + stored, text ? text : "", piece);
    xViewdeckText[stored + piece] = '\0';
    xViewdeckTextPending = 1;
}

// Every remote command request is accepted or refused here and nowhere else,
// so that a check of who may send commands has one place.
void xHandleValCom(int32_t sender, const char *text, int length)
{
    const char *answer;
    size_t size = xTextLength(text, length);
    if (xValComPending) {
        answer = "BUSY";
    } else if (size > xMaxMailText) {
        answer = "ERROR Command too long.";
    } else {
        std::memcpy(xValComText, text ? text : "", size);
        xValComText[size] = '\0';
        for (char *p = xValComText; *p; p++)
            if (*p == '\n')
                *p = ' ';
        xValComPending = 1;
        xValComSender = sender;
        return;
    }
    if (xSBSend(sender, 25201, answer) == -1) {
        std::snprintf(xMessageText, sizeof xMessageText, "xHandleValCom: !!! %s%d !!!\n",
                      "Error when sending SEVALCOMBUSY, sperrno: ", SBErrno());
        xPrintString(xMessageText);
    }
}

char *xHandleViewdeckQuery(const char *text, int length)
{
    static char emptyReply[] = "0 Empty message";
    static char notImplemented[] = "0 Not implemented";
    if (!text || length <= 0)
        return emptyReply;
    if (text[0] != '[')
        return notImplemented;

    // Work on a terminated copy: a name sent without its NUL keeps its last
    // letter.
    char *query = static_cast<char *>(xMalloc(static_cast<size_t>(length) + 1));
    std::memcpy(query, text, static_cast<size_t>(length));
    query[length] = '\0';

    xCaptureOutputOn();
    xResetResult();
    xAppendToResult("0 ");
    int digit = query[1];
    if (digit >= '1' && digit <= '3' && xViewdeckQueryAnswer) {
        xSavedLineBuffer = xLineBuffer;
        xSavedScanPointer = xScanPointer;
        xLineBuffer = query + 2;
        xScanPointer = query + 2;
        xViewdeckQueryAnswer(digit - '0');
        xLineBuffer = xSavedLineBuffer;
        xScanPointer = xSavedScanPointer;
        xSavedLineBuffer = nullptr;
        xSavedScanPointer = nullptr;
    }
    xCaptureOutputOff();
    xFree(query);
    return ResultBuffer;
}
