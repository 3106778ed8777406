// The services the monitor asks of other tools, over a scripted client:
// each request is answered from a table of replies by number.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"

namespace {

struct Sent {
    int tool;
    int number;
    std::string text;
};
std::vector<Sent> sent;
std::map<int, std::deque<std::string>> replies;   // by request number
std::deque<std::pair<int, std::string>> inbox;     // (sender, number + body) to read

// Records the request, then queues the next scripted reply under the request number plus 100, so
// 1104 is answered as "1204|0 1 7". Each reply is used once. A request with no reply left is still
// recorded but puts nothing in the inbox.
int ScriptSend(int tool, int number, const char *text)
{
    // A null text is stored as "<null>", which lets the tests tell it from an empty one.
    sent.push_back({tool, number, text ? text : "<null>"});
    auto it = replies.find(number);
    if (it != replies.end() && !it->second.empty()) {
        inbox.push_back({tool, std::to_string(number + 100) + "|" + it->second.front()});
        it->second.pop_front();
    }
    return 0;
}

// Hands out the oldest queued reply, or -1 when there is none, so a service that waits for a
// missing answer fails at once and does not hang.
int ScriptRead(int, int *sender, int *number, char **data, int *length)
{
    if (inbox.empty())
        return -1;
    auto [from, entry] = inbox.front();
    inbox.pop_front();
    // Splits at the first bar, so a body may itself contain bars.
    size_t bar = entry.find('|');
    *sender = from;
    *number = std::stoi(entry.substr(0, bar));
    std::string body = entry.substr(bar + 1);
    *length = static_cast<int>(body.size() + 1);
    *data = static_cast<char *>(xMalloc(body.size() + 1));
    // The copy includes the terminating zero, which the length counts too. The buffer comes from
    // xMalloc, so the allocator must be set up before a reply is read.
    std::memcpy(*data, body.c_str(), body.size() + 1);
    return 0;
}

int ScriptError() { return SB_ERR_UNCONNECTED_MODE; }
int ScriptClose() { return 0; }
const SBClient kScript = {ScriptSend, ScriptRead, ScriptError, ScriptClose};

// The script tables and the monitor's tool settings are globals that outlive a test. SetUp empties
// the tables and marks the broker as connected; TearDown removes the client and clears the ids, so
// no test inherits a partner from the one before.
class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xSBSetClient(&kScript);
        sent.clear();
        replies.clear();
        inbox.clear();
        xBrokerConnected = 1;
    }
    void TearDown() override
    {
        xSBSetClient(nullptr);
        xBrokerConnected = 0;
        xGuiToolId = 0;
    }
};

// Takes over the text a service returned: copies it, frees it with xFreeText and gives back the
// copy, with "<null>" for a null result.
std::string Take(char *text)
{
    std::string s = text ? text : "<null>";
    xFreeText(text);
    return s;
}

TEST_F(Services, StartDirectoryGetsItsSlash)
{
    xGuiToolId = 9;
    // The last number of the answer is the tool that is asked next: "0 1 7" sends request 5118 to
    // tool 7. Each call uses up one reply, and the fourth, "0 0 0", yields no tool.
    replies[1104] = {"0 1 7", "0 1 7", "0 1 7", "0 0 0"};
    // The slash is added only where it is missing, so the first two replies give the same
    // directory. The leading 1 in the third marks a refusal.
    replies[5118] = {"0 /work/d", "0 /work/d/", "1 /work/d"};
    EXPECT_EQ(Take(xGetStartDirectory()), "/work/d/");
    EXPECT_EQ(Take(xGetStartDirectory()), "/work/d/");
    EXPECT_EQ(Take(xGetStartDirectory()), "<null>");   // refused
    EXPECT_EQ(Take(xGetStartDirectory()), "<null>");   // no project tool
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, 1104);
    EXPECT_EQ(sent[0].text, "5000");
    EXPECT_EQ(sent[1].tool, 7);
    EXPECT_EQ(sent[1].text, "0");
}

