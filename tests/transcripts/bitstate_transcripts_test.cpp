// The bit-state commands through the real program: the statistics and
// progress texts, the reports file, iterative deepening, the option
// commands, the state-size limit, breaks by signal and by key.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "bitstate_live.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
// Begins with the empty line that separates it from the output before, so a whole transcript is
// built by joining replies, each ending in a newline, with prompts. Piped input is not echoed, so
// commands do not appear.
const std::string kPrompt = "\nCommand : ";

// The two forms differ in their first line alone; continuing is for a search resumed with the
// Continue argument.
std::string starting(int depth, int bytes, bool continuing = false)
{
    return std::string(continuing ? "\n** Continuing bit state exploration **\n"
                                  : "\n** Starting bit state exploration **\n") +
           "Search depth    : " + std::to_string(depth) + "\nHash table size : " + std::to_string(bytes) +
           " bytes\n";
}

// Values are given by position, so the order of the members matters. bits is eight times bytes,
// and current is -1 once a search has run to its end.
struct Figures {
    int reports, generated, truncated, unique;
    long long bits;
    int bytes;
    long long bitsSet;
    int risk, maxDepth, current, minSize, maxSize;
};

// The statistics block with the coverage figure written as <c>.
std::string statistics(const Figures &f)
{
    // The result holds <c> in place of the coverage, so compare it with output that has gone
    // through maskCoverage().
    return "\n** Bit state exploration statistics **\nNo of reports: " + std::to_string(f.reports) +
           ".\nGenerated states: " + std::to_string(f.generated) + ".\nTruncated paths: " +
           std::to_string(f.truncated) + ".\nUnique system states: " + std::to_string(f.unique) +
           ".\nSize of hash table: " + std::to_string(f.bits) + " (" + std::to_string(f.bytes) +
           " bytes)\nNo of bits set in hash table: " + std::to_string(f.bitsSet) + "\nCollision risk: " +
           std::to_string(f.risk) + " %\nMax depth: " + std::to_string(f.maxDepth) + "\nCurrent depth: " +
           std::to_string(f.current) + "\nMin state size: " + std::to_string(f.minSize) +
           "\nMax state size: " + std::to_string(f.maxSize) + "\nSymbol coverage : <c>\n";
}

// The reference for a full search to depth 6: 21 states generated, 19 of them unique with two bits
// each, hence 38 bits set, and 2 reports. Several tests expect exactly these figures to come back.
const Figures kDepth6 = {2, 21, 6, 19, 8000000, 1000000, 38, 0, 6, -1, 188, 300};

// Every coverage figure must have the "%6.2f" form; it is then replaced.
std::string maskCoverage(const std::string &out)
{
    // Three characters, a point and two digits make the width of six, as in " 19.23".
    static const std::regex figure("Symbol coverage : ([ 0-9]{3}\\.[0-9]{2})\n");
    static const std::regex any("Symbol coverage : [^\n]*\n");
    std::string masked = std::regex_replace(out, figure, "Symbol coverage : <c>\n");
    // A figure in another form is not replaced, so it is still there to be found and the test
    // fails with the full output. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_FALSE(std::regex_search(masked, std::regex("Symbol coverage : [^<]"))) << out;
    return masked;
}

// Heads each round of iterative deepening; statistics() opens with a newline, so an empty line
// follows the banner.
std::string banner(int depth)
{
    return "\n\n" + std::string(58, '*') + "\n************ Bit state exploration: Depth " + std::to_string(depth) +
           " *************\n";
}

// The path lists the number of the branch taken at each step and closes with 0, so a report at
// depth 6 has seven numbers. The hash is written as <h>, to match maskHashes().
std::string reportRecord(const std::string &signal, const std::string &path)
{
    return "\n---------------------------------------------\n#Type: ImplSigCons\n#Id:\n"
           "Warning: Implicit signal consumption of signal " +
           signal + "\nSender: Buttons:1\nReceiver: Control:1\n#HashVal: <h>\n#Path: " + path + "\n";
}

// The sign is optional, since a hash may be printed as a negative number.
std::string maskHashes(const std::string &text)
{
    return std::regex_replace(text, std::regex("#HashVal: -?[0-9]+\n"), "#HashVal: <h>\n");
}

}  // namespace

