// The SDL and MSC traces over the real broker: this process joins as the
// validator (id 3) beside the tool (id 2) and drives a hand-built tree, so
// the bodies are seen as the tool receives them, under both transports.
#include <cstdlib>

#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/output.h"
#include "tests/support/tree_fixture.h"
#include "tests/tools/session.h"

namespace {

// The client code runs inside the test process here, so its global state has to be set up and
// closed around each test.
class Traces : public TransportSession {
protected:
    void SetUp() override
    {
        TransportSession::SetUp();
        xInitAllocator();
        xInitMonitorIO();
    }
    // Call it after StartTool: the expected trace gives this process id 3, which supposes that the
    // tool has already joined as 2.
    void Join()
    {
        // The environment must be ready before xSBOpen, and SWBPORT is removed for the local
        // transport so that a value set by an earlier TCP test does not linger.
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        if (tcp)
            setenv("SWBPORT", std::to_string(port).c_str(), 1);
        else
            unsetenv("SWBPORT");
        ASSERT_EQ(xSBOpen(25000, "irurizove"), 0);
        xBrokerConnected = 1;
        ASSERT_TRUE(Trace("join 3 25000")) << broker.errText;
    }
    void TearDown() override
    {
        // The connection is closed while the fixture is still up, before the base class takes it
        // down.
        SBClientClose();
        TransportSession::TearDown();
    }
    LiveChild tool;
};

TEST_P(Traces, MscTraceInTheEditor)
{
    StartTool(tool, 2, {"-kind", "7000"});
    // The tool reads its answers before it can see a request.
    LiveWrite(tool, "answer 7103 \"0 5\"\nanswer 4106 \"0 77\"\nfind 7000\n");
    ASSERT_TRUE(Says(tool, "found 2\n")) << tool.outText;
    Join();
    BehaviourTreeNode *root = AddNode(nullptr, {"msc AlarmClockTrace;\n", "env_0 : instancehead;\n"});
    BehaviourTreeNode *child = AddNode(root, {"Buttons_1 : condition \"idle\"; /*  */\n"});
    xMscTraceOn();
    // The answers scripted above come back in the later messages: 5 from "0 5" heads each body,
    // and 77 from "0 77" follows it in 4109 and 4111. The root's "msc" line is not sent as an
    // instance head.
    EXPECT_TRUE(Says(tool, "recv 3 7103 21 \"16 ValidatorTrace \\\"\\\"\\0\"\n"
                           "recv 3 4105 5 \"5 \\\"\\\"\\0\"\n"
                           "recv 3 4106 29 \"5 0 \\\"env_0 : instancehead;\\n\\\"\\0\"\n"
                           "recv 3 4109 11 \"5 77 0 0 0\\0\"\n"
                           "recv 3 4111 5 \"5 77\\0\"\n"))
        << tool.outText;
    // Makes by hand the move to the first child, so position, path and depth must agree before the
    // trace is told of it.
    xTreeCurrent = child;
    // The list holds pointers, so the child's number 1 is stored in the pointer itself.
    xListAppend(&xTreePath, reinterpret_cast<void *>(intptr_t{1}));
    xTreeDepth = 1;
    xMscTraceAddNode();
    xMscTraceSelect();
    // Just the child's line is sent, not the root's again. Its quotes gain a backslash, and these
    // count in the 46 bytes.
    EXPECT_TRUE(Says(tool, "recv 3 4106 46 \"5 0 \\\"Buttons_1 : condition \\\\\\\"idle\\\\\\\"; /*  */\\n\\\"\\0\"\n"
                           "recv 3 4109 11 \"5 77 0 0 0\\0\"\n"
                           "recv 3 4111 5 \"5 77\\0\"\n"))
        << tool.outText;
    xMscTraceOff();
    EXPECT_TRUE(Says(tool, "recv 3 4104 4 \"5 1\\0\"\n")) << tool.outText;

    // The editor leaves: the next move ends the trace without a word.
    xMscTraceOn();
    LiveWrite(tool, "leave\n");
    // Waits until the broker has noted the leave, so the next call meets an editor that is gone.
    EXPECT_TRUE(Trace("leave 2\n")) << broker.errText;
    testing::internal::CaptureStdout();
    xMscTraceSelect();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The failed move has itself switched the trace off.
    EXPECT_EQ(xMscTraceIsOn(), 0);
}

TEST_P(Traces, SdlTraceInTheProjectTool)
{
    StartTool(tool, 2, {"-kind", "5000"});
    Join();
    BehaviourTreeNode *root = AddNode(nullptr, {});
    // The first event's "x" does not appear among the messages; the other two do, numbered 0 and
    // 1.
    AddEvent(root, "x", "a");
    AddEvent(root, "#SDTREF(SDL,a.sdt,1)", "b");
    AddEvent(root, "q\"", "c");
    xSdlTraceOn();
    EXPECT_TRUE(Trace("3 -> 0 1104 5\n")) << broker.errText;
    // A quote inside the text is escaped: q" travels as "q\"" with its number, 8 bytes with the
    // zero byte.
    EXPECT_TRUE(Says(tool, "recv 3 5104 25 \"\\\"#SDTREF(SDL,a.sdt,1)\\\" 0\\0\"\n"
                           "recv 3 5104 8 \"\\\"q\\\\\\\"\\\" 1\\0\"\n"))
        << tool.outText;
}

INSTANTIATE_TEST_SUITE_P(Both, Traces, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Tcp" : "Local"; });

}  // namespace
