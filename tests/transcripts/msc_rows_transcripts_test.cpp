// The MSC loading, instance conversion, tool trace and system trace rows of
// the real program without a broker, and the two test case rows that run
// with report logging off.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "bitstate_live.h"
#include "tests/support/msc_texts.h"

namespace {

const std::string kPrompt = "\nCommand : ";
const std::string kNoBroker = "No connection with the Switchboard\n";
const std::string kWrongStart = "Conversion value should start with ' or \"\n";

// What the program printed after each command, up to the next prompt.
std::vector<std::string> answers(const std::string &out)
{
    std::vector<std::string> texts;
    size_t at = out.find(kPrompt);
    while (at != std::string::npos) {
        at += kPrompt.size();
        size_t end = out.find(kPrompt, at);
        texts.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    if (!texts.empty()) texts.pop_back();   // the end of input
    return texts;
}

struct Dialogue {
    const char *name;
    std::vector<std::pair<std::string, std::string>> steps;   // command line, answer
};

std::ostream &operator<<(std::ostream &os, const Dialogue &d) { return os << d.name; }

class MscRowsDialogue : public ::testing::TestWithParam<Dialogue> {};

TEST_P(MscRowsDialogue, AnswersInOrder)
{
    std::string input;
    std::vector<std::string> expected;
    for (const auto &[line, answer] : GetParam().steps) {
        input += line + "\n";
        expected.push_back(answer);
    }
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send(input);
    EXPECT_EQ(live.finish(), 0);
    EXPECT_EQ(answers(live.out()), expected) << live.out();
}

INSTANTIATE_TEST_SUITE_P(
    Console, MscRowsDialogue,
    ::testing::Values(
        Dialogue{"NothingLoaded", {{"Print-MSC", "MSC not loaded.\n"}, {"Clear-MSC", "MSC not loaded.\n"}}},
        Dialogue{"FileNameAskedWithItsHelp", {{"Load-MSC\n?\n[", "File name :  Name of existing file (*.m?" "?) : "}}},
        Dialogue{"ConversionsDefinedOverriddenAndCleared",
                 {{"List-Instance-Conversion", "No instance conversion defined.\n"},
                  {"Define-Instance-Conversion 'a' 'b'", ""},
                  {"Define-Instance-Conversion \"A\" 'c'", "Overrode previous conversion: \"a\" = \"b\"\n"},
                  {"List-Instance-Conversion", "\"a\" = \"c\"\n"},
                  // Words, keywords among them, are taken as they stand.
                  {"Define-Instance-Conversion Env\nbutTons_1", "To string : "},
                  {"List-Instance-Conversion", "\"a\" = \"c\"\n\"Env\" = \"butTons_1\"\n"},
                  {"Clear-Instance-Conversion", ""},
                  {"Clear-Instance-Conversion", "No instance conversion defined.\n"},
                  {"List-Instance-Conversion", "No instance conversion defined.\n"}}},
        // A bad token ends the command and defines nothing; "[" says nothing.
        Dialogue{"BadConversionTokens",
                 {{"Define-Instance-Conversion x2 [", ""},
                  {"Define-Instance-Conversion [", ""},
                  {"Define-Instance-Conversion (", kWrongStart},
                  {"Define-Instance-Conversion 'from' +", kWrongStart},
                  {"Define-Instance-Conversion\n", "From string : " + kWrongStart},
                  {"List-Instance-Conversion", "No instance conversion defined.\n"}}},
        // A file whose writes fail only at the close.
        Dialogue{"SystemTraceThatCannotBeClosed",
                 {{"Test-MSC-System-Trace /dev/full",
                   "MSC system trace started on file /dev/full\nError closing MSC-Log file\n"}}},
        Dialogue{"TracesNeedTheBroker",
                 {{"SDL-Trace", kNoBroker}, {"MSC-Trace", kNoBroker}, {"MSC-Trace", kNoBroker}}}),
    [](const auto &info) { return std::string(info.param.name); });

// A failed load names the typed file, then the loader's own text; it keeps
// the tree, the reports and the state of no MSC loaded.
TEST(LoadMscTranscript, FailedLoadChangesNothing)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Goto-Path 1 1 1 1 1 1 0\nLoad-MSC x.mpr\nPrint-Path\nList-Reports\nLoad-MSC\n'a b.mpr'\n"
              "Print-MSC\nClear-MSC\n");
    EXPECT_EQ(live.finish(), 0);
    std::vector<std::string> a = answers(live.out());
    ASSERT_EQ(a.size(), 7u) << live.out();
    EXPECT_NE(a[1].find("Error loading MSC x.mpr\n"), std::string::npos) << a[1];
    EXPECT_EQ(a[2], "1 1 1 1 1 1 0\n");
    EXPECT_EQ(a[3], "\n1 :\nWarning: Implicit signal consumption of signal increaseHour\n"
                    "Sender: Buttons:1\nReceiver: Control:1\nDepth: 6\n");
    EXPECT_EQ(a[4].rfind("File name : ", 0), 0u) << a[4];
    EXPECT_NE(a[4].find("Error loading MSC a b.mpr\n"), std::string::npos) << a[4];
    EXPECT_EQ(a[5], "MSC not loaded.\n");
    EXPECT_EQ(a[6], "MSC not loaded.\n");
}

