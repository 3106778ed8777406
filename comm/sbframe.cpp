/*
 * Packs messages into frames and cuts received bytes back into them. SBStreamRead collects bytes
 * in the stream's pending buffer and asks SBFrameTake for a whole frame before each wait; what is
 * left over stays there for the next call, so one stream must be kept for the life of a
 * connection. Time stamps come from one replaceable clock shared by the process.
 */
#include "comm/sbframe.h"

#include <cstring>

#include "host/sockets.h"

namespace {

void xPutWord(unsigned char *p, int32_t value)
{
    // Shifting the unsigned form keeps the bits of negative values: -2 becomes FF FF FF FE, and
    // xGetWord restores it.
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

int32_t xGetWord(const unsigned char *p)
{
    // Widened first, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
    uint32_t v = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    return static_cast<int32_t>(v);
}

SBClockFunc xClock = xLocalClock;

} // namespace

void SBPackHeader(unsigned char *header, int32_t number, int32_t length, int32_t sender,
                  int32_t receiver, int32_t timeStamp)
{
    xPutWord(header, number);
    xPutWord(header + 4, length);
    xPutWord(header + 8, sender);
    xPutWord(header + 12, receiver);
    xPutWord(header + 16, timeStamp);
}

void SBUnpackHeader(const unsigned char *header, int32_t *number, int32_t *length,
                    int32_t *sender, int32_t *receiver, int32_t *timeStamp)
{
    *number = xGetWord(header);
    *length = xGetWord(header + 4);
    *sender = xGetWord(header + 8);
    *receiver = xGetWord(header + 12);
    *timeStamp = xGetWord(header + 16);
}

std::string SBPackFrame(int32_t number, int32_t sender, int32_t receiver, int32_t timeStamp,
                        const char *body, int32_t length)
{
    std::string frame(SBHeaderSize, '\0');
    SBPackHeader(reinterpret_cast<unsigned char *>(frame.data()), number, length, sender,
                 receiver, timeStamp);
    // The header already holds length as given, so a null body needs length 0 or the frame
    // promises bytes it lacks.
    if (body && length > 0)
        frame.append(body, static_cast<size_t>(length));
    return frame;
}

int32_t SBTimeStampOf(int hour, int minute, int second, int millisecond)
{
    // 14:05:09.007 gives 140509007; the last moment of a day, 235959999, still fits 32 bits.
    return hour * 10000000 + minute * 100000 + second * 1000 + millisecond;
}

void SBSetClock(SBClockFunc clock) { xClock = clock ? clock : xLocalClock; }

int32_t SBTimeStamp()
{
    int h = 0, m = 0, s = 0, ms = 0;
    xClock(&h, &m, &s, &ms);
    return SBTimeStampOf(h, m, s, ms);
}

long SBFrameTake(const char *data, size_t size, SBFrame *frame)
{
    if (size < SBHeaderSize)
        return 0;
    // Filled in even when the body is incomplete; SBStreamRead uses that length to size its
    // buffer.
    SBUnpackHeader(reinterpret_cast<const unsigned char *>(data), &frame->number, &frame->length,
                   &frame->sender, &frame->receiver, &frame->timeStamp);
    // Checked before the cast to size_t, which would turn a negative length into a huge one.
    if (frame->length < 0 || frame->length > SBMaxBody)
        return -1;
    size_t whole = SBHeaderSize + static_cast<size_t>(frame->length);
    // With length 5 the frame is 25 bytes: 22 bytes give 0, and 30 give 25 with 5 left for the
    // next frame.
    if (size < whole)
        return 0;
    frame->body.assign(data + SBHeaderSize, static_cast<size_t>(frame->length));
    return static_cast<long>(whole);
}

int SBStreamRead(SBStream *stream, int timeoutMs, SBFrame *frame)
{
    // A look (time-out 0) never blocks, not even part way through a frame.
    int rest = (timeoutMs <= 0 || timeoutMs > 2000) ? timeoutMs : 2000;
    char buffer[65536];
    for (;;) {
        // Comes before the wait because one receive can bring several frames; waiting first could
        // block with a whole frame already here.
        long taken = SBFrameTake(stream->pending.data(), stream->pending.size(), frame);
        if (taken < 0)
            return SB_ERR_NO_CHANNEL;
        if (taken > 0) {
            stream->pending.erase(0, static_cast<size_t>(taken));
            return 0;
        }
        // Applies to each wait, not to the whole call: with a time-out of 500, every wait inside a
        // started frame may last 2000 ms.
        int wait = stream->pending.empty() ? timeoutMs : rest;
        int ready = xSockWaitReadable(stream->fd, wait);
        if (ready == 0)
            return SB_ERR_NO_MESSAGE;
        if (ready < 0)
            return SB_ERR_NO_CHANNEL;
        // A long body grows the buffer once, not piece by piece.
        if (stream->pending.size() >= SBHeaderSize)
            stream->pending.reserve(SBHeaderSize + static_cast<size_t>(frame->length));
        long n = xSockRecv(stream->fd, buffer, sizeof buffer);
        if (n == -2)
            continue;
        if (n <= 0)
            return SB_ERR_NO_CHANNEL;
        stream->pending.append(buffer, static_cast<size_t>(n));
    }
}
