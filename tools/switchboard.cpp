// irurizove-switchboard: a small message broker for the validator and the
// tools beside it. One thread, one poll loop, non-blocking sockets.
//
//   irurizove-switchboard [-noclients] [-port N] [-listen ADDRESS]
//                         [-max-clients N] [-trace]
#include <cerrno>
#include <cstdarg>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "host/sockets.h"
#include "tools/switchboard.h"

Options gOptions;
std::map<int, Client> gClients;
int gNextId = 2;
int gEverJoined = 0;

namespace {

int gNextSerial = 1;
volatile sig_atomic_t gStop = 0;
std::string gEndpoint;

void onSignal(int) { gStop = 1; }

} // namespace

void trace(const char *format, ...)
{
    if (!gOptions.trace)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

namespace {

std::string name(const Client &c)
{
    return c.id ? std::to_string(c.id) : "c" + std::to_string(c.serial);
}

[[noreturn]] void startError(const char *what)
{
    std::fprintf(stderr, "irurizove-switchboard: %s: %s\n", what, std::strerror(errno));
    if (!gEndpoint.empty())
        unlink(gEndpoint.c_str());
    std::exit(1);
}

} // namespace

void queue(Client &c, int number, int sender, const std::string &body, int32_t timeStamp)
{
    if (c.closing)
        return;
    c.out += SBPackFrame(number, sender, c.id ? c.id : 0, timeStamp, body.data(),
                         static_cast<int32_t>(body.size()));
}

void queueText(Client &c, int number, int sender, const std::string &text)
{
    queue(c, number, sender, text + '\0', SBTimeStamp());
}

// Closes a connection; a joined client lost in any way but 1003 reaches
// every other joined client as a 3003 from its id.
void drop(Client &c, const std::string &reason, bool announce)
{
    if (!reason.empty()) {
        std::fprintf(stderr, "drop %s %s\n", name(c).c_str(), reason.c_str());
        std::fflush(stderr);
    }
    c.closing = true;
    int id = c.joined ? c.id : 0;
    c.joined = 0;
    if (announce && id)
        announceLeft(id);
}

namespace {

// Takes the whole frames that have come in; false when the connection was
// dropped.
bool takeFrames(Client &c)
{
    while (!c.closing) {
        SBFrame f;
        long taken = SBFrameTake(c.in.data(), c.in.size(), &f);
        if (taken < 0) {
            drop(c, "bad length " + std::to_string(f.length), true);
            return false;
        }
        if (taken == 0)
            return true;
        c.in.erase(0, static_cast<size_t>(taken));
        handleFrame(c, f);
    }
    return false;
}

void readFrom(Client &c)
{
    char buffer[65536];
    for (;;) {
        long n = xSockRecv(c.fd, buffer, sizeof buffer);
        if (n == -2)
            break;
        if (n <= 0) {
            // What came before the end still counts (a 3003 and a 1003).
            if (!takeFrames(c))
                return;
            if (c.joined)
                trace("lost %d", c.id);
            drop(c, c.joined ? "" : (c.id ? "bad confirmation" : "not joined"), true);
            return;
        }
        c.in.append(buffer, static_cast<size_t>(n));
        if (!takeFrames(c))
            return;
    }
}

void writeTo(Client &c)
{
    while (!c.out.empty()) {
        ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                if (!c.closing) {
                    if (c.joined)
                        trace("lost %d", c.id);
                    drop(c, "", true);
                }
                c.out.clear();
            }
            return;
        }
        c.out.erase(0, static_cast<size_t>(n));
    }
}

// Takes every waiting connection; those beyond the limit are closed at once.
void accept(int listenFd, bool local)
{
    for (;;) {
        int uid = -1;
        int fd = xSockAccept(listenFd, &uid);
        if (fd < 0)
            return;
        if (gClients.size() >= kMaxConnections) {
            xSockClose(fd);
            continue;
        }
        Client &c = gClients[fd];
        c.fd = fd;
        c.serial = gNextSerial++;
        c.since = xMonotonicMs();
        if (local && uid != static_cast<int>(geteuid()))
            drop(c, "other user", false);
    }
}

void parseArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "-noclients") {
            gOptions.noClients = true;
        } else if (a == "-trace") {
            gOptions.trace = true;
        } else if (a == "-port" && hasValue) {
            gOptions.port = std::atoi(argv[++i]);
        } else if (a == "-listen" && hasValue) {
            gOptions.listen = argv[++i];
        } else if (a == "-max-clients" && hasValue) {
            gOptions.maxClients = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: irurizove-switchboard [-noclients] [-port N] [-listen ADDRESS] "
                         "[-max-clients N] [-trace]\n");
            std::exit(1);
        }
    }
    if (gOptions.port < 0)
        gOptions.port = SBEnvPort() ? SBEnvPort() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    parseArguments(argc, argv);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::string dir = xRuntimeDirPath();
    errno = 0;
    if (xRuntimeDirMake(dir.c_str()) != 0) {
        if (errno == 0 || errno == EEXIST)
            errno = EPERM;   // there, but not a private directory of ours
        startError(dir.c_str());
    }
    std::string endpoint = SBEndpointPath(dir, static_cast<int>(getpid()));
    unlink(endpoint.c_str());
    int localFd = xSockListenUnix(endpoint.c_str());
    if (localFd < 0)
        startError(endpoint.c_str());
    gEndpoint = endpoint;
    int tcpFd = -1, boundPort = 0;
    if (gOptions.port >= 0) {
        if (gOptions.listen != "127.0.0.1")
            std::fprintf(stderr,
                         "irurizove-switchboard: warning: listening on %s: any tool that reaches it "
                         "can run commands in joined validators\n",
                         gOptions.listen.c_str());
        tcpFd = xSockListenTcp(gOptions.listen.c_str(), gOptions.port, &boundPort);
        if (tcpFd < 0)
            startError(("tcp " + gOptions.listen + ":" + std::to_string(gOptions.port)).c_str());
    }
    if (tcpFd >= 0)
        std::printf("irurizove-switchboard ready pid %d local %s tcp %s:%d\n",
                    static_cast<int>(getpid()), endpoint.c_str(), gOptions.listen.c_str(), boundPort);
    else
        std::printf("irurizove-switchboard ready pid %d local %s tcp off\n",
                    static_cast<int>(getpid()), endpoint.c_str());
    std::fflush(stdout);

    while (!gStop) {
        std::vector<pollfd> fds;
        fds.push_back({localFd, POLLIN, 0});
        if (tcpFd >= 0)
            fds.push_back({tcpFd, POLLIN, 0});
        size_t first = fds.size();
        for (auto &[fd, c] : gClients)
            fds.push_back({fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
        int n = poll(fds.data(), fds.size(), 100);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0) {
            if (fds[0].revents & POLLIN)
                accept(localFd, true);
            if (tcpFd >= 0 && (fds[1].revents & POLLIN))
                accept(tcpFd, false);
            for (size_t i = first; i < fds.size(); i++) {
                auto it = gClients.find(fds[i].fd);
                if (it == gClients.end() || it->second.closing)
                    continue;
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    readFrom(it->second);
            }
        }
        long long now = xMonotonicMs();
        for (auto &[fd, c] : gClients)
            if (!c.joined && !c.closing && now - c.since > kJoinWaitMs)
                drop(c, "join timed out", false);
        for (auto &[fd, c] : gClients)
            writeTo(c);
        for (auto it = gClients.begin(); it != gClients.end();) {
            Client &c = it->second;
            if (c.out.size() > kMaxQueued && !c.closing)
                drop(c, "queue full", true);
            // A closing connection gets what was queued for it (a refusal),
            // as far as it takes it at once.
            if (c.closing) {
                writeTo(c);
                xSockClose(c.fd);
                it = gClients.erase(it);
            } else {
                ++it;
            }
        }
        if (gOptions.noClients && gEverJoined && joinedCount() == 0)
            break;
    }
    for (auto &[fd, c] : gClients)
        xSockClose(fd);
    xSockClose(localFd);
    xSockClose(tcpFd);
    unlink(endpoint.c_str());
    return 0;
}
