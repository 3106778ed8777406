/*
 * Replaces the Switchboard client with one that records sends and serves reads from a queue, and
 * captures what is written to descriptor 1. A send goes to gSent, and a request also queues its
 * own reply in gIncoming, which reads then drain. All of this state is global, as is the
 * monitor's, so ResetMonitor has to run before each test that relies on it.
 */
#include "tests/monitor/output_fakes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/scanner.h"

std::vector<FakeMessage> gSent;
std::deque<FakeMessage> gIncoming;
int gSendResult = 0;
int gReadError = SB_ERR_UNCONNECTED_MODE;
std::deque<FakeMessage> gLater;
int gFailuresBeforeLater = 0;

namespace {

// Set by a failing send or read and not cleared by a later success, so it is meaningful only right
// after a failure.
int gLastError = 0;

int FakeSend(int tool, int message, const char *text)
{
    // Recorded before the result is looked at, so a send that is made to fail still shows in
    // gSent.
    gSent.push_back({tool, message, text ? text : ""});
    if (gSendResult != 0) {
        gLastError = SB_ERR_UNCONNECTED_MODE;
        return gSendResult;
    }
    // For 25101, 251 % 10 is 1, so 25201 is queued as the reply. It goes to the front so that the
    // sender finds it ahead of messages already waiting.
    if ((message / 100) % 10 == 1)
        gIncoming.push_front({tool, message + 100, "0"});
    return 0;
}

int FakeRead(int, int *sender, int *message, char **data, int *length)
{
    // With a count of 3, three reads fail and the fourth finds the count at 0 and takes over
    // gLater.
    if (gIncoming.empty() && !gLater.empty() && gFailuresBeforeLater <= 0) {
        gIncoming = gLater;
        gLater.clear();
    }
    if (gIncoming.empty()) {
        gFailuresBeforeLater--;
        gLastError = gReadError;
        *data = nullptr;
        *length = 0;
        return -1;
    }
    FakeMessage next = gIncoming.front();
    gIncoming.pop_front();
    *sender = next.tool;
    *message = next.message;
    *data = static_cast<char *>(xMalloc(next.text.size() + 1));
    // Copied by size, so a NUL inside the text survives; the reported length counts the added
    // terminator too.
    std::memcpy(*data, next.text.data(), next.text.size());
    (*data)[next.text.size()] = '\0';
    *length = static_cast<int>(next.text.size()) + 1;
    return 0;
}

int FakeError()
{
    return gLastError;
}

int FakeClose() { return 0; }

const SBClient gFake = {FakeSend, FakeRead, FakeError, FakeClose};

}  // namespace

void ResetMonitor()
{
    // Command files left open by an earlier test would otherwise supply the next lines.
    while (xInCommandFile())
        xPopIncludeFile();
    xInitMonitorIO();
    InstallFakeClient();
    gSent.clear();
    gIncoming.clear();
    gLater.clear();
    gSendResult = 0;
    gReadError = SB_ERR_UNCONNECTED_MODE;
    gFailuresBeforeLater = 0;
    CommandSource = xConsoleCS;
    xGuiToolId = 0;
    xBrokerConnected = 0;
    xStartedByBroker = 0;
    xViewdeckTextPending = 0;
    xViewdeckText[0] = '\0';
    xValComPending = 0;
    xValComSender = 0;
    xValComReplyTo = 0;
    xValComLog = 1;
    xOutputSuppression = 0;
    xCaptureOutput = 0;
    xViewdeckQueryAnswer = nullptr;
    xScanAcrossLines = 0;
}

void InstallFakeClient()
{
    xSBSetClient(&gFake);
}

std::vector<FakeMessage> SentWith(int message)
{
    std::vector<FakeMessage> found;
    for (const FakeMessage &m : gSent)
        if (m.message == message)
            found.push_back(m);
    return found;
}

StdoutCapture::StdoutCapture()
{
    // Text still buffered belongs to the old output and must leave before descriptor 1 is
    // switched.
    std::fflush(stdout);
    char name[] = "/tmp/monitorcapXXXXXX";
    fd_ = mkstemp(name);
    // The file has no name from here on and disappears when its descriptor is closed.
    unlink(name);
    saved_ = dup(1);
    dup2(fd_, 1);
}

StdoutCapture::~StdoutCapture()
{
    // Take sets saved_ to -1, so output is not restored a second time.
    if (saved_ >= 0)
        Take();
}

std::string StdoutCapture::Take()
{
    // Flushed while descriptor 1 is still the file; later the text would go to the restored output
    // and be missing here.
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
    saved_ = -1;
    std::string text;
    lseek(fd_, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd_, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(fd_);
    return text;
}

FILE *CommandFile(const std::string &bytes)
{
    FILE *file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::string FileText(FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // An int keeps a 0xFF byte distinct from EOF.
    int c;
    while ((c = std::fgetc(file)) != EOF)
        text += static_cast<char>(c);
    return text;
}
