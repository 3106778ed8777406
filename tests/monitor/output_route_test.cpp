// Where a printed text goes: suppression, capture, routing by command source
// and the copy to the interaction log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "kernel/upcalls.h"
#include "monitor/output.h"
#include "tests/monitor/output_fakes.h"

namespace {

// Runs texts through the monitor's print functions and compares what arrives at stdout, in the
// messages sent to tools, in the interaction log and in ResultBuffer. Each test sets the global
// switches that xPrintString reads, such as CommandSource, xCaptureOutput and xOutputSuppression,
// and then prints. ResetMonitor runs before each test because those switches are shared state that
// would otherwise carry over. The later tests cover the release of suppression, internal errors
// and the answers sent to a waiting tool.
constexpr int kPartner = 9;
constexpr int kRequester = 7;

// The inputs come first and the expected sinks second, so a row reads as settings followed by
// results. For example {3, kPartner, 0, 0, 0} expects the text at the requester and in the log,
// but neither on stdout nor at the partner, because valComLog is 0.
struct RouteCase {
    int source, partner, valComLog, capture, suppression;
    bool toStdout, toViewdeck, toRequester, toLog, toResult;
};

class RouteTest : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override
    {
        ResetMonitor();
    }
};

TEST_P(RouteTest, SinksOfOneText)
{
    const RouteCase &c = GetParam();
    FILE *log = std::tmpfile();
    xInteractionLogOn = 1;
    xInteractionLogFile = log;
    CommandSource = c.source;
    xGuiToolId = c.partner;
    xValComLog = c.valComLog;
    xValComReplyTo = kRequester;
    xCaptureOutput = c.capture;
    xOutputSuppression = c.suppression;
    xResetResult();

    // Everything that chooses the route is set before this point; the capture covers just the one
    // print and ends with Take, before the checks run.
    StdoutCapture out;
    xPrintString("hello\n");
    std::string shown = out.Take();

    EXPECT_EQ(shown, c.toStdout ? "hello\n" : "");
    auto viewdeck = SentWith(18103);
    if (c.toViewdeck) {
        ASSERT_EQ(viewdeck.size(), 1u);
        EXPECT_EQ(viewdeck[0].tool, kPartner);
        EXPECT_EQ(viewdeck[0].text, "hello\n");
    } else {
        EXPECT_TRUE(viewdeck.empty());
    }
    auto remote = SentWith(25002);
    if (c.toRequester) {
        ASSERT_EQ(remote.size(), 1u);
        EXPECT_EQ(remote[0].tool, kRequester);
        EXPECT_EQ(remote[0].text, "hello\n");
    } else {
        EXPECT_TRUE(remote.empty());
    }
    EXPECT_EQ(FileText(log), c.toLog ? "hello\n" : "");
    EXPECT_STREQ(ResultBuffer, c.toResult ? "hello\n" : "");
    std::fclose(log);
}

// source, partner, log mode of the request, capture, suppression;
// stdout, Viewdeck, requester, interaction log, ResultBuffer.
INSTANTIATE_TEST_SUITE_P(Matrix, RouteTest, ::testing::Values(
    RouteCase{0, 0, 1, 0, 0, true, false, false, true, false},
    RouteCase{0, kPartner, 1, 0, 0, false, true, false, true, false},
    RouteCase{1, 0, 1, 0, 0, true, false, false, true, false},
    RouteCase{1, kPartner, 1, 0, 0, true, false, false, true, false},
    RouteCase{2, kPartner, 1, 0, 0, false, true, false, true, false},
    RouteCase{2, kPartner, 0, 0, 0, false, true, false, true, false},
    RouteCase{3, 0, 1, 0, 0, true, false, true, true, false},
    RouteCase{3, 0, 0, 0, 0, false, false, true, true, false},
    RouteCase{3, kPartner, 1, 0, 0, false, true, true, true, false},
    RouteCase{3, kPartner, 0, 0, 0, false, false, true, true, false},
    // Captured output goes only into the ResultBuffer.
    RouteCase{1, 0, 1, 1, 0, false, false, false, false, true},
    RouteCase{3, kPartner, 1, 1, 0, false, false, false, false, true},
    // Suppressed output goes nowhere, not even to the log or the buffer.
    RouteCase{1, 0, 1, 0, 1, false, false, false, false, false},
    RouteCase{0, 0, 1, 0, 2, false, false, false, false, false},
    RouteCase{3, kPartner, 1, 1, 2, false, false, false, false, false}));

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMonitor();
    }
};

// At level 2 even a complete prompt is swallowed and releases nothing. At level 1 the text
// "\nCommand :" sets the level back to 0 and is itself printed, so the single space that follows
// gets through as well.
TEST_F(OutputTest, PromptReleasesSuppressionAfterStartupFile)
{
    FILE *log = std::tmpfile();
    xInteractionLogOn = 1;
    xInteractionLogFile = log;
    StdoutCapture out;
    xOutputSuppression = 2;
    xPrintString("\nCommand : ");   // still inside the start-up file
    xOutputSuppression = 1;
    xPrintString("Help text\n");
    xPrintString("\nComma");        // too short to release
    xPrintString("\nCommand :");
    xPrintString(" ");
    EXPECT_EQ(out.Take(), "\nCommand : ");
    EXPECT_EQ(xOutputSuppression, 0);
    EXPECT_EQ(FileText(log), "\nCommand : ");
    std::fclose(log);
}

TEST_F(OutputTest, InternalErrorFormatsItsText)
{
    StdoutCapture out;
    xInternalError("xGetNoOfInst: Wrong node type.\n");
    // The message is built in xMessageText and that same buffer is passed in, so the prefix must
    // not overwrite the text before it is printed.
    std::snprintf(xMessageText, sizeof xMessageText, "from %s", "the buffer");
    xInternalError(xMessageText);
    EXPECT_EQ(out.Take(),
              "\nINTERNAL ERROR: xGetNoOfInst: Wrong node type.\n\n"
              "\nINTERNAL ERROR: from the buffer\n");
}

// The reply must go to xValComReplyTo (7), not to xValComSender (8), or the newer request would
// get the answer of the running one. A console command sends nothing, hence two messages after
// three calls.
TEST_F(OutputTest, PendingRequesterIsAnsweredByItsSource)
{
    xGuiToolId = kPartner;
    xValComSender = 8;   // a newer request waits; the running one came from 7
    xValComReplyTo = kRequester;
    CommandSource = xRemoteCS;
    xAnswerPendingRequester();
    CommandSource = viewdeckCS;
    xAnswerPendingRequester();
    CommandSource = xConsoleCS;
    xAnswerPendingRequester();
    ASSERT_EQ(gSent.size(), 2u);
    EXPECT_EQ(gSent[0].tool, kRequester);
    EXPECT_EQ(gSent[0].message, 25201);
    EXPECT_EQ(gSent[0].text, "0");
    EXPECT_EQ(gSent[1].tool, kPartner);
    EXPECT_EQ(gSent[1].message, 18201);
    EXPECT_EQ(gSent[1].text, "0");
}

}  // namespace
