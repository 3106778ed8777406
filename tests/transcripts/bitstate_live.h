// The real program in a scratch directory that outlives the run, fed and
// signalled while it runs: for the bit-state transcripts, whose reports file
// is read afterwards and whose long runs are broken by signals and keys.
#pragma once
#include <string>
#include <sys/types.h>

struct BitStateLive {
    pid_t pid = -1;
    int input = -1;     // stdin of the child (the pty master with a terminal)
    int terminal = -1;  // pty master: the child's stdin and stdout
    std::string dir;
    std::string captured;   // what a terminal child wrote so far

    ~BitStateLive();
    // Starts "irurizove -nokrv"; with terminal set, on a pseudo-terminal.
    bool start(bool onTerminal = false);
    void send(const std::string &text);
    void signal(int number);
    // Everything the program printed so far.
    std::string out();
    std::string err();
    // Waits until the output holds text at least count times past the start.
    bool waitFor(const std::string &text, int count = 1, int seconds = 60);
    // Closes stdin and waits: the exit status, or -1 with *killedBy set.
    int finish(int *killedBy = nullptr, int seconds = 240);
    std::string file(const std::string &name, bool *exists = nullptr);
};

// A whole run on the given input: the output, the exit status and the
// scratch directory's reports file.
struct BitStateRun {
    std::string out;
    std::string err;
    int status;
    std::string reports;
    bool reportsExist;
};
BitStateRun bitStateRun(const std::string &input);