// The path as an MSC of the environment against the system: the head line
// is named after the file, and with channels off the tree is not made again
// (the MSC log of the same path keeps its signal numbers).
TEST(SystemTraceTranscript, PathWithTheSystemAsOneInstance)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    ASSERT_EQ(mkdir((live.dir + "/out").c_str(), 0700), 0);
    live.send("Goto-Path 1 1 1 1 5 1 1 1 0\nMSC-Log-File before.mpr\nTest-MSC-System-Trace sys.mpr\n"
              "MSC-Log-File after.mpr\nTop\nTest-MSC-System-Trace t.mpr\nTest-MSC-System-Trace out/t.a.mpr\n"
              "Test-MSC-System-Trace nodir/x.mpr\n");
    EXPECT_EQ(live.finish(), 0);
    EXPECT_EQ(answers(live.out()),
              (std::vector<std::string>{"", "MSC-Log written on file before.mpr\n",
                                        "MSC system trace started on file sys.mpr\n",
                                        "MSC-Log written on file after.mpr\n", "",
                                        "MSC system trace started on file t.mpr\n",
                                        "MSC system trace started on file out/t.a.mpr\n",
                                        "File nodir/x.mpr could not be created\n"}));
    EXPECT_EQ(live.file("sys.mpr"),
              "msc sys;\nenv_0 : instancehead;\nAlarmClock : instancehead;\n"
              "env_0 : out setTimeButton,5 to AlarmClock; /* */\n"
              "AlarmClock : in setTimeButton,5 from env_0; /*  */\n"
              "AlarmClock : out showTime,11(0, 0) to env_0; /*  */\n"
              "env_0 : in showTime,11(0, 0) from AlarmClock; /* */\nendmsc;\n");
    const std::string empty = "msc t;\nenv_0 : instancehead;\nAlarmClock : instancehead;\nendmsc;\n";
    EXPECT_EQ(live.file("t.mpr"), empty);
    EXPECT_EQ(live.file("out/t.a.mpr"), empty);
    EXPECT_NE(live.file("before.mpr").find("setTimeButton,5 to Buttons_1"), std::string::npos);
    EXPECT_EQ(live.file("after.mpr"), live.file("before.mpr"));
}

// With the channels shown, the trace is written from a tree made with them
// off; afterwards the option and the path are back.
TEST(SystemTraceTranscript, ChannelsOnAreRestoredAfterTheTrace)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Define-MSC-Trace-Channels On\nGoto-Path 1 1 1 1 5 1 1 1 0\nTest-MSC-System-Trace stdout\n"
              "Print-Path\nShow-Options\nMSC-Log-File stdout\n");
    EXPECT_EQ(live.finish(), 0);
    std::vector<std::string> a = answers(live.out());
    ASSERT_EQ(a.size(), 6u) << live.out();
    EXPECT_EQ(a[2].rfind("MSC system trace started on file stdout\nmsc stdout;\nenv_0 : instancehead;\n"
                         "AlarmClock : instancehead;\nenv_0 : out setTimeButton,",
                         0),
              0u)
        << a[2];
    EXPECT_EQ(a[2].find("ch"), std::string::npos) << a[2];
    EXPECT_EQ(a[3], "1 1 1 1 5 1 1 1 0\n");
    EXPECT_NE(a[4].find("MSC trace channels  : On\n"), std::string::npos);
    EXPECT_NE(a[5].find("\nch : out setTimeButton,"), std::string::npos) << a[5];
}

