/*
 * Runs the real program against a live broker and checks what each party sees: the lines a
 * scripted tool prints, the broker's trace, the program's own output and its exit status. Where a
 * tool takes part it is started first, so it holds id 2 and the validator id 3 in the message
 * lines. A test writes a line to the tool, waits with a time limit for the expected answer, then
 * ends the child and compares its output. The first tests run under both transports, the next
 * drive a remote-controlled validator, and the last cover connections that are refused.
 */
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/tools/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot upset the limits; parts of a
// millisecond are dropped.
long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

using Transports = TransportSession;

TEST_P(Transports, ConnectedAtTheConsole)
{
    LiveChild tool, v;
    StartTool(tool, 2);
    StartValidator(v, {}, false);
    EXPECT_TRUE(Trace("join 3 25000 \"25000 " IRU_BINARY "\"\n")) << broker.errText;
    const std::string welcome =
        "Connected with the Switchboard.\n\nWelcome to the VUZ IRURIZOVE\n\nCommand : ";
    ASSERT_TRUE(LiveWaitFor(v, 1, welcome, 5000)) << v.outText;
    LiveWrite(tool, "send 3 25101 \"nolog Print-Path\"\n");
    // The number before a quoted body is its length with the closing zero byte: "0\n\0" counts 3.
    EXPECT_TRUE(Says(tool, "recv 3 25002 3 \"0\\n\\0\"\n"));
    EXPECT_TRUE(Says(tool, "recv 3 25201 2 \"0\\0\"\n"));
    // End of input ends a console session with status 0 and prints nothing after the last prompt.
    LiveCloseIn(v);
    EXPECT_EQ(LiveWait(v, 5000), 0);
    EXPECT_EQ(v.outText, welcome);
    EXPECT_TRUE(Trace("3 -> 0 3003 0\n3 -> 0 1003 0\nleave 3\n")) << broker.errText;
}

TEST_P(Transports, RemoteCommands)
{
    LiveChild tool, v;
    StartTool(tool, 2);
    StartValidator(v, {"-swb"});
    // The opening screen arrives as three messages: 31 bytes of welcome text, 11 for the prompt
    // line and 2 for the blank after it.
    EXPECT_TRUE(Trace("3 -> 0 25002 31\n3 -> 0 25002 11\n3 -> 0 25002 2\n")) << broker.errText;
    // With "nolog" a command that prints nothing sends back just its 25201 status; the step still
    // counts, as the path below is "1 0" and no longer "0".
    LiveWrite(tool, "send 3 25101 \"nolog Next 1\"\n");
    EXPECT_TRUE(Says(tool, "recv 3 25201 2 \"0\\0\"\n"));
    LiveWrite(tool, "send 3 25101 \"nolog Print-Path\"\n");
    EXPECT_TRUE(Says(tool, "recv 3 25002 5 \"1 0\\n\\0\"\nrecv 3 25201 2 \"0\\0\"\n"));
    LiveWrite(tool, "send 3 25101 \"log Print-Path\"\n");
    // With "log" the command's name and the new prompt are sent around the result, and the same
    // text appears on the validator's console.
    const char *logged = "recv 3 25002 11 \"Print-Path\\0\"\n"
                         "recv 3 25002 2 \"\\n\\0\"\n"
                         "recv 3 25002 5 \"1 0\\n\\0\"\n"
                         "recv 3 25002 11 \"\\nCommand :\\0\"\n"
                         "recv 3 25002 2 \" \\0\"\n"
                         "recv 3 25201 2 \"0\\0\"\n";
    EXPECT_TRUE(Says(tool, logged)) << tool.outText;
    // An unknown first word draws an error text, but the command is then carried out as if it were
    // logged.
    LiveWrite(tool, "send 3 25101 \"xyz Print-Path\"\n");
    EXPECT_TRUE(Says(tool, "recv 3 25002 46 \"Error in switchboard message: xyz Print-Path\\n\\0\"\n"));
    EXPECT_TRUE(Says(tool, logged)) << tool.outText;
    // The two "nolog" commands leave no mark here; the logged one and the "xyz" one do.
    const std::string console = "\nWelcome to the VUZ IRURIZOVE\n\nCommand : "
                                "Print-Path\n1 0\n\nCommand : "
                                "Error in switchboard message: xyz Print-Path\n"
                                "Print-Path\n1 0\n\nCommand : ";
    // The result is not tested, because the comparison that follows shows the whole text on a
    // mismatch.
    LiveWaitFor(v, 1, console, 3000);
    EXPECT_EQ(v.outText, console);
}

TEST_P(Transports, LostContactEndsTheValidatorWithAFailure)
{
    LiveChild console, remote, tool;
    StartTool(tool, 2);
    StartValidator(console, {});
    ASSERT_TRUE(LiveStart(remote, IRU_BINARY, {"-swb"}, Env()));
    ASSERT_TRUE(Trace("join 4 25000"));
    // An answered command shows that the second validator is serving messages before the broker
    // goes down.
    LiveWrite(tool, "send 4 25101 \"nolog Print-Path\"\n");
    ASSERT_TRUE(Says(tool, "recv 4 25201"));
    LiveSignal(broker, SIGTERM);
    // The wait allows 3000 ms but the limit is 1500, so a slow exit is reported as slow and not as
    // a missing status.
    auto start = Clock::now();
    EXPECT_EQ(LiveWait(console, 3000), 1);
    EXPECT_LT(ElapsedMs(start), 1500);
    EXPECT_EQ(LiveWait(remote, 3000), 1);
    const std::string lost = "\nLost contact with Switchboard. Aborting ...\n";
    // Compares just the tail, since the two validators have printed different text before it.
    EXPECT_EQ(console.outText.substr(console.outText.size() - lost.size()), lost);
    EXPECT_EQ(remote.outText.substr(remote.outText.size() - lost.size()), lost);
}

