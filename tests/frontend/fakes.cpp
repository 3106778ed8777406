/*
 * Plays the message broker for the tests: Send logs each request and queues a reply if the answer
 * table has one, and Read hands the replies out in the order of sending. An empty queue makes Read
 * fail at once, so a caller never waits. The log, table and queue are globals shared by all tests.
 * InstallAnsweringClient empties them through ForgetTools, so answers have to be set after it.
 */
#include "tests/frontend/fakes.h"

#include <cstring>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/trace_upcalls.h"

std::vector<SentRequest> gRequests;
std::map<int, std::string> gAnswers;

namespace {

struct Pending {
    int tool;
    int message;
};
std::vector<Pending> pending;
int failure = 0;

int Send(int tool, int message, const char *text)
{
    gRequests.push_back({tool, message, text ? text : ""});
    // Only numbers whose hundreds digit is 1 get a reply: 4106 / 100 % 10 is 1, and Read answers
    // it as 4206.
    if (message / 100 % 10 == 1 && gAnswers.count(message))
        pending.push_back({tool, message});
    return 0;
}

int Read(int, int *sender, int *message, char **data, int *length)
{
    if (pending.empty()) {
        failure = 1003;
        return -1;
    }
    Pending p = pending.front();
    pending.erase(pending.begin());
    const std::string &body = gAnswers[p.message];
    *sender = p.tool;
    *message = p.message + 100;
    *data = static_cast<char *>(xMalloc(body.size() + 1));
    std::memcpy(*data, body.c_str(), body.size() + 1);
    *length = static_cast<int>(body.size());
    return 0;
}

int Error() { return failure; }
int Close() { return 0; }

const SBClient kAnswering = {Send, Read, Error, Close};

}  // namespace

void InstallAnsweringClient()
{
    ForgetTools();
    xSBSetClient(&kAnswering);
    xBrokerConnected = 1;
}

void ForgetTools()
{
    xSBSetClient(nullptr);
    xBrokerConnected = 0;
    gRequests.clear();
    gAnswers.clear();
    pending.clear();
    failure = 0;
    xMscTraceForget();
    xSdlTraceOff();
    xMscEditorToolId = xNavigatorToolId = xGuiToolId = 0;
    xFreeTreePath(&xTreePath);
    xTreeDepth = 0;
}

std::vector<std::string> Bodies(int message)
{
    std::vector<std::string> out;
    for (const SentRequest &r : gRequests)
        if (r.message == message)
            out.push_back(r.text);
    return out;
}
