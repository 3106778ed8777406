// Where the next command line comes from: waiting for input while broker
// messages are handled, taking the next command, and reading the next line
// from a command file, the console, Viewdeck or a remote request.
#include <chrono>
#include <cstring>
#include <thread>

#include "comm/sbclient.h"
#include "host/host.h"
#include "kernel/alloc.h"
#include "kernel/exitprog.h"
#include "monitor/output.h"
#include "monitor/output_local.h"
#include "monitor/sbservices.h"


namespace {

// Longest line text kept: the line array also holds its newline and NUL.
constexpr size_t xMaxLineText = xLineBufferSize - 2;

// Reads and handles one broker message. 0 when the read failed.
int xReadBrokerMessage(int wait, int quiet)
{
    int sender = 0, message = 0, length = 0;
    char *data = nullptr;
    if (xSBRead(wait, &sender, &message, &data, &length) != 0) {
        if (data)
            xFree(data);
        int error = SBErrno();
        if (error == SB_ERR_NOT_CONNECTED || error == SB_ERR_NO_CHANNEL)
            xLostContact();
        if (!quiet)
            xInternalError("xLoopForInput: xSBRead returns not OK\n");
        return 0;
    }
    xSBHandleMessage(sender, message, data, length);
    if (data)
        xFree(data);
    return 1;
}

int xTextPending()
{
    return xViewdeckTextPending || xValComPending;
}

// The line that stands for "no command file open": the scanner reads it as
// end of input.
void xSetEndOfInputLine()
{
    xLineBuffer[0] = static_cast<char>(0xFF);
    xLineBuffer[1] = '\0';
    xLineIsEndOfInput = 1;
}

void xSetEmptyLine()
{
    std::strcpy(xLineBuffer, "\n");
}

void xLineTooLong()
{
    xPrintString("Input line too long, ignored\n");
    xSetEmptyLine();
}

// One line of the command file on top of the stack, byte by byte. Only a CR
// directly before the LF is dropped; a NUL ends the line's text. At the end
// of the file it is closed and popped.
void xReadFileLine(FILE *file)
{
    size_t length = 0;
    int tooLong = 0, cut = 0, carriageReturn = 0, atEnd = 0;
    auto keep = [&](int c) {
        if (cut || tooLong)
            return;
        if (c == '\0')
            cut = 1;
        else if (length >= xMaxLineText)
            tooLong = 1;
        else
            xLineBuffer[length++] = static_cast<char>(c);
    };
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF) {
            atEnd = 1;
            break;
        }
        if (c == '\n')
            break;
        // A CR is kept unless the LF follows at once.
        if (carriageReturn)
            keep('\r');
        carriageReturn = c == '\r';
        if (!carriageReturn)
            keep(c);
    }
    if (atEnd && carriageReturn)
        keep('\r');
    xLineBuffer[length] = '\n';
    xLineBuffer[length + 1] = '\0';
    if (atEnd) {
        std::fclose(file);
        xPopIncludeFile();
        if (xOutputSuppression == 2)
            xOutputSuppression = 1;
    }
    if (tooLong)
        xLineTooLong();
}

void xReadConsoleLine()
{
    size_t length = 0;
    int result = xConsoleReadLine(xLineBuffer, xLineBufferSize - 1, &length);
    if (result == 0)
        xExitProgram(0);
    if (result == 3 || length > xMaxLineText) {
        xLineTooLong();
        return;
    }
    // A NUL ends the line's text; a last line without newline still gets one.
    void *nul = std::memchr(xLineBuffer, '\0', length);
    if (nul)
        length = static_cast<size_t>(static_cast<char *>(nul) - xLineBuffer);
    xLineBuffer[length] = '\n';
    xLineBuffer[length + 1] = '\0';
}

// Pieces from Viewdeck are joined until one brings a newline.
void xReadViewdeckLine()
{
    size_t length = 0;
    int reported = 0, tooLong = 0;
    xLineBuffer[0] = '\0';
    while (!std::memchr(xLineBuffer, '\n', length)) {
        xWaitForInput(viewdeckCS, reported);
        if (!xViewdeckTextPending) {
            if (!reported)
                xInternalError("xNextLine: Error while reading from Switchboard.\n");
            reported = 1;
            std::strcpy(xLineBuffer, "Communication error");
            length = std::strlen(xLineBuffer);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        xViewdeckTextPending = 0;
        size_t piece = std::strlen(xViewdeckText);
        const char *newline = static_cast<const char *>(std::memchr(xViewdeckText, '\n', piece));
        if (length + piece > xMaxLineText + 1 && newline)
            piece = static_cast<size_t>(newline - xViewdeckText) + 1;
        if (tooLong || length + piece > xMaxLineText + 1) {
            tooLong = 1;
            if (newline)
                break;
            continue;
        }
        std::memcpy(xLineBuffer + length, xViewdeckText, piece);
        length += piece;
        xLineBuffer[length] = '\0';
    }
    if (tooLong)
        xLineTooLong();
}

}  // namespace