// Save-Reports-As-MSC-Test-Cases and Save-Error-Reports-As-MSCs turn every
// report log off while they run; a mixed pattern set before survives them,
// whatever the rows themselves answer.
TEST(TestCaseRowsTranscript, MixedReportLogsSurvive)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    live.send("Define-Report-Log Loop All\nDefine-Report-Log Deadlock Off\nShow-Options\n"
              "Save-Error-Reports-As-MSCs\nSave-Reports-As-MSC-Test-Cases\nShow-Options\n");
    EXPECT_EQ(live.finish(), 0);
    std::vector<std::string> a = answers(live.out());
    ASSERT_EQ(a.size(), 6u) << live.out();
    EXPECT_NE(a[2].find("Deadlock            : Prune    - Log off.\n"), std::string::npos) << a[2];
    EXPECT_NE(a[2].find("Loop                : Prune    - Log all.\n"), std::string::npos) << a[2];
    EXPECT_EQ(a[5], a[2]);
}

// The same MSC with the Buttons instance under a name the system lacks.
std::string renamed()
{
    std::string text = kSetTimeMpr;
    for (size_t at; (at = text.find("Buttons_1")) != std::string::npos;) text.replace(at, 9, "Zed");
    text.replace(text.find("Zed : instancehead Buttons;"), 27, "Zed : instancehead;");
    return text;
}

// A loaded MSC drives the tree from a new root without reports (the idle
// node has the MSC's output as its child); Clear-MSC goes back to the
// system alone, and another MSC can be loaded then.
TEST(LoadMscTranscript, LoadedClearedAndLoadedAgain)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    std::ofstream(live.dir + "/SetTime.mpr") << kSetTimeMpr;
    std::ofstream(live.dir + "/other.mpr") << "msc Other;" + kSetTimeMpr.substr(kSetTimeMpr.find('\n'));
    live.send("Goto-Path 1 1 1 1 1 1 0\nLoad-MSC SetTime.mpr\nPrint-Path\nList-Reports\nLoad-MSC other.mpr\n"
              "Goto-Path 1 1 1 1 1 1 1 1 0\nPrint-Path\nClear-MSC\nPrint-Path\nGoto-Path 1 1 1 1 1 1 1 1 0\n"
              "Print-Path\nClear-MSC\nLoad-MSC other.mpr\n");
    EXPECT_EQ(live.finish(), 0);
    EXPECT_EQ(answers(live.out()),
              (std::vector<std::string>{"", "MSC SetTime loaded.\n", "0\n", "No reports found\n",
                                        "MSC SetTime already loaded.\n", "", "1 1 1 1 1 1 1 1 0\n",
                                        "MSC SetTime cleared.\n", "0\n",
                                        "Failed during goto-path command.\nParameter 7 (value 1) > number of next "
                                        "nodes\nFollowed the path to step 6 only.\n",
                                        "1 1 1 1 1 1 0\n",
                                        "MSC not loaded.\n", "MSC Other loaded.\n"}));
}

// Conversions act on the instance names of the next load, and every change
// while an MSC is loaded says that it needs a reload.
TEST(LoadMscTranscript, ConversionsRenameInstancesOfTheNextLoad)
{
    const std::string reload = "An MSC is already loaded.\nTo get any effect of the command you must reload the MSC.\n";
    BitStateLive live;
    ASSERT_TRUE(live.start());
    std::ofstream(live.dir + "/zed.mpr") << renamed();
    live.send("Load-MSC zed.mpr\nDefine-Instance-Conversion 'ZED' Buttons\nLoad-MSC zed.mpr\n"
              "Define-Instance-Conversion x y\nClear-Instance-Conversion\nClear-MSC\nLoad-MSC zed.mpr\n");
    EXPECT_EQ(live.finish(), 0);
    std::vector<std::string> a = answers(live.out());
    ASSERT_EQ(a.size(), 7u) << live.out();
    EXPECT_NE(a[0].find("Error loading MSC zed.mpr\n"), std::string::npos) << a[0];
    EXPECT_NE(a[0].find("Zed"), std::string::npos) << a[0];
    EXPECT_EQ(a[1], "");
    EXPECT_EQ(a[2], "MSC SetTime loaded.\n");
    EXPECT_EQ(a[3], reload);
    EXPECT_EQ(a[4], reload);
    EXPECT_EQ(a[5], "MSC SetTime cleared.\n");
    EXPECT_EQ(a[6], a[0]);
}

}  // namespace