INSTANTIATE_TEST_SUITE_P(Both, Transports, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Tcp" : "Local"; });

using Remote = RemoteSession;

TEST_F(Remote, StopRequestEndsTheValidatorInOrder)
{
    LiveWrite(tool, "send 3 3101 \"1\"\n");
    auto start = Clock::now();
    // The stop request is acknowledged first, with an empty string of 1 byte, and the 3003 notice
    // follows.
    EXPECT_TRUE(Says(tool, "recv 3 3201 1 \"\\0\"\nrecv 3 3003 0 -\n")) << tool.outText;
    EXPECT_EQ(LiveWait(v, 3000), 0);
    EXPECT_LT(ElapsedMs(start), 1500);
    // The broker sees the same order: the answer to the tool, two notices to id 0, then the leave.
    EXPECT_TRUE(Trace("3 -> 2 3201 1\n3 -> 0 3003 0\n3 -> 0 1003 0\nleave 3\n")) << broker.errText;
}

TEST_F(Remote, StopRequestDuringALongSearchEndsItAtTheNextPoll)
{
    LiveWrite(tool, "send 3 25101 \"nolog Define-Bit-State-Depth 1000\"\n"
                    "send 3 25101 \"nolog Bit-State-Exploration\"\n");
    // Well into the search: its first progress report has come.
    ASSERT_TRUE(Says(tool, "Transitions: ", 8000)) << tool.outText;
    auto start = Clock::now();
    LiveWrite(tool, "send 3 3101 \"1\"\n");
    // The search may have sent a great deal of text, so a failure shows its first 2000 characters.
    EXPECT_TRUE(Says(tool, "recv 3 3201 1 \"\\0\"\n", 8000)) << tool.outText.substr(0, 2000);
    EXPECT_EQ(LiveWait(v, 5000), 0);
    EXPECT_LT(ElapsedMs(start), 4000);
}

TEST_F(Remote, UnknownRequestsAreRefusedQuietly)
{
    LiveChild other;
    StartTool(other, 4);
    LiveWrite(tool, "request 3 4105 \"x\"\n");
    // A reply carries the request's number plus 100, so 4105 is answered as 4205 and 18103 as
    // 18203.
    EXPECT_TRUE(Says(tool, "reply 3 4205 26 \"2 \\\"Service not supported\\\"\\0\"\n")) << tool.outText;
    // A stray 4205 that nobody asked for must be passed over without blocking the request behind
    // it.
    LiveWrite(tool, "send 3 4205 \"y\"\nrequest 3 18103 \"Help\\n\"\n");
    EXPECT_TRUE(Says(tool, "reply 3 18203 26 \"2 \\\"Service not supported\\\"\\0\"\n")) << tool.outText;
    LiveWrite(tool, "request 3 18107 \"[2Integer\"\n");
    EXPECT_TRUE(Says(tool, "reply 3 18207 4 \"0 0\\0\"\n")) << tool.outText;
    // The refusal has to reach the client that asked, here id 4, and not the first tool.
    LiveWrite(other, "request 3 18103 \"Help\\n\"\n");
    EXPECT_TRUE(Says(other, "reply 3 18203 26")) << other.outText;
    // Replies are printed as "reply", so a "recv" would mean the validator sent something unasked.
    EXPECT_EQ(tool.outText.find("recv"), std::string::npos) << tool.outText;
    LiveCollect(v, 300);
    EXPECT_EQ(v.outText, "\nWelcome to the VUZ IRURIZOVE\n\nCommand : ");
}

TEST_F(Session, RefusedJoin)
{
    // With room for no clients the broker turns the join down: a console run carries on alone and
    // exits with 0, while "-swb" cannot work without a broker and exits with 1.
    StartBroker({"-port", "0", "-trace", "-max-clients", "0"});
    LiveChild console, remote;
    StartValidator(console, {}, false);
    LiveCloseIn(console);
    EXPECT_EQ(LiveWait(console, 5000), 0);
    EXPECT_EQ(console.outText,
              "No connection with the Switchboard.\n\nWelcome to the VUZ IRURIZOVE\n\nCommand : ");
    StartValidator(remote, {"-swb"}, false);
    EXPECT_EQ(LiveWait(remote, 5000), 1);
    EXPECT_EQ(remote.outText, "No connection with the Switchboard. Aborting ...\n");
}

TEST_F(Session, PortBoundButNotListening)
{
    int fd = -1, bound = 0;
    // A bound socket that never listens refuses every connect.
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t size = sizeof addr;
    // The address was bound with port 0, so the kernel chose a free port, which has to be read
    // back.
    getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &size);
    bound = ntohs(addr.sin_port);
    port = bound;
    for (bool swb : {false, true}) {
        LiveChild v;
        auto start = Clock::now();
        ASSERT_TRUE(LiveStart(v, IRU_BINARY, swb ? std::vector<std::string>{"-swb"}
                                                 : std::vector<std::string>{}, Env()));
        LiveCloseIn(v);
        EXPECT_EQ(LiveWait(v, 8000), swb ? 1 : 0);
        long waited = ElapsedMs(start);
        // Giving up takes about two seconds; a shorter time would mean that the program did not
        // keep trying or waiting.
        EXPECT_GE(waited, 1900);
        EXPECT_LE(waited, 3000);
        // A search with rfind from position 0 can match at the very start alone, so this tests for
        // a prefix.
        EXPECT_EQ(v.outText.rfind(swb ? "No connection with the Switchboard. Aborting ...\n"
                                      : "No connection with the Switchboard.\n", 0), 0u);
    }
    // The socket stays open through both runs, which keeps another process from taking the port.
    close(fd);
}

} // namespace
