// The exhaustive commands through the real program: the statistics of whole
// runs, closed environments, skipped senders and rules, the dumps, the option
// and control texts, breaks by signal and the handling of the signal after.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "bitstate_live.h"

namespace {

// Just the length of this text is used: between() drops that many characters from the front
// without comparing them. A greeting of another length would therefore shift all the exact
// comparisons below.
const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
// Begins with a newline and ends without one, so the answer to a command follows the colon
// directly. Typed commands are not echoed into the output, which is why the expected texts join
// prompt and answer with nothing between them.
const std::string kPrompt = "\nCommand : ";

// Throws std::out_of_range if the program ended before it had printed as many characters as the
// greeting holds.
std::string between(const std::string &out)
{
    return out.substr(kStart.size());
}

// The search goes on one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa". An empty part would be counted size + 1 times.
size_t countOf(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

}  // namespace

// Compares the whole output, so an additional line anywhere fails the test. The "0" from
// Print-Path shows that the system stands at the root again once the search has ended, and the
// current depth of -1 marks a search with nothing left to explore.
TEST(ExhaustiveTranscript, FullModelAtDepthThirty)
{
    BitStateRun r = bitStateRun("Define-Exhaustive-Depth 30\nExhaustive-Exploration\nPrint-Path\n");
    EXPECT_EQ(between(r.out), kPrompt + "Exhaustive search depth is set to 30.\n" + kPrompt +
                                  "\n** Starting exhaustive exploration **\nSearch depth : 30\n"
                                  "\n** Exhaustive exploration statistics **\nNo of reports: 6\n"
                                  "Generated states: 15012\nTruncated paths: 4365.\nUnique system states: 13491.\n"
                                  "Size of hash table: 100000 (400000 bytes)\nCurrent depth: -1\nMax depth: 30\n"
                                  "Min state size: 188\nMax state size: 300\nSymbol coverage :  86.15\n" +
                                  kPrompt + "0\n" + kPrompt);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// States that share both hash values are told apart here, so the figures are
// those of the exact state set.
TEST(ExhaustiveTranscript, FullModelAtDepthFifty)
{
    BitStateRun r = bitStateRun("Define-Exhaustive-Depth 50\nExhaustive-Exploration\n");
    std::string passing;
    // Builds the five progress lines from 50000 to 250000. The fifth one shows that generated
    // states are counted and not unique ones: 274518 states are generated, but 244593 unique
    // states would give four lines.
    for (int n = 50000; n <= 250000; n += 50000) passing += "Passing " + std::to_string(n) + " system states\n";
    EXPECT_NE(r.out.find("Search depth : 50\n" + passing +
                         "\n** Exhaustive exploration statistics **\nNo of reports: 6\nGenerated states: 274518\n"
                         "Truncated paths: 78500.\nUnique system states: 244593.\n"
                         "Size of hash table: 100000 (400000 bytes)\nCurrent depth: -1\nMax depth: 50\n"
                         "Min state size: 188\nMax state size: 316\nSymbol coverage :  90.00\n"),
              std::string::npos)
        << r.out;
}

TEST(ExhaustiveTranscript, DumpsAtTheRootAndBelowIt)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    // The first two dumps come before any exploration and must be refused. The later "nodir/x.txt"
    // fails for another reason: its directory does not exist.
    live.send("Save-State-Space ss.txt\nSave-Hash-Conflicts hc.txt\nDefine-Exhaustive-Depth 1\n"
              "Exhaustive-Exploration\nSave-State-Space ss.txt\nSave-Hash-Conflicts nodir/x.txt\n");
    // The second exploration starts from the state that this path leads to and still uses depth 1,
    // as the depth is a setting that outlives a run. The same state space then goes to the
    // standard output and to a file, so that the two texts can be compared.
    live.send("Goto-Path 1 1 1 1 0\nExhaustive-Exploration\nPrint-Path\nSave-State-Space stdout\n"
              "Save-State-Space idle.txt\n");
    // Ends the session before output and files are read, so that the dumps of the last commands
    // are there.
    EXPECT_EQ(live.finish(), 0);
    std::string out = between(live.out());
    // rfind with position 0 can match at the very start and nowhere else, which makes it a test
    // for a prefix.
    EXPECT_EQ(out.rfind(kPrompt + "Exhaustive exploration not started\n" + kPrompt +
                            "Exhaustive exploration not started\n" + kPrompt,
                        0),
              0u);
    // At the root with depth 1 there are the start state and one successor. That successor lies at
    // the depth limit and is counted as the one truncated path.
    EXPECT_NE(out.find("Generated states: 2\nTruncated paths: 1.\nUnique system states: 2.\n"), std::string::npos);
    EXPECT_NE(out.find(kPrompt + "State space saved on ss.txt\n" + kPrompt + "File nodir/x.txt could not be created\n"),
              std::string::npos);
    // Below the root the start state has eight successors: 1 + 8 = 9 states, with the eight new
    // ones all cut at the limit.
    EXPECT_NE(out.find("Generated states: 9\nTruncated paths: 8.\nUnique system states: 9.\n"), std::string::npos);

    std::string root = live.file("ss.txt");
    ASSERT_EQ(root.rfind("START:0\nLTS:\n", 0), 0u) << root;
    // 13 is the length of "START:0\nLTS:\n", 8 characters and 5. What remains is the list of
    // transitions up to the "STATES:" heading, and the assertion above makes sure that the prefix
    // is there.
    std::string lts = root.substr(13, root.find("STATES:\n") - 13);
    // State 0 has one transition, to state 1, which has none because the search stopped there.
    // Both orders of the two lines are accepted, so the test does not depend on the order in which
    // states are dumped.
    EXPECT_TRUE(lts == "0:x-1;\n1:;\n" || lts == "1:;\n0:x-1;\n") << lts;
    // One starred heading for each of the two states.
    EXPECT_EQ(countOf(root, "***** "), 2u);
    EXPECT_NE(root.find("STATES:\n***** "), std::string::npos);

    std::string idle = live.file("idle.txt");
    // The targets run downwards from 8 to 1, so the line of state 0 begins with the transition to
    // 8 and ends with the one to 1.
    EXPECT_NE(idle.find("0:i(snoozeButton,\"\")-8,i(alarmTypeButton,\"\")-7,"), std::string::npos) << idle;
    EXPECT_NE(idle.find(",i(hourButton,\"\")-1;\n"), std::string::npos);
    // The eight successors have no transitions of their own, so their lines end in ":;". The line
    // of state 0 ends in "-1;" and is not counted.
    EXPECT_EQ(countOf(idle, ":;\n"), 8u);
    // The standard output gets the same text and stays open.
    EXPECT_NE(out.find(kPrompt + "1 1 1 1 0\n" + kPrompt + idle + "State space saved on stdout\n" + kPrompt +
                       "State space saved on idle.txt\n" + kPrompt),
              std::string::npos)
        << out;
}

TEST(ExhaustiveTranscript, CommandTexts)
{
    // The output is what stands between the first and the last prompt. A case with two commands
    // must hold the prompt between them itself, as the debug case does, whose second command
    // switches the mode off again.
    struct Case {
        std::string input, output;
    };
    const std::vector<Case> cases = {
        {"Clear-Exhaustive-Exploration\n", "Exhaustive exploration not started\n"},
        {"Continue-Exhaustive-Exploration\n", "Exhaustive exploration not started.\n"},
        {"Set-Exhaustive-Debug\nSet-Exhaustive-Debug\n", "Exhaustive debug: ON\n" + kPrompt + "Exhaustive debug: OFF\n"},
        {"Define-Exhaustive-Hash-Table-Size\n\n", "Hash table size : "},
        {"Define-Exhaustive-Hash-Table-Size 0\n", "Entry number may not be less than 1\n"},
        {"Define-Exhaustive-Depth -\n", "Exhaustive search depth is set to 100.\n"},
        {"Define-Exhaustive-Depth x\n", "Illegal input for instance number\n"},
        {"Define-Report-Abort zz\n", "Report action not changed\n"},
        {"Define-Report-Prune ImplSigCons\n", "Prune exploration after ImplSigCons report\n"},
    };
    // A new program runs for each case, so no setting or exploration carries over to the next one.
    // On failure the input names the case.
    for (const Case &c : cases) {
        BitStateRun r = bitStateRun(c.input);
        EXPECT_EQ(between(r.out), kPrompt + c.output + kPrompt) << c.input;
    }

    // With a bit-state exploration present, continuing the exhaustive one is answered with the
    // message about the bit-state exploration, not with "not started".
    BitStateRun after = bitStateRun("Define-Bit-State-Depth 5\nBit-State-Exploration\nContinue-Exhaustive-Exploration\n");
    EXPECT_NE(after.out.find(kPrompt + "Bit-state exploration already started\n"
                                       "Use clear-bit-state-exporation to clear the current exploration.\n" + kPrompt),
              std::string::npos);

    // Starting the exhaustive search takes the place of the earlier bit-state exploration, which
    // then counts as not started. The first clear removes the exhaustive exploration, so the
    // second finds none.
    BitStateRun cleared = bitStateRun("Define-Bit-State-Depth 5\nBit-State-Exploration\nDefine-Exhaustive-Depth 5\n"
                                      "Exhaustive-Exploration\nContinue-Bit-State-Exploration\n"
                                      "Clear-Exhaustive-Exploration\nClear-Exhaustive-Exploration\n");
    EXPECT_NE(cleared.out.find("\n** Starting exhaustive exploration **\nSearch depth : 5\n"), std::string::npos);
    EXPECT_NE(cleared.out.find(kPrompt + "Bit-state exploration not started\n" + kPrompt +
                               "Exhaustive exploration cleared\n" + kPrompt + "Exhaustive exploration not started\n" +
                               kPrompt),
              std::string::npos)
        << cleared.out;

    // The "-" selects all report types. Aborting is possible for 25 of them, continuing for 23;
    // Deadlock and Decision are refused, and 23 + 2 = 25.
    BitStateRun all = bitStateRun("Define-Report-Continue -\nDefine-Report-Abort -\n");
    EXPECT_EQ(countOf(all.out, "Continue exploration after "), 23u);
    EXPECT_NE(all.out.find(kPrompt + "Impossible to continue after Deadlock report\n"
                                     "Continue exploration after ImplSigCons report\n"),
              std::string::npos);
    EXPECT_NE(all.out.find("Impossible to continue after Decision report\n"), std::string::npos);
    EXPECT_EQ(countOf(all.out, "Abort exploration after "), 25u);
}

TEST(ExhaustiveTranscript, AbortedRunAsksBeforeRestarting)
{
    // The second start finds an unfinished exploration and asks what to do; the "x" is the answer
    // to that question. With the argument Restart on the command line the question is not asked.
    BitStateRun r = bitStateRun("Define-Report-Abort ImplSigCons\nDefine-Exhaustive-Depth 30\nExhaustive-Exploration\n"
                                "Exhaustive-Exploration\nx\nExhaustive-Exploration Restart\n");
    std::smatch m;
    // Digits must follow the colon directly, so the -1 of an ended search does not match. An
    // aborted search keeps its place and shows a depth of zero or more.
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("Current depth: ([0-9]+)\n")));
    EXPECT_NE(r.out.find(kPrompt + "Exhaustive exploration already started : Illegal input. Exploration aborted.\n" +
                         kPrompt + "Clearing exhaustive exploration ...\nRestarting ...\n"
                                   "\n** Starting exhaustive exploration **\n"),
              std::string::npos)
        << r.out;
    // The run and its restart stop at the same report after 7 states. The rejected attempt between
    // them prints no statistics, hence two blocks and not three.
    EXPECT_EQ(countOf(r.out, "Generated states: 7\n"), 2u);
}

