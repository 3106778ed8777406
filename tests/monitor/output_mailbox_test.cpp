// Remote command requests, Viewdeck text and Viewdeck queries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comm/sbclient.h"
#include "kernel/upcalls.h"
#include "monitor/output.h"
#include "monitor/scanner.h"
#include "tests/monitor/output_fakes.h"
#include "tests/support/forkrun.h"

namespace {

// Tests of what arrives through the broker. Handlers are called directly, or messages are queued
// in gIncoming for the monitor to read; the answers are then looked up in gSent by message number.
class Mailbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMonitor();
    }

    // Sends a request the way a tool does: the text with its NUL.
    static void Request(int sender, const std::string &text)
    {
        xHandleValCom(sender, text.c_str(), static_cast<int>(text.size()) + 1);
    }

    // Scans one token, checks its code and returns its text. Calls for xxEoln matter as well: they
    // move the scanner past the end of the command line.
    static std::string Token(int expectedCode)
    {
        char text[xTokenTextSize];
        EXPECT_EQ(xScanToken(text), expectedCode);
        return text;
    }

    // Brackets keep the message borders visible, so a test can tell one message from two with the
    // same joined text.
    static std::string Texts(int message)
    {
        std::string all;
        for (const FakeMessage &m : SentWith(message))
            all += "[" + m.text + "]";
        return all;
    }
};

TEST_F(Mailbox, RequestIsStoredWithNewlinesAsBlanksThenBusy)
{
    Request(7, "log Down 1\nUp 1");
    EXPECT_TRUE(xValComPending);
    EXPECT_STREQ(xValComText, "log Down 1 Up 1");
    EXPECT_EQ(xValComSender, 7);
    // Storing a request sends nothing; its requester hears only when the command has ended.
    EXPECT_TRUE(gSent.empty());

    // There is room for one waiting request. A second is turned down and must leave the first
    // one's sender and text alone.
    Request(8, "log Help");
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].tool, 8);
    EXPECT_EQ(gSent[0].message, 25201);
    EXPECT_EQ(gSent[0].text, "BUSY");
    EXPECT_EQ(xValComSender, 7);
    EXPECT_STREQ(xValComText, "log Down 1 Up 1");
}

TEST_F(Mailbox, OverLongRequestIsRefused)
{
    // The lengths here leave out the NUL: 50000 characters are refused, while 49999 are the most
    // that is stored.
    std::string text(50000, 'a');
    xHandleValCom(7, text.c_str(), 50000);
    EXPECT_FALSE(xValComPending);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].text, "ERROR Command too long.");

    std::string fits(49999, 'a');
    xHandleValCom(7, fits.c_str(), 49999);
    EXPECT_TRUE(xValComPending);
    EXPECT_EQ(std::strlen(xValComText), 49999u);
}

TEST_F(Mailbox, FailedAnswerIsReported)
{
    Request(7, "log Help");
    // Set only now, so that the BUSY answer is the send that fails. The 1010 in the report is the
    // code FakeSend leaves for FakeError.
    gSendResult = -1;
    StdoutCapture out;
    Request(8, "log Help");
    EXPECT_EQ(out.Take(), "xHandleValCom: !!! Error when sending SEVALCOMBUSY, sperrno: 1010 !!!\n");
}

TEST_F(Mailbox, NologRequestShowsNothingLocally)
{
    Request(7, "nolog Help");
    StdoutCapture out;
    // Taking up the request makes it the current command line and empties the slot, so the next
    // request can be stored while this one runs.
    EXPECT_EQ(xNextCommand(), 0);
    EXPECT_EQ(CommandSource, xRemoteCS);
    EXPECT_EQ(xValComReplyTo, 7);
    EXPECT_FALSE(xValComPending);
    EXPECT_EQ(Token(xxId), "Help");
    Token(xxEoln);
    xPrintString("body\n");
    EXPECT_EQ(out.Take(), "");
    // The output still reaches the requester; "nolog" silences only the local side.
    EXPECT_EQ(Texts(25002), "[body\n]");
}

TEST_F(Mailbox, LogRequestShowsLineAndOutputLocally)
{
    FILE *commandLog = std::tmpfile();
    xCommandLogOn = 1;
    xCommandLogFile = commandLog;
    // Blanks before and after the first word are skipped, so the line is shown as plain "Help".
    Request(7, "  log   Help");
    StdoutCapture out;
    xNextCommand();
    EXPECT_EQ(Token(xxId), "Help");
    Token(xxEoln);
    xPrintString("body\n");
    EXPECT_EQ(out.Take(), "Help\nbody\n");
    // The command line and its newline go out as two messages, followed by the output.
    EXPECT_EQ(Texts(25002), "[Help][\n][body\n]");
    // The command log gets the command but not its output.
    EXPECT_EQ(FileText(commandLog), "Help\n");
    std::fclose(commandLog);
}

