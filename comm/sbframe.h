// Switchboard frames as they travel on a stream, and finding the broker's
// endpoint: shared by the client, our broker and the test tool, so it uses
// nothing of the kernel.
//
// Frame layout, five big-endian signed 32-bit words, then the body:
//   offset  0  message number
//   offset  4  body length L, 0 <= L <= SBMaxBody
//   offset  8  sender id
//   offset 12  receiver id (0 = the broker)
//   offset 16  time stamp (hhmmssmmm as a decimal number)
//   offset 20  L body bytes; a text ends with its zero, counted in L
#pragma once
#include <cstdint>
#include <string>

constexpr int SBHeaderSize = 20;
constexpr int32_t SBMaxBody = 1048576;

// The client's error codes, named after their texts.
enum : int {
    SB_ERR_NOT_CONNECTED = 1001,        // "Not connected to switchboard"
    SB_ERR_ALREADY_CONNECTED = 1002,    // "Already connected to switchboard"
    SB_ERR_NO_CHANNEL = 1003,           // "No channel to switchboard"
    SB_ERR_NO_SWITCHBOARD = 1004,       // "No switchboard"
    SB_ERR_NO_MESSAGE = 1005,           // "No switchboard message"
    SB_ERR_WAIT_TIMED_OUT = 1006,       // "Wait for switchboard message timed out"
    SB_ERR_NO_SUCH_CLIENT = 1009,       // "Switchboard has no such client pid"
    SB_ERR_UNCONNECTED_MODE = 1010,     // "Tool is in unconnected mode in switchboard"
    SB_ERR_NO_MEMORY = 1013,            // "No more internal memory in switchboard"
    SB_ERR_SEVERAL_SWITCHBOARDS = 1018,
    SB_ERR_OLD_SWITCHBOARD = 1019,
    SB_ERR_SEND = 1105,                 // "Internal switchboard error send"
    SB_ERR_SYNCREPLY = 1107,            // "Invalid parameter in SYNCREPLY"
    SB_ERR_FILTERED = 1201,
};

struct SBFrame {
    int32_t number = 0;
    int32_t length = 0;
    int32_t sender = 0;
    int32_t receiver = 0;
    int32_t timeStamp = 0;
    std::string body;   // exactly length bytes
};

void SBPackHeader(unsigned char *header, int32_t number, int32_t length, int32_t sender,
                  int32_t receiver, int32_t timeStamp);
void SBUnpackHeader(const unsigned char *header, int32_t *number, int32_t *length,
                    int32_t *sender, int32_t *receiver, int32_t *timeStamp);
// The frame as one string: header and body.
std::string SBPackFrame(int32_t number, int32_t sender, int32_t receiver, int32_t timeStamp,
                        const char *body, int32_t length);

int32_t SBTimeStampOf(int hour, int minute, int second, int millisecond);
// The time stamp of now; tests install their own clock (null restores).
using SBClockFunc = void (*)(int *hour, int *minute, int *second, int *millisecond);
void SBSetClock(SBClockFunc clock);
int32_t SBTimeStamp();

// Takes one frame from the front of data: the bytes it took (and the frame),
// 0 when the frame is not whole yet, -1 when its length word is out of range
// (frame->length holds it).
long SBFrameTake(const char *data, size_t size, SBFrame *frame);

// A stream connection with the bytes of a frame not yet whole, so that a
// time-out part way through a frame loses nothing.
struct SBStream {
    int fd = -1;
    std::string pending;
};
// Reads one frame: timeoutMs -1 waits without limit, 0 only looks. Once part
// of a frame is in, the rest is waited for with the time-out when it is -1,
// 0 or above 2000 ms, else 2000 ms. 0, SB_ERR_NO_MESSAGE on a time-out, or
// SB_ERR_NO_CHANNEL when the peer closed, the read failed or the length is
// out of range.
int SBStreamRead(SBStream *stream, int timeoutMs, SBFrame *frame);

// Environment numbers read like atoi: blanks, a sign, digits; none gives 0.
long SBEnvNumber(const char *name, int *isSet);
// The TCP port from SWBPORT (1-65535), or 0 for the local transport.
int SBEnvPort();
// STARTTIMEOUT in seconds: unset 60, below 1 gives 1.
int SBEnvStartTimeout();
// The broker's pid from SWBPID, krvswbpid or the endpoint directory; 0 with
// *error SB_ERR_NO_SWITCHBOARD or SB_ERR_SEVERAL_SWITCHBOARDS.
int SBFindBrokerPid(const std::string &dir, int *error);
// Connects to the broker with pid P at "<dir>/swb-P.sock", checking the
// directory and the peer's uid and pid: the descriptor, or -1.
int SBConnectLocal(const std::string &dir, int pid);
std::string SBEndpointPath(const std::string &dir, int pid);