TEST_F(Services, StartDirectoryOnlyWithAPartner)
{
    replies[1104] = {"0 1 7"};
    replies[5118] = {"0 /work/d"};
    // xGuiToolId is still 0 here, so null comes back before a single request goes out, although
    // replies are waiting.
    EXPECT_EQ(Take(xGetStartDirectory()), "<null>");
    EXPECT_TRUE(sent.empty());
}

TEST_F(Services, StartDirectoryAtTheLengthLimit)
{
    xGuiToolId = 9;
    // The slash and 253 letters make 254 characters, and the added slash makes 255, which is still
    // accepted. One letter more would need 256 and gives null.
    std::string at = "/" + std::string(253, 'a'), past = at + "b";
    replies[1104] = {"0 1 7", "0 1 7"};
    replies[5118] = {"0 " + at, "0 " + past};
    EXPECT_EQ(Take(xGetStartDirectory()), at + "/");
    EXPECT_EQ(Take(xGetStartDirectory()), "<null>");
}

TEST_F(Services, InstallDirectoryFromTheBrokersService)
{
    replies[1104] = {"0 1 1"};
    replies[1112] = {"0 /opt/v"};
    EXPECT_EQ(Take(xGetInstallDirectory()), "/opt/v");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].tool, 1);
    // The request carries an empty text, not a null one, which would have been recorded as
    // "<null>".
    EXPECT_EQ(sent[1].text, "");
    xBrokerConnected = 0;
    EXPECT_EQ(Take(xGetInstallDirectory()), "<null>");
}

TEST_F(Services, CoverageViewerIsStartedOnceAndShown)
{
    // The second reply, 13, must stay unused until the viewer with id 12 has ended.
    replies[1101] = {"0 12", "0 13"};
    replies[1103] = {"0 1", "0 0"};
    EXPECT_EQ(xShowInCoverageViewer("/tmp/cov"), 12);
    std::vector<std::pair<int, std::string>> want = {
        {1101, "11000"}, {11101, "/tmp/cov"}, {11102, "SYMBOL"}, {11103, "0 1"}, {3160, "<null>"}};
    ASSERT_EQ(sent.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(sent[i].number, want[i].first);
        EXPECT_EQ(sent[i].text, want[i].second);
    }
    sent.clear();
    // The remembered viewer is first asked about with 1103. The answer "0 1" keeps it, so the file
    // goes to tool 12 without another 1101.
    EXPECT_EQ(xShowInCoverageViewer("/tmp/cov"), 12);   // alive: no new one
    EXPECT_EQ(sent[0].number, 1103);
    EXPECT_EQ(sent[1].number, 11101);
    // Message 3003 from tool 12 makes the monitor forget it, so the next call begins with 1101 and
    // not with 1103, and gets 13.
    xSBHandleMessage(12, 3003, nullptr, 0);   // it ended
    sent.clear();
    EXPECT_EQ(xShowInCoverageViewer("/tmp/cov"), 13);
    EXPECT_EQ(sent[0].number, 1101);
}

TEST_F(Services, JoinedOnlyForAConversionStillLeaves)
{
    xBrokerConnected = 0;
    // With the broker flag at 0, this flag alone must make xSBExit send its messages: 3101 to the
    // editor first, then 3003 to tool 0. Both the flag and the editor's id are cleared afterwards.
    xSBJoinedLater = 1;
    xMscEditorToolId = 21;
    replies[3101] = {"0"};
    xSBExit();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].tool, 21);
    EXPECT_EQ(sent[0].number, 3101);
    EXPECT_EQ(sent[1].tool, 0);
    EXPECT_EQ(sent[1].number, 3003);
    EXPECT_EQ(xSBJoinedLater, 0);
    EXPECT_EQ(xMscEditorToolId, 0);
}

} // namespace
