// Test cases generated and translated from MSC files of a test cases
// directory, by typed commands to the real program: what it prints, and the
// test case files it saves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bitstate_live.h"
#include "tests/support/msc_texts.h"

namespace {

// Each message stands twice under one number, as output of the sender and as input of the
// receiver. run() derives other MSCs from this text by replacing parts of it, so a change in
// spacing here can leave those replacements without effect.
const std::string kSetTime =
    "msc SetTime;\n"
    "ch : instance;\n"
    "AlarmClock : instance;\n"
    "ch : out setTimeButton,1 to AlarmClock;\n"
    "AlarmClock : in setTimeButton,1 from ch;\n"
    "AlarmClock : out showTime,2(0, 0) to ch;\n"
    "ch : in showTime,2(0, 0) from AlarmClock;\n"
    "ch : endinstance;\n"
    "AlarmClock : endinstance;\n"
    "endmsc;\n";

// Here showAlarmIntensity must come before showTime. The model can also send showTime first, and
// that is what gives the generated test case its additional alternative.
const std::string kIntensity =
    "msc Intensity;\n"
    "ch : instance;\n"
    "AlarmClock : instance;\n"
    "ch : out intensityButton,1 to AlarmClock;\n"
    "AlarmClock : in intensityButton,1 from ch;\n"
    "ch : out setTimeButton,2 to AlarmClock;\n"
    "AlarmClock : in setTimeButton,2 from ch;\n"
    "AlarmClock : out showAlarmIntensity,3(2) to ch;\n"
    "ch : in showAlarmIntensity,3(2) from AlarmClock;\n"
    "AlarmClock : out showTime,4(0, 0) to ch;\n"
    "ch : in showTime,4(0, 0) from AlarmClock;\n"
    "ch : endinstance;\n"
    "AlarmClock : endinstance;\n"
    "endmsc;\n";

// Printed when a test case has been made, by the generation as well as by the translation.
const std::string kChecks = "\nConstraints are checked for naming conflicts...\n\n"
                            "\nConstraints with identical signal definitions are merged automatically...\n\n"
                            "\n... done.\n\n";

// The generation announces these options before its search and restores the former ones
// afterwards. The input port length of 10 differs from the 4 that a test below sets by hand.
const std::string kOptionsSet = "\nCasewright state space options are set.\n\nDefine-Scheduling All\n"
                                "Define-Transition Symbol-Sequence\nDefine-Symbol-Time Zero\n"
                                "Define-Priorities 2 1 3 2 2\nDefine-Channel-Queue ch On\n"
                                "Define-Max-Input-Port-Length 10\n";

const std::string kNoPassPath = "\nError: Casewright did not find any complete pass paths.\nNo test case is generated.\n";

// Reads in binary mode, as the comparison is byte for byte. A file that cannot be opened gives an
// empty text and no error here.
std::string golden(const std::string &name)
{
    std::ifstream in(std::string(IRU_SOURCE_DIR) + "/tests/testgen/corpus/testcase_file_fuzz/" + name,
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files have the same order as the names passed to run().
struct Session {
    std::string out;
    std::vector<std::string> files;
};

// The commands after "Define-MSC-Test-Cases-Directory mscs"; the named
// files of the scratch directory afterwards.
Session run(const std::string &commands, const std::vector<std::string> &files = {})
{
    BitStateLive live;
    Session r;
    // A failed start returns a session without output and files. For that reason the tests assert
    // the number of files before they index them.
    if (!live.start()) return r;
    // The directory must exist first, since an ofstream does not create it. Each stream is a
    // temporary that closes at the end of its statement, so the files are complete before the
    // commands are sent.
    mkdir((live.dir + "/mscs").c_str(), 0755);
    std::ofstream(live.dir + "/mscs/SetTime.mpr", std::ios::binary) << kSetTime;
    std::ofstream(live.dir + "/mscs/Intensity.mpr", std::ios::binary) << kIntensity;
    std::ofstream(live.dir + "/mscs/Outer.mpr", std::ios::binary)
        << "msc Outer;\nch : instance;\nAlarmClock : instance;\nch : reference SetTime;\n"
           "AlarmClock : reference SetTime;\nch : endinstance;\nAlarmClock : endinstance;\nendmsc;\n";
    // An HMSC: SetTime, then SetTime again or nothing, then the end.
    std::ofstream(live.dir + "/mscs/Top.mpr", std::ios::binary)
        << "msc Top;\nexpr L1;\nL1: SetTime seq (L2);\nL2: (SetTime alt empty) seq (L3);\nL3: end;\nendmsc;\n";
    // Adds a timer to the channel: set with 5 just before the send, reset just before the end of
    // the instance and so after the receive.
    std::ofstream(live.dir + "/mscs/Timed.mpr", std::ios::binary)
        << ReplacedAll(ReplacedAll(ReplacedAll(kSetTime, "msc SetTime;", "msc Timed;"), "ch : out", "ch : set T(5);\nch : out"),
                    "ch : endinstance;", "ch : reset T;\nch : endinstance;");
    // Changes the first parameter of showTime to 1 on the sending and the receiving side alike.
    // The MSC stays consistent in itself, but the model answers with 0, 0 and cannot follow it.
    std::ofstream(live.dir + "/mscs/Wrong.mpr", std::ios::binary)
        << ReplacedAll(ReplacedAll(kSetTime, "showTime,2(0, 0)", "showTime,2(1, 0)"), "msc SetTime;", "msc Wrong;");
    // The "no" answers the question that Exit asks.
    live.send("Define-MSC-Test-Cases-Directory mscs\n" + commands + "Exit\nno\n");
    live.finish();
    r.out = live.out();
    for (const std::string &f : files) r.files.push_back(live.file(f));
    return r;
}

// Each part is searched for behind the end of the one before, so parts may not overlap, and a text
// listed twice must occur twice. A failed ASSERT leaves just this function; the calling test goes
// on.
void expectInOrder(const std::string &text, const std::vector<std::string> &parts)
{
    size_t at = 0;
    for (const std::string &part : parts) {
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << part << "\nin:\n" << text;
        at = found + part.size();
    }
}

// Counts newlines, so a last line without one would not be included.
int lines(const std::string &text)
{
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

TEST(GenerationTranscript, SetTimeGeneratedListedAndSaved)
{
    Session r = run("Generate-Test-Case SetTime\nPrint-Path\nList-Generated-Test-Cases\nList-Constraints\n"
                "List-Timer-Declarations\nClear-Constraint showTime\nSave-Generated-Test-Case SetTime st\n"
                "Translate-MSC-Into-Test-Case SetTime\nSave-Generated-Test-Case SetTime tr\n",
                {"st.gen", "tr.gen"});
    // The table of 8000000 bits takes 8000000 / 8 = 1000000 bytes. The path 0 after the generation
    // shows that the system is back at the root, and showTime cannot be cleared while the test
    // case uses it.
    expectInOrder(r.out, {kOptionsSet, "\nCurrent state is reset to root.\n", "\nMSC 'SetTime' loaded.\n",
                          "\n** Test case generation statistics **\nNo of reports: 2.\n"
                          "  Deadlock         : 1 report\n  MSCVerification  : 1 report\n",
                          "Truncated paths: 0.\n", "Size of hash table: 8000000 (1000000 bytes)\n",
                          "Collision risk: 0 %\n", "Current depth: -1\n", kChecks,
                          "\nState space options are restored.\n", "Command : 0\n", "Command : SetTime \n",
                          "setTimeButton :\n  setTimeButton {  }\nshowTime :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\n",
                          "\n(I) T_Global: PIX_T_Global s\n",
                          "Error clearing constraint 'showTime'.\nThe constraint is currently used in a test case.\n",
                          "Generated test case(s) is/are saved in file 'st.gen'.\n",
                          "\nCurrent state is reset to root.\n", "\nMSC 'SetTime' loaded.\n",
                          "\nWarning: A test case named 'SetTime' already exists in the test suite.\nIt is replaced!\n"});
    ASSERT_EQ(r.files.size(), 2u);
    // Generation and translation must yield the same bytes for this MSC, so one reference file
    // serves both.
    EXPECT_EQ(r.files[0], golden("st.gen"));
    EXPECT_EQ(r.files[1], golden("st.gen"));
}

TEST(GenerationTranscript, VerdictsOnTheModel)
{
    // The translation replaces the generated case of the same name, so the first save must come
    // before it. The clear then empties the suite, which lets the list after the failed generation
    // of Wrong show that nothing was added.
    Session r = run("Generate-Test-Case Intensity\nSave-Generated-Test-Case Intensity gen\n"
                "Translate-MSC-Into-Test-Case Intensity\nSave-Generated-Test-Case Intensity tr\n"
                "Clear-Generated-Test-Case Intensity\nGenerate-Test-Case Wrong\nList-Generated-Test-Cases\n"
                "Define-Casewright-Depth 1\nGenerate-Test-Case SetTime\n",
                {"gen.gen", "tr.gen"});
    ASSERT_EQ(r.files.size(), 2u);
    // The alternative found by the search makes the generated file longer by 30 lines and 110
    // bytes than the translated one, which follows the MSC alone.
    EXPECT_EQ(r.files[0].size(), 551u);
    EXPECT_EQ(lines(r.files[0]), 124);
    EXPECT_EQ(r.files[1].size(), 441u);
    EXPECT_EQ(lines(r.files[1]), 94);
    // The generated case holds the INCONC alternative of the showTime that
    // can come before showAlarmIntensity.
    expectInOrder(r.files[0], {"256 0 0 1 0\n", "8 0 0 1 0\n", "2 0 0 1 0\n*ch\n*\n*intensityButton\n",
                               "2 0 0 1 0\n*ch\n*\n*setTimeButton\n", "1 0 0 1 0\n*ch\n*\n*showAlarmIntensity\n",
                               "1 0 2 1 0\n*ch\n*\n*showTime\n", "1 0 3 0 0\n*ch\n*\n*showTime\n"});
    EXPECT_EQ(r.files[0].find("1 0 1 "), std::string::npos);
    // With depth 1 the search sees the start and one successor, cut at the limit. It cannot reach
    // the end of SetTime, so even this correct MSC gives no pass path.
    expectInOrder(r.out, {"\nMSC 'Intensity' loaded.\n", "\nCurrent state is reset to root.\n",
                          "\nMSC 'Intensity' loaded.\n",
                          "\nWarning: A test case named 'Intensity' already exists in the test suite.\nIt is replaced!\n",
                          kChecks, "\nMSC 'Wrong' loaded.\n", kNoPassPath, "No generated test cases.\n",
                          "\nMSC 'SetTime' loaded.\n", "Generated states: 2.\n", "Truncated paths: 1.\n",
                          "Unique system states: 2.\n", "Max depth: 1\n", kNoPassPath});
}

TEST(GenerationTranscript, ModeAndOptionChoice)
{
    // The option sets must be off before the port length is defined and the second generation
    // runs. Show-Mode then proves that the generation left the value of 4 alone.
    Session r = run("Define-Casewright-Generation-Mode Total-Ordering\nGenerate-Test-Case SetTime\n"
                "Save-Generated-Test-Case SetTime st\nDefine-Casewright-State-Space-Options Off\n"
                "Define-Max-Input-Port-Length 4\nGenerate-Test-Case SetTime\nShow-Mode\n",
                {"st.gen"});
    expectInOrder(r.out, {"\nMSC 'SetTime' loaded.\n",
                          "\nWarning: Command 'Generate-Test-Case' does not\nsupport the total ordering "
                          "interpretation of MSCs.\nGeneration mode 'Partial-Ordering' is used instead.\n",
                          "Generated test case(s) is/are saved in file 'st.gen'.\n"});
    ASSERT_EQ(r.files.size(), 1u);
    // The file equals the one made without the mode command, which confirms that partial ordering
    // was in fact used.
    EXPECT_EQ(r.files[0], golden("st.gen"));
    size_t off = r.out.find("Casewright state space options are set to 'Off'.");
    ASSERT_NE(off, std::string::npos);
    // Looks at the output after the switch to Off, because the first generation did print the set
    // and restore messages.
    std::string after = r.out.substr(off);
    EXPECT_EQ(after.find("Casewright state space options are set.\n"), std::string::npos);
    EXPECT_EQ(after.find("State space options are restored.\n"), std::string::npos);
    EXPECT_NE(after.find("\n** Test case generation statistics **\n"), std::string::npos);
    expectInOrder(after, {"Scheduling: Only the first process instance in ready queue.\n",
                          "Transition length: Complete SDL transition.\n", "Max input port length : 4\n"});
}

// A referenced MSC is entered and left: both generators mark it so, around
// SetTime's events.
TEST(GenerationTranscript, ReferencedMscBecomesEnterAndLeaveMarkers)
{
    Session r = run("Generate-Test-Case Outer\nSave-Generated-Test-Case Outer gen\n"
                    "Translate-MSC-Into-Test-Case Outer\nSave-Generated-Test-Case Outer tr\n",
                    {"gen.gen", "tr.gen"});
    ASSERT_EQ(r.files.size(), 2u);
    for (const std::string &file : r.files)
        expectInOrder(file, {"256 0 0 1 0\n*Outer\n", "8 0 0 1 0\n", "256 0 0 1 0\n*SetTime\n",
                             "2 0 0 1 0\n*ch\n*\n*setTimeButton\n", "1 0 2 1 0\n*ch\n*\n*showTime\n",
                             "*SetTime\n"});
    // The leave markers are the one difference tested between the two: the fourth number is 0 in
    // the generated file and 1 in the translated one.
    EXPECT_NE(r.files[0].find("512 0 0 0 0\n*SetTime\n"), std::string::npos);
    EXPECT_NE(r.files[1].find("512 0 0 1 0\n*SetTime\n"), std::string::npos);
}

// The channel's own timer: declared by its set, started before the send and
// cancelled after the receive, in both generators' trees.
TEST(GenerationTranscript, TesterTimersOfTheMsc)
{
    Session r = run("Generate-Test-Case Timed\nSave-Generated-Test-Case Timed gen\nList-Timer-Declarations\n"
                    "Translate-MSC-Into-Test-Case Timed\nSave-Generated-Test-Case Timed tr\n",
                    {"gen.gen", "tr.gen"});
    EXPECT_NE(r.out.find("\n(I) T: 5 \n(I) T_Global: PIX_T_Global s\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Warning: MSC timer event ignored"), std::string::npos);
    ASSERT_EQ(r.files.size(), 2u);
    // The second line beginning with 8 is the start of T, beside the one that SetTime has without
    // a timer of its own. The line with 16 after the receive is its cancelling.
    for (const std::string &file : r.files)
        expectInOrder(file, {"256 0 0 1 0\n*Timed\n", "8 0 0 1 0\n", "8 0 0 1 0\n", "2 0 0 1 0\n*ch\n",
                             "\n1 0 ", "\n16 0 "});
}

// Default-Options empties the test cases and the timers; a constraint
// defined by hand stays, the generated ones go with their test case.
TEST(GenerationTranscript, DefaultOptionsEmptyWhatTheGenerationMade)
{
    // The depth of 500 is set so that the return to the default of 1000 can be seen.
    Session r = run("Define-Casewright-Depth 500\nGenerate-Test-Case SetTime\nDefine-Constraint c1 showTime 0 0\n"
                    "Default-Options\nList-Generated-Test-Cases\nList-Constraints\nList-Timer-Declarations\n"
                    "Show-Options\n");
    // The two prompts with an empty line between them are the whole answer to
    // List-Timer-Declarations. The directory defined by run() is gone as well.
    expectInOrder(r.out, {"Command : No generated test cases.\n", "Command : c1 :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\n",
                          "\nCommand : \n\nCommand : ", "\nCasewright options\nMSC test cases directory : Not defined\n",
                          "Search depth             : 1000\n"});
}

// An HMSC is translated (the generation refuses it): SetTime once, then
// again or not at all.
TEST(GenerationTranscript, HmscTranslatedNotGenerated)
{
    Session r = run("Generate-Test-Case Top\nTranslate-MSC-Into-Test-Case Top\nSave-Generated-Test-Case Top tr\n",
                    {"tr.gen"});
    expectInOrder(r.out, {"\nMSC 'Top' loaded.\n",
                          "\nError: Command 'Generate-Test-Case' does not support HMSC diagrams.\n",
                          "\nMSC 'Top' loaded.\n", kChecks});
    ASSERT_EQ(r.files.size(), 1u);
    // SetTime is entered and left twice, once for the first reference and once for the alternative
    // that repeats it.
    expectInOrder(r.files[0], {"8192 0 0 1 0\n*Top\n", "256 0 0 1 0\n*SetTime\n", "512 0 0 1 0\n*SetTime\n",
                               "256 0 0 1 0\n*SetTime\n", "1 0 2 1 0\n*ch\n", "512 0 0 1 0\n*SetTime\n"});
}

TEST(GenerationTranscript, FilesChosenFromTheDirectory)
{
    // Does not use run(), which would define the directory before the first command. The two
    // commands are tried without a directory and then with an empty one.
    BitStateLive live;
    ASSERT_TRUE(live.start());
    mkdir((live.dir + "/none").c_str(), 0755);
    live.send("Generate-Test-Case\nTranslate-MSC-Into-Test-Case\nDefine-MSC-Test-Cases-Directory none\n"
              "Generate-Test-Case\nTranslate-MSC-Into-Test-Case\nExit\nno\n");
    live.finish();
    std::string out = live.out();
    expectInOrder(out, {"MSC test cases directory not defined.\n", "MSC test cases directory not defined.\n",
                        "No MSC test cases found in directory 'none/'.\n",
                        "No MSC test cases found in directory 'none/'.\n"});
}