TEST(ExhaustiveTranscript, SignalBreaksAndThenEndsTheProgram)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Exhaustive-Exploration\n");
    // The progress line proves that the search is under way. A signal sent earlier could arrive
    // while the program is still at the prompt, where it ends the program.
    ASSERT_TRUE(live.waitFor("Passing 50000 system states\n"));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("*** Break at user signal ***\n"));
    // The first prompt was printed before the exploration command, so the second is the one that
    // follows the break. Waiting for it also makes sure that the statistics are in the output read
    // next.
    ASSERT_TRUE(live.waitFor(kPrompt, 2));
    std::string out = live.out();
    size_t at = out.find("*** Break at user signal ***\n");
    // The two characters before the message may not both be newlines. The greeting comes first in
    // the output, so there is text enough in front of the message for at - 2.
    EXPECT_NE(out.substr(at - 2, 2), "\n\n") << "no empty line before the break message";
    EXPECT_NE(out.find("\n** Exhaustive exploration statistics **\n", at), std::string::npos);
    // At the prompt the signal has its default effect again.
    live.signal(SIGTERM);
    int killedBy = 0;
    // A return value of -1 stands for an end by signal, whose number goes to killedBy.
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);
}

TEST(ExhaustiveTranscript, SignalEndsTheProgramAfterACompleteOrAbortedRun)
{
    // The first input runs to its end at depth 5, the second stops at a report and leaves the
    // search unfinished. Both must give the signal its default effect back.
    for (const char *input : {"Define-Exhaustive-Depth 5\nExhaustive-Exploration\n",
                              "Define-Report-Abort ImplSigCons\nExhaustive-Exploration\n"}) {
        BitStateLive live;
        ASSERT_TRUE(live.start());
        live.send(input);
        ASSERT_TRUE(live.waitFor("Symbol coverage : "));
        // Prompts come at the start, after the definition and after the exploration. Without the
        // wait for the third, the signal could still hit the running search and merely break it.
        ASSERT_TRUE(live.waitFor(kPrompt, 3));
        live.signal(SIGTERM);
        int killedBy = 0;
        EXPECT_EQ(live.finish(&killedBy), -1) << input;
        EXPECT_EQ(killedBy, SIGTERM) << input;
    }
}

