// Joining and leaving the broker, starting one, and the frames in between.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "comm/sbclient_internal.h"
#include "host/sockets.h"

SBConnection xSBConn;
int xSBHandshakeWaitMs = 10000;

// Lets a caller record the code and return -1 in one statement. Successes do not reset the code,
// so it means something only right after a failure.
int SBFail(int code)
{
    xSBConn.error = code;
    return -1;
}

namespace {

// A transport failure: the descriptor goes, and every later call is 1001.
int xLost()
{
    xSockClose(xSBConn.stream.fd);
    xSBConn.stream.fd = -1;
    xSBConn.stream.pending.clear();
    // State 2 makes sends and reads refuse, yet lets SBConnect start afresh, since that refuses
    // only state 1. Frames still held are out of reach until SBConnect clears them.
    xSBConn.state = 2;
    return SBFail(SB_ERR_NO_CHANNEL);
}

// Back to state 0 without setting an error, so callers call SBFail after it.
void xDropConnection()
{
    xSockClose(xSBConn.stream.fd);
    xSBConn.stream.fd = -1;
    xSBConn.stream.pending.clear();
    xSBConn.held.clear();
    xSBConn.state = 0;
}

// A failure here does not stop the join: SBConnect then passes a null cwd, and a path without "/"
// is left out of the text.
std::string xCurrentDirectory(bool *ok)
{
    char buffer[4096];
    *ok = getcwd(buffer, sizeof buffer) != nullptr;
    return *ok ? buffer : "";
}

// Waits for the 1211 at most xSBHandshakeWaitMs; everything else is held
// back in arrival order for the reads after the join.
int xAwaitJoinReply(SBFrame *reply)
{
    // Fixed before the loop, so other frames do not restart the wait: if one arrives after 4000 of
    // 10000 ms, the next read gets 6000.
    long long deadline = xMonotonicMs() + xSBHandshakeWaitMs;
    for (;;) {
        long long left = deadline - xMonotonicMs();
        // Must end here, because SBStreamRead takes -1 as a wait without limit.
        if (left <= 0)
            return -1;
        SBFrame frame;
        if (SBStreamRead(&xSBConn.stream, static_cast<int>(left), &frame) != 0)
            return -1;
        if (frame.number == 1211) {
            *reply = std::move(frame);
            return 0;
        }
        xSBConn.held.push_back(std::move(frame));
    }
}

int xOpenTransport()
{
    // A valid port decides for TCP alone; a failed TCP connect does not fall back to the local
    // socket.
    int port = SBEnvPort();
    xSBConn.tcp = port != 0;
    if (xSBConn.tcp) {
        int failure = 0;
        int fd = xSockConnectTcp(std::getenv("SWBHOST"), port, 20, 100, &failure);
        if (fd < 0)
            return SBFail(failure == 3 ? SB_ERR_WAIT_TIMED_OUT : SB_ERR_NO_SWITCHBOARD);
        xSBConn.stream.fd = fd;
        return 0;
    }
    std::string dir = xRuntimeDirPath();
    int error = 0;
    int pid = SBFindBrokerPid(dir, &error);
    if (pid == 0)
        return SBFail(error);
    int fd = SBConnectLocal(dir, pid);
    if (fd < 0)
        return SBFail(SB_ERR_NO_SWITCHBOARD);
    xSBConn.stream.fd = fd;
    return 0;
}

} // namespace

int SBSendTo(int number, const char *body, int32_t length, int receiver)
{
    if (xSBConn.state != 1)
        return SBFail(SB_ERR_NOT_CONNECTED);
    // Refused before any byte is written, so the connection stays usable.
    if (length < 0 || (length > 0 && !body) || length > SBMaxBody)
        return SBFail(SB_ERR_SEND);
    unsigned char header[SBHeaderSize];
    SBPackHeader(header, number, length, xSBConn.ownId, receiver, SBTimeStamp());
    // After a failed send the peer may hold part of a frame and could not tell where the next one
    // starts, so the connection is given up.
    if (xSockSend(xSBConn.stream.fd, header, sizeof header, body, static_cast<size_t>(length)) != 0)
        return xLost();
    return 0;
}

int SBReceive(SBFrame *frame, int timeoutMs)
{
    if (xSBConn.state != 1)
        return SBFail(SB_ERR_NOT_CONNECTED);
    // Held frames arrived before anything still in the stream, so they go first and need no wait.
    if (!xSBConn.held.empty()) {
        *frame = std::move(xSBConn.held.front());
        xSBConn.held.pop_front();
        return 0;
    }
    int rc = SBStreamRead(&xSBConn.stream, timeoutMs, frame);
    // A time-out keeps the connection and any partial frame; every other failure closes it.
    if (rc == SB_ERR_NO_MESSAGE)
        return SBFail(rc);
    if (rc != 0)
        return xLost();
    return 0;
}

