// Broker messages handled while the loop waits, and the monitor's part of the exit.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"

namespace {

// Passes broker messages straight to xSBHandleMessage and checks the replies, the pending flags
// and the remembered tool ids. A fake client stands in for the broker: fakeSend appends to the
// shared list sent, which the fixture clears before a test. The last two tests cover the stop
// request, which ends the process, and the closing of the logs.
struct Message {
    int tool;
    int number;
    std::string text;
};
std::vector<Message> sent;

int fakeSend(int tool, int number, const char *text)
{
    // A std::string cannot be built from a null pointer, so a null text is recorded as a marker.
    sent.push_back({tool, number, text ? text : "<null>"});
    // The stop test matches this line, since it cannot see the list of the process that exits.
    fprintf(stderr, "sent %d to %d\n", number, tool);
    return 0;
}
int fakeRead(int, int *, int *, char **, int *) { return -1; }
int fakeError() { return SB_ERR_UNCONNECTED_MODE; }
int fakeClose() { return 0; }
const SBClient fakeClient = {fakeSend, fakeRead, fakeError, fakeClose};

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xSBSetClient(&fakeClient);
        sent.clear();
    }
    void TearDown() override { xSBSetClient(nullptr); }
};

TEST_F(Messages, UnknownRequestsAreRefusedOtherMessagesIgnored)
{
    // The refusal has the request's number plus 100: 4105 is answered by 4205. When 4205 itself
    // comes in, nothing is sent, so two tools cannot go on refusing each other's refusals.
    xSBHandleMessage(4, 4105, nullptr, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tool, 4);
    EXPECT_EQ(sent[0].number, 4205);
    EXPECT_EQ(sent[0].text, "2 \"Service not supported\"");
    sent.clear();
    xSBHandleMessage(4, 4205, nullptr, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Messages, ViewdeckTextOnlyFromThePartner)
{
    xGuiToolId = 5;
    const char text[] = "Help\n";
    // The length 6 counts the five characters and the closing zero. Sender 6 is not the partner,
    // tool 5, so it gets an answer and no text becomes pending.
    xSBHandleMessage(6, 18103, text, 6);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, 18203);
    EXPECT_EQ(xViewdeckTextPending, 0);
    xSBHandleMessage(5, 18103, text, 6);
    EXPECT_EQ(xViewdeckTextPending, 1);
    EXPECT_STREQ(xViewdeckText, "Help\n");
    xGuiToolId = 0;
}

TEST_F(Messages, RemoteRequestIsStored)
{
    const char text[] = "nolog Help";
    // Here the length 10 leaves out the closing zero. The request is merely stored, so no reply
    // may go out yet.
    xSBHandleMessage(8, 25101, text, 10);
    EXPECT_EQ(xValComPending, 1);
    EXPECT_EQ(xValComSender, 8);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Messages, EndedToolIsForgotten)
{
    // Two roles share tool 3 and both must be cleared, while tool 4 keeps its role.
    xGuiToolId = 3;
    xTreeToolId = 3;
    xCoverageViewerToolId = 4;
    xSBHandleMessage(3, 3003, nullptr, 0);
    EXPECT_EQ(xGuiToolId, 0);
    EXPECT_EQ(xTreeToolId, 0);
    EXPECT_EQ(xCoverageViewerToolId, 4);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Messages, StopRequestIsAnsweredThenEnds)
{
    // The statement runs in a child process, so its exit does not end the test program.
    EXPECT_EXIT(
        {
            xSBHandleMessage(2, 3101, nullptr, 0);
        },
        ::testing::ExitedWithCode(0), "sent 3201 to 2");
}

TEST_F(Messages, MonitorExitClosesTheLogs)
{
    FILE *log = tmpfile();
    ASSERT_NE(log, nullptr);
    xInteractionLogOn = 1;
    xInteractionLogFile = log;
    xCommandLogOn = 1;
    xCommandLogFile = stdout;   // the standard output stays open
    xMonitorExit();
    EXPECT_EQ(xInteractionLogOn, 0);
    EXPECT_EQ(xCommandLogOn, 0);
    EXPECT_EQ(fputs("still open\n", stdout) >= 0, true);
    // Not connected: the broker part does nothing.
    xSBExit();
    EXPECT_TRUE(sent.empty());
}

} // namespace