TEST(BitStateTranscript, DepthSixFromTheRoot)
{
    BitStateRun r = bitStateRun("Define-Bit-State-Depth 6\nBit-State-Exploration\n");
    // Compares the entire output, so a stray line or a missing newline fails as surely as a wrong
    // figure.
    EXPECT_EQ(maskCoverage(r.out), kStart + kPrompt + "Bit-state search depth is set to 6.\n" + kPrompt +
                                       starting(6, 1000000) + statistics(kDepth6) + kPrompt);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The order of the records counts too; the two paths part at the fifth step.
    EXPECT_EQ(maskHashes(r.reports),
              reportRecord("increaseHour", "1 1 1 1 1 1 0") + reportRecord("increaseMinute", "1 1 1 1 2 1 0"));
}

TEST(BitStateTranscript, SecondRunStartsAfresh)
{
    BitStateRun r = bitStateRun("Define-Bit-State-Depth 6\nBit-State-Exploration\nBit-State-Exploration\n");
    // Both runs must print the same block. Had the table been kept, the second search would have
    // met known states and counted fewer unique ones.
    std::string block = starting(6, 1000000) + statistics(kDepth6) + kPrompt;
    EXPECT_EQ(maskCoverage(r.out), kStart + kPrompt + "Bit-state search depth is set to 6.\n" + kPrompt + block + block);
}

TEST(BitStateTranscript, DepthFourLeavesAnEmptyReportFile)
{
    BitStateRun r = bitStateRun("Define-Bit-State-Depth 4\nBit-State-Exploration\n");
    EXPECT_NE(r.out.find("Generated states: 5.\nTruncated paths: 1.\nUnique system states: 5.\n"), std::string::npos)
        << r.out;
    // No report is found at this depth, but the file is still created, and reportsExist tells it
    // from a missing one.
    EXPECT_TRUE(r.reportsExist);
    EXPECT_EQ(r.reports, "");
}

TEST(BitStateTranscript, IterativeDeepening)
{
    BitStateRun r = bitStateRun("Define-Bit-State-Iteration-Step 2\nDefine-Bit-State-Depth 6\nBit-State-Exploration\n");
    // Each round begins with an empty table: 3, 5 and 19 unique states set 6, 10 and 38 bits, two
    // for each state of that round alone. Nothing is added up from the round before.
    Figures two = {0, 3, 1, 3, 8000000, 1000000, 6, 0, 2, -1, 244, 300};
    Figures four = {0, 5, 1, 5, 8000000, 1000000, 10, 0, 4, -1, 188, 300};
    // The search header comes once, with the final depth, and the rounds at 2, 4 and 6 each bring
    // a banner and statistics. The last round equals a plain search to depth 6.
    EXPECT_EQ(maskCoverage(r.out), kStart + kPrompt + "Bit-state iteration step is set to 2.\n" + kPrompt +
                                       "Bit-state search depth is set to 6.\n" + kPrompt + starting(6, 1000000) +
                                       banner(2) + statistics(two) + banner(4) + statistics(four) + banner(6) +
                                       statistics(kDepth6) + kPrompt);
}

TEST(BitStateTranscript, StepLargerThanTheDepthRunsNothing)
{
    BitStateRun r = bitStateRun(
        "Define-Bit-State-Iteration-Step 7\nDefine-Bit-State-Depth 6\nBit-State-Exploration\n"
        "Continue-Bit-State-Exploration\n");
    // The first round would be at depth 7, beyond the limit of 6, so the header is followed by the
    // prompt without statistics. Nothing is left to continue either.
    EXPECT_EQ(r.out, kStart + kPrompt + "Bit-state iteration step is set to 7.\n" + kPrompt +
                         "Bit-state search depth is set to 6.\n" + kPrompt + starting(6, 1000000) + kPrompt +
                         "Bit-state exploration not started\n" + kPrompt);
}

TEST(BitStateTranscript, OneByteTable)
{
    BitStateRun r = bitStateRun("Define-Bit-State-Hash-Table-Size 1\nDefine-Bit-State-Depth 6\nBit-State-Exploration\n");
    EXPECT_NE(r.out.find("Size of bit-state hash table is set to 1 bytes.\n"), std::string::npos);
    EXPECT_NE(r.out.find("Size of hash table: 8 (1 bytes)\n"), std::string::npos) << r.out;
    std::smatch m;
    // ASSERT, because the match is read in the next line and holds nothing if the search failed.
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("Unique system states: ([0-9]+)\\.")));
    // A new state sets at least one bit, so a table of 8 bits can take no more than 8 of them as
    // unique, against 19 with the large table.
    EXPECT_LE(std::stoi(m[1]), 8);
}

