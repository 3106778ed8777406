/*
 * Drives the client side of the broker handshake over a real connection, with a scripted Peer
 * playing the broker. In most tests OpenAgainst runs a script for the peer while the client joins,
 * and the test then checks return values, SBClientError and the frames collected in peer.got. The
 * connection state is shared by the whole process, so the fixture resets it before a test and
 * closes it afterwards. Two tests need no peer: one builds the connect text, the other sets fields
 * of xSBConn directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "comm/sbclient.h"
#include "comm/sbclient_internal.h"
#include "kernel/alloc.h"
#include "host/sockets.h"
#include "tests/comm/peer.h"

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Text bodies travel with their terminator and std::string compares by length, so "abc" has to be
// expected as four bytes.
std::string Z(const char *text) { return std::string(text) + std::string(1, '\0'); }

// A read fails with 1003, and from then on every read and send with 1001.
void ExpectLostThenNotConnected()
{
    int sender, message, length;
    char *data = nullptr;
    EXPECT_EQ(SBClientRead(2000, &sender, &message, &data, &length), -1);
    EXPECT_EQ(SBClientError(), 1003);
    EXPECT_EQ(SBClientRead(0, &sender, &message, &data, &length), -1);
    EXPECT_EQ(SBClientError(), 1001);
    EXPECT_EQ(SBClientSend(2, 25201, "0", 2), -1);
    EXPECT_EQ(SBClientError(), 1001);
}

class Handshake : public ::testing::Test {
protected:
    void SetUp() override
    {
        xSBSetClient(nullptr);
        unsetenv("SWBDEBUG");
        // Both variables have to be gone before OpenAgainst; SWBDEBUG counts even when its value
        // is empty.
        unsetenv("SWBHOST");
    }
    void TearDown() override
    {
        // Closing comes first because many scripts end in SeesEnd, which waits for the client to
        // leave; Finish would otherwise sit out that wait. A test that has already closed just
        // gets -1 here.
        SBClientCloseConnection();
        peer.Finish();
    }
    Peer peer;
};

TEST_F(Handshake, JoinGivesTheIdAndConfirmsWithTheSameText)
{
    int id = OpenAgainst(peer, [](Peer &p) {
        p.Join(17);
        p.SeesEnd(3000);
    });
    EXPECT_EQ(id, 17);
    SBClientCloseConnection();
    peer.Finish();
    // The script runs beside the test, so got is looked at only after Finish, and the size is
    // asserted before indexing. Join accounts for the first two frames and SeesEnd picks up the
    // third.
    ASSERT_GE(peer.got.size(), 3u);
    EXPECT_EQ(peer.got[0].number, 1111);
    // There is no id yet, so the first frame carries the process id as sender; from the 1005 on it
    // is the id the broker gave, 17.
    EXPECT_EQ(peer.got[0].sender, static_cast<int>(getpid()));
    EXPECT_EQ(peer.got[0].receiver, 0);
    EXPECT_EQ(peer.got[0].body, Z("25000 /opt/v/irurizove"));
    EXPECT_EQ(peer.got[1].number, 1005);
    EXPECT_EQ(peer.got[1].sender, 17);
    EXPECT_EQ(peer.got[1].body, peer.got[0].body);
    // Leaving: 1003 without body to the broker, then the end of the stream.
    EXPECT_EQ(peer.got[2].number, 1003);
    EXPECT_EQ(peer.got[2].length, 0);
    EXPECT_EQ(peer.got[2].receiver, 0);
    EXPECT_EQ(peer.got[2].sender, 17);
}

struct RefusalCase {
    const char *name;
    const char *reply;   // null: no body; "close": the peer closes; "silent": no reply
    int error;
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class JoinRefused : public Handshake, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(JoinRefused, GivesMinusOneWithTheCode)
{
    const RefusalCase &c = GetParam();
    // The silent row gives up after 300 ms, well inside the 2000 ms for which the peer watches for
    // the client's end.
    xSBHandshakeWaitMs = 300;
    int id = OpenAgainst(peer, [&c](Peer &p) {
        SBFrame f;
        p.Read(&f);
        std::string reply = c.reply ? c.reply : "";
        if (reply == "close") {
            p.Close();
            return;
        }
        if (reply != "silent") {
            // A null row has already become "" in reply, so only the pointer still tells a missing
            // body from a text.
            if (c.reply)
                p.SendText(1211, 0, f.sender, reply);
            else
                p.Send(1211, 0, f.sender, "");
        }
        EXPECT_TRUE(p.SeesEnd(2000));   // the client let go
    });
    EXPECT_EQ(id, -1);
    EXPECT_EQ(SBClientError(), c.error);
    // After a refused join a send reports 1010 in every row, whatever code the open gave; a
    // connection lost after joining reports 1001 instead.
    EXPECT_EQ(SBClientSend(3, 25201, "0", 2), -1);
    EXPECT_EQ(SBClientError(), 1010);
}

// A good reply has a zero, a nonzero id and a third field, like "0 9 ok". "0 17" lacks the third
// field and "0 0 x" has no usable id, so both give 1107; getting no reply at all gives 1105.
INSTANTIATE_TEST_SUITE_P(
    Table, JoinRefused,
    ::testing::Values(RefusalCase{"Refused", "12 1010 x", 1010},
                      RefusalCase{"TwoFields", "0 17", 1107}, RefusalCase{"Text", "abc", 1107},
                      RefusalCase{"NoBody", nullptr, 1107}, RefusalCase{"IdZero", "0 0 x", 1107},
                      RefusalCase{"PeerCloses", "close", 1105},
                      RefusalCase{"PeerSilent", "silent", 1105}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Handshake, WhatComesBeforeTheReplyIsReadAfterTheJoin)
{
    int id = OpenAgainst(peer, [](Peer &p) {
        SBFrame f;
        p.Read(&f);
        // SendText sends the zero of an empty text as a one-byte body, while Send with "" sends no
        // body, which is why the second read below yields a null pointer.
        p.SendText(3003, 5, 0, "");
        p.Send(3003, 6, 0, "");
        p.SendText(1211, 0, f.sender, "0 9 ok");
        // Takes the confirming 1005, so that SeesEnd starts after the handshake.
        p.Read(&f);
        p.SeesEnd(3000);
    });
    ASSERT_EQ(id, 9);
    int sender, message, length;
    char *data = nullptr;
    // The join must not drop or reorder what it met while looking for the 1211: the message from 5
    // comes out before the one from 6.
    ASSERT_EQ(SBClientRead(1000, &sender, &message, &data, &length), 0);
    EXPECT_EQ(sender, 5);
    EXPECT_EQ(message, 3003);
    SBClientFree(data);
    ASSERT_EQ(SBClientRead(1000, &sender, &message, &data, &length), 0);
    EXPECT_EQ(sender, 6);
    EXPECT_EQ(data, nullptr);
}

TEST(ConnectText, PathMadeAbsoluteWithTheCurrentDirectory)
{
    EXPECT_EQ(SBConnectText(25000, "/opt/v/irurizove", "/w"), "25000 /opt/v/irurizove");
    EXPECT_EQ(SBConnectText(25000, "irurizove", "/w"), "25000 /w/irurizove");
    EXPECT_EQ(SBConnectText(25000, "", "/w"), "25000");
    EXPECT_EQ(SBConnectText(25000, nullptr, "/w"), "25000");
    // Without a current directory a bare name cannot be made absolute and is left out, but a name
    // containing a slash is kept as it stands.
    EXPECT_EQ(SBConnectText(25000, "irurizove", nullptr), "25000");
    EXPECT_EQ(SBConnectText(25000, "build/irurizove", nullptr), "25000 build/irurizove");
}

TEST_F(Handshake, CloseReturnsAtOnceWhenTheBrokerLetsGo)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(17);
        SBFrame f;
        // Reads the client's 1003 and closes at once, so the client has no reason to use up its
        // waiting time.
        p.Read(&f);
        p.Close();
    }), 17);
    auto start = Clock::now();
    EXPECT_EQ(SBClientCloseConnection(), 0);
    EXPECT_LT(ElapsedMs(start), 500);
    EXPECT_EQ(SBClientCloseConnection(), -1);
    EXPECT_EQ(SBClientError(), 1001);
}

TEST_F(Handshake, CloseWaitsASecondForABrokerThatHoldsOn)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(17);
        // The peer holds the stream for 2000 ms, so a return before 1600 ms can only come from the
        // client's own limit. Giving up the wait still counts as a successful close.
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    }), 17);
    auto start = Clock::now();
    EXPECT_EQ(SBClientCloseConnection(), 0);
    long waited = ElapsedMs(start);
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 1600);
}

TEST_F(Handshake, BodiesTravelWithTheirZero)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        SBFrame f;
        // All three sends are taken before the peer answers, which puts them at got[2] to got[4],
        // behind the two frames of the join.
        for (int i = 0; i < 3; i++)
            p.Read(&f);
        p.Send(18103, 2, 3, "abc");   // a peer body without its zero
        p.SeesEnd(3000);
    }), 3);
    EXPECT_EQ(SBClientSend(2, 18103, "abc", 4), 0);
    EXPECT_EQ(SBClientSend(2, 18103, nullptr, 0), 0);
    EXPECT_EQ(SBClientSend(2, 18103, "", 1), 0);
    int sender, message, length;
    char *data = nullptr;
    ASSERT_EQ(xSBRead(2000, &sender, &message, &data, &length), 0);
    // The length is what came over the wire, three bytes, yet the buffer has a zero behind them,
    // so the body can be used as a C string.
    EXPECT_EQ(length, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data, "abc");
    xFree(data);
    SBClientCloseConnection();
    peer.Finish();
    ASSERT_GE(peer.got.size(), 5u);
    EXPECT_EQ(peer.got[2].body, Z("abc"));
    EXPECT_EQ(peer.got[2].receiver, 2);
    EXPECT_EQ(peer.got[2].sender, 3);
    EXPECT_EQ(peer.got[3].length, 0);
    // An empty text is a body of one zero byte and stays distinct from no body, which has length
    // 0.
    EXPECT_EQ(peer.got[4].length, 1);
}

TEST_F(Handshake, FilterByToolKind)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        p.SeesEnd(3000);
    }, 7000), 3);
    // A refusal by the filter is local: the connection stays up and the sends that follow succeed.
    EXPECT_EQ(SBClientSend(2, 5118, "0", 2), -1);
    EXPECT_EQ(SBClientError(), 1201);
    for (int allowed : {3101, 3003, 100001})
        EXPECT_EQ(SBClientSend(2, allowed, "1", 2), 0) << allowed;
    // 3003 has just passed the filter, so the 1009 is about receiver 0; the same message does go
    // out as a broadcast.
    EXPECT_EQ(SBClientSend(0, 3003, nullptr, 0), -1);
    EXPECT_EQ(SBClientError(), 1009);
    EXPECT_EQ(SBClientBroadcast(3003, nullptr, 0), 0);
    // A send above the largest body writes nothing.
    std::string huge(SBMaxBody + 1, 'x');
    // 3101 is a permitted message, so only the size can be the cause of the 1105.
    EXPECT_EQ(SBClientSend(2, 3101, huge.data(), SBMaxBody + 1), -1);
    EXPECT_EQ(SBClientError(), 1105);
}

TEST(ClientFilter, ExemptKindsAndDebugLetEverythingThrough)
{
    // With no table and debug off only the tool kind decides, and 7000 is not exempt. Each later
    // step changes one condition and takes the previous one back.
    xSBConn.filter = nullptr;
    xSBConn.debug = 0;
    xSBConn.toolKind = 7000;
    EXPECT_EQ(SBClientAllowed(5118), -1);
    const int32_t table[] = {0, 5118, 0, 0};
    xSBConn.filter = table;
    EXPECT_EQ(SBClientAllowed(5118), 0);
    // The table is a local array, so the shared connection must not keep pointing to it after the
    // test.
    xSBConn.filter = nullptr;
    xSBConn.toolKind = 26000;
    EXPECT_EQ(SBClientAllowed(5118), 0);
    xSBConn.toolKind = 7000;
    xSBConn.debug = 1;
    EXPECT_EQ(SBClientAllowed(5118), 0);
    xSBConn.debug = 0;
}

TEST_F(Handshake, DebugVariableAtOpenTurnsTheFilterOff)
{
    // The variable is looked at during the open, so it has to be set before OpenAgainst. The send
    // below is the one that FilterByToolKind sees refused with 1201.
    setenv("SWBDEBUG", "", 1);
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        p.SeesEnd(3000);
    }, 7000), 3);
    EXPECT_EQ(SBClientSend(2, 5118, "0", 2), 0);
}

TEST_F(Handshake, LostConnectionIsNoChannelThenNotConnected)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        std::string frame = SBPackFrame(25101, 2, 3, 0, "nolog Next 1", 13);
        // The peer closes after 25 bytes of the frame, so the read has a beginning that can never
        // be completed.
        std::string cut = frame.substr(0, 25);
        xSockSend(p.stream.fd, cut.data(), cut.size(), nullptr, 0);
        p.Close();
    }), 3);
    ExpectLostThenNotConnected();
}

TEST_F(Handshake, SendAfterThePeerClosedIsNoChannel)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        p.Close();
    }), 3);
    // Waits until the peer's close has happened; otherwise the sends could still meet an open
    // stream.
    peer.Finish();
    // The first write may still be taken by the kernel; a later one fails.
    int rc = 0;
    // Tries up to 20 sends 10 ms apart and stops at the first failure, so the error read
    // afterwards belongs to that send.
    for (int i = 0; i < 20 && rc == 0; i++) {
        rc = SBClientSend(2, 25201, "0", 2);
        usleep(10000);
    }
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(SBClientError(), 1003);   // and no SIGPIPE ended the test
    EXPECT_EQ(SBClientSend(2, 25201, "0", 2), -1);
    EXPECT_EQ(SBClientError(), 1001);
}

TEST_F(Handshake, LengthOutOfRangeDisconnects)
{
    ASSERT_EQ(OpenAgainst(peer, [](Peer &p) {
        p.Join(3);
        unsigned char header[SBHeaderSize];
        // Only the header is sent, one byte over the limit. The client has to give up on the
        // length alone, and as the peer keeps its end open, the disconnect is the client's doing.
        SBPackHeader(header, 25101, SBMaxBody + 1, 2, 3, 0);
        xSockSend(p.stream.fd, header, sizeof header, nullptr, 0);
        p.SeesEnd(3000);
    }), 3);
    ExpectLostThenNotConnected();
}

} // namespace
