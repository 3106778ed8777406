// Prompts and end-of-command replies by command source, over a recording client.
#include <gtest/gtest.h>
#include <cstring>
#include <deque>
#include <string>
#include <vector>
#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "monitor/commands.h"
#include "monitor/loop.h"
#include "monitor/output.h"
#include "monitor/startup.h"

namespace {

// Runs commands that arrive from a remote tool or from viewdeck and checks which messages go back,
// to whom and in what order. A test stores a command through its handler, runs xMonitorCycle and
// inspects sent. The fake client works as a small broker: fakeSend records a message and queues
// answers to requests in incoming, from which fakeRead takes the oldest first.
struct Message {
    int tool;
    int number;
    std::string text;
};
std::vector<Message> sent;
std::deque<Message> incoming;

// Requests (hundreds digit 1) are answered at once with "0".
int fakeSend(int tool, int number, const char *text)
{
    sent.push_back({tool, number, text ? text : "<null>"});
    // Dividing by 100 and taking the last digit gives the hundreds digit: 25101 becomes 251, then
    // 1, and an answer 25201 is queued. 25002 gives 0 and gets none.
    if (number / 100 % 10 == 1)
        incoming.push_back({tool, number + 100, "0"});
    return 0;
}

int fakeRead(int, int *sender, int *number, char **data, int *length)
{
    if (incoming.empty())
        return -1;
    // Copied before the pop, which destroys the element in the queue.
    Message m = incoming.front();
    incoming.pop_front();
    *sender = m.tool;
    *number = m.number;
    *length = static_cast<int>(m.text.size()) + 1;
    *data = static_cast<char *>(xMalloc(m.text.size() + 1));
    // The data must outlive m, so it goes into its own block, closing zero included, just as the
    // reported length counts it.
    std::memcpy(*data, m.text.c_str(), m.text.size() + 1);
    return 0;
}

int fakeError() { return SB_ERR_UNCONNECTED_MODE; }
int fakeClose() { return 0; }
const SBClient fakeClient = {fakeSend, fakeRead, fakeError, fakeClose};

// Keeps the order of sending, so indexes into the result follow time.
std::vector<Message> sentWith(int number)
{
    std::vector<Message> v;
    for (const Message &m : sent)
        if (m.number == number)
            v.push_back(m);
    return v;
}

class LoopReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static arrays are writable, as char * requires, and still exist after SetUp returns.
        static char program[] = "irurizove";
        static char option[] = "-nokrv";
        char *argv[] = {program, option, nullptr};
        xKernelInit(2, argv);
        xSBSetClient(&fakeClient);
        // Cleared after the kernel start and the client change, so the tests count from an empty
        // record.
        sent.clear();
        incoming.clear();
    }
    void TearDown() override
    {
        xCommandDispatchObserver = nullptr;
        xSBSetClient(nullptr);
        xGuiToolId = 0;
    }
};

// Called as the dispatch observer, so tool 9's request comes in while tool 7's command is still
// being handled.
void requestDuringCommand(CommandNode *)
{
    xHandleValCom(9, "nolog Show-Versions", 19);
}

TEST_F(LoopReplies, RemoteCommandEndsWithReplyToItsOwnRequester)
{
    xHandleValCom(7, "nolog Help", 10);
    xCommandDispatchObserver = requestDuringCommand;
    xMonitorCycle();
    // Left in place, the observer would store another request during the second cycle.
    xCommandDispatchObserver = nullptr;

    EXPECT_EQ(CommandSource, xRemoteCS);
    std::vector<Message> output = sentWith(25002);
    ASSERT_EQ(output.size(), 1u);   // no prompt without logging
    EXPECT_EQ(output[0].tool, 7);
    EXPECT_EQ(output[0].text, "Command Help is not implemented yet.\n");
    std::vector<Message> ends = sentWith(25201);
    ASSERT_EQ(ends.size(), 1u);
    // The reply must go to tool 7, even though tool 9 has asked in the meantime.
    EXPECT_EQ(ends[0].tool, 7);
    EXPECT_EQ(ends[0].text, "0");

    // The request that arrived meanwhile runs next and ends with its own reply.
    sent.clear();
    xMonitorCycle();
    ends = sentWith(25201);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].tool, 9);
    ASSERT_EQ(sentWith(25002).size(), 1u);
    EXPECT_EQ(sentWith(25002)[0].text, "Command Show-Versions is not implemented yet.\n");
}

TEST_F(LoopReplies, LoggedRemoteCommandPromptsInTwoPieces)
{
    xHandleValCom(7, "log Help", 8);
    xMonitorCycle();
    std::vector<Message> output = sentWith(25002);
    ASSERT_GE(output.size(), 2u);
    // Counted from the end, because the command's own output may come before the two pieces of the
    // prompt.
    EXPECT_EQ(output[output.size() - 2].text, "\nCommand :");
    EXPECT_EQ(output[output.size() - 1].text, " ");
}

TEST_F(LoopReplies, ViewdeckCommandIsAnsweredAndAnnounced)
{
    xGuiToolId = 5;
    xHandleViewdeckMessage("Help\n", 5);
    xMonitorCycle();
    EXPECT_EQ(CommandSource, viewdeckCS);
    // Must stop the test if there are fewer than five messages: n is unsigned, and n - 5 would
    // wrap round to a huge index.
    ASSERT_GE(sent.size(), 5u);
    size_t n = sent.size();
    // The last five messages in order: the command's output, two prompt pieces, the reply 18201
    // and the announcement 18102.
    EXPECT_EQ(sent[n - 5].number, 18103);
    EXPECT_EQ(sent[n - 5].text, "Command Help is not implemented yet.\n");
    EXPECT_EQ(sent[n - 4].number, 18103);
    EXPECT_EQ(sent[n - 4].text, "\nCommand :");
    EXPECT_EQ(sent[n - 3].text, " ");
    EXPECT_EQ(sent[n - 2].number, 18201);
    EXPECT_EQ(sent[n - 2].text, "0");
    EXPECT_EQ(sent[n - 1].number, 18102);
    EXPECT_EQ(sent[n - 1].text, "");
    for (const Message &m : sent)
        EXPECT_EQ(m.tool, 5);
}

TEST_F(LoopReplies, StartAnnouncesItselfToViewdeck)
{
    xGuiToolId = 5;
    xMonitorStart();
    std::vector<Message> announce = sentWith(18102);
    ASSERT_EQ(announce.size(), 1u);
    EXPECT_EQ(announce[0].tool, 5);
    // The announcement is sent once and must be the last message of the start.
    EXPECT_EQ(sent.back().number, 18102);
}

} // namespace