int xWaitForInput(int source, int quiet)
{
    if (source == xAnyCS) {
        if (xStartedByBroker) {
            while (!xTextPending())
                if (!xReadBrokerMessage(-1, quiet))
                    return 0;
            return 1;
        }
        if (!xBrokerConnected)
            return 1;
        int key = xWaitForKey(100000);
        while (!key && !xTextPending()) {
            xSBPoll();
            if (xTextPending())
                break;
            key = xWaitForKey(100000);
        }
        return 1;
    }
    if (source == viewdeckCS) {
        if (xGuiToolId == 0) {
            if (!quiet)
                xInternalError("xLoopForInput: CommandSource is viewdeckCS but VIEWDECK is not connected\n");
            return 0;
        }
        while (!xViewdeckTextPending)
            if (!xReadBrokerMessage(-1, quiet))
                return 0;
        return 1;
    }
    if (source == xConsoleCS || source == xRemoteCS)
        return 1;
    if (!quiet)
        xInternalError("xLoopForInput: Unknown source\n");
    return 0;
}

void xLoopForInput(int source)
{
    xWaitForInput(source, 0);
}

int xNextCommand()
{
    char *p = xScanPointer;
    while (*p && *p != ';' && *p != '\n')
        p++;
    if (*p == ';') {
        p++;
        while (*p == ' ' || *p == '\t' || *p == '\n')
            p++;
        if (*p) {
            xScanPointer = p;
            return static_cast<unsigned char>(*p);
        }
    }
    *p = '\0';
    xScanPointer = p;
    if (xInCommandFile()) {
        CommandSource = xCommandFileCS;
        return 0;
    }
    xLoopForInput(xAnyCS);
    if (xValComPending) {
        CommandSource = xRemoteCS;
        xValComReplyTo = xValComSender;
        const char *text = xValComText;
        while (*text == ' ' || *text == '\t')
            text++;
        if (*text == 'l') {
            xValComLog = 1;
        } else if (*text == 'n') {
            xValComLog = 0;
        } else {
            xValComLog = 1;
            std::snprintf(xMessageText, sizeof xMessageText,
                          "Error in switchboard message: %s\n", xValComText);
            xPrintString(xMessageText);
        }
        while (*text && *text != ' ' && *text != '\t')
            text++;
        while (*text == ' ' || *text == '\t')
            text++;
        // The request's one line ends in a newline like every other line, so
        // that its last word is not read into a second line.
        size_t length = std::strlen(text);
        if (length > xMaxLineText)
            length = xMaxLineText;
        std::memmove(xLineBuffer, text, length);
        xLineBuffer[length] = '\0';
        xLineIsEndOfInput = 0;
        xLineSerial++;
        xScanPointer = xLineBuffer;
        if (xValComLog) {
            xPrintString(xLineBuffer);
            xPrintString("\n");
        }
        if (xCommandLogOn && xCommandLogFile) {
            std::fputs(xLineBuffer, xCommandLogFile);
            std::fputs("\n", xCommandLogFile);
            std::fflush(xCommandLogFile);
        }
        xLineBuffer[length] = '\n';
        xLineBuffer[length + 1] = '\0';
        xValComPending = 0;
        return 0;
    }
    CommandSource = xViewdeckTextPending ? viewdeckCS : xConsoleCS;
    return 0;
}

void xNextLine()
{
    xLineIsEndOfInput = 0;
    xLineSerial++;
    switch (CommandSource) {
    case xCommandFileCS: {
        FILE *file = xCurrentCommandFile();
        if (!file)
            xSetEndOfInputLine();
        else
            xReadFileLine(file);
        break;
    }
    case viewdeckCS:
        xReadViewdeckLine();
        break;
    case xRemoteCS:
        xSetEmptyLine();
        break;
    default:
        xReadConsoleLine();
        break;
    }

    if (!xLineIsEndOfInput) {
        if (xInCommandFile()) {
            xRouteOutput(xLineBuffer);
        } else if (CommandSource == xRemoteCS && xValComLog) {
            xPrintString(xLineBuffer);
            xPrintString("\n");
        } else if (xInteractionLogOn && xInteractionLogFile) {
            std::fputs(xLineBuffer, xInteractionLogFile);
        }
    }
    xScanPointer = xLineBuffer;
    if (xCommandLogOn && xCommandLogFile && !xLineIsEndOfInput) {
        std::fputs(xLineBuffer, xCommandLogFile);
        std::fflush(xCommandLogFile);
    }
    // Notice the end of a command file right after its last line, so that
    // the next command already comes from the enclosing source.
    FILE *file = xCurrentCommandFile();
    if (file) {
        int c = std::fgetc(file);
        if (c == EOF) {
            std::fclose(file);
            xPopIncludeFile();
            if (xOutputSuppression == 2)
                xOutputSuppression = 1;
        } else {
            std::ungetc(c, file);
        }
    }
}
