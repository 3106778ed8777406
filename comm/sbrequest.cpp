// Requests between tools: a request waits for its reply and hands every
// other message to the monitor meanwhile; on it sit the broker services.
#include <cstdio>
#include <string>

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
int32_t xMscEditorToolId = 0;
int32_t xNavigatorToolId = 0;
int32_t xSBJoinedLater = 0;

namespace {

// A reply has hundreds digit 2 where its request has 1; the thousands part
// and the last two digits agree.
bool xIsReply(int request, int message)
{
    return request / 100 % 10 == 1 && message / 100 % 10 == 2 &&
           request - request % 1000 == message - message % 1000 && request % 100 == message % 100;
}

// Field `field` (1-based) of the broker's reply to request, which must
// hold at least `count` integers; 0 when the request fails or the reply is
// short.
int xBrokerField(int request, const char *text, int count, int field)
{
    int values[3] = {0, 0, 0};
    char *reply = nullptr;
    int filled = 0;
    if (xSBRequest(0, request, text, &reply) == 0 && reply)
        filled = std::sscanf(reply, "%d %d %d", &values[0], &values[1], &values[2]);
    xFreeText(reply);
    return filled >= count ? values[field - 1] : 0;
}

std::string xNumber(int value) { return std::to_string(value); }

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

int xSBStartTool(int toolKind) { return xBrokerField(1101, xNumber(toolKind).c_str(), 2, 2); }

int xSBStartToolNoGraphics(int toolKind)
{
    return xBrokerField(1101, (xNumber(toolKind) + " -nographics").c_str(), 2, 2);
}

int xSBToolAlive(int tool) { return xBrokerField(1103, xNumber(tool).c_str(), 2, 2); }

int xSBFindTool(int toolKind) { return xBrokerField(1104, xNumber(toolKind).c_str(), 3, 3); }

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

std::string xSBEscaped(const char *text)
{
    std::string escaped;
    for (const char *p = text; *p; p++) {
        if (*p == '"' || *p == '\\')
            escaped += '\\';
        escaped += *p;
    }
    return escaped;
}