namespace {

// Goes in front of other commands as a string, so each of its commands ends with a newline. Two
// more prompts appear in the output because of it.
const std::string kClosed = "Signal-Disable setTimeButton\nSignal-Disable setAlarmButton\n";

// The figure lines of the last statistics block, "Generated states" to
// "Max state size", without the hash table size and the current depth.
std::string figures(const std::string &out)
{
    // Takes the last block, so that the figures of earlier runs in the same session do not mix in.
    size_t at = out.rfind("\n** Exhaustive exploration statistics **\n");
    if (at == std::string::npos) return "";
    // The optional space before the colon is for "Symbol coverage :". One space after the colon is
    // consumed and the rest of the line is kept as it is, which gives "Symbol coverage= 40.00"
    // with a space and "Truncated paths=5." with the full stop.
    static const std::regex line("(No of reports|Generated states|Truncated paths|Unique system states|Max depth|"
                                 "Min state size|Max state size|Symbol coverage) ?: ([^\n]*)\n");
    // The iterators refer to the text they search, so it must be a named string that outlives the
    // loop and not a temporary.
    std::string result, rest = out.substr(at);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), line); it != std::sregex_iterator(); ++it)
        result += (*it)[1].str() + "=" + (*it)[2].str() + " ";
    return result;
}

}  // namespace

