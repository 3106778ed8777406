/*
 * Checks how xSBRequest waits for a reply and how the tool services built on it read the reply's
 * fields. Each test passes Open a script that reads the request and sends answers, then looks at
 * the result, the reply text and gHandled, where messages that arrived during the wait but were
 * not the reply end up. A reply carries the request's number plus 100.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "comm/sbclient.h"
#include "comm/sbclient_internal.h"
#include "kernel/lists.h"
#include "tests/comm/peer.h"
#include "tests/comm/recorder.h"

namespace {

// The real client joined as id 3 to a peer that runs script after the join.
class Requests : public ::testing::Test {
protected:
    void Open(std::function<void(Peer &)> script)
    {
        // The script is captured by copy because the peer goes on running it after Open has
        // returned. SeesEnd afterwards keeps the stream open until the client leaves, so a
        // finished script does not look like a lost connection.
        ASSERT_EQ(OpenAgainst(peer, [script](Peer &p) {
            p.Join(3);
            script(p);
            p.SeesEnd(3000);
        }), 3);
    }
    void SetUp() override
    {
        xSBSetClient(nullptr);
        // gHandled is shared by all tests of the program, so messages of an earlier one would
        // spoil the counts.
        gHandled.clear();
    }
    void TearDown() override
    {
        SBClientCloseConnection();
        peer.Finish();
    }
    Peer peer;
};

// The request is 7103 to tool 43, so the wait ends on 7203 from 43. Each of the five messages
// before it misses in sender, number or both: "a" has the right number but comes from 44, "e"
// comes from 43 but is 7204.
TEST_F(Requests, OnlyTheMatchingReplyEndsTheWait)
{
    Open([](Peer &p) {
        SBFrame f;
        p.Read(&f);
        p.SendText(7203, 44, 3, "a");
        p.SendText(7103, 44, 3, "b");
        p.SendText(7303, 43, 3, "c");
        p.SendText(8203, 43, 3, "d");
        p.SendText(7204, 43, 3, "e");
        p.SendText(7203, 43, 3, "0 done");
        p.Read(&f);
        // The broker may answer in place of the tool: 7203 from sender 0 ends the wait although 43
        // was asked.
        p.SendText(7203, 0, 3, "0 from the broker");
    });
    char *reply = nullptr;
    EXPECT_EQ(xSBRequest(43, 7103, "x", &reply), 0);
    EXPECT_STREQ(reply, "0 done");
    xFreeText(reply);
    // The five others reach the handler in the order of arrival; the reply itself is not among
    // them.
    ASSERT_EQ(gHandled.size(), 5u);
    const int numbers[] = {7203, 7103, 7303, 8203, 7204};
    const char *bodies[] = {"a", "b", "c", "d", "e"};
    for (size_t i = 0; i < 5; i++) {
        EXPECT_EQ(gHandled[i].message, numbers[i]);
        EXPECT_STREQ(gHandled[i].text.c_str(), bodies[i]);
    }
    EXPECT_EQ(xSBRequest(43, 7103, "y", &reply), 0);
    EXPECT_STREQ(reply, "0 from the broker");
    xFreeText(reply);
    SBClientCloseConnection();
    peer.Finish();
    EXPECT_EQ(peer.got.size(), 5u);   // the join's 1111 and 1005, two requests, the 1003   // 1111 and 1005 of the join, then the two requests
}

struct ReplyCase {
    const char *name;
    const char *body;   // null: no body
    int result;
    const char *reply;
};

void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }

class ReplyBodies : public Requests, public ::testing::WithParamInterface<ReplyCase> {};

// The result is the integer at the start of the body, so "3 x" gives 3 and " -2" gives -2. When
// there is none the result is 10, and the reply still tells an empty text from a missing body,
// which leaves the pointer null.
TEST_P(ReplyBodies, ResultIsTheLeadingInteger)
{
    const ReplyCase &c = GetParam();
    Open([&c](Peer &p) {
        SBFrame f;
        p.Read(&f);
        if (c.body)
            p.SendText(1201, 0, 3, c.body);
        else
            p.Send(1201, 0, 3, "");
    });
    char *reply = nullptr;
    EXPECT_EQ(xSBRequest(0, 1101, "7000", &reply), c.result);
    if (c.reply)
        EXPECT_STREQ(reply, c.reply);
    else
        EXPECT_EQ(reply, nullptr);
    xFreeText(reply);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplyBodies,
    ::testing::Values(ReplyCase{"Zero", "0 5", 0, "0 5"}, ReplyCase{"Three", "3 x", 3, "3 x"},
                      ReplyCase{"Empty", "", 10, ""}, ReplyCase{"NoBody", nullptr, 10, nullptr},
                      ReplyCase{"Word", "abc", 10, "abc"},
                      ReplyCase{"Negative", " -2", -2, " -2"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ServiceCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    int (*call)();
    const char *reply;
    int result;
};

void PrintTo(const ServiceCase &c, std::ostream *os) { *os << c.name; }

class Services : public Requests, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(Services, ReplyFields)
{
    const ServiceCase &c = GetParam();
    Open([&c](Peer &p) {
        SBFrame f;
        p.Read(&f);
        // Deriving the number from the request lets one script answer all the services.
        p.SendText(f.number + 100, 0, 3, c.reply);
    });
    EXPECT_EQ(c.call(), c.result);
}

// The first field is a status: "1 44" starts nothing and gives 0 in spite of the 44. Starting
// takes the id from the second field, finding takes it from the third, so "0 1 42" gives 42 and a
// reply that is too short gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Services,
    ::testing::Values(
        ServiceCase{"StartTool", [] { return xSBStartTool(7000); }, "0 44", 44},
        ServiceCase{"StartToolFailed", [] { return xSBStartTool(7000); }, "1 44", 0},
        ServiceCase{"StartToolShort", [] { return xSBStartTool(7000); }, "0", 0},
        ServiceCase{"FindTool", [] { return xSBFindTool(7000); }, "0 1 42", 42},
        ServiceCase{"FindToolShort", [] { return xSBFindTool(7000); }, "0 1", 0},
        ServiceCase{"ToolGone", [] { return xSBToolAlive(42); }, "0 0", 0},
        ServiceCase{"ToolAlive", [] { return xSBToolAlive(42); }, "0 1", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Requests, StartWithoutGraphics)
{
    Open([](Peer &p) {
        SBFrame f;
        p.Read(&f);
        p.SendText(1201, 0, 3, "0 44");
    });
    EXPECT_EQ(xSBStartToolNoGraphics(7000), 44);
    SBClientCloseConnection();
    peer.Finish();
    // The join's 1111 and 1005, the request at index 2, and the 1003 of the close.
    ASSERT_EQ(peer.got.size(), 4u);
    EXPECT_EQ(peer.got[2].number, 1101);
    EXPECT_EQ(peer.got[2].receiver, 0);
    EXPECT_EQ(peer.got[2].body, std::string("7000 -nographics") + std::string(1, '\0'));
}

TEST_F(Requests, MessagesMeanwhileAreHandledFirst)
{
    Open([](Peer &p) {
        SBFrame f;
        p.Read(&f);
        p.SendText(18107, 9, 3, "[2Integer");
        p.SendText(7203, 43, 3, "0");
    });
    char *reply = nullptr;
    EXPECT_EQ(xSBRequest(43, 7103, "x", &reply), 0);
    xFreeText(reply);
    ASSERT_EQ(gHandled.size(), 1u);
    EXPECT_EQ(gHandled[0].message, 18107);
    EXPECT_EQ(gHandled[0].tool, 9);
}

TEST_F(Requests, AwaitedToolLeavingEndsTheWait)
{
    Open([](Peer &p) {
        SBFrame f;
        p.Read(&f);
        p.Send(3003, 43, 3, "");
    });
    // Starts as a non-null value so that the check below proves the request cleared it.
    char *reply = reinterpret_cast<char *>(1);
    // 3003 from the awaited tool means no reply will follow, so the wait ends with 11 instead of
    // going on. The message is still handed to the handler.
    EXPECT_EQ(xSBRequest(43, 3101, "1", &reply), 11);
    EXPECT_EQ(reply, nullptr);
    ASSERT_EQ(gHandled.size(), 1u);
    EXPECT_EQ(gHandled[0].message, 3003);   // its ids are cleared by the handler
}

TEST_F(Requests, FailedReadIsOneHundredPlusTheStatus)
{
    Open([](Peer &p) {
        SBFrame f;
        p.Read(&f);
        p.Close();
    });
    char *reply = nullptr;
    // The read fails with -1, and 100 + -1 gives 99, which sets it apart from the 10 and 11 of the
    // other endings.
    EXPECT_EQ(xSBRequest(43, 7103, "x", &reply), 99);
    EXPECT_EQ(reply, nullptr);
}

} // namespace
