/*
 * Checks the broker against broken peers, queries its built-in services and ends it by signal.
 * Most traffic goes through the scriptable tool: a test writes script lines to its input, then
 * matches the tool's printed lines and the broker's trace. Raw frames are packed here and passed
 * as hex, which lets a test send headers and sender ids of its own choosing. Matches on a tool
 * with a cursor move forward only, so expectations follow the order of the events.
 */
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "comm/sbframe.h"
#include "tests/tools/session.h"

namespace {

// Bytes are read as unsigned because a negative char would widen to ffffffff and be cut to "fff"
// in piece. Two digits, a space and the zero fill its four bytes.
std::string Hex(const std::string &bytes)
{
    std::string out;
    char piece[4];
    for (unsigned char b : bytes) {
        std::snprintf(piece, sizeof piece, "%02x ", b);
        out += piece;
    }
    return out;
}

// Gives a header alone, with no body after it, so the broker has to judge the length before any
// body arrives.
std::string HeaderWithLength(int32_t length)
{
    unsigned char header[SBHeaderSize];
    SBPackHeader(header, 25101, length, 4, 3, 0);
    return Hex(std::string(reinterpret_cast<char *>(header), sizeof header));
}

using Broker = RemoteSession;

TEST_F(Broker, MisbehavingToolsAreClosedAndTheRestGoOn)
{
    LiveChild negative, huge, early, mute;
    StartTool(negative, 4);
    LiveWrite(negative, "raw " + HeaderWithLength(-1) + "\nsleep 3000\n");
    EXPECT_TRUE(Says(negative, "lost\n")) << negative.outText;
    EXPECT_TRUE(LiveWaitFor(broker, 2, "drop 4 bad length -1\n", 5000)) << broker.errText;
    EXPECT_TRUE(Says(tool, "recv 4 3003 0 -\n")) << tool.outText;

    StartTool(huge, 5);
    // One byte over the limit: SBMaxBody is 1048576. The header still names 4 as sender, yet the
    // trace says 5, the id of the connection.
    LiveWrite(huge, "raw " + HeaderWithLength(SBMaxBody + 1) + "\nsleep 3000\n");
    EXPECT_TRUE(Says(huge, "lost\n"));
    EXPECT_TRUE(LiveWaitFor(broker, 2, "drop 5 bad length 1048577\n", 5000)) << broker.errText;
    EXPECT_TRUE(Says(tool, "recv 5 3003 0 -\n")) << tool.outText;

    // Id 0 makes StartTool skip the wait for a "joined" line, which a tool that does not join
    // would not print.
    StartTool(early, 0, {"-nojoin"});
    std::string frame = SBPackFrame(25101, 6, 3, 0, "nolog Next 1", 13);
    LiveWrite(early, "raw " + Hex(frame) + "\nsleep 3000\n");
    EXPECT_TRUE(Says(early, "lost\n"));
    EXPECT_TRUE(LiveWaitFor(broker, 2, " not joined\n", 5000)) << broker.errText;

    StartTool(mute, 0, {"-nojoin"});
    // Sends the join request 1111 but not the 1005 that confirms it, so the connection stays half
    // joined until the broker gives up.
    std::string join = SBPackFrame(1111, 4242, 0, 0, "26000", 6);
    LiveWrite(mute, "raw " + Hex(join) + "\nsleep 12000\n");
    EXPECT_TRUE(Says(mute, "lost\n", 12000));
    EXPECT_TRUE(LiveWaitFor(broker, 2, " join timed out\n", 1000)) << broker.errText;

    LiveWrite(tool, "request 3 4105 \"x\"\n");
    EXPECT_TRUE(Says(tool, "reply 3 4205 26")) << tool.outText;
    // The broker gives every frame the sender's own id.
    std::string forged = SBPackFrame(25101, 999, 3, 0, "nolog Next 1", 13);
    LiveWrite(tool, "raw " + Hex(forged) + "\n");
    // The answer can reach this tool only if the sender 999 was replaced by 2.
    EXPECT_TRUE(Says(tool, "recv 3 25201 2 \"0\\0\"\n")) << tool.outText;
    EXPECT_TRUE(LiveWaitFor(broker, 2, "3 -> 2 25201 2\n", 3000)) << broker.errText;
}

TEST_F(Broker, OwnServices)
{
    const char *script = "request 0 1104 \"1000\"\n"
                         "request 0 1104 \"25000\"\n"
                         "request 0 1103 \"3\"\n"
                         "request 1 1112 -\n"
                         "request 0 1101 \"7000\"\n"
                         "request 99 7103 \"x\"\n"
                         "request 0 4105 \"x\"\n";
    LiveWrite(tool, script);
    EXPECT_TRUE(Says(tool, "reply 0 1204 6 \"0 1 1\\0\"\n")) << tool.outText;
    EXPECT_TRUE(Says(tool, "reply 0 1204 6 \"0 1 3\\0\"\n")) << tool.outText;
    EXPECT_TRUE(Says(tool, "reply 0 1203 4 \"0 1\\0\"\n")) << tool.outText;
    std::string dir = IRU_SWITCHBOARD;
    dir = dir.substr(0, dir.rfind('/'));
    // The 3 extra bytes are the status "0", the space and the terminating zero.
    EXPECT_TRUE(Says(tool, "reply 1 1212 " + std::to_string(dir.size() + 3) + " \"0 " + dir + "\\0\"\n"))
        << tool.outText;
    EXPECT_TRUE(Says(tool, "reply 0 1201 4 \"1 0\\0\"\n")) << tool.outText;
    EXPECT_TRUE(Says(tool, "reply 0 7203 17 \"2 \\\"No such tool\\\"\\0\"\n")) << tool.outText;
    EXPECT_TRUE(Says(tool, "reply 0 4205 26 \"2 \\\"Service not supported\\\"\\0\"\n")) << tool.outText;
    LiveWrite(tool, "send 3 3101 \"1\"\n");
    // The validator must have exited before the same 1103 query is repeated, whose answer then
    // changes from "0 1" to "0 0".
    EXPECT_EQ(LiveWait(v, 3000), 0);
    LiveWrite(tool, "request 0 1103 \"3\"\n");
    EXPECT_TRUE(Says(tool, "reply 0 1203 4 \"0 0\\0\"\n")) << tool.outText;
}

TEST_F(Session, EndsOnTerminationAndRemovesItsEndpoint)
{
    StartBroker({"-trace"});
    std::string endpoint = runtimeDir + "/irurizove/swb-" + std::to_string(brokerPid) + ".sock";
    EXPECT_EQ(access(endpoint.c_str(), F_OK), 0);
    EXPECT_NE(broker.outText.find(" tcp off\n"), std::string::npos) << broker.outText;
    LiveSignal(broker, SIGTERM);
    // Waiting for the exit comes first, as the endpoint may still exist while the broker shuts
    // down.
    EXPECT_EQ(LiveWait(broker, 3000), 0);
    EXPECT_NE(access(endpoint.c_str(), F_OK), 0);
}

} // namespace
