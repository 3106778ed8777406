// Speed of the broker frames: round trips over a socketpair, each frame
// packed, sent in one write, and read back through the stream reader by an
// echo thread and again by the sender; one line of figures per body size.
//
//   sbframe_bench [--count N]
//
// Build in Release; report the median of three runs on an idle machine.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "comm/sbframe.h"
#include "host/sockets.h"

namespace {

double seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

void sendFrame(int fd, const SBFrame &f)
{
    unsigned char header[SBHeaderSize];
    SBPackHeader(header, f.number, f.length, f.sender, f.receiver, f.timeStamp);
    if (xSockSend(fd, header, sizeof header, f.body.data(), f.body.size()) != 0) {
        std::fprintf(stderr, "sbframe_bench: send failed\n");
        std::exit(1);
    }
}

void series(const char *name, size_t bodySize, int count)
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        std::perror("sbframe_bench: socketpair");
        std::exit(1);
    }
    std::thread echo([fd = fds[1], count] {
        SBStream s{fd, {}};
        SBFrame f;
        for (int i = 0; i < count; i++) {
            if (SBStreamRead(&s, -1, &f) != 0)
                return;
            sendFrame(fd, f);
        }
    });
    SBFrame out;
    out.number = bodySize > 100 ? 14101 : 25002;
    out.body.assign(bodySize, 'x');
    out.body.back() = '\0';
    out.length = static_cast<int32_t>(bodySize);
    out.sender = 3;
    out.receiver = 2;
    SBStream s{fds[0], {}};
    SBFrame back;
    double start = seconds();
    for (int i = 0; i < count; i++) {
        out.timeStamp = SBTimeStamp();
        sendFrame(fds[0], out);
        if (SBStreamRead(&s, -1, &back) != 0 || back.length != out.length) {
            std::fprintf(stderr, "sbframe_bench: bad echo\n");
            std::exit(1);
        }
    }
    double elapsed = seconds() - start;
    echo.join();
    close(fds[0]);
    close(fds[1]);
    std::printf("%-6s body %7zu  round trips %6d  %8.3f s  %9.1f us/trip  %8.1f MB/s\n", name,
                bodySize, count, elapsed, elapsed * 1e6 / count,
                2.0 * bodySize * count / elapsed / 1e6);
}

}  // namespace

int main(int argc, char **argv)
{
    int count = 20000;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--count") && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--count N]\n", argv[0]);
            return 2;
        }
    }
    if (count < 1)
        return 2;
    series("short", 12, count);
    series("tree", 200000, count / 20 > 0 ? count / 20 : 1);
    return 0;
}