TEST_F(Mailbox, UnknownFirstWordIsReportedAndLogged)
{
    Request(7, "xyz Help");
    StdoutCapture out;
    xNextCommand();
    // An unknown word counts as "log" and is still removed, so the command after it runs.
    EXPECT_EQ(xValComLog, 1);
    EXPECT_EQ(Token(xxId), "Help");
    EXPECT_EQ(out.Take(), "Error in switchboard message: xyz Help\nHelp\n");
}

TEST_F(Mailbox, RequestArrivingDuringACommandRunsNext)
{
    Request(7, "log Help");
    StdoutCapture out;
    xNextCommand();
    EXPECT_EQ(Token(xxId), "Help");
    // While the body runs, a second tool sends its request: it is stored.
    Request(8, "nolog Step 3");
    // No BUSY: the slot was already free when the second request came.
    EXPECT_TRUE(SentWith(25201).empty());
    Token(xxEoln);
    // The end of the first command is answered to the first requester.
    xAnswerPendingRequester();
    xNextCommand();
    EXPECT_EQ(xValComReplyTo, 8);
    EXPECT_EQ(Token(xxId), "Step");
    EXPECT_EQ(Token(xxId), "3");
    xAnswerPendingRequester();
    out.Take();
    // One end message for each command, in the order they ran, each to its own requester.
    auto ends = SentWith(25201);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].tool, 7);
    EXPECT_EQ(ends[1].tool, 8);
}

TEST_F(Mailbox, ViewdeckPiecesAreJoined)
{
    // The length 6 counts the NUL after "Down ". It has to be dropped when the next piece is
    // appended, or the text would end there.
    xHandleViewdeckMessage("Down ", 6);
    xHandleViewdeckMessage("1\n", 3);
    EXPECT_TRUE(xViewdeckTextPending);
    EXPECT_STREQ(xViewdeckText, "Down 1\n");
}

TEST_F(Mailbox, ViewdeckTextIsCutAt49999)
{
    // Together 60000 characters: all 30000 of the first piece fit, and 19999 of the second.
    std::string a(30000, 'a'), b(30000, 'b');
    StdoutCapture out;
    xHandleViewdeckMessage(a.c_str(), 30000);
    xHandleViewdeckMessage(b.c_str(), 30000);
    EXPECT_EQ(out.Take(), "ERROR in xHandleViewdeckMessage: command too long:\n");
    EXPECT_EQ(std::string(xViewdeckText), a + std::string(19999, 'b'));

    // With the flag cleared the next piece starts a new text instead of being appended to the old
    // one.
    xViewdeckTextPending = 0;
    std::string whole(50000, 'c');
    // A capture can be taken only once, so the second part needs its own.
    StdoutCapture again;
    xHandleViewdeckMessage(whole.c_str(), 50000);
    EXPECT_EQ(again.Take(), "ERROR in xHandleViewdeckMessage: command too long:\n");
    EXPECT_EQ(std::strlen(xViewdeckText), 49999u);
}

TEST_F(Mailbox, ViewdeckLineIsReadFromBrokerPieces)
{
    xGuiToolId = 9;
    CommandSource = viewdeckCS;
    gIncoming.push_back({9, 18103, "Down "});
    gIncoming.push_back({9, 18103, "1\n"});
    // Reads go on until a piece brings the newline, so one call uses up both messages.
    xNextLine();
    EXPECT_STREQ(xLineBuffer, "Down 1\n");
    EXPECT_EQ(xScanPointer, xLineBuffer);
}

TEST_F(Mailbox, OverLongViewdeckLineIsIgnored)
{
    xGuiToolId = 9;
    CommandSource = viewdeckCS;
    // The first two pieces exceed the limit. The rest up to the newline in "c\n" is still read, so
    // that it does not turn up as the next command.
    gIncoming.push_back({9, 18103, std::string(30000, 'a')});
    gIncoming.push_back({9, 18103, std::string(30000, 'b')});
    gIncoming.push_back({9, 18103, "c\n"});
    xNextLine();
    EXPECT_STREQ(xLineBuffer, "\n");
    // The notice goes to the partner, since the line came from there.
    EXPECT_EQ(Texts(18103), "[Input line too long, ignored\n]");
}

TEST_F(Mailbox, FailingViewdeckReadsAreReportedOncePerLine)
{
    xGuiToolId = 9;
    CommandSource = viewdeckCS;
    // Three reads fail before the line arrives, yet each of the two errors is sent once.
    gFailuresBeforeLater = 3;
    gLater.push_back({9, 18103, "Down 1\n"});
    xNextLine();
    std::string shown = Texts(18103);
    EXPECT_EQ(shown,
              "[\nINTERNAL ERROR: xLoopForInput: xSBRead returns not OK\n\n]"
              "[\nINTERNAL ERROR: xNextLine: Error while reading from Switchboard.\n\n]");
    std::string line = xLineBuffer;
    EXPECT_EQ(line.substr(line.size() - 7), "Down 1\n");
}