TEST(BitStateTranscript, LargestDepthRunsAndTheSessionGoesOn)
{
    // The stack grows with the depth reached, not with the limit.
    BitStateRun r = bitStateRun("Define-Bit-State-Hash-Table-Size 1000\nDefine-Bit-State-Depth 2147483647\n"
                                "Bit-State-Exploration\nShow-Options\n");
    // The depth is the largest 32-bit signed number. What bounds the search is the table: 1000
    // bytes are 8000 bits, and each unique state uses up at least one.
    EXPECT_NE(r.out.find(starting(2147483647, 1000)), std::string::npos) << r.out;
    // Shows that the search ran to its end and was not broken off.
    EXPECT_NE(r.out.find("Current depth: -1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Search depth    : 2147483647\n"), std::string::npos) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("Max depth: ([0-9]+)\n")));
    // Makes sure the search really went deep, past what the small searches here reach.
    EXPECT_GT(std::stoi(m[1]), 100);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST(BitStateTranscript, StateSizeBoundary)
{
    // The largest state is reported as 300, yet the limit that just lets the search through is 304
    // and not 300.
    BitStateRun fits = bitStateRun("Define-Max-State-Size 304\nDefine-Bit-State-Depth 6\nBit-State-Exploration\n");
    EXPECT_EQ(maskCoverage(fits.out), kStart + kPrompt + "Max state size is set to 304.\n" + kPrompt +
                                          "Bit-state search depth is set to 6.\n" + kPrompt + starting(6, 1000000) +
                                          statistics(kDepth6) + kPrompt);
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.err, "");

    BitStateRun big = bitStateRun("Define-Max-State-Size 303\nDefine-Bit-State-Depth 6\nBit-State-Exploration\n");
    // One less and the program stops: the message stands where the statistics would be, no further
    // prompt comes, and the status is 1. The message goes to standard output, so err stays empty.
    EXPECT_EQ(big.out, kStart + kPrompt + "Max state size is set to 303.\n" + kPrompt +
                           "Bit-state search depth is set to 6.\n" + kPrompt + starting(6, 1000000) +
                           "TOO BIG SYSTEM STATE:\nState size exceeded 303\n"
                           "Use define-max-state-size command to change the allowed max system state size.\n");
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.err, "");
}

TEST(BitStateTranscript, BadInput)
{
    struct Case {
        const char *input;
        const char *reply;
    };
    // Each case runs in a process of its own, so no setting carries over. An iteration step of 0
    // is accepted, while 0 is refused for the table and the state size.
    const std::vector<Case> cases = {
        {"Continue-Bit-State-Exploration\n", "Bit-state exploration not started\n"},
        {"Clear-Bit-State-Exploration\n", "Bit-state exploration not started\n"},
        {"Define-Bit-State-Hash-Table-Size 0\n", "Entry number may not be less than 1\n"},
        {"Define-Bit-State-Hash-Table-Size abc\n", "Illegal input for instance number\n"},
        {"Define-Bit-State-Iteration-Step 0\n", "Bit-state iteration step is set to 0.\n"},
        {"Define-Bit-State-Iteration-Step x\n", "Illegal input\n"},
        {"Define-Max-State-Size 0\n", "Entry number may not be less than 1\n"},
    };
    for (const Case &c : cases) {
        BitStateRun r = bitStateRun(c.input);
        EXPECT_EQ(r.out, kStart + kPrompt + c.reply + kPrompt) << c.input;
    }
    // The size stays as it was after a refused value.
    BitStateRun r = bitStateRun("Define-Bit-State-Hash-Table-Size 0\nDefine-Bit-State-Hash-Table-Size -\n");
    // The "-" shows the size in force: still 1000000, so the refused 0 has changed nothing.
    EXPECT_EQ(r.out, kStart + kPrompt + "Entry number may not be less than 1\n" + kPrompt +
                         "Size of bit-state hash table is set to 1000000 bytes.\n" + kPrompt);
}

