// Console input: fd 0 read with read(2) into our own buffer, so that poll(2)
// sees every line that has not been handed out yet.
#include "host/host.h"
#include "host/lineedit.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr size_t xConsoleBufferSize = 65536;
char xConsoleBuffer[xConsoleBufferSize];
size_t xConsolePos = 0;
size_t xConsoleEnd = 0;
bool xConsoleAtEnd = false;

// Refills the buffer; false at end of input (or a read error).
bool xConsoleFill()
{
    if (xConsoleAtEnd)
        return false;
    xConsolePos = xConsoleEnd = 0;
    for (;;) {
        ssize_t n = read(0, xConsoleBuffer, xConsoleBufferSize);
        if (n > 0) {
            xConsoleEnd = static_cast<size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        xConsoleAtEnd = true;
        return false;
    }
}

long long xMonotonicMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

int xConsoleReadLine(char *buf, size_t cap, size_t *len)
{
    if (cap == 0) {
        *len = 0;
        return 3;   // no room even for the terminator; nothing read
    }
    // At a terminal the line is edited; bytes already read raw come first.
    if (xConsolePos == xConsoleEnd && !xConsoleAtEnd && xLineEditActive())
        return xLineEditReadLine(buf, cap, len);
    size_t stored = 0;
    bool any = false;
    bool tooLong = false;
    for (;;) {
        if (xConsolePos == xConsoleEnd && !xConsoleFill()) {
            buf[stored] = '\0';
            *len = stored;
            if (!any)
                return 0;
            return tooLong ? 3 : 2;
        }
        any = true;
        char *start = xConsoleBuffer + xConsolePos;
        size_t avail = xConsoleEnd - xConsolePos;
        auto *nl = static_cast<char *>(std::memchr(start, '\n', avail));
        size_t take = nl ? static_cast<size_t>(nl - start) : avail;
        if (!tooLong) {
            if (stored + take > cap - 1) {
                tooLong = true;
                stored = 0;
            } else {
                std::memcpy(buf + stored, start, take);
                stored += take;
            }
        }
        xConsolePos += take;
        if (nl) {
            xConsolePos++;
            buf[stored] = '\0';
            *len = stored;
            return tooLong ? 3 : 1;
        }
    }
}

int xWaitForKey(long wait)
{
    if (xConsolePos < xConsoleEnd || xConsoleAtEnd)
        return 1;
    // Waiting for a line at a terminal feeds the keys to the line editor;
    // a zero wait only tests, as the break test of long runs does.
    if (wait > 0 && xLineEditActive())
        return xLineEditWait(wait / 10000);
    long long deadline = xMonotonicMs() + (wait > 0 ? wait / 10000 : 0);
    for (;;) {
        long long left = deadline - xMonotonicMs();
        if (left < 0)
            left = 0;
        pollfd fd = {0, POLLIN, 0};
        int r = poll(&fd, 1, static_cast<int>(left > 0x7fffffff ? 0x7fffffff : left));
        if (r > 0)
            return 1;   // input, hang-up or a closed descriptor: all count as ready
        if (r < 0 && errno != EINTR)
            return 0;
        if (xMonotonicMs() >= deadline)
            return 0;
    }
}

int xConsoleReadChar()
{
    if (xConsolePos == xConsoleEnd && !xConsoleFill())
        return -1;
    return static_cast<unsigned char>(xConsoleBuffer[xConsolePos++]);
}

void xConsoleRestart()
{
    xConsolePos = xConsoleEnd = 0;
    xConsoleAtEnd = false;
    xLineEditRestart();
}

void xConsoleUnreadChar()
{
    // The character just read is still in the buffer: step back over it.
    if (xConsolePos > 0)
        xConsolePos--;
}
