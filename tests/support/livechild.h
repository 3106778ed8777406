// A child process that runs beside the test: its stdin is written as the
// test goes, its stdout and stderr are collected and waited on. A watchdog
// kills it, by its pid, after 30 s; the destructor kills what still runs.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LiveChild {
    int pid = -1;
    int in = -1, out = -1, err = -1;
    std::string outText, errText;   // everything read so far
    int status = -2;                // exit status once reaped; -1 killed by a signal
    std::thread watchdog;
    std::mutex lock;
    std::condition_variable done;
    bool reaped = false;

    LiveChild() = default;
    LiveChild(const LiveChild &) = delete;
    ~LiveChild();
};

// env holds complete "NAME=VALUE" entries; cwd empty keeps the test's.
bool LiveStart(LiveChild &child, const std::string &program, const std::vector<std::string> &args,
               const std::vector<std::string> &env, const std::string &cwd = "");
void LiveWrite(LiveChild &child, const std::string &text);
void LiveCloseIn(LiveChild &child);
// Waits until stdout (stream 1) or stderr (2) holds text at or after *from
// (0 when null); *from moves past it. False after ms.
bool LiveWaitFor(LiveChild &child, int stream, const std::string &text, int ms,
                 size_t *from = nullptr);
// Collects output for ms, or until the child's outputs close.
void LiveCollect(LiveChild &child, int ms);
// Waits for the exit: the status, -1 after a signal, -2 when still running
// after ms.
int LiveWait(LiveChild &child, int ms);
void LiveSignal(LiveChild &child, int signal);
