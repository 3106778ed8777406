// What the broker's two files share: its connections, its options and the
// queueing and dropping of frames (switchboard.cpp), and the joining,
// routing and services (switchboard_route.cpp).
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "comm/sbframe.h"

// Limits on what tools may make the broker hold.
constexpr int kMaxConnections = 256;
constexpr size_t kMaxQueued = 4u << 20;
constexpr long long kJoinWaitMs = 10000;

struct Client {
    int fd = -1;
    int serial = 0;          // c<n> before joining
    int id = 0;              // given with the 1211
    int joined = 0;          // the 1005 came: routable and findable
    int kind = 0;
    std::string text;        // connect text
    std::string in, out;
    long long since = 0;     // accepted at
    bool closing = false;
};

struct Options {
    bool noClients = false;
    bool trace = false;
    int port = -1;           // -1: from SWBPORT, 0: any free port
    std::string listen = "127.0.0.1";
    int maxClients = 64;
};

extern Options gOptions;
extern std::map<int, Client> gClients;   // by fd
extern int gNextId;                      // ids are never reused within a run
extern int gEverJoined;

// One flushed stderr line with -trace.
void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Queues a frame for c, unless c is closing.
void queue(Client &c, int number, int sender, const std::string &body, int32_t timeStamp);
void queueText(Client &c, int number, int sender, const std::string &text);
// Closes c (a non-empty reason prints a drop line); with announce, a joined
// client reaches the others as a 3003 from its id.
void drop(Client &c, const std::string &reason, bool announce);
void announceLeft(int id);
int admittedCount();
int joinedCount();
// One whole frame from c: the join while it has none, else routing.
void handleFrame(Client &c, SBFrame &f);
