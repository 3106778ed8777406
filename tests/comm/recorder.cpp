#include "tests/comm/recorder.h"

std::vector<FakeMessage> gSent;
std::deque<FakeMessage> gToRead;
std::vector<FakeMessage> gHandled;
int gReadFailsWith = 1003;

namespace {

int gError = 0;
std::string gLastRead;

int RecSend(int tool, int message, const char *text)
{
    gSent.push_back({tool, message, text ? text : "", text != nullptr});
    return 0;
}

int RecRead(int, int *sender, int *message, char **data, int *length)
{
    if (gToRead.empty()) {
        gError = gReadFailsWith;
        return -1;
    }
    FakeMessage m = gToRead.front();
    gToRead.pop_front();
    *sender = m.tool;
    *message = m.message;
    gLastRead = m.text;
    *data = m.hasText ? gLastRead.data() : nullptr;
    *length = m.hasText ? static_cast<int>(gLastRead.size()) : 0;
    return 0;
}

int RecError() { return gError; }
void RecClose() {}

const SBClient kRecording = {RecSend, RecRead, RecError, RecClose};

} // namespace

void InstallRecordingClient() { xSBSetClient(&kRecording); }
