// Random walk and tree search through the real program: the figures of the
// alarm clock's tree, the report file, the option commands, progress lines
// and breaks.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bitstate_live.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";

std::string walkBlock(int depth, int repetitions, int reports, int generated, int maxDepth, int minDepth,
                      const char *coverage)
{
    return "\n** Starting random walk **\nDepth       : " + std::to_string(depth) +
           "\nRepetitions : " + std::to_string(repetitions) +
           "\n\n** Random walk statistics **\nNo of reports: " + std::to_string(reports) +
           "\nGen states   : " + std::to_string(generated) + "\nMax depth    : " + std::to_string(maxDepth) +
           "\nMin depth    : " + std::to_string(minDepth) + "\nSymbol coverage : " + coverage + "\n";
}

struct SearchFigures {
    int depth, reports, generated, maxDepth, minDepth;
};

std::string searchFigures(const SearchFigures &f)
{
    return "\n** Tree search statistics **\nNo of reports   : " + std::to_string(f.reports) +
           "\nGen states      : " + std::to_string(f.generated) + "\nMax depth       : " +
           std::to_string(f.maxDepth) + "\nMin depth       : " + std::to_string(f.minDepth) + "\n";
}

std::vector<std::string> reportSignals(const std::string &reports)
{
    std::vector<std::string> names;
    static const std::regex line("Implicit signal consumption of signal (\\w+)\n");
    for (auto it = std::sregex_iterator(reports.begin(), reports.end(), line); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

}  // namespace

TEST(WalkTranscript, DefaultWalkTwiceAndTheHiddenName)
{
    const std::string first = walkBlock(100, 100, 6, 4195, 98, 5, " 84.62");
    BitStateRun r = bitStateRun("Random-Walk\nPrint-Path\nRandom-Walk\n");
    EXPECT_EQ(r.out, kStart + kPrompt + first + kPrompt + "0\n" + kPrompt +
                         walkBlock(100, 100, 6, 4635, 65, 5, " 84.62") + kPrompt);
    EXPECT_EQ(reportSignals(r.reports), (std::vector<std::string>{"alarmSnoozing", "setTime", "setAlarm",
                                                                   "increaseHour", "increaseMinute",
                                                                   "timer_timeout"}));
    BitStateRun hidden = bitStateRun("Multiple-Random-Down\n");
    EXPECT_EQ(hidden.out, kStart + kPrompt + first + kPrompt);
}

TEST(WalkTranscript, WalkOptions)
{
    BitStateRun r = bitStateRun("Define-Random-Walk-Depth 10\nDefine-Random-Walk-Repetitions 10\nRandom-Walk\n");
    EXPECT_EQ(r.out, kStart + kPrompt + "Random walk search depth is set to 10.\n" + kPrompt +
                         "Random walk repetitions is set to 10.\n" + kPrompt +
                         walkBlock(10, 10, 2, 211, 10, 5, " 43.08") + kPrompt);
    for (const char *command : {"Define-Random-Walk-Depth", "Define-Random-Walk-Repetitions", "Define-Tree-Search-Depth"}) {
        std::string c = command;
        BitStateRun bad = bitStateRun(c + " 0\n" + c + " x\n" + c + " -\n" + c + "\n\n");
        // Without a value the prompt is shown and the empty answer does nothing.
        std::string prompt = c == "Define-Random-Walk-Depth"         ? "Random walk depth : "
                             : c == "Define-Random-Walk-Repetitions" ? "Random walk repetitions : "
                                                                     : "Tree search depth : ";
        EXPECT_EQ(bad.out, kStart + kPrompt + "Entry number may not be less than 1\n" + kPrompt +
                               "Illegal input for instance number\n" + kPrompt + kPrompt + prompt + kPrompt)
            << c;
    }
}

TEST(WalkTranscript, TreeSearchDepths)
{
    BitStateRun r = bitStateRun("Define-Tree-Search-Depth 8\nTree-Search\nPrint-Path\n");
    EXPECT_EQ(r.out, kStart + kPrompt + "Tree search depth is set to 8.\n" + kPrompt +
                         "\n** Starting tree search **\nDepth       : 8\n" + searchFigures({8, 2, 32, 8, 6}) +
                         "Symbol coverage :  48.46\n" + kPrompt + "0\n" + kPrompt);
    EXPECT_NE(r.reports.find("increaseHour\n"), std::string::npos);
    EXPECT_NE(r.reports.find("#Path: 1 1 1 1 1 1 0\n"), std::string::npos);
    EXPECT_NE(r.reports.find("#Path: 1 1 1 1 2 1 0\n"), std::string::npos);

    const std::vector<SearchFigures> table = {
        {1, 0, 1, 1, 1}, {5, 0, 12, 5, 5}, {6, 2, 20, 6, 6}, {7, 2, 26, 7, 6}, {12, 5, 202, 12, 6},
    };
    for (const SearchFigures &f : table) {
        BitStateRun d = bitStateRun("Define-Tree-Search-Depth " + std::to_string(f.depth) + "\nTree-Search\n");
        EXPECT_NE(d.out.find(searchFigures(f)), std::string::npos) << f.depth << d.out;
        EXPECT_EQ(d.status, 0);
    }
}

TEST(WalkTranscript, RunsBelowTheRoot)
{
    BitStateRun idle = bitStateRun("Goto-Path 1 1 1 1 0\nDefine-Tree-Search-Depth 2\nTree-Search\nPrint-Path\n");
    EXPECT_NE(idle.out.find(searchFigures({2, 2, 16, 2, 2}) + "Symbol coverage : "), std::string::npos) << idle.out;
    EXPECT_NE(idle.out.find(kPrompt + "1 1 1 1 0\n" + kPrompt), std::string::npos);

    BitStateRun pruned = bitStateRun("Goto-Path 1 1 1 1 1 1 0\nTree-Search\nRandom-Walk\nPrint-Path\n");
    EXPECT_NE(pruned.out.find(searchFigures({100, 1, 0, 0, 0})), std::string::npos) << pruned.out;
    EXPECT_NE(pruned.out.find("No of reports: 1\nGen states   : 0\nMax depth    : 0\nMin depth    : 0\n"),
              std::string::npos);
    EXPECT_NE(pruned.out.find(kPrompt + "1 1 1 1 1 1 0\n" + kPrompt), std::string::npos);
}

TEST(WalkTranscript, OneProgressLineAtDepthTwentyTwo)
{
    BitStateRun r = bitStateRun("Define-Tree-Search-Depth 22\nTree-Search\n");
    static const std::regex progress(
        "\nStates: 20000 Reports: 6  Symbol coverage:  86\\.15 Time: \\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d "
        "\\d{4}\n\n\\*\\* Tree search statistics");
    EXPECT_TRUE(std::regex_search(r.out, progress)) << r.out;
    EXPECT_NE(r.out.find(searchFigures({22, 6, 27152, 22, 6})), std::string::npos);
}

TEST(WalkTranscript, SignalBreaksTheEndlessSearch)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Tree-Search\n");
    ASSERT_TRUE(live.waitFor("States: ", 3));
    // Only the current branch lives: the peak stays small however long it runs.
    std::ifstream status("/proc/" + std::to_string(live.pid) + "/status");
    std::string field;
    long peakKib = -1;
    while (std::getline(status, field))
        if (field.rfind("VmHWM:", 0) == 0) peakKib = std::stol(field.substr(6));
    EXPECT_GT(peakKib, 0);
#ifndef __SANITIZE_ADDRESS__
    // (The sanitizer's quarantine keeps freed blocks and would count them.)
    EXPECT_LT(peakKib, 100 * 1024);
#endif
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("\n*** Break at user signal ***\n\n** Tree search statistics **\n"));
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    live.send("Print-Path\n");
    ASSERT_TRUE(live.waitFor(kPrompt + "0\n" + kPrompt));
    std::string out = live.out();
    EXPECT_NE(out.find("Min depth       : 6\nSymbol coverage : "), std::string::npos);
    static const std::regex line(
        "^States: \\d+ Reports: \\d+  Symbol coverage: [ \\d]{2}\\d\\.\\d\\d Time: \\w{3} \\w{3} [ \\d]\\d "
        "\\d\\d:\\d\\d:\\d\\d \\d{4}$");
    int lines = 0;
    for (size_t pos = out.find("States: "); pos != std::string::npos; pos = out.find("States: ", pos + 1)) {
        std::string text = out.substr(pos, out.find('\n', pos) - pos);
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        lines++;
    }
    EXPECT_GE(lines, 3);
    // At the prompt the default handling is back.
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(WalkTranscript, ReturnOnATerminalBreaks)
{
    BitStateLive live;
    ASSERT_TRUE(live.start(true));
    live.send("Tree-Search\n");
    ASSERT_TRUE(live.waitFor("States: "));
    live.send("\n");
    ASSERT_TRUE(live.waitFor("*** Break at user input ***"));
    ASSERT_TRUE(live.waitFor("Symbol coverage : "));
    // A typed line survives the switch into the line editor; an end-of-input
    // key typed just before it can be lost there.
    live.send("Exit\n");
    EXPECT_EQ(live.finish(), 0);
    EXPECT_NE(live.out().find("\r\n*** Break at user input ***\r\n\r\n** Tree search statistics **"),
              std::string::npos);
}

TEST(WalkTranscript, SignalAfterAnOrdinaryEndKills)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Define-Random-Walk-Repetitions 2\nRandom-Walk\nDefine-Tree-Search-Depth 3\nTree-Search\n");
    ASSERT_TRUE(live.waitFor("** Tree search statistics **"));
    ASSERT_TRUE(live.waitFor("\nCommand : ", 5));
    live.signal(SIGTERM);
    int killedBy = 0;
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}
