// The Switchboard services over the installed client. Without a broker the
// stand-alone client answers every call with "not connected".
#include "comm/sbclient.h"

#include <cstdio>
#include <cstring>

#include "comm/upcalls.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"

int32_t xStartedByBroker = 0;
int32_t xBrokerConnected = 0;
int32_t xGuiToolId = 0;
int32_t xToolKind = 25000;
int32_t xMscTraceDiagram = 0;

namespace {

int xStandAloneSend(int, int, const char *) { return -1; }
int xStandAloneRead(int, int *, int *, char **data, int *length)
{
    *data = nullptr;
    *length = 0;
    return -1;
}
int xStandAloneError() { return SB_ERR_NOT_CONNECTED; }
void xStandAloneClose() {}
int xStandAloneOpen(int) { return SB_ERR_NOT_CONNECTED; }

const SBClient xStandAloneClient = {xStandAloneSend, xStandAloneRead, xStandAloneError,
                                    xStandAloneClose};
const SBClient *xClient = &xStandAloneClient;
xSBOpenFunc xOpen = xStandAloneOpen;

// The reply to a request carries the request's number with hundreds digit 2.
int xReplyNumber(int request) { return request - (request / 100 % 10) * 100 + 200; }

} // namespace

void xSBSetClient(const SBClient *client) { xClient = client ? client : &xStandAloneClient; }

const SBClient *xSBGetClient() { return xClient; }

void xSBSetOpen(xSBOpenFunc open) { xOpen = open ? open : xStandAloneOpen; }

int xSBOpen(int toolKind) { return xOpen(toolKind); }

int xSBSend(int tool, int message, const char *text) { return xClient->send(tool, message, text); }

void xSBBroadcast(int message, const char *text) { xClient->send(0, message, text); }

int xSBRead(int wait, int *sender, int *message, char **data, int *length)
{
    *data = nullptr;
    *length = 0;
    int result = xClient->read(wait, sender, message, data, length);
    if (result != 0 && *data) {
        xFree(*data);
        *data = nullptr;
    }
    return result;
}

int xSBRequest(int tool, int request, const char *text, char **reply)
{
    *reply = nullptr;
    int result = xSBSend(tool, request, text);
    if (result < 0)
        return 100 + result;
    int expected = xReplyNumber(request);
    for (;;) {
        int sender = 0, message = 0, length = 0;
        char *data = nullptr;
        result = xSBRead(-1, &sender, &message, &data, &length);
        if (result != 0)
            return 100 + result;
        if (message == expected && (sender == tool || sender == 0)) {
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
        xFree(data);
    }
}

int xSBStartTool(int toolKind)
{
    char text[32], *reply = nullptr;
    std::snprintf(text, sizeof text, "%d", toolKind);
    int tool = 0, code = 0;
    if (xSBRequest(0, 1101, text, &reply) != 0 || !reply ||
        std::sscanf(reply, "%d %d", &code, &tool) != 2)
        tool = 0;
    xFreeText(reply);
    return tool;
}

int xSBToolAlive(int tool)
{
    char text[32], *reply = nullptr;
    std::snprintf(text, sizeof text, "%d", tool);
    int alive = 0, code = 0;
    if (xSBRequest(0, 1103, text, &reply) != 0 || !reply ||
        std::sscanf(reply, "%d %d", &code, &alive) != 2)
        alive = 0;
    xFreeText(reply);
    return alive;
}

int xSBFindTool(int toolKind)
{
    char text[32], *reply = nullptr;
    std::snprintf(text, sizeof text, "%d", toolKind);
    int tool = 0, code = 0, kind = 0;
    if (xSBRequest(0, 1104, text, &reply) != 0 || !reply ||
        std::sscanf(reply, "%d %d %d", &code, &kind, &tool) != 3)
        tool = 0;
    xFreeText(reply);
    return tool;
}

void xSBStopTool(int tool)
{
    char *reply = nullptr;
    xSBRequest(tool, 3101, "1", &reply);
    xFreeText(reply);
}

int SBErrno() { return xClient->error(); }

void SBClientClose() { xClient->close(); }
