// Finding the broker: the environment's choice of transport and broker,
// and the scan of the endpoint directory.
#include "comm/sbframe.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "host/sockets.h"

long SBEnvNumber(const char *name, int *isSet)
{
    const char *text = std::getenv(name);
    // Lets a caller tell an unset variable from one that reads as 0.
    if (isSet)
        *isSet = text != nullptr;
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' ||
           *text == '\v')
        text++;
    int negative = 0;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); text++) {
        // Digits beyond this bound are skipped, so a long number cannot overflow a 64-bit long,
        // yet it stays far above the largest port or pid and fails the callers' range tests.
        if (value < 100000000000L)
            value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

int SBEnvPort()
{
    // "0", "70000" and "abc" all end as 0 and so choose the local transport.
    long port = SBEnvNumber("SWBPORT", nullptr);
    return port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
}

int SBEnvStartTimeout()
{
    int isSet = 0;
    long seconds = SBEnvNumber("STARTTIMEOUT", &isSet);
    if (!isSet)
        return 60;
    if (seconds < 1)
        return 1;
    return seconds > 86400 ? 86400 : static_cast<int>(seconds);
}

std::string SBEndpointPath(const std::string &dir, int pid)
{
    return dir + "/swb-" + std::to_string(pid) + ".sock";
}

int SBFindBrokerPid(const std::string &dir, int *error)
{
    int isSet = 0;
    long pid = SBEnvNumber("SWBPID", &isSet);
    // Taken as given; whether that process runs shows only on connecting.
    if (pid > 0 && pid <= 0x7fffffff)
        return static_cast<int>(pid);
    // An SWBPID that is set but unusable, such as "0", skips krvswbpid and leads straight to the
    // scan.
    if (!isSet) {
        pid = SBEnvNumber("krvswbpid", nullptr);
        if (pid > 0 && pid <= 0x7fffffff)
            return static_cast<int>(pid);
    }
    *error = SB_ERR_NO_SWITCHBOARD;
    if (xRuntimeDirCheck(dir.c_str()) != 0)
        return 0;
    std::vector<int> pids;
    xRuntimeEndpoints(dir.c_str(), &pids);
    int found = 0, count = 0;
    for (int candidate : pids) {
        // A crashed broker leaves its endpoint behind: it must not make one
        // running broker look like two.
        if (candidate == getpid() || !xPidAlive(candidate))
            continue;
        found = candidate;
        count++;
    }
    // Only a single live candidate is accepted; with two or more the choice is left to the user
    // through 1018.
    if (count == 1)
        return found;
    if (count > 1)
        *error = SB_ERR_SEVERAL_SWITCHBOARDS;
    return 0;
}

// Sets no error code; the callers choose one.
int SBConnectLocal(const std::string &dir, int pid)
{
    if (xRuntimeDirCheck(dir.c_str()) != 0)
        return -1;
    int peerUid = -1, peerPid = -1;
    int fd = xSockConnectUnix(SBEndpointPath(dir, pid).c_str(), &peerUid, &peerPid);
    if (fd < 0)
        return -1;
    // The peer must run under our effective uid and have the pid in the socket's name, so a socket
    // left or taken over by another process is refused.
    if (peerUid != static_cast<int>(geteuid()) || peerPid != pid) {
        xSockClose(fd);
        return -1;
    }
    return fd;
}
