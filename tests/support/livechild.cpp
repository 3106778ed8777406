/*
 * Runs a program with pipes on its three standard streams and lets the test talk to it while it
 * runs. Output is read only while the test waits, collects or asks for the exit, through Pump,
 * which appends to outText and errText. Reap records the exit under the lock and wakes the
 * watchdog thread, which otherwise kills the child at its time limit. LiveStart comes first, and
 * the destructor ends the child, joins the watchdog and closes the pipes.
 */
#include "tests/support/livechild.h"
#include "tests/support/spawn.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long LeftMs(Clock::time_point deadline)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

void CloseFd(int &fd)
{
    if (fd >= 0)
        close(fd);
    // -1 marks the stream as closed, so closing it again does nothing and Pump leaves it out.
    fd = -1;
}

// Reads what stdout and stderr have within ms; false when both are closed.
bool Pump(LiveChild &c, int ms)
{
    pollfd fds[2];
    int n = 0, outIx = -1, errIx = -1;
    // Closed streams take no slot, so the position is remembered for each one. With only stderr
    // open, errIx is 0 and outIx stays -1.
    if (c.out >= 0) { fds[n] = {c.out, POLLIN, 0}; outIx = n++; }
    if (c.err >= 0) { fds[n] = {c.err, POLLIN, 0}; errIx = n++; }
    if (n == 0) {
        // Sleeps for the time asked, so a caller that polls in a loop does not spin once both
        // outputs are closed.
        usleep(static_cast<useconds_t>(ms > 0 ? ms * 1000 : 0));
        return false;
    }
    if (poll(fds, static_cast<nfds_t>(n), ms) <= 0)
        return true;
    char buffer[65536];
    auto drain = [&](int ix, int &fd, std::string &sink) {
        if (ix < 0 || !(fds[ix].revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        // One read per stream and call: poll has said it will not block, while a second read
        // might.
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            sink.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            CloseFd(fd);
    };
    drain(outIx, c.out, c.outText);
    drain(errIx, c.err, c.errText);
    return true;
}

void Reap(LiveChild &c, int options)
{
    if (c.pid < 0 || c.reaped)
        return;
    int status = 0;
    pid_t rc = waitpid(c.pid, &status, options);
    if (rc != c.pid)
        return;
    // The watchdog reads reaped under the same lock, so the change and the wake-up cannot slip
    // past its check.
    std::lock_guard<std::mutex> guard(c.lock);
    c.reaped = true;
    c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    c.done.notify_all();
}

} // namespace

bool LiveStart(LiveChild &c, const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::string> &env, const std::string &cwd)
{
    int in[2], out[2], err[2];
    // Close-on-exec keeps the test's pipe ends out of the child. If it inherited the write end of
    // its own stdin, it would never see end of file there.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv, envp;
    for (std::string &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    // The child gets only the entries in env, so the sanitizer settings of the test are passed on
    // by hand. All entries are added before pointers to them are taken.
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char *v = getenv(name))
            envStore.push_back(std::string(name) + "=" + v);
    for (std::string &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    int rc = SpawnWithStdio(program, argv.data(), envp.data(), in[0], out[1], err[1], cwd, &pid);
    // The test must drop its copies of the child's ends, or reading stdout and stderr would never
    // reach end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    c.in = in[1];
    c.out = out[0];
    c.err = err[0];
    if (rc != 0)
        return false;
    c.pid = pid;
    c.watchdog = std::thread([&c] {
        std::unique_lock<std::mutex> guard(c.lock);
        if (!c.done.wait_for(guard, std::chrono::seconds(30), [&c] { return c.reaped; }))
            kill(c.pid, SIGKILL);
    });
    return true;
}

void LiveWrite(LiveChild &c, const std::string &text)
{
    if (c.in >= 0 && write(c.in, text.data(), text.size()) < 0)
        CloseFd(c.in);
}

void LiveCloseIn(LiveChild &c) { CloseFd(c.in); }

bool LiveWaitFor(LiveChild &c, int stream, const std::string &text, int ms, size_t *from)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    std::string &sink = stream == 1 ? c.outText : c.errText;
    for (;;) {
        // Searches before reading, since the text may have been collected by an earlier call.
        // Finding "ready" at position 0 moves *from to 5, so the next search starts behind it.
        size_t at = sink.find(text, from ? *from : 0);
        if (at != std::string::npos) {
            if (from)
                *from = at + text.size();
            return true;
        }
        long left = LeftMs(deadline);
        if (left <= 0 || (!Pump(c, static_cast<int>(left)) && LeftMs(deadline) <= 0))
            return false;
        if (c.out < 0 && c.err < 0 && sink.find(text, from ? *from : 0) == std::string::npos)
            return false;
    }
}

void LiveCollect(LiveChild &c, int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (LeftMs(deadline) > 0 && (c.out >= 0 || c.err >= 0))
        Pump(c, static_cast<int>(LeftMs(deadline)));
}

int LiveWait(LiveChild &c, int ms)
{
    if (c.pid < 0)
        return -2;
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Reap(c, WNOHANG);
        if (c.reaped) {
            // Output may still sit in the pipes after the exit. The limit matters when another
            // process holds them open.
            LiveCollect(c, 200);
            return c.status;
        }
        long left = LeftMs(deadline);
        if (left <= 0)
            return -2;
        // Short slices let the exit be noticed within about 10 ms, and reading meanwhile keeps the
        // child from blocking on a full pipe.
        Pump(c, static_cast<int>(left < 10 ? left : 10));
    }
}

void LiveSignal(LiveChild &c, int signal)
{
    // After reaping, the system may give the pid to another process, so no signal is sent then.
    if (c.pid > 0 && !c.reaped)
        kill(c.pid, signal);
}

LiveChild::~LiveChild()
{
    if (pid > 0 && !reaped) {
        kill(pid, SIGKILL);
        Reap(*this, 0);
    }
    if (watchdog.joinable()) {
        {
            std::lock_guard<std::mutex> guard(lock);
            // Set even if waitpid failed, so that the join does not last until the watchdog's time
            // limit.
            reaped = true;
        }
        done.notify_all();
        watchdog.join();
    }
    CloseFd(in);
    CloseFd(out);
    CloseFd(err);
}
