// The tree-walk command through the real program: its answers, a break by
// signal and by key, the default handling of the signal afterwards, and the
// nodes the walk leaves in the tree.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "bitstate_live.h"
#include "scratch_runs.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";

}  // namespace

TEST(TreeWalkTranscript, IllegalAnswersRunNothing)
{
    BitStateRun run = bitStateRun("Tree-Walk 0\nTree-Walk 1 x\n");
    EXPECT_EQ(run.out, kStart + kPrompt + "Entry number may not be less than 1\n" + kPrompt +
                           "Illegal input for instance number\n" + kPrompt);
    EXPECT_EQ(run.status, 0);
}

TEST(TreeWalkTranscript, TargetReachedThenTheSignalKillsAtThePrompt)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Tree-Walk 1 40\n");
    ASSERT_TRUE(live.waitFor("\nTarget symbol coverage is reached.\nTree Walk is stopped.\n"));
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    std::string out = live.out();
    EXPECT_NE(out.find("Tree Walk will stop after 1 minutes or after reaching 40% symbol coverage.\n"
                       "Reports and symbol coverage table cleared.\n"),
              std::string::npos);
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(TreeWalkTranscript, BreakBySignalReportsTheRecordsLeft)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Tree-Walk 1 100\n");
    ASSERT_TRUE(live.waitFor("States: 20000. "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("\n*** Break at user signal ***\nTree Walk is stopped.\n"));
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    std::string out = live.out();
    size_t at = out.find("\n*** Break at user signal ***\n");
    EXPECT_EQ(out.rfind("States: ", at), out.rfind('\n', at - 2) + 1) << "the status line comes first";
    EXPECT_NE(out.find("Test report #", at), std::string::npos);
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(TreeWalkTranscript, ReturnOnATerminalBreaks)
{
    BitStateLive live;
    ASSERT_TRUE(live.start(true));
    live.send("Tree-Walk 1 100\n");
    ASSERT_TRUE(live.waitFor("States: 20000. "));
    live.send("\n");
    ASSERT_TRUE(live.waitFor("*** Break at user input ***\r\nTree Walk is stopped.\r\n"));
    live.send("Print-Path\n");
    ASSERT_TRUE(live.waitFor("0\r\n\r\nCommand : "));
    // A typed line survives the switch into the line editor; an end-of-input
    // key typed just before it can be lost there.
    live.send("Exit\n");
    EXPECT_EQ(live.finish(), 0);
}

namespace {

// Message numbers come from a counter that runs on through the whole session
// (the walk's own steps use it too), so two logs of one path are compared
// with each number replaced by its rank of first appearance.
std::string renumbered(const std::string &log)
{
    static const std::regex number(R"(,(\d+))");
    std::map<std::string, int> rank;
    std::string out;
    auto at = log.cbegin();
    for (std::sregex_iterator m(log.begin(), log.end(), number), end; m != end; ++m) {
        out.append(at, (*m)[0].first);
        auto [it, fresh] = rank.emplace((*m)[1].str(), static_cast<int>(rank.size()) + 1);
        out += "," + std::to_string(it->second);
        at = (*m)[0].second;
    }
    out.append(at, log.cend());
    return out;
}

}  // namespace

TEST(TreeWalkTranscript, WalkMadeNodesTraceAsAFreshGotoPath)
{
    // After the walk, to each of the first reports in the same process (the
    // listing tells which are the walk's; a number past the last one only
    // prints its message).
    constexpr int kVisited = 16;
    std::string input = "Tree-Walk 1 40\nList-Reports\n";
    for (int k = 1; k <= kVisited; k++)
        input += "Goto-Report " + std::to_string(k) + "\nPrint-Path\nPrint-Trace 1000\nMSC-Log-File w" +
                 std::to_string(k) + ".mpr\n";
    Scratch s;
    ChildResult walked = s.run(input, 240);
    std::string listing = between(walked.out, 1);
    std::vector<int> walkReports;
    for (int k = 1; k <= kVisited; k++) {
        size_t at = listing.find("\n" + std::to_string(k) + " :\n");
        if (at == std::string::npos) break;
        if (listing.compare(at + std::to_string(k).size() + 4, 9, "TreeWalk ") == 0) walkReports.push_back(k);
    }
    ASSERT_GE(walkReports.size(), 3u) << walked.out.substr(0, 2000);
    for (int k : walkReports) {
        std::string name = "w" + std::to_string(k) + ".mpr";
        int prompt = 2 + 4 * (k - 1);
        std::string reached = between(walked.out, prompt);
        std::string path = between(walked.out, prompt + 1);
        std::string trace = between(walked.out, prompt + 2);
        ASSERT_EQ(path.back(), '\n');
        EXPECT_FALSE(reached.empty()) << k;
        // The last node's part of the whole trace, which ends with a blank line.
        ASSERT_GT(trace.size(), reached.size());
        EXPECT_EQ(trace.substr(trace.size() - reached.size() - 1), reached + "\n") << k;

        ChildResult fresh = s.run("Goto-Path " + path + "Print-Trace 1000\nMSC-Log-File fresh.mpr\n", 120);
        EXPECT_EQ(between(fresh.out, 1), trace) << "report " << k << ", path " << path;
        std::string log = s.file(name);
        EXPECT_NE(log.find(" : out "), std::string::npos) << log;
        EXPECT_EQ(renumbered(log), renumbered(s.file("fresh.mpr"))) << "report " << k;
    }
}
