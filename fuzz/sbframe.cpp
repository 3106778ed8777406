// Broker messages as they come off a stream: the input is cut into pieces
// (the first byte chooses the piece size) and fed to the frame reader's
// buffer the way the stream reader does, until a frame is bad or the input
// ends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "comm/sbframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    size_t piece = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    size_t left = size - 1;
    std::string pending;
    long frames = 0;
    while (left > 0) {
        size_t n = left < piece ? left : piece;
        pending.append(bytes, n);
        bytes += n;
        left -= n;
        for (;;) {
            SBFrame frame;
            long taken = SBFrameTake(pending.data(), pending.size(), &frame);
            if (taken < 0)
                return 0;   // a framing error ends the connection
            if (taken == 0)
                break;
            if (frame.length < 0 || frame.length > SBMaxBody ||
                frame.body.size() != static_cast<size_t>(frame.length) ||
                static_cast<size_t>(taken) != SBHeaderSize + frame.body.size())
                __builtin_trap();
            pending.erase(0, static_cast<size_t>(taken));
            frames++;
        }
    }
    (void)frames;
    return 0;
}
