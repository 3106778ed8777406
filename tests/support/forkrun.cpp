/*
 * Runs a function in a forked child and returns what it wrote and its exit status, or -1 if a
 * signal ended it. Standard streams go to temporary files, so the parent can wait first and read
 * afterwards without a full pipe blocking the child.
 */
#include "tests/support/forkrun.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(int fd)
{
    std::string text;
    // The child shares this file offset and has left it at the end of its output.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    return text;
}

int TempFd()
{
    char name[] = "/tmp/forkrunXXXXXX";
    int fd = mkstemp(name);
    // The name goes at once; the file lasts until its last descriptor is closed.
    unlink(name);
    return fd;
}

} // namespace

ForkResult RunInChild(const std::function<void()> &body, const std::string &input)
{
    int outFd = TempFd(), errFd = TempFd(), inFd = TempFd();
    if (write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    lseek(inFd, 0, SEEK_SET);
    // The child's broker search sees only a private, empty runtime directory.
    char runtimeDir[] = "/tmp/forkrun-runXXXXXX";
    if (!mkdtemp(runtimeDir))
        std::abort();
    // Buffered text would otherwise be copied by fork and written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
        for (const char *name : {"SWBPID", "krvswbpid", "SWBPORT", "SWBHOST", "SWBDEBUG"})
            unsetenv(name);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ForkResult result{ReadAll(outFd), ReadAll(errFd),
                      WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    close(outFd);
    close(errFd);
    close(inFd);
    std::filesystem::remove_all(runtimeDir);
    return result;
}
