/*
 * Opens, accepts, reads, writes and closes the stream sockets of the broker connection, over
 * Unix-domain paths or IPv4. The functions share no state but the descriptor, which the caller
 * owns from a successful connect, listen or accept until it passes it to one of the closing
 * functions. Bounded waits go through one poll helper, which measures against the monotonic clock,
 * so a change of the wall clock does not stretch them. Both connecting functions return blocking
 * sockets, while listening and accepted ones are non-blocking, and sending copes with either kind.
 */
#include "host/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// poll on one descriptor; EINTR goes on with the time left.
int xPollOne(int fd, short events, int timeoutMs)
{
    // The deadline is fixed once and the wait recomputed from it: with 1000 ms and a signal after
    // 300, the next poll gets about 700. Zero and negative time-outs pass to poll unchanged.
    long long deadline = timeoutMs > 0 ? xMonotonicMs() + timeoutMs : 0;
    for (;;) {
        struct pollfd p = {fd, events, 0};
        int wait = timeoutMs;
        if (timeoutMs > 0) {
            long long left = deadline - xMonotonicMs();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        int n = poll(&p, 1, wait);
        // A hang-up or socket error also counts as ready, since the caller's next call on the
        // socket reports it. POLLNVAL means that fd is not an open descriptor.
        if (n > 0)
            return (p.revents & POLLNVAL) ? -1 : 1;
        if (n == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

bool xUnixAddress(const char *path, sockaddr_un *addr)
{
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    size_t length = std::strlen(path);
    // The test is >= because the terminating zero must fit too: with the 108 bytes of sun_path on
    // Linux, the longest path has 107 characters.
    if (length >= sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, path, length + 1);
    return true;
}

// One non-blocking connect bounded at timeoutMs; the socket is made blocking
// again on success.
int xConnectBounded(int fd, const sockaddr *addr, socklen_t length, int timeoutMs)
{
    // On failure the descriptor stays non-blocking and open; the caller closes it.
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = connect(fd, addr, length);
    if (rc != 0 && errno == EINPROGRESS) {
        if (xPollOne(fd, POLLOUT, timeoutMs) != 1)
            return -1;
        // Writable only says that the attempt has ended. SO_ERROR tells how: 0 for a connection,
        // else the error, such as a refusal.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return -1;
        rc = 0;
    }
    fcntl(fd, F_SETFL, flags);
    return rc;
}

} // namespace

int xSockConnectUnix(const char *path, int *peerUid, int *peerPid)
{
    sockaddr_un addr;
    if (!xUnixAddress(path, &addr))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    // The kernel fills in these credentials, so they do not depend on anything the peer sends.
    // Without them the connection is given up, as the caller could not tell who answers.
    struct ucred cred = {};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) {
        close(fd);
        return -1;
    }
    *peerUid = static_cast<int>(cred.uid);
    *peerPid = static_cast<int>(cred.pid);
    return fd;
}

int xSockConnectTcp(const char *host, int port, int attempts, int delayMs, int *failure)
{
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (!host) {
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    } else {
        addrinfo hints = {}, *found = nullptr;
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        // Resolution happens once, before the attempts, so a name that cannot be resolved fails
        // without any delay and all attempts go to the same address.
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
            *failure = 1;
            return -1;
        }
        addr.sin_addr = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }
    for (int attempt = 0; attempt < attempts; attempt++) {
        // The pause comes between attempts, not after the last: 3 attempts with 200 ms sleep
        // twice. When attempts is 0 or less, the loop is skipped and *failure becomes 3.
        if (attempt > 0)
            xSleepMs(delayMs);
        // A socket whose connect failed is not reliably usable for another connect, hence a new
        // one each time. Failing to make one ends the loop at once.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *failure = 2;
            return -1;
        }
        if (xConnectBounded(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr, 1000) == 0) {
            int one = 1;
            // Without this, small messages could be held back until earlier data is acknowledged.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            return fd;
        }
        close(fd);
    }
    *failure = 3;
    return -1;
}

