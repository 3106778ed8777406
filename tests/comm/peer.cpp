/*
 * Plays the broker's end of a real loopback connection. Start puts the port in the environment
 * before the client opens, then a thread accepts one connection and runs the script on it. Finish
 * joins that thread before it closes anything, and after that the test can read got without a
 * race.
 */
#include "tests/comm/peer.h"

#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "comm/sbclient.h"
#include "host/sockets.h"

void Peer::Start(std::function<void(Peer &)> script)
{
    listenFd = xSockListenTcp("127.0.0.1", 0, &port);
    setenv("SWBPORT", std::to_string(port).c_str(), 1);
    thread = std::thread([this, script] {
        // The wait is bounded, so a client that never connects can't hang the join in Finish.
        if (xSockWaitReadable(listenFd, 5000) != 1)
            return;
        int uid = 0;
        stream.fd = xSockAccept(listenFd, &uid);
        if (stream.fd < 0)
            return;
        // The script's reads block with time-outs of their own.
        fcntl(stream.fd, F_SETFL, 0);
        script(*this);
    });
}

void Peer::Finish()
{
    // A test may call Finish itself and the destructor calls it again; the second call finds
    // nothing to join or close.
    if (thread.joinable())
        thread.join();
    Close();
    if (listenFd >= 0)
        close(listenFd);
    listenFd = -1;
}

bool Peer::Read(SBFrame *frame, int timeoutMs)
{
    if (SBStreamRead(&stream, timeoutMs, frame) != 0)
        return false;
    got.push_back(*frame);
    return true;
}

void Peer::Send(int number, int sender, int receiver, const std::string &body)
{
    std::string frame =
        SBPackFrame(number, sender, receiver, 0, body.data(), static_cast<int32_t>(body.size()));
    xSockSend(stream.fd, frame.data(), frame.size(), nullptr, 0);
}

void Peer::Join(int id)
{
    SBFrame f;
    if (!Read(&f) || f.number != 1111)
        return;
    // SendText adds a NUL that counts in the length: id 5 goes out as 7 bytes.
    SendText(1211, 0, f.sender, "0 " + std::to_string(id) + " ok");
    Read(&f);
}

bool Peer::SeesEnd(int timeoutMs)
{
    if (stream.fd < 0)
        return true;
    SBFrame f;
    // The time-out applies to each read, so every frame that arrives starts the wait again.
    for (;;) {
        int rc = SBStreamRead(&stream, timeoutMs, &f);
        if (rc == SB_ERR_NO_MESSAGE)
            return false;
        if (rc != 0) {
            Close();   // the client's close waits for this
            return true;
        }
        got.push_back(f);
    }
}

void Peer::Close()
{
    if (stream.fd >= 0)
        close(stream.fd);
    stream.fd = -1;
}

int OpenAgainst(Peer &peer, std::function<void(Peer &)> script, int toolKind)
{
    peer.Start(std::move(script));
    return SBClientOpen(toolKind, "/opt/v/irurizove", nullptr);
}
