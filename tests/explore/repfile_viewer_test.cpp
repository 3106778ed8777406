/*
 * Checks the text built for the report tree and the messages that bring it to the viewer tool. The
 * tree tests file records from rsReport, build the tree and compare ResultBuffer with the expected
 * listing. The viewer test puts fakeBroker in place of a real client: fakeSend logs into sent and
 * queues its answer in replies, from which fakeRead serves the next read. That state is global, so
 * the test empties sent between its steps before it counts messages again.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "explore/reports.h"
#include "kernel/alloc.h"
#include "monitor/sbservices.h"
#include "tests/explore/repstore_fixture.h"

namespace {

const char *const hourText =
    "Warning: Implicit signal consumption of signal increaseHour\n"
    "Sender: Buttons:1\nReceiver: Control:1\n";

std::string labels(const char *text)
{
    xResetResult();
    xAppendTreeText(text);
    return ResultBuffer;
}

// A broker that starts tool 77 on request and says whether a tool lives.
struct Sent {
    int tool, message;
    std::string text;
};
std::vector<Sent> sent;
std::deque<std::pair<int, std::string>> replies;
int toolAlive = 1;

int fakeSend(int tool, int message, const char *text)
{
    sent.push_back({tool, message, text ? text : ""});
    if (message == 1101) replies.push_back({1201, "0 77"});
    if (message == 1103) replies.push_back({1203, toolAlive ? "0 1" : "0 0"});
    return 0;
}
int fakeRead(int, int *sender, int *message, char **data, int *length)
{
    // With no answer queued the read fails at once instead of waiting, so a read that no send
    // prepared cannot hang the test.
    if (replies.empty()) return -1;
    // Copies the pair, since pop_front destroys the one in the queue.
    auto [number, text] = replies.front();
    replies.pop_front();
    *sender = 0;
    *message = number;
    *data = static_cast<char *>(xMalloc(text.size() + 1));
    // Copies the characters only; the spare byte takes the terminator, which length leaves out: "0
    // 77" fills a block of 5 and reports 4.
    std::copy(text.begin(), text.end(), *data);
    (*data)[text.size()] = '\0';
    *length = (int)text.size();
    return 0;
}
int fakeError() { return 0; }
int fakeClose() { return 0; }
const SBClient fakeBroker = {fakeSend, fakeRead, fakeError, fakeClose};

}  // namespace

using RepViewer = RepTest;

TEST_F(RepViewer, OneImplicitConsumption)
{
    xFileReport(rsReport(xImplSigConsReport, hourText, 0x1234, {1, 1, 1, 1, 1, 1}), &xTreeFiling);
    xBuildReportTree();
    // A label breaks before the word that would take it past 20 characters: "of signal " has 10,
    // and the 12 of increaseHour would make 22.
    EXPECT_STREQ(ResultBuffer,
                 "tree \"Report Viewer\" \n"
                 "1 1 EXPANDED \"1 report\"\n"
                 "2 2 COLLAPSED \"1 ImplSigCons\"\n"
                 "3 3 COLLAPSED \"Warning: Implicit \" \"signal consumption \" \"of signal \" "
                 "\"increaseHour\" \"Sender: Buttons:1\" \"Receiver: Control:1\" \"Depth: 6\"\n"
                 "DOUBLECLICK 25101 \"Goto\" \"log Goto-Report 1\"\n");
    xClearReports();
}

TEST_F(RepViewer, EmptyTable)
{
    xBuildReportTree();
    EXPECT_STREQ(ResultBuffer, "tree \"Report Viewer\" \n1 1 EXPANDED \"No reports\"\n");
}

// Kinds in order; within a kind report order; the Goto numbers are report
// numbers, so they follow the buckets, not the listing.
TEST_F(RepViewer, KindsGroupTheirReports)
{
    // Codes 1, 2 and 3 land in buckets of the same order, so the deadlock is report 2 although its
    // kind is listed first.
    xFileReport(rsReport(xLoopReport, "Loop detected\n", 1, {1}), &xTreeFiling);
    xFileReport(rsReport(xDeadlockReport, "Deadlock\n", 2, {1, 2}), &xTreeFiling);
    xFileReport(rsReport(xLoopReport, "Loop detected\n", 3, {2, 2, 2}), &xTreeFiling);
    xBuildReportTree();
    EXPECT_STREQ(ResultBuffer,
                 "tree \"Report Viewer\" \n"
                 "1 1 EXPANDED \"3 reports\"\n"
                 "2 2 COLLAPSED \"1 Deadlock\"\n"
                 "3 3 COLLAPSED \"Deadlock\" \"Depth: 2\"\n"
                 "DOUBLECLICK 25101 \"Goto\" \"log Goto-Report 2\"\n"
                 "4 2 COLLAPSED \"2 Loop\"\n"
                 "5 3 COLLAPSED \"Loop detected\" \"Depth: 1\"\n"
                 "DOUBLECLICK 25101 \"Goto\" \"log Goto-Report 1\"\n"
                 "6 3 COLLAPSED \"Loop detected\" \"Depth: 3\"\n"
                 "DOUBLECLICK 25101 \"Goto\" \"log Goto-Report 3\"\n");
    xClearReports();
}

TEST_F(RepViewer, Labels)
{
    struct Row {
        const char *text;
        const char *labels;
    } rows[] = {
        {nullptr, "\"\""},
        {"", "\"\""},
        {"\n", "\"\""},
        {"a \"quoted\" word\n", "\"a quoted word\""},
        {"one\ntwo\n", "\"one\" \"two\""},
        {"12345678901234567890", "\"12345678901234567890\""},
        {"1234567890123456789 x", "\"1234567890123456789 \" \"x\""},   // 21 with the word
        {"123456789012345678 x", "\"123456789012345678 x\""},         // exactly 20
        {"123456789012345678901234 y", "\"123456789012345678901234 \" \"y\""},
        {"a\n\nb", "\"a\" \"\" \"b\""},
    };
    // A failing row streams its text, and a null char pointer must not reach the stream.
    for (const Row &row : rows) EXPECT_EQ(labels(row.text), row.labels) << (row.text ? row.text : "null");
}

TEST_F(RepViewer, ListingStopsWhenTheTextIsFull)
{
    std::string text(40000, 'z');
    text += "\n";
    // Distinct codes keep the eight reports apart. Their 40000 characters each would need 320000;
    // four fit under the limit of 199999 and the fifth, cut short, still counts as shown.
    for (uint32_t code = 1; code <= 8; code++)
        xFileReport(rsReport(xDeadlockReport, text.c_str(), code, {1}), &xTreeFiling);
    // The message has to go to stdout, apart from the tree, which is read from ResultBuffer
    // afterwards.
    xCaptureOutputOff();
    testing::internal::CaptureStdout();
    xBuildReportTree();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Could only show 5 out of totally 8 down nodes\n");
    std::string tree = ResultBuffer;
    EXPECT_EQ(tree.size(), 199999u);
    EXPECT_EQ(tree.substr(tree.size() - 3), "...");
    xClearReports();
}

TEST_F(RepViewer, StandAloneThereIsNoViewer)
{
    EXPECT_EQ(xShowReportViewer(), 0);
    EXPECT_EQ(xTreeToolId, 0);
    xUpdateReportViewer();
    EXPECT_EQ(xTreeToolId, 0);
}

TEST_F(RepViewer, ViewerIsStartedOnceAndSentTheTree)
{
    xSBSetClient(&fakeBroker);
    xBrokerConnected = 1;
    xGuiToolId = 5;
    xUpdateReportViewer();   // none known yet: nothing
    EXPECT_TRUE(sent.empty());

    EXPECT_EQ(xShowReportViewer(), 1);
    EXPECT_EQ(xTreeToolId, 77);
    std::vector<std::pair<int, int>> messages;
    for (const Sent &s : sent) messages.push_back({s.tool, s.message});
    // The start request goes to tool 0 since no viewer is known yet; the answer "0 77" supplies
    // the id for the rest. Mode and parent come before the tree.
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{
                            {0, 1101}, {77, 14101}, {77, 14101}, {77, 14101}}));
    EXPECT_EQ(sent[1].text, "treemode");
    EXPECT_EQ(sent[2].text, "parent 5 \n");
    EXPECT_EQ(sent[3].text, "tree \"Report Viewer\" \n1 1 EXPANDED \"No reports\"\n");

    sent.clear();
    xUpdateReportViewer();   // alive: only the tree
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, 1103);
    EXPECT_EQ(sent[1].message, 14101);

    sent.clear();
    toolAlive = 0;
    EXPECT_EQ(xShowReportViewer(), 1);   // gone: started again
    // The question 1103 is answered "0 0", so the start request and its three follow-up messages
    // are sent again: 1 + 1 + 3.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[1].message, 1101);
    xSBSetClient(nullptr);
}