namespace {

// A table of 64 MiB and a depth of 1000 keep the search busy long enough to be interrupted. The
// opening prompt and the two Define commands make three prompts, so the fourth appears after the
// first break.
const char *kLongRun = "Define-Bit-State-Hash-Table-Size 67108864\nDefine-Bit-State-Depth 1000\nBit-State-Exploration\n";

// Matches do not overlap, and part must not be empty.
size_t countOf(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) n++;
    return n;
}

// Gives the first figure at or after from, or -1 when there is none. tail is a named string
// because the match points into it.
long long generatedIn(const std::string &text, size_t from)
{
    std::smatch m;
    std::string tail = text.substr(from);
    if (!std::regex_search(tail, m, std::regex("Generated states: ([0-9]+)\\."))) return -1;
    return std::stoll(m[1]);
}

}  // namespace

// Takes one search through four breaks: started, continued, resumed with a header, and restarted.
// Breaks and prompts are counted from the start of the run, so the expected numbers rise by one
// each time.
TEST(BitStateTranscript, BreaksBySignalContinueRestartClear)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send(kLongRun);
    // Progress shows that the search is running; a signal sent earlier could find the handler not
    // yet installed and end the program.
    ASSERT_TRUE(live.waitFor("Transitions: 20000 States: "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("*** Break at user signal ***\n"));
    // Waits for the prompt, so that the statistics of the break are complete before the output is
    // read.
    ASSERT_TRUE(live.waitFor(kPrompt, 4));
    std::string first = live.out();
    size_t at = first.find("*** Break at user signal ***\n");
    // Looks at the two characters before the message; two newlines there would mean an empty line.
    EXPECT_NE(first.substr(at - 2, 2), "\n\n") << "no empty line before the break message";
    std::smatch m;
    std::string tail = first.substr(at);
    ASSERT_TRUE(std::regex_search(tail, m, std::regex("Current depth: (-?[0-9]+)\n")));
    // A search that was broken off still has a position, whereas a finished one reports -1.
    EXPECT_GE(std::stoi(m[1]), 0);
    long long generated1 = generatedIn(first, at);

    live.send("Continue-Bit-State-Exploration\n");
    // Reckons one progress line per 20000 states: after 45000 states two lines are out, and
    // waiting for four means two new ones from the continued search.
    ASSERT_TRUE(live.waitFor("Transitions: ", 2 + (int)(generated1 / 20000)));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("*** Break at user signal ***\n", 2));
    ASSERT_TRUE(live.waitFor(kPrompt, 5));
    std::string second = live.out();
    size_t at2 = second.rfind("*** Break at user signal ***\n");
    // The figures go on from the first part and do not begin again.
    EXPECT_GT(generatedIn(second, at2), generated1);
    EXPECT_EQ(second.find("** Continuing", at), std::string::npos) << "Continue prints no header";

    // The handler is in place once the search reports progress.
    live.send("Bit-State-Exploration Continue\n");
    ASSERT_TRUE(live.waitFor(starting(1000, 67108864, true)));
    // Takes the count after the header has come, then waits for one line more, which can come from
    // the resumed search alone.
    size_t seen = countOf(live.out(), "Transitions: ");
    ASSERT_TRUE(live.waitFor("Transitions: ", (int)seen + 1));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("*** Break at user signal ***\n", 3));
    ASSERT_TRUE(live.waitFor(kPrompt, 6));

    live.send("Bit-State-Exploration Restart\n");
    // The header followed at once by 20000 shows that the counters began again from nothing.
    ASSERT_TRUE(live.waitFor("Clearing bit state exploration  ...\nRestarting ...\n" + starting(1000, 67108864) +
                             "Transitions: 20000 States: "));
    live.signal(SIGTERM);
    ASSERT_TRUE(live.waitFor("*** Break at user signal ***\n", 4));
    ASSERT_TRUE(live.waitFor(kPrompt, 7));

    live.send("Clear-Bit-State-Exploration\n");
    ASSERT_TRUE(live.waitFor("Bit-state exploration cleared\n" + kPrompt));
    // Back at the prompt the signal has its default effect again.
    live.signal(SIGTERM);
    int killedBy = 0;
    // The signal kills the program, so there is no exit status. SIGKILL in killedBy would mean
    // that finish() had run out of time instead.
    EXPECT_EQ(live.finish(&killedBy), -1);
    EXPECT_EQ(killedBy, SIGTERM);

    // Progress lines: every one of the form, at multiples of 20000.
    std::string out = live.out();
    // The time has the fixed form of ctime, where a day below 10 is padded with a blank.
    static const std::regex line(
        "^Transitions: (\\d+) States: \\d+ Reports: \\d+ Depth: \\d+ Symbol coverage: [ \\d]{2}\\d\\.\\d\\d "
        "Time: \\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}$");
    int lines = 0;
    size_t pos = 0;
    while ((pos = out.find("Transitions: ", pos)) != std::string::npos) {
        size_t end = out.find('\n', pos);
        std::string text = out.substr(pos, end - pos);
        std::smatch lm;
        EXPECT_TRUE(std::regex_match(text, lm, line)) << text;
        // After a failed match there is no number to read, so the check is skipped and the failure
        // above stands.
        if (!lm.empty()) {
            EXPECT_EQ(std::stoll(lm[1]) % 20000, 0) << text;
        }
        lines++;
        pos = end;
    }
    // Guards against a loop that found nothing and so checked nothing.
    EXPECT_GT(lines, 4);

    // Each state counted as new set at least one bit and at most two.
    static const std::regex block("Unique system states: (\\d+)\\.\n[^\n]*\nNo of bits set in hash table: (\\d+)\n");
    int blocks = 0;
    // The pattern skips the table size line between the two figures. A block with 19 states and 38
    // bits lies on the upper bound.
    for (auto it = std::sregex_iterator(out.begin(), out.end(), block); it != std::sregex_iterator(); ++it) {
        long long unique = std::stoll((*it)[1]), bits = std::stoll((*it)[2]);
        EXPECT_LE(unique, bits);
        EXPECT_LE(bits, 2 * unique);
        blocks++;
    }
    // One block for each of the four breaks, so none was left out by the pattern.
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(live.err(), "");
}

