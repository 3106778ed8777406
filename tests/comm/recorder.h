// A recording Switchboard client: what is sent, and a queue of messages to read.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "comm/sbclient.h"

struct FakeMessage {
    int tool;      // receiver when sent, sender when read
    int message;
    std::string text;
    bool hasText;
};

extern std::vector<FakeMessage> gSent;
extern std::deque<FakeMessage> gToRead;
extern std::vector<FakeMessage> gHandled;
extern int gReadFailsWith;   // read error once the queue is empty

void InstallRecordingClient();
