/*
 * Runs the program as a child process in a scratch directory of its own, fed through a pipe or a
 * pseudo-terminal. The output of a piped child goes to files there, while terminal output is
 * gathered in memory whenever out() is called. A caller starts the child, alternates send() and
 * signal() with waitFor(), and calls finish() to collect the status. The directory lasts as long
 * as the object, so files can still be read after the child has ended. bitStateRun() wraps that
 * order for input known beforehand.
 */
#include "bitstate_live.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives the same empty string as an empty one; *exists tells them
// apart.
std::string readAll(const std::string &path, bool *exists = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts without overlap: "aa" occurs twice in "aaaa". The part must not be empty, or the search
// would never move on.
size_t countOf(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) n++;
    return n;
}

}  // namespace

BitStateLive::~BitStateLive()
{
    // On a terminal both members hold the same descriptor, which must be closed once.
    if (input >= 0 && input != terminal) close(input);
    if (terminal >= 0) close(terminal);
    // After finish() pid is -1, and there is no child left to kill. A child still running is
    // killed and reaped before its directory goes.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (!dir.empty()) {
        std::error_code ignored;
        // The form with an error code does not throw, which matters in a destructor.
        fs::remove_all(dir, ignored);
    }
}

bool BitStateLive::start(bool onTerminal)
{
    std::string pattern = (fs::temp_directory_path() / "iru-bitstate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    dir = pattern;
    std::string outPath = dir + "/.out", errPath = dir + "/.err";
    if (onTerminal) {
        pid = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (pid < 0) return false;
        if (pid == 0) {
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Takes stderr off the terminal, so that err() works alike in both modes.
            dup2(err, 2);
            // _exit leaves without flushing the buffers or running the exit handlers copied from
            // the test process.
            if (chdir(dir.c_str()) != 0) _exit(126);
            execl(IRU_BINARY, IRU_BINARY, "-nokrv", (char *)nullptr);
            _exit(127);
        }
        input = terminal;
        return true;
    }
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(fds[0], 0);
        close(fds[0]);
        // While the child held a copy of the write end, it would never see the end of its input.
        close(fds[1]);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(IRU_BINARY, IRU_BINARY, "-nokrv", (char *)nullptr);
        _exit(127);
    }
    close(fds[0]);
    input = fds[1];
    return true;
}

// A write may take part of the text, so the rest is sent in further rounds. A failed write ends
// the call silently.
void BitStateLive::send(const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(input, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Use it between start() and finish(): with a pid of -1, kill would address far more than the
// child.
void BitStateLive::signal(int number) { kill(pid, number); }

std::string BitStateLive::out()
{
    if (terminal < 0) return readAll(dir + "/.out");
    char buffer[65536];
    for (;;) {
        pollfd p = {terminal, POLLIN, 0};
        // A zero timeout takes what is there and never waits; earlier output stays in captured.
        if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0) break;
        captured.append(buffer, static_cast<size_t>(n));
    }
    return captured;
}

std::string BitStateLive::err() { return readAll(dir + "/.err"); }

// Counts from the start of the run, so a caller waiting for the second break passes 2, not 1.
bool BitStateLive::waitFor(const std::string &text, int count, int seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (countOf(out(), text) >= static_cast<size_t>(count)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int BitStateLive::finish(int *killedBy, int seconds)
{
    // Closing the pipe is the child's end of input. A terminal stays open, so there the child must
    // have been told to exit.
    if (input >= 0 && input != terminal) {
        close(input);
        input = -1;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // Keeps emptying the terminal; a child blocked on a full one would never exit.
        out();
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() >= end) {
            // A child that overruns the time shows up as -1 with *killedBy set to SIGKILL.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Keeps the destructor from signalling a process number that may be in use again.
    pid = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (killedBy) *killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return -1;
}

std::string BitStateLive::file(const std::string &name, bool *exists) { return readAll(dir + "/" + name, exists); }

BitStateRun bitStateRun(const std::string &input)
{
    BitStateLive live;
    BitStateRun run{"", "", -1, "", false};
    if (!live.start()) return run;
    live.send(input);
    run.status = live.finish();
    run.out = live.out();
    run.err = live.err();
    // Must be read before live goes out of scope and removes the directory.
    run.reports = live.file("reports.rep", &run.reportsExist);
    return run;
}