TEST(BitStateTranscript, OptionsAndAbortedCommandsKeepAnInterruptedRun)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send(kLongRun);
    ASSERT_TRUE(live.waitFor("Transitions: 20000 States: "));
    live.signal(SIGTERM);
    // The fourth prompt means the search is interrupted but can still be continued.
    ASSERT_TRUE(live.waitFor(kPrompt, 4));
    // An empty answer keeps the depth and the exploration.
    live.send("Define-Bit-State-Depth\n\n");
    ASSERT_TRUE(live.waitFor("Max depth : Bit-state search depth is set to 1000.\n" + kPrompt));
    live.send("Bit-State-Exploration xyz\n");
    // A wrong argument aborts the command and not the stored search.
    ASSERT_TRUE(live.waitFor("Illegal input. Exploration aborted.\n" + kPrompt));
    live.send("Clear-Bit-State-Exploration\n");
    // "cleared" is the proof: had either command above dropped the search, the answer would be
    // that it was not started.
    ASSERT_TRUE(live.waitFor("Bit-state exploration cleared\n" + kPrompt));
    EXPECT_EQ(live.finish(), 0);
}

// On a terminal the search also watches the keyboard, so an empty line breaks it without a signal.
TEST(BitStateTranscript, ReturnOnATerminalBreaks)
{
    BitStateLive live;
    ASSERT_TRUE(live.start(true));
    live.send(kLongRun);
    ASSERT_TRUE(live.waitFor("Transitions: 20000 States: "));
    live.send("\n");
    // The newline is left out of the text, because the terminal puts a carriage return before it.
    ASSERT_TRUE(live.waitFor("*** Break at user input ***"));
    ASSERT_TRUE(live.waitFor("Current depth: "));
    live.send("Clear-Bit-State-Exploration\n");
    ASSERT_TRUE(live.waitFor("Bit-state exploration cleared"));
    // A typed line survives the switch into the line editor; an end-of-input
    // key typed just before it can be lost there. The run changed options, so
    // Exit offers to save them.
    live.send("Exit\nno\n");
    // finish() does not close a terminal, so it is the Exit command that ends the program.
    EXPECT_EQ(live.finish(), 0);
    EXPECT_NE(live.out().find("\r\n*** Break at user input ***\r\n"), std::string::npos);
}
