// An in-process broker stand-in on a loopback listener: a thread accepts
// the client's connection and runs a script of raw frames against it. The
// listener's port goes into SWBPORT, so the real client connects to it.
#pragma once
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comm/sbframe.h"

struct Peer {
    int listenFd = -1;
    int port = 0;
    SBStream stream;            // the accepted connection
    std::vector<SBFrame> got;   // every frame the script read
    std::thread thread;

    // Listens, sets SWBPORT and starts the script, which runs once the
    // client has connected.
    void Start(std::function<void(Peer &)> script);
    void Finish();   // waits for the script and closes everything
    ~Peer() { Finish(); }

    // Script steps. Read gives false on a time-out or a closed connection.
    bool Read(SBFrame *frame, int timeoutMs = 5000);
    void Send(int number, int sender, int receiver, const std::string &body);
    void SendText(int number, int sender, int receiver, const std::string &text)
    {
        Send(number, sender, receiver, text + std::string(1, '\0'));
    }
    // Reads the 1111, answers "0 <id> ok" and reads the 1005.
    void Join(int id);
    // True when the client closes its end within timeoutMs.
    bool SeesEnd(int timeoutMs);
    void Close();
};

// Opens the real client against peer as tool kind 25000.
int OpenAgainst(Peer &peer, std::function<void(Peer &)> script, int toolKind = 25000);