// With kind 25000 and cwd "/home/u", "tool" gives "25000 /home/u/tool", while "./tool" already has
// a slash and goes unchanged.
std::string SBConnectText(int toolKind, const char *programPath, const char *cwd)
{
    std::string text = std::to_string(toolKind);
    if (!programPath || !*programPath)
        return text;
    std::string path = programPath;
    if (path.find('/') != std::string::npos)
        return text + " " + path;
    if (!cwd)
        return text;
    std::string dir = cwd;
    // Keeps the root directory from giving "//tool".
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return text + " " + dir + path;
}

// Joins in a fixed order: open the transport, send 1111, wait for 1211, take over the id from the
// reply, then send 1005 with the same text. Each failure after the transport opened drops the
// connection again.
int SBConnect(int toolKind, const char *programPath)
{
    if (xSBConn.state == 1)
        return SBFail(SB_ERR_ALREADY_CONNECTED);
    xSBConn.state = 0;
    xSBConn.held.clear();
    xSBConn.stream.pending.clear();
    if (xOpenTransport() != 0)
        return -1;
    // SBSendTo refuses any state but 1, so this comes before the join message. The pid serves as
    // sender id until the broker gives one.
    xSBConn.state = 1;
    xSBConn.ownId = static_cast<int>(getpid());
    bool cwdOk = false;
    std::string cwd = xCurrentDirectory(&cwdOk);
    std::string text = SBConnectText(toolKind, programPath, cwdOk ? cwd.c_str() : nullptr);
    int32_t length = static_cast<int32_t>(text.size() + 1);
    SBFrame reply;
    if (SBSendTo(1111, text.c_str(), length, 0) != 0 || xAwaitJoinReply(&reply) != 0) {
        xDropConnection();
        // Set after the drop, replacing the code that a failed send left behind.
        return SBFail(SB_ERR_SEND);
    }
    int status = 0, value = 0;
    char word[64];
    // All three fields must be there. "0 42 x" makes 42 the own id; with a status other than 0 the
    // second number becomes the error code.
    if (reply.body.empty() ||
        std::sscanf(reply.body.c_str(), "%d %d %63s", &status, &value, word) != 3 ||
        (status == 0 && value <= 0)) {
        xDropConnection();
        return SBFail(SB_ERR_SYNCREPLY);
    }
    if (status != 0) {
        xDropConnection();
        return SBFail(value);
    }
    // Must precede the 1005, whose header carries the new id.
    xSBConn.ownId = value;
    if (SBSendTo(1005, text.c_str(), length, 0) != 0) {
        xDropConnection();
        return SBFail(SB_ERR_SEND);
    }
    return value;
}

int SBDisconnect()
{
    if (xSBConn.state != 1)
        return SBFail(SB_ERR_NOT_CONNECTED);
    int rc = SBSendTo(1003, nullptr, 0, 0);
    // If the 1003 failed, xLost has already closed the descriptor and set state 2, leaving nothing
    // to drain.
    if (xSBConn.state == 1)
        xSockShutdownDrain(xSBConn.stream.fd, 1000);
    xSBConn.stream.fd = -1;
    xDropConnection();
    return rc;
}

// Starts the broker, then tries to connect every 100 ms until one attempt succeeds. That probe is
// closed at once; SBConnect opens the connection that is kept.
int SBStartBroker(int toolKind, const char *programPath)
{
    if (xSBConn.state == 1)
        return SBFail(SB_ERR_ALREADY_CONNECTED);   // and no broker started for nothing
    const char *argv[] = {"irurizove-switchboard", "-noclients", nullptr};
    int pid = 0;
    if (xSpawnDetached(argv, &pid) != 0)
        return SBFail(SB_ERR_UNCONNECTED_MODE);
    int port = SBEnvPort();
    std::string dir = xRuntimeDirPath();
    long long deadline = xMonotonicMs() + 1000LL * SBEnvStartTimeout();
    for (;;) {
        // Asked before each probe, so a state of 1 or below 0 ends the wait without running to the
        // deadline.
        int state = xChildState(pid);
        if (state == 1)
            return SBFail(SB_ERR_UNCONNECTED_MODE);
        if (state < 0)
            return SBFail(-1);
        int fd = -1;
        if (port) {
            int failure = 0;
            fd = xSockConnectTcp(std::getenv("SWBHOST"), port, 1, 0, &failure);
        } else {
            fd = SBConnectLocal(dir, pid);
        }
        if (fd >= 0) {
            xSockClose(fd);
            break;
        }
        // Tested after the probe, so at least one attempt is made.
        if (xMonotonicMs() >= deadline)
            return SBFail(SB_ERR_WAIT_TIMED_OUT);
        xSleepMs(100);
    }
    // Lets SBFindBrokerPid name this broker without a directory scan, provided SWBPID is not set.
    setenv("krvswbpid", std::to_string(pid).c_str(), 1);
    return SBConnect(toolKind, programPath);
}