TEST(ExhaustiveTranscript, ClosedEnvironmentAndSkippedSenders)
{
    // The default depth of 100 cuts five paths here. With depth 200 the same restriction yields
    // 1005 states instead of 905, and none is cut because the deepest path has length 139.
    BitStateRun closed = bitStateRun(kClosed + "Exhaustive-Exploration\n");
    EXPECT_NE(closed.out.find(kPrompt + "Signal definitions disabled.\n" + kPrompt + "Signal definitions disabled.\n"),
              std::string::npos);
    EXPECT_EQ(figures(closed.out), "No of reports=2 Generated states=905 Truncated paths=5. Unique system states=685. "
                                   "Max depth=100 Min state size=188 Max state size=300 Symbol coverage= 40.00 ");

    // The restriction applies inside the search: the prefix reaches the button.
    BitStateRun whole = bitStateRun("Signal-Disable setTime\nSignal-Disable setAlarmButton\n"
                                    "Define-Exhaustive-Depth 200\nExhaustive-Exploration\n");
    EXPECT_EQ(figures(whole.out), "No of reports=2 Generated states=1005 Truncated paths=0. Unique system states=755. "
                                  "Max depth=139 Min state size=188 Max state size=300 Symbol coverage= 40.00 ");

    // Leaving the sender out makes states equal that differ in nothing else: 484 unique states
    // remain of 755. Both state sizes fall by 16 bytes, 188 to 172 and 300 to 284, which is 4 for
    // each of the four processes.
    std::string skip;
    for (const char *process : {"Buttons", "Memory", "Control", "Display"})
        skip += std::string("Define-Variable-Mode ") + process + " Sender Skip\n";
    BitStateRun skipped = bitStateRun(kClosed + skip + "Exhaustive-Exploration\n");
    EXPECT_NE(skipped.out.find(kPrompt + "Variable mode for Buttons: Sender is Skip.\n"), std::string::npos);
    EXPECT_EQ(figures(skipped.out), "No of reports=2 Generated states=645 Truncated paths=0. Unique system states=484. "
                                    "Max depth=91 Min state size=172 Max state size=284 Symbol coverage= 40.00 ");
}

TEST(ExhaustiveTranscript, ContinueAfterEveryReportAgreesWithTheBitStateSearch)
{
    // Continuing after reports explores what lies behind them, so there are 1017 states instead of
    // the 1005 found with the default actions. The large table keeps hash collisions unlikely in
    // the bit-state search, where a collision would make a new state pass for a visited one.
    BitStateRun r = bitStateRun("Define-Report-Continue -\n" + kClosed +
                                "Define-Exhaustive-Depth 200\nExhaustive-Exploration\n"
                                "Define-Bit-State-Hash-Table-Size 268435456\nDefine-Bit-State-Depth 200\n"
                                "Bit-State-Exploration\n");
    EXPECT_NE(r.out.find("Generated states: 1017\nTruncated paths: 0.\nUnique system states: 761.\n"), std::string::npos)
        << r.out;
    // The full stop after the generated states belongs to the bit-state statistics. It keeps this
    // check from matching the exhaustive block tested above.
    EXPECT_NE(r.out.find("Generated states: 1017.\nTruncated paths: 0.\nUnique system states: 761.\n"),
              std::string::npos);
}

