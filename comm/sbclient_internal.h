// The one Switchboard connection of the process, shared by the client
// layer (sbclient.cpp) and the connection handling (sbconnect.cpp).
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "comm/sbframe.h"

struct SBConnection {
    int state = 0;        // 0 not connected, 1 connected, 2 lost (fd closed)
    int opened = 0;       // the client layer was opened and not closed since
    int tcp = 0;
    int ownId = 0;
    int toolKind = 0;
    int debug = 0;        // SWBDEBUG was set at open: nothing is filtered
    const int32_t *filter = nullptr;
    SBStream stream;
    std::deque<SBFrame> held;   // frames that came during the handshake
    int error = 0;              // last failure, never cleared
};
extern SBConnection xSBConn;

// Longest wait for the broker's reply to the join; tests shorten it.
extern int xSBHandshakeWaitMs;

// Sets the error code and gives -1.
int SBFail(int code);
// Transport: one frame to the receiver (0 = the broker) from the own id,
// and one frame in, held-back frames first. Both give 0 or -1.
int SBSendTo(int number, const char *body, int32_t length, int receiver);
int SBReceive(SBFrame *frame, int timeoutMs);

// "<kind> <path>", the path made absolute with cwd when it has no "/", or
// "<kind>" alone when the path is empty or cwd is null (unreadable).
std::string SBConnectText(int toolKind, const char *programPath, const char *cwd);
int SBConnect(int toolKind, const char *programPath);
int SBStartBroker(int toolKind, const char *programPath);
int SBDisconnect();
