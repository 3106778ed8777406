/*
 * Runs a program with its standard streams on pipes and returns its output, exit status or signal.
 * The working directory is filled first, then the child is started with a small environment, and
 * one poll loop feeds its input while collecting both outputs. The loop ends when both outputs are
 * closed or the time is up; after that the child is reaped and the directories made here are
 * removed.
 */
#include "childprocess.h"
#include "spawn.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Close-on-exec keeps the parent's ends out of the child. A child that held the write end of its
// own input would never see the end of that input.
struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
};

// Sets the descriptor to -1, so closing twice does nothing and the poll loop can tell open ends
// from closed ones.
void closeFd(int &fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

std::string makeWorkDir()
{
    std::string pattern = (fs::temp_directory_path() / "iru-run-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with a
    // terminating zero. Failure is reported as an empty string.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        return "";
    return buf.data();
}

void writeFiles(const std::string &dir, const std::vector<ChildFile> &files)
{
    for (const ChildFile &f : files) {
        fs::path p = fs::path(dir) / f.name;
        if (f.isDirectory) {
            fs::create_directories(p);
            continue;
        }
        fs::create_directories(p.parent_path());
        std::ofstream o(p, std::ios::binary);
        o.write(f.contents.data(), static_cast<std::streamsize>(f.contents.size()));
    }
}

} // namespace

ChildResult runChild(const ChildRun &run, const std::string &program)
{
    ChildResult result;
    std::string path = program.empty() ? std::string(IRU_BINARY) : program;
    bool ownDir = run.workDir.empty();
    std::string dir = ownDir ? makeWorkDir() : run.workDir;
    if (dir.empty())
        return result;
    writeFiles(dir, run.files);

    std::vector<std::string> argStore{path};
    argStore.insert(argStore.end(), run.args.begin(), run.args.end());
    // The pointers refer to the strings in argStore, which must not change until the child is
    // started. The same holds for envp and envStore.
    std::vector<char *> argv;
    for (std::string &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // A minimal environment; the sanitizer settings are passed on.
    std::vector<std::string> envStore;
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char *v = getenv(name))
            envStore.push_back(std::string(name) + "=" + v);
    // Every child gets a private, empty runtime directory of its own, so that
    // it never joins a developer's broker or another test's.
    std::string runtimeDir;
    bool ownRuntime = true;
    for (const auto &[name, value] : run.env) {
        envStore.push_back(name + "=" + value);
        if (name == "XDG_RUNTIME_DIR")
            ownRuntime = false;
    }
    if (ownRuntime) {
        runtimeDir = makeWorkDir();
        envStore.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    }
    std::vector<char *> envp;
    for (std::string &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Pipe in, out, err;
    if (!in.open() || !out.open() || !err.open())
        return result;

    pid_t pid = -1;
    int rc = SpawnWithStdio(path, argv.data(), envp.data(), in.fd[0], out.fd[1], err.fd[1], dir, &pid);
    // The child's ends must be closed here: while the parent holds a write end of out or err,
    // reading them never reaches end of file.
    closeFd(in.fd[0]);
    closeFd(out.fd[1]);
    closeFd(err.fd[1]);
    if (rc != 0) {
        closeFd(in.fd[1]);
        closeFd(out.fd[0]);
        closeFd(err.fd[0]);
        if (ownDir)
            fs::remove_all(dir);
        if (!runtimeDir.empty())
            fs::remove_all(runtimeDir);
        return result;
    }

    // A blocking write of a large input could stall the parent while the child waits for its
    // output to be read. Partial writes are counted in written.
    fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (run.input.empty())
        closeFd(in.fd[1]);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeoutSeconds);
    char buf[65536];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        // Recomputed in each round, so the timeout covers the whole run and not each wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int n = 0;
        // An index of -1 marks a pipe that is already closed and so has no entry in fds.
        int outIx = -1, errIx = -1, inIx = -1;
        if (out.fd[0] >= 0) { fds[n] = {out.fd[0], POLLIN, 0}; outIx = n++; }
        if (err.fd[0] >= 0) { fds[n] = {err.fd[0], POLLIN, 0}; errIx = n++; }
        if (in.fd[1] >= 0) { fds[n] = {in.fd[1], POLLOUT, 0}; inIx = n++; }
        int ready = poll(fds, static_cast<nfds_t>(n), static_cast<int>(left));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        auto drain = [&](int ix, int &fd, std::string &sink) {
            // A hangup may arrive while data is still buffered, so it leads to a read as well; the
            // pipe is closed on a read of 0 or on an error other than EINTR.
            if (ix < 0 || !(fds[ix].revents & (POLLIN | POLLHUP | POLLERR)))
                return;
            ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0)
                sink.append(buf, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                closeFd(fd);
        };
        drain(outIx, out.fd[0], result.out);
        drain(errIx, err.fd[0], result.err);
        if (inIx >= 0 && (fds[inIx].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(in.fd[1], run.input.data() + written, run.input.size() - written);
            if (put > 0)
                written += static_cast<size_t>(put);
            // Closing after the last byte is what gives the child its end of input.
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == run.input.size())
                closeFd(in.fd[1]);
        }
    }
    closeFd(in.fd[1]);
    closeFd(out.fd[0]);
    closeFd(err.fd[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed on timeout falls into the second branch: signal is SIGKILL and status stays
    // -1.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (ownDir)
        fs::remove_all(dir);
    if (!runtimeDir.empty())
        fs::remove_all(runtimeDir);
    return result;
}