TEST_F(Mailbox, SwbModeWaitsForARequest)
{
    xStartedByBroker = 1;
    xBrokerConnected = 1;
    // Started by the broker, the monitor takes its command from this message instead of the
    // console.
    gIncoming.push_back({5, 25101, "nolog Help"});
    xNextCommand();
    EXPECT_EQ(CommandSource, xRemoteCS);
    EXPECT_EQ(xValComReplyTo, 5);
    EXPECT_EQ(Token(xxId), "Help");
}

TEST_F(Mailbox, SwbModeReportsAFailedRead)
{
    xStartedByBroker = 1;
    xBrokerConnected = 1;
    StdoutCapture out;
    // Nothing is queued, so the read fails with the code ResetMonitor set. That code is only
    // reported and the call returns, unlike the lost-contact codes below, which end the program.
    xLoopForInput(xAnyCS);
    EXPECT_EQ(out.Take(), "\nINTERNAL ERROR: xLoopForInput: xSBRead returns not OK\n\n");
}

TEST_F(Mailbox, LostContactEndsTheProgram)
{
    xBrokerConnected = 1;
    // Run in a child because the program is expected to exit; the text after the call would show
    // that it did not.
    ForkResult swb = RunInChild([] {
        xStartedByBroker = 1;
        gReadError = SB_ERR_NO_CHANNEL;
        xLoopForInput(xAnyCS);
        std::printf("not reached");
    });
    EXPECT_EQ(swb.out, "\nLost contact with Switchboard. Aborting ...\n");
    EXPECT_EQ(swb.status, 1);   // a failure: the commands never ran

    ForkResult viewdeck = RunInChild([] {
        xGuiToolId = 9;
        CommandSource = viewdeckCS;
        gReadError = SB_ERR_NOT_CONNECTED;
        xNextLine();
        std::printf("not reached");
    });
    // The partner's broker has gone: the line goes to the console.
    EXPECT_EQ(viewdeck.out, "\nLost contact with Switchboard. Aborting ...\n");
    EXPECT_EQ(viewdeck.status, 1);
}

TEST_F(Mailbox, LoopForInputRefusesUnknownSources)
{
    StdoutCapture out;
    xLoopForInput(xCommandFileCS);
    // ResetMonitor left xGuiToolId at 0, which stands for no partner.
    xLoopForInput(viewdeckCS);   // no partner
    EXPECT_EQ(out.Take(),
              "\nINTERNAL ERROR: xLoopForInput: Unknown source\n\n"
              "\nINTERNAL ERROR: xLoopForInput: CommandSource is viewdeckCS but VIEWDECK is not connected\n\n");
}

// A stand-in for name resolution: echoes the word it reads, and what follows.
void EchoName(int digit)
{
    char text[xTokenTextSize];
    int code = xScanToken(text);
    std::snprintf(xMessageText, sizeof xMessageText, "%d:%s:%d", digit, text, code);
    xPrintString(xMessageText);
    // Scans past the word to show that the query text ends as end of input and does not run on
    // into another line.
    xPrintString(xScanToken(text) == xxEoF ? ":end" : ":more");
}

TEST_F(Mailbox, ViewdeckQueries)
{
    EXPECT_STREQ(xHandleViewdeckQuery(nullptr, 0), "0 Empty message");
    // Text without a leading "[" is not a name query.
    EXPECT_STREQ(xHandleViewdeckQuery("abc", 4), "0 Not implemented");
    EXPECT_STREQ(xHandleViewdeckQuery("[1Sig", 5), "0 ");   // no resolver installed

    xViewdeckQueryAnswer = EchoName;
    // A query is scanned from its own text. Both pointers must come back afterwards, so that a
    // command line being read continues where it was.
    char *line = xLineBuffer;
    char *scan = xScanPointer;
    // Sent without its NUL: the last letter stays.
    EXPECT_STREQ(xHandleViewdeckQuery("[1Sig", 5), "0 1:Sig:0:end");
    // Here the length 7 does count the NUL, and the answer has the same form as the one sent
    // without it.
    EXPECT_STREQ(xHandleViewdeckQuery("[3Bool", 7), "0 3:Bool:0:end");
    // The digit 7 is refused before the resolver is called; EchoName would have printed it.
    EXPECT_STREQ(xHandleViewdeckQuery("[7Bool", 7), "0 ");
    EXPECT_STREQ(xHandleViewdeckQuery("[", 1), "0 ");
    EXPECT_EQ(xLineBuffer, line);
    EXPECT_EQ(xScanPointer, scan);
    // No saved line is left behind and capturing is off again, so later output goes its usual way.
    EXPECT_EQ(xSavedLineBuffer, nullptr);
    EXPECT_EQ(xCaptureOutput, 0);
}

}  // namespace