int xSockSend(int fd, const void *head, size_t headLen, const void *body, size_t bodyLen)
{
    iovec parts[2] = {{const_cast<void *>(head), headLen}, {const_cast<void *>(body), bodyLen}};
    // An empty body is left out of the vector, so body may then be null.
    int count = bodyLen > 0 ? 2 : 1;
    iovec *next = parts;
    while (count > 0) {
        msghdr message = {};
        message.msg_iov = next;
        message.msg_iovlen = static_cast<size_t>(count);
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error, where the default
        // action of SIGPIPE would end the process.
        ssize_t n = sendmsg(fd, &message, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A full send buffer on a non-blocking socket is waited out without limit, so this
                // function can block on either kind of socket.
                if (xPollOne(fd, POLLOUT, -1) < 0)
                    return -1;
                continue;
            }
            return -1;
        }
        size_t done = static_cast<size_t>(n);
        // Steps past the parts sent whole, then trims the one cut short. With a head of 8 bytes, a
        // body of 100 and n = 50, the head is dropped, done becomes 42, and the body goes on at
        // offset 42 with 58 bytes left.
        while (count > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            next++;
            count--;
        }
        if (count > 0) {
            next->iov_base = static_cast<char *>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return 0;
}

int xSockWaitReadable(int fd, int timeoutMs) { return xPollOne(fd, POLLIN, timeoutMs); }

long xSockRecv(int fd, void *buffer, size_t capacity)
{
    for (;;) {
        ssize_t n = recv(fd, buffer, capacity, 0);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return -2;
        return -1;
    }
}

void xSockShutdownDrain(int fd, int waitMs)
{
    // The peer sees end of file after the last bytes sent. Closing at once with unread input could
    // reset the connection and cost the peer data it has not read yet.
    shutdown(fd, SHUT_WR);
    long long deadline = xMonotonicMs() + waitMs;
    char sink[512];
    for (;;) {
        long long left = deadline - xMonotonicMs();
        // The deadline covers the whole drain, so a peer that keeps sending cannot prolong it.
        if (left <= 0 || xPollOne(fd, POLLIN, static_cast<int>(left)) != 1)
            break;
        if (xSockRecv(fd, sink, sizeof sink) <= 0)
            break;
    }
    close(fd);
}

void xSockClose(int fd)
{
    // Negative values are accepted, so a descriptor that was never opened can be passed.
    if (fd >= 0)
        close(fd);
}

int xSockSetNonBlocking(int fd) { return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int xSockListenUnix(const char *path)
{
    sockaddr_un addr;
    if (!xUnixAddress(path, &addr)) {
        // No system call has failed here, so errno is set by hand for callers that report it.
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // bind creates the entry with a mode that depends on the umask. chmod narrows it before
    // listen, and until listen a connect is refused, so no client gets in under the wider mode.
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        chmod(path, 0600) != 0 || listen(fd, 64) != 0) {
        // close may change errno, and the caller needs the reason of the first failure.
        int saved = errno;
        close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

int xSockListenTcp(const char *address, int port, int *boundPort)
{
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address, &addr.sin_addr) != 1) {
        errno = EINVAL;
        return -1;
    }
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    // Lets a restarted server bind its port again while old connections still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    socklen_t size = sizeof addr;
    // getsockname overwrites addr with the address really bound, which is where the port comes
    // from when 0 was asked for.
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &size) != 0) {
        int saved = errno;
        close(fd);
        errno = saved;
        return -1;
    }
    *boundPort = ntohs(addr.sin_port);
    return fd;
}

int xSockAccept(int listenFd, int *peerUid)
{
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so both flags
    // are asked for again here.
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return -1;
    *peerUid = -1;
    sockaddr_storage addr;
    socklen_t size = sizeof addr;
    // The family of the socket's own end tells a local connection from a TCP one. *peerUid also
    // stays -1 when the credentials cannot be read.
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &size) == 0 && addr.ss_family == AF_UNIX) {
        struct ucred cred = {};
        socklen_t credSize = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credSize) == 0)
            *peerUid = static_cast<int>(cred.uid);
    } else {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}
