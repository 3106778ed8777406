// Requests between tools: a request waits for its reply and hands every
// other message to the monitor meanwhile; on it sit the broker services.
#include <cstdio>

#include "comm/sbclient.h"
#include "comm/sbclient_internal.h"
#include "comm/upcalls.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"

int32_t xStartedByBroker = 0;
int32_t xBrokerConnected = 0;
int32_t xGuiToolId = 0;
int32_t xToolKind = 25000;
int32_t xMscTraceDiagram = 0;
int32_t xSBJoinedLater = 0;

namespace {

// A reply has hundreds digit 2 where its request has 1; the thousands part
// and the last two digits agree.
bool xIsReply(int request, int message)
{
    return request / 100 % 10 == 1 && message / 100 % 10 == 2 &&
           request - request % 1000 == message - message % 1000 && request % 100 == message % 100;
}

// Sends the request; gives the numbers of the reply's fields that sscanf
// filled from format, 0 when the request failed.
int xAsk(int tool, int request, const char *text, const char *format, int *a, int *b, int *c)
{
    char *reply = nullptr;
    int filled = 0;
    if (xSBRequest(tool, request, text, &reply) == 0 && reply)
        filled = std::sscanf(reply, format, a, b, c);
    xFreeText(reply);
    return filled;
}

} // namespace

int xSBRequest(int tool, int request, const char *text, char **reply)
{
    *reply = nullptr;
    int result = xSBSend(tool, request, text);
    if (result < 0)
        return 100 + result;
    for (;;) {
        int sender = 0, message = 0, length = 0;
        char *data = nullptr;
        result = xSBRead(-1, &sender, &message, &data, &length);
        if (result != 0)
            return 100 + result;
        if (xIsReply(request, message) && (sender == tool || sender == 0)) {
            int code = 10;
            if (data) {
                *reply = xDupString(data);
                if (std::sscanf(data, "%d", &code) != 1)
                    code = 10;
                xFree(data);
            }
            return code;
        }
        xSBHandleMessage(sender, message, data, length);
        if (data)
            xFree(data);
        // The awaited tool has gone: no reply will come.
        if (message == 3003 && sender == tool && tool != 0)
            return 11;
    }
}

int xSBStartTool(int toolKind)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", toolKind);
    int code = 0, tool = 0, unused = 0;
    return xAsk(0, 1101, text, "%d %d", &code, &tool, &unused) == 2 ? tool : 0;
}

int xSBStartToolNoGraphics(int toolKind)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d -nographics", toolKind);
    int code = 0, tool = 0, unused = 0;
    return xAsk(0, 1101, text, "%d %d", &code, &tool, &unused) == 2 ? tool : 0;
}

int xSBToolAlive(int tool)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", tool);
    int code = 0, alive = 0, unused = 0;
    return xAsk(0, 1103, text, "%d %d", &code, &alive, &unused) == 2 ? alive : 0;
}

int xSBFindTool(int toolKind)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", toolKind);
    int code = 0, count = 0, tool = 0;
    return xAsk(0, 1104, text, "%d %d %d", &code, &count, &tool) == 3 ? tool : 0;
}

void xSBStopTool(int tool)
{
    char *reply = nullptr;
    xSBRequest(tool, 3101, "1", &reply);
    xFreeText(reply);
}

int xSBStartAndConnect()
{
    int id = SBClientInit(25000, "", nullptr);
    if (id < 0)
        return 0;
    if (!xBrokerConnected)
        xSBJoinedLater = 1;
    return id;
}
