/*
 * Checks the client calls above the transport, first with no broker to be found and then against
 * the recording client. The first test relies on the globals still having their initial values and
 * on no client being installed. The others start with InstallRecordingClient, which also clears
 * what an earlier test left in the lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "tests/comm/recorder.h"

namespace {

TEST(StandAloneTest, EveryCallAnswersNotConnected)
{
    // An empty runtime directory and unset variables keep a broker that runs on this machine from
    // being found.
    char dir[] = "/tmp/sbclient-runXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    setenv("XDG_RUNTIME_DIR", dir, 1);
    unsetenv("SWBPORT");
    unsetenv("SWBPID");
    unsetenv("krvswbpid");
    EXPECT_EQ(xToolKind, 25000);
    EXPECT_EQ(xBrokerConnected, 0);
    EXPECT_EQ(xStartedByBroker, 0);
    EXPECT_EQ(xGuiToolId, 0);
    EXPECT_EQ(xMscTraceDiagram, 0);
    EXPECT_EQ(xSBSend(5, 25201, "0"), -1);
    EXPECT_EQ(SBErrno(), 1010);
    // The outputs start with junk values, so the checks below prove that a failed read clears data
    // and length.
    int sender = 7, message = 7, length = 7;
    char *data = reinterpret_cast<char *>(1);
    EXPECT_EQ(xSBRead(1, &sender, &message, &data, &length), -1);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);
    char *reply = reinterpret_cast<char *>(1);
    EXPECT_EQ(xSBRequest(9, 18102, "", &reply), 99);
    EXPECT_EQ(reply, nullptr);
    EXPECT_EQ(xSBStartTool(4000), 0);
    EXPECT_EQ(xSBToolAlive(9), 0);
    EXPECT_EQ(xSBFindTool(4000), 0);
    xSBBroadcast(3003, nullptr);
    xSBStopTool(9);
    SBClientClose();
    // The other calls fail with 1010 for want of a connection; opening gives 1004 because the
    // search finds no broker.
    EXPECT_EQ(xSBOpen(25000, "irurizove"), 1004);
    EXPECT_EQ(gHandled.size(), 0u);
    rmdir(dir);
}

TEST(ClientTest, ReadHandsOnTheClientsHeapBlock)
{
    InstallRecordingClient();
    gToRead = {{4, 18200, "abc", true}, {4, 18201, "", false}};
    int sender, message, length;
    char *data;
    ASSERT_EQ(xSBRead(1, &sender, &message, &data, &length), 0);
    EXPECT_EQ(sender, 4);
    EXPECT_EQ(message, 18200);
    EXPECT_EQ(length, 3);
    ASSERT_NE(data, nullptr);
    // Compares four bytes for a length of 3, so the NUL behind the text is checked too.
    EXPECT_EQ(std::memcmp(data, "abc", 4), 0);
    xFree(data);
    ASSERT_EQ(xSBRead(1, &sender, &message, &data, &length), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);
    // The queue is empty now, so the read fails with gReadFailsWith, which SBErrno passes on.
    EXPECT_EQ(xSBRead(1, &sender, &message, &data, &length), -1);
    EXPECT_EQ(SBErrno(), 1003);
    // Null takes the recording client out again, and calls answer as if not connected.
    xSBSetClient(nullptr);
    EXPECT_EQ(xSBSend(5, 25201, "0"), -1);
    EXPECT_EQ(SBErrno(), 1010);
}

TEST(ClientTest, RequestWaitsForItsReplyAndHandsOnTheRest)
{
    InstallRecordingClient();
    // A reply has the request's number plus 100 and comes from the tool that was asked. Only the
    // last entry is both 18202 and from tool 9; the three before it must reach xSBHandleMessage in
    // this order and not get lost.
    gToRead = {
        {3, 25101, "Help", true},     // a remote request arriving meanwhile
        {8, 18202, "1 other", true},  // the right number from another tool
        {9, 18203, "", false},
        {9, 18202, "0 done", true},
    };
    char *reply = nullptr;
    EXPECT_EQ(xSBRequest(9, 18102, "query", &reply), 0);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].tool, 9);
    EXPECT_EQ(gSent[0].message, 18102);
    EXPECT_EQ(gSent[0].text, "query");
    ASSERT_EQ(gHandled.size(), 3u);
    EXPECT_EQ(gHandled[0].message, 25101);
    EXPECT_EQ(gHandled[0].text, "Help");
    EXPECT_EQ(gHandled[1].tool, 8);
    EXPECT_FALSE(gHandled[2].hasText);
    EXPECT_STREQ(reply, "0 done");
    xFreeText(reply);   // a kernel string, released with its length + 1
}

struct ReplyCase {
    const char *name;
    FakeMessage reply;
    int result;
    const char *text;
};

void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }

class RequestReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// The result is the number that opens the reply text: "0 17" gives 0 and "3 ..." gives 3. A text
// without a number, or no text, gives 10. A 1301 is not the awaited 1201, and that request ends
// with 99 and no reply.
TEST_P(RequestReplyTest, ResultFromTheReply)
{
    const ReplyCase &c = GetParam();
    InstallRecordingClient();
    gToRead = {c.reply};
    char *reply = nullptr;
    EXPECT_EQ(xSBRequest(0, 1101, "4000", &reply), c.result);
    if (c.text)
        EXPECT_STREQ(reply, c.text);
    else
        EXPECT_EQ(reply, nullptr);
    xFreeText(reply);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RequestReplyTest,
    ::testing::Values(ReplyCase{"Success", {0, 1201, "0 17", true}, 0, "0 17"},
                      ReplyCase{"Failure", {0, 1201, "3 \"no such tool\"", true}, 3, "3 \"no such tool\""},
                      ReplyCase{"NotANumber", {0, 1201, "busy", true}, 10, "busy"},
                      ReplyCase{"NoText", {0, 1201, "", false}, 10, nullptr},
                      ReplyCase{"ReadFails", {0, 1301, "", false}, 99, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClientTest, ToolRequests)
{
    InstallRecordingClient();
    gToRead = {{0, 1201, "0 17", true}, {0, 1203, "0 1", true}, {0, 1204, "0 4000 21", true},
               {12, 3201, "0", true}};
    // The calls follow the order of the queue, as a reply taken by the wrong request would not
    // match its number. The answer is the last word of the text: "0 17" gives 17, and "0 4000 21"
    // gives 21.
    EXPECT_EQ(xSBStartTool(4000), 17);
    EXPECT_EQ(xSBToolAlive(17), 1);
    EXPECT_EQ(xSBFindTool(4000), 21);
    xSBStopTool(12);
    xSBBroadcast(3003, nullptr);
    ASSERT_EQ(gSent.size(), 5u);
    EXPECT_EQ(gSent[0].message, 1101);
    EXPECT_EQ(gSent[0].text, "4000");
    EXPECT_EQ(gSent[1].message, 1103);
    EXPECT_EQ(gSent[1].text, "17");
    EXPECT_EQ(gSent[2].message, 1104);
    EXPECT_EQ(gSent[3].tool, 12);
    EXPECT_EQ(gSent[3].message, 3101);
    EXPECT_EQ(gSent[3].text, "1");
    // A broadcast is a single send to receiver 0.
    EXPECT_EQ(gSent[4].tool, 0);
    EXPECT_EQ(gSent[4].message, 3003);
    EXPECT_FALSE(gSent[4].hasText);
    EXPECT_TRUE(gHandled.empty());
}

} // namespace
