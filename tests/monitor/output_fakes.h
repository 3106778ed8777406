// A recording Switchboard client and stdout capture for the monitor tests.
#pragma once
#include <deque>
#include <string>
#include <vector>

struct FakeMessage {
    int tool;      // receiver of a sent message, sender of an incoming one
    int message;
    std::string text;
};

// Messages the program sent, and messages waiting to be read.
extern std::vector<FakeMessage> gSent;
extern std::deque<FakeMessage> gIncoming;
// Result of every send; error code of a read that finds nothing waiting.
extern int gSendResult;
extern int gReadError;
// Messages that arrive only after gFailuresBeforeLater reads have failed.
extern std::deque<FakeMessage> gLater;
extern int gFailuresBeforeLater;

// Fresh monitor input and output state with the fake client installed, so
// that the tests also pass when run one after another in one process.
void ResetMonitor();

// Installs the fake; requests (hundreds digit 1) are answered at once with
// the reply number and "0" from the same tool.
void InstallFakeClient();
std::vector<FakeMessage> SentWith(int message);

// Redirects fd 1 into a temporary file until Take().
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    std::string Take();

private:
    int saved_;
    int fd_;
};

// A command file with the given bytes, open for reading.
FILE *CommandFile(const std::string &bytes);
// Text of a whole file.
std::string FileText(FILE *file);
