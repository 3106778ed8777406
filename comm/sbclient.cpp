// The client layer: open, filter, send, read and close over the one
// connection, and the table through which the program reaches it.
#include "comm/sbclient.h"

#include <cstdlib>
#include <cstring>

#include "comm/sbclient_internal.h"
#include "kernel/alloc.h"

namespace {

const int kExemptKinds[] = {2000,  16000, 19000, 25000, 26000, 32000, 33000, 40000, 41000,
                            42000, 43000, 44000, 45000, 46000, 47000, 60000, 98000};
const int kAlwaysAllowed[] = {1101, 1104, 3003, 3101, 16101, 18102, 18103, 26001};

// Tests the client layer's own flag, not the transport state. After a transport failure the flag
// stays 1, so the call goes on to SBSendTo or SBReceive, which answer 1001 instead of 1010.
int xOpened()
{
    return xSBConn.opened ? 0 : SBFail(SB_ERR_UNCONNECTED_MODE);
}

// A failed attempt changes none of these fields: a second open on a live connection fails with
// 1002 and the session keeps its kind and filter. The filter pointer is stored, not the array, so
// the array must outlive the session.
int xFinishOpen(int id, int toolKind, const int32_t *filter)
{
    if (id < 0)
        return -1;
    xSBConn.opened = 1;
    xSBConn.toolKind = toolKind;
    xSBConn.filter = filter;
    return id;
}

} // namespace

int SBClientOpen(int toolKind, const char *programPath, const int32_t *filter)
{
    // Read before the attempt, so even a failed open updates it.
    xSBConn.debug = std::getenv("SWBDEBUG") != nullptr;
    return xFinishOpen(SBConnect(toolKind, programPath), toolKind, filter);
}

int SBClientInit(int toolKind, const char *programPath, const int32_t *filter)
{
    xSBConn.debug = std::getenv("SWBDEBUG") != nullptr;
    return xFinishOpen(SBStartBroker(toolKind, programPath), toolKind, filter);
}

// Gives 0 for a message that may go out, else -1 without setting an error; the callers add 1201.
// With kind 5000 and no filter, 3101 passes by the fixed list and 5104 is refused, while kind
// 25000 may send both.
int SBClientAllowed(int message)
{
    if (xSBConn.debug || message > 100000)
        return 0;
    for (int kind : kExemptKinds)
        if (xSBConn.toolKind == kind)
            return 0;
    for (int allowed : kAlwaysAllowed)
        if (message == allowed)
            return 0;
    // The filter is a flat list of pairs, matched on the second number; a pair whose second number
    // is 0 ends it.
    for (const int32_t *pair = xSBConn.filter; pair && pair[1] != 0; pair += 2)
        if (pair[1] == message)
            return 0;
    return -1;
}

int SBClientSend(int receiver, int message, const char *body, int32_t length)
{
    if (xOpened() != 0)
        return -1;
    if (SBClientAllowed(message) != 0)
        return SBFail(SB_ERR_FILTERED);
    // Receiver 0 would address the broker, which is left to SBClientBroadcast.
    if (receiver <= 0)
        return SBFail(SB_ERR_NO_SUCH_CLIENT);
    return SBSendTo(message, body, body ? length : 0, receiver);
}

int SBClientBroadcast(int message, const char *body, int32_t length)
{
    if (xOpened() != 0)
        return -1;
    if (SBClientAllowed(message) != 0)
        return SBFail(SB_ERR_FILTERED);
    return SBSendTo(message, body, body ? length : 0, 0);
}

int SBClientRead(int wait, int *sender, int *message, char **data, int *length)
{
    if (xOpened() != 0)
        return -1;
    SBFrame frame;
    // On failure the four outputs stay untouched.
    if (SBReceive(&frame, wait) != 0)
        return -1;
    *sender = frame.sender;
    *message = frame.number;
    *length = frame.length;
    *data = nullptr;
    if (frame.length > 0) {
        // Bodies are read as texts: one zero always follows, even when the
        // peer sent none.
        *data = static_cast<char *>(xMalloc(static_cast<size_t>(frame.length) + 1));
        std::memcpy(*data, frame.body.data(), static_cast<size_t>(frame.length));
        (*data)[frame.length] = '\0';
    }
    return 0;
}

void SBClientFree(char *data)
{
    if (data)
        xFree(data);
}

int SBClientError() { return xSBConn.error; }

int SBClientCloseConnection()
{
    // Cleared even when the disconnect fails, so later sends and reads give 1010 until the next
    // open.
    xSBConn.opened = 0;
    return SBDisconnect();
}

namespace {

int xRealSend(int tool, int message, const char *text)
{
    // The ending zero travels and is counted: "1" sends 2 bytes, an empty text 1, a null text
    // none.
    int32_t length = text ? static_cast<int32_t>(std::strlen(text) + 1) : 0;
    if (tool == 0)
        return SBClientBroadcast(message, text, length);
    return SBClientSend(tool, message, text, length);
}

// Turns the open's own id or -1 into 0 or an error code.
int xRealOpen(int toolKind, const char *programPath)
{
    return SBClientOpen(toolKind, programPath, nullptr) < 0 ? SBClientError() : 0;
}

const SBClient xRealClient = {xRealSend, SBClientRead, SBClientError, SBClientCloseConnection};
const SBClient *xClient = &xRealClient;
xSBOpenFunc xOpen = xRealOpen;

} // namespace

// The table is used in place, so it must stay alive while installed.
void xSBSetClient(const SBClient *client) { xClient = client ? client : &xRealClient; }

const SBClient *xSBGetClient() { return xClient; }

void xSBSetOpen(xSBOpenFunc open) { xOpen = open ? open : xRealOpen; }

int xSBOpen(int toolKind, const char *programPath) { return xOpen(toolKind, programPath); }

int xSBSend(int tool, int message, const char *text) { return xClient->send(tool, message, text); }

// Drops the result; a failure shows only in SBErrno.
void xSBBroadcast(int message, const char *text) { xClient->send(0, message, text); }

int xSBRead(int wait, int *sender, int *message, char **data, int *length)
{
    *data = nullptr;
    *length = 0;
    int result = xClient->read(wait, sender, message, data, length);
    // A client may fail after setting data; freeing it here means callers own a block only on
    // success.
    if (result != 0 && *data) {
        xFree(*data);
        *data = nullptr;
    }
    return result;
}

int SBErrno() { return xClient->error(); }

int SBClientClose() { return xClient->close(); }
