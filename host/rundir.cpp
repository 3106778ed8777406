// The endpoint directory, detached processes and clocks of the broker
// connection.
#include "host/sockets.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

std::string xRuntimeDirPath()
{
    const char *base = std::getenv("XDG_RUNTIME_DIR");
    if (base && base[0] == '/')
        return std::string(base) + "/irurizove";
    return "/tmp/irurizove-" + std::to_string(static_cast<long>(geteuid()));
}

int xRuntimeDirCheck(const char *path)
{
    // lstat describes the link itself, so a symbolic link to a directory fails S_ISDIR. Mode 0755
    // passes; 0775 fails on the group write bit.
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)))
        return -1;
    return 0;
}

int xRuntimeDirMake(const char *path)
{
    // EEXIST goes on to the check, which decides whether the entry already there is acceptable;
    // mkdir leaves the mode of an existing directory as it was.
    if (mkdir(path, 0700) != 0 && errno != EEXIST)
        return -1;
    return xRuntimeDirCheck(path);
}

void xRuntimeEndpoints(const char *dir, std::vector<int> *pids)
{
    DIR *d = opendir(dir);
    if (!d)
        return;
    while (dirent *e = readdir(d)) {
        const char *name = e->d_name;
        if (std::strncmp(name, "swb-", 4) != 0)
            continue;
        const char *p = name + 4;
        long pid = 0;
        int digits = 0;
        // Ten digits at most keep the sum from overflowing. In "swb-12345678901.sock" the loop
        // stops before the last 1, so the ".sock" comparison fails; 4294967296 has ten digits and
        // falls to the range test instead.
        while (*p >= '0' && *p <= '9' && digits < 10) {
            pid = pid * 10 + (*p++ - '0');
            digits++;
        }
        if (digits == 0 || std::strcmp(p, ".sock") != 0 || pid <= 0 || pid > 0x7fffffff)
            continue;
        pids->push_back(static_cast<int>(pid));
    }
    closedir(d);
}

// Signal 0 delivers nothing and only tests the id. EPERM, given for a process of another user,
// therefore counts as alive.
int xPidAlive(int pid) { return !(kill(pid, 0) != 0 && errno == ESRCH); }

int xSpawnDetached(const char *const argv[], int *pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; fd++)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t child = -1;
    // posix_spawnp returns the error number itself, so rc is kept across the two destroy calls and
    // *pid is written only on success.
    int rc = posix_spawnp(&child, argv[0], &actions, &attr, const_cast<char *const *>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc == 0)
        *pid = static_cast<int>(child);
    return rc;
}

int xChildState(int pid)
{
    int status = 0;
    // A child can be reaped once: after a 1, asking again for the same child gives -1.
    pid_t rc = waitpid(pid, &status, WNOHANG);
    if (rc == 0)
        return 0;
    return rc == pid ? 1 : -1;
}

void xLocalClock(int *hour, int *minute, int *second, int *millisecond)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    *hour = local.tm_hour;
    *minute = local.tm_min;
    *second = local.tm_sec;
    *millisecond = static_cast<int>(now.tv_nsec / 1000000);
}

void xSleepMs(int ms)
{
    timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep writes the unslept time back into t, so an interrupted sleep of 1500 ms goes on
    // with the rest instead of starting over.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

long long xMonotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
