/*
 * Replaces the broker connection with lists in memory: sends are added to gSent and reads take the
 * front of gToRead. A test fills gToRead after InstallRecordingClient, because installing empties
 * it.
 */
#include "tests/comm/recorder.h"

#include <cstring>

#include "kernel/alloc.h"

std::vector<FakeMessage> gSent;
std::deque<FakeMessage> gToRead;
std::vector<FakeMessage> gHandled;
int gReadFailsWith = 1003;

namespace {

int gError = 0;

int RecSend(int tool, int message, const char *text)
{
    // A null text is stored as "" with hasText false, which keeps it apart from an empty text.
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
    *data = nullptr;
    *length = 0;
    // The block has one byte more than *length, for the NUL: "abc" takes 4 bytes and reports 3.
    if (m.hasText) {
        *data = static_cast<char *>(xMalloc(m.text.size() + 1));
        std::memcpy(*data, m.text.data(), m.text.size());
        (*data)[m.text.size()] = '\0';
        *length = static_cast<int>(m.text.size());
    }
    return 0;
}

int RecError() { return gError; }
int RecClose() { return 0; }

const SBClient kRecording = {RecSend, RecRead, RecError, RecClose};

} // namespace

void InstallRecordingClient()
{
    gSent.clear();
    gToRead.clear();
    gHandled.clear();
    gReadFailsWith = 1003;
    gError = 0;
    xSBSetClient(&kRecording);
}