TEST(ExhaustiveTranscript, AbortedRunContinuedToTheEnd)
{
    std::string input = kClosed + "Define-Exhaustive-Depth 200\nDefine-Report-Abort ImplSigCons\nExhaustive-Exploration\n";
    // Each continue may stop again at the next report, so more are sent than the search needs.
    // Those left over come after the end, and the checks below look at the first block that shows
    // it.
    for (int i = 0; i < 400; i++) input += "Continue-Exhaustive-Exploration\n";
    BitStateRun r = bitStateRun(input);
    size_t first = r.out.find("Current depth: ");
    ASSERT_NE(first, std::string::npos);
    // Sixteen characters are the label and the first character of the value; a minus sign there
    // would mean that the first run had already ended.
    EXPECT_NE(r.out.substr(first, 16), "Current depth: -");
    size_t ended = r.out.find("Current depth: -1\n");
    ASSERT_NE(ended, std::string::npos) << "not ended after 400 continues";
    // Cuts the output at the first end of the search and goes back to the last heading before it,
    // which isolates the closing block. Its figures equal those of an uninterrupted run at depth
    // 200, so breaks neither lose states nor count them twice.
    std::string block = r.out.substr(0, ended);
    block = block.substr(block.rfind("\n** Exhaustive exploration statistics **\n"));
    EXPECT_NE(block.find("Generated states: 1005\nTruncated paths: 0.\nUnique system states: 755.\n"), std::string::npos)
        << block;
}

TEST(ExhaustiveTranscript, RuleReportsOfTheSearch)
{
    // The rule adds one report to the six found without it at the same depth, and leaves the state
    // counts as they were.
    BitStateRun r = bitStateRun("Define-Rule exists p : Control | state(p) = SettingTime;\n"
                                "Define-Exhaustive-Depth 30\nExhaustive-Exploration\n");
    EXPECT_NE(r.out.find("No of reports: 7\nGenerated states: 15012\nTruncated paths: 4365.\n"
                         "Unique system states: 13491.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(countOf(r.reports, "#Type: UserRule\n#Id:\nUser-defined rule satisfied\n"), 1u);

    // depth() is the depth of the new state below the start.
    BitStateRun k = bitStateRun("Define-Rule depth() = 3;\nDefine-Exhaustive-Depth 10\nExhaustive-Exploration\n");
    // Between the type and the path the pattern skips lines except those beginning with "#P", so a
    // match cannot run on past the path of its own report.
    static const std::regex path("#Type: UserRule\n(?:[^#][^\n]*\n|#[^P][^\n]*\n)*#Path: ([0-9 ]+)\n");
    int reports = 0;
    for (auto it = std::sregex_iterator(k.reports.begin(), k.reports.end(), path); it != std::sregex_iterator(); ++it) {
        // A path ends with 0 for the start, as in "1 1 1 1 0" above, so depth 3 means four numbers
        // and three spaces.
        EXPECT_EQ(countOf((*it)[1].str(), " "), 3u) << (*it)[1];
        reports++;
    }
    // Without this the test would pass when no report matched and the loop body did not run.
    EXPECT_GT(reports, 0) << k.reports;
}

// The stack grows with the depth reached: the largest depth costs nothing up
// front, gives the whole space and leaves the session running.
TEST(ExhaustiveTranscript, LargestDepthRunsAndTheSessionGoesOn)
{
    // 2147483647 is the largest signed 32-bit value, so adding one to it in an int would overflow.
    // The figures equal those at depth 200, because the space is exhausted at depth 139.
    BitStateRun run = bitStateRun(kClosed + "Define-Exhaustive-Depth 2147483647\nExhaustive-Exploration\nPrint-Path\n");
    EXPECT_NE(run.out.find("Exhaustive search depth is set to 2147483647.\n"), std::string::npos);
    EXPECT_EQ(figures(run.out), "No of reports=2 Generated states=1005 Truncated paths=0. Unique system states=755. "
                                "Max depth=139 Min state size=188 Max state size=300 Symbol coverage= 40.00 ");
    EXPECT_NE(run.out.find("Max depth: 139\n"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}
