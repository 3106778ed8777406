// MSC verification of the alarm clock from typed commands: MSC text files
// written into the scratch directory, verified by bit-state, tree and
// exhaustive search, and refused with the loader's messages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bitstate_live.h"
#include "tests/support/msc_texts.h"

namespace {

// The leading newline belongs to the prompt. Text placed right after kPrompt in an expected string
// is thereby fixed as the very start of a command's answer, with no room for anything before it.
const std::string kPrompt = "\nCommand : ";

// Every output is matched by an input with the same signal and number, such as setTimeButton,1
// sent by env_0 and received by Buttons. Tests below build their variants by replacing exact
// pieces of this text, among them the header, the Display lines and "displayTime,3(0, 0)", so a
// change of spacing here would leave those replacements without a match.
const std::string kSetTime =
    "msc SetTime;\n"
    "env_0 : instance;\n"
    "Buttons : instance process Buttons;\n"
    "Control : instance process Control;\n"
    "Display : instance process Display;\n"
    "env_0 : out setTimeButton,1 to Buttons;\n"
    "Buttons : in setTimeButton,1 from env_0;\n"
    "Buttons : out setTime,2 to Control;\n"
    "Control : in setTime,2 from Buttons;\n"
    "Control : out displayTime,3(0, 0) to Display;\n"
    "Display : in displayTime,3(0, 0) from Control;\n"
    "Display : out showTime,4(0, 0) to env_0;\n"
    "env_0 : in showTime,4(0, 0) from Display;\n"
    "env_0 : endinstance;\n"
    "Buttons : endinstance;\n"
    "Control : endinstance;\n"
    "Display : endinstance;\n"
    "endmsc;\n";

// Makes a copy with its own MSC name, so that messages and reports can be told apart, and with
// other displayTime parameters. "(1, 0)" gives "displayTime,3(1, 0)".
std::string variant(const std::string &name, const std::string &params)
{
    // The parameters are replaced at the sender and at the receiver alike, so the pair still
    // agrees and the file loads; the difference shows when it is compared with the system.
    return ReplacedAll(ReplacedAll(kSetTime, "msc SetTime;", "msc " + name + ";"), "displayTime,3(0, 0)",
                    "displayTime,3" + params);
}

// Builds the complete record that reports.rep holds after a verified MSC. The path is given
// without its newline, while a sequence text must bring its own, since the hash line follows it
// directly.
std::string verifiedRecord(const std::string &name, const std::string &path, const std::string &sequence = "")
{
    return "\n---------------------------------------------\n#Type: MSCVerification\n#Id:\nMSC " + name +
           " verified\n" + sequence + "#HashVal: -286331154\n#Path: " + path + "\n";
}

// The event is what the system did, with parameters 0, 0, where the MSC asked for 1, 0. The path
// stops one step short of the verified one, seven steps instead of eight, because the exploration
// ends at the offending output.
const std::string kViolation =
    "\n---------------------------------------------\n#Type: MSCViolation\n#Id:\nMSC WrongParam violated\n"
    "Event: *   OUTPUT of displayTime. Receiver: Display:1\n*     Parameter(s) : 0, 0\n#HashVal: -1\n"
    "#Path: 1 1 1 1 1 1 1 0\n";

// Wraps the list of file names, relative to the scratch directory, and their contents. A literal
// therefore takes three levels of braces: the struct, the vector and the pair.
struct Files {
    std::vector<std::pair<std::string, std::string>> list;
};

// Returns a new copy on every call, so a test can append its own files without touching the set
// that others get. The system sends displayTime with 0, 0, so "(1, 0)" contradicts it, and "(, 0)"
// leaves the first value open and matches.
Files standardFiles()
{
    return {{{"settime.mpr", kSetTime},
             {"wrongparam.mpr", variant("WrongParam", "(1, 0)")},
             {"anyparam.mpr", variant("AnyParam", "(, 0)")}}};
}

// Writes the files, plays the input as one session and collects everything it left behind. When
// the program cannot start, the texts stay empty and the status stays -1, so the callers'
// comparisons fail.
BitStateRun run(const std::string &input, const Files &files = standardFiles())
{
    BitStateLive live;
    BitStateRun r{"", "", -1, "", false};
    if (!live.start())
        return r;
    for (const auto &f : files.list)
        std::ofstream(live.dir + "/" + f.first, std::ios::binary) << f.second;
    live.send(input);
    // Finishing comes before the reads below: once the exit status is in, the output and the
    // report file are complete.
    r.status = live.finish();
    r.out = live.out();
    r.err = live.err();
    // The flag is filled in along with the text, to tell a missing report file from an empty one.
    r.reports = live.file("reports.rep", &r.reportsExist);
    return r;
}

// The parts appear in this order in the text.
void expectInOrder(const std::string &text, const std::vector<std::string> &parts)
{
    size_t at = 0;
    for (const std::string &part : parts) {
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << part << "\nin:\n" << text;
        // Continuing behind the match keeps a later part from being satisfied by text already
        // used.
        at = found + part.size();
    }
}

// One verification with all it should leave behind. The commands are put straight in front of
// "Verify-MSC", so each must end in a newline.
struct Row {
    const char *title;
    std::string commands;   // before Verify-MSC
    std::string file;
    std::string outcome;
    // Compared with the entire report file, so a second record would fail the row as well.
    std::string record;
    // Print-Path's answer with its newline. "0\n" also marks a failed verification, after which no
    // line about the verification state is expected.
    std::string path;
};

}  // namespace

TEST(MscVerifyTranscript, OutcomesRecordsAndPaths)
{
    // The same files recur under different options. wrongparam.mpr is violated by default and
    // verified once parameters are ignored. Both algorithms must give the same record and path.
    // Verification mode gives a longer path and adds the sequence line to the record.
    const Row rows[] = {
        {"bit-state", "", "settime.mpr", "\n** MSC SetTime verified **\n", verifiedRecord("SetTime", "1 1 1 1 1 1 1 1 0"),
         "1 1 1 1 1 1 1 1 0\n"},
        {"violated", "", "wrongparam.mpr", "\n** MSC WrongParam NOT VERIFIED **\n", kViolation, "0\n"},
        {"omitted value", "", "anyparam.mpr", "\n** MSC AnyParam verified **\n",
         verifiedRecord("AnyParam", "1 1 1 1 1 1 1 1 0"), "1 1 1 1 1 1 1 1 0\n"},
        {"parameters ignored", "Define-MSC-Ignore-Parameters On\n", "wrongparam.mpr",
         "\n** MSC WrongParam verified **\n", verifiedRecord("WrongParam", "1 1 1 1 1 1 1 1 0"),
         "1 1 1 1 1 1 1 1 0\n"},
        {"tree search", "Define-MSC-Verification-Algorithm TreeSearch\n", "settime.mpr",
         "\n** MSC SetTime verified **\n", verifiedRecord("SetTime", "1 1 1 1 1 1 1 1 0"), "1 1 1 1 1 1 1 1 0\n"},
        {"tree search violated", "Define-MSC-Verification-Algorithm TreeSearch\n", "wrongparam.mpr",
         "\n** MSC WrongParam NOT VERIFIED **\n", kViolation, "0\n"},
        {"verification mode", "Define-MSC-Search-Mode Verification\n", "settime.mpr",
         "\n** MSC SetTime verified **\n",
         verifiedRecord("SetTime", "1 1 1 1 1 1 1 1 1 1 1 1 1 0", "MSC sequence: SetTime\n"),
         "1 1 1 1 1 1 1 1 1 1 1 1 1 0\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title);
        BitStateRun r = run(row.commands + "Verify-MSC " + row.file + "\nPrint-Path\n");
        // One unbroken string from the verdict to the prompt after the path, so no extra output
        // can slip in between. For a violated MSC it is the verdict, the prompt, "0\n" and the
        // prompt again; a verified one has the state line after the verdict.
        EXPECT_NE(r.out.find(row.outcome + (row.path == "0\n" ? "" : "\nCurrent state is MSC verification state.\n") +
                             kPrompt + row.path + kPrompt),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.reports, row.record);
    }
}

TEST(MscVerifyTranscript, BitStateRunPrintsItsStepsInOrder)
{
    BitStateRun r = run("Verify-MSC settime.mpr\n");
    // Verify-MSC does the whole sequence by itself: it loads the file, makes the current state the
    // root, clears the reports, explores and gives the verdict. The final prompt is joined to the
    // state line, so that line must end the answer.
    expectInOrder(r.out, {kPrompt + "\nMSC SetTime loaded.\n", "Root of behaviour tree set to current system state\n",
                          "Reports cleared\n", "Bit state exploration started.\n", "No of reports: 1.\n",
                          "\n** MSC SetTime verified **\n", "\nCurrent state is MSC verification state.\n" + kPrompt});
    EXPECT_EQ(r.err, "");
}

TEST(MscVerifyTranscript, TreeSearchPrintsItsStatistics)
{
    BitStateRun r = run("Define-MSC-Verification-Algorithm TreeSearch\nVerify-MSC settime.mpr\n");
    // The count is written "No of reports   : 1" here, unlike the "No of reports: 1" of the other
    // searches, so the spaces matter.
    expectInOrder(r.out, {"Tree search started.\n", "No of reports   : 1\n", "Symbol coverage : ",
                          "\n** MSC SetTime verified **\n"});
    // Looks through the whole output: no depth line padded this way may appear for a tree search.
    EXPECT_EQ(r.out.find("Depth    "), std::string::npos);
}

TEST(MscVerifyTranscript, ExhaustiveSearchWithTheMscLoaded)
{
    // Loads the MSC and starts the exploration as separate commands, then expects the same records
    // that Verify-MSC leaves.
    for (const char *file : {"settime.mpr", "wrongparam.mpr"}) {
        SCOPED_TRACE(file);
        BitStateRun r = run(std::string("Load-MSC ") + file + "\nExhaustive-Exploration\n");
        bool good = std::string(file) == "settime.mpr";
        expectInOrder(r.out, {std::string(good ? "MSC SetTime loaded.\n" : "MSC WrongParam loaded.\n") + kPrompt,
                              "\n** Starting exhaustive exploration **\n", "No of reports: 1\n", "Symbol coverage : "});
        EXPECT_EQ(r.reports, good ? verifiedRecord("SetTime", "1 1 1 1 1 1 1 1 0") : kViolation);
    }
    // Cleared, the MSC no longer narrows the environment's inputs.
    BitStateRun r = run("Load-MSC settime.mpr\nGoto-Path 1 1 1 1 0\nList-Next\nClear-MSC\nGoto-Path 1 1 1 1 0\n"
                        "List-Next\n");
    // Splits the output at the clear message; List-Next was run at the same path on both sides of
    // it.
    size_t cleared = r.out.find("MSC SetTime cleared.\n");
    ASSERT_NE(cleared, std::string::npos) << r.out;
    // The first snoozeButton in the whole output must be the first one after the clear, so none
    // was offered while the MSC was loaded. If the name were missing altogether both sides would
    // be npos and equal, so the loop below asks for its presence.
    EXPECT_EQ(r.out.find("snoozeButton"), r.out.find("snoozeButton", cleared)) << r.out;
    // The names are searched as the program prints them, so "mintueButton" has to keep its
    // spelling.
    for (const char *button : {"hourButton", "mintueButton", "intensityButton", "alarmOnButton", "setTimeButton",
                               "setAlarmButton", "alarmTypeButton", "snoozeButton"})
        EXPECT_NE(r.out.find(button, cleared), std::string::npos) << button;
}

TEST(MscVerifyTranscript, RecordedTraceVerifies)
{
    BitStateLive live;
    // Recording and verifying are two sessions with separate directories, so the trace is carried
    // over as text. The ASSERTs stop the test before a missing recording is handed to the second
    // session.
    ASSERT_TRUE(live.start());
    live.send("Goto-Path 1 1 1 1 5 1 1 1 0\nMSC-Log-File trace.mpr\n");
    ASSERT_EQ(live.finish(), 0);
    std::string trace = live.file("trace.mpr");
    // The log is in the instancehead form, unlike kSetTime, so this checks that the loader takes
    // that form too.
    ASSERT_NE(trace.find("Buttons_1 : instancehead Buttons;"), std::string::npos);
    BitStateRun r = run("Verify-MSC trace.mpr\nPrint-Path\n", {{{"trace.mpr", trace}}});
    // The missing endinstance Warnings are dropped: nothing comes before the load.
    EXPECT_NE(r.out.find(kPrompt + "\nMSC AlarmClockTrace loaded.\n"), std::string::npos) << r.out;
    // The recorded path had 5 as its fifth choice and the verified one has 1 there. The loaded MSC
    // narrows the environment's inputs, so its setTimeButton becomes the first choice at that
    // point.
    EXPECT_NE(r.out.find("** MSC AlarmClockTrace verified **\n\nCurrent state is MSC verification state.\n" + kPrompt +
                         "1 1 1 1 1 1 1 1 0\n"),
              std::string::npos)
        << r.out;
}

TEST(MscVerifyTranscript, BadFilesLoadNothing)
{
    const std::string setTime = kSetTime;
    // The head line after which an extra instance is inserted; the text itself is kept and Foo
    // added behind it.
    std::string heads = "Display : instance process Display;\n";
    Files files = standardFiles();
    files.list.push_back({"noend.mpr", "msc M;\na: out m to b;\n"});
    // Sender and receiver both get the unknown signal and the parameters go with the old name, so
    // the unknown signal is the one thing wrong.
    files.list.push_back({"unk.mpr", ReplacedAll(setTime, "displayTime,3(0, 0)", "fooSignal,3")});
    files.list.push_back({"foo.mpr", ReplacedAll(setTime, heads, heads + "Foo : instance;\n")});
    files.list.push_back({"co.mpr", "msc Co;\nButtons : instance process Buttons;\nButtons : concurrent;\n"
                                    "Buttons : out setTime to env;\nButtons : endconcurrent;\nButtons : endinstance;\n"
                                    "endmsc;\n"});
    files.list.push_back({"h.mpr", "msc H;\nexpr L1;\nL1: SetTime seq (L2);\nL2: end;\nendmsc;\n" + setTime});
    // The expected text is what comes straight after the prompt. For noend.mpr that is the
    // parser's own message; the other files begin with "Error loading MSC".
    const std::pair<const char *, std::string> rows[] = {
        {"noend.mpr", "#KRVREF(TEXT,noend.mpr,3,1)\nError       syntax error\n"},
        {"unk.mpr", "Error loading MSC unk.mpr\nError parsing MSC event.\nText: \"fooSignal\", \"\"\n"
                    "#KRVREF(MSC,unk.mpr)\n"},
        {"foo.mpr", "Error loading MSC foo.mpr\nError parsing MSC instance.\nText: \"Foo\", \"\"\n#KRVREF(MSC,foo.mpr)\n"},
        {"co.mpr", "Error loading MSC co.mpr\nCoregion not supported by validator\n#KRVREF(MSC,co.mpr)\n"},
        // An HMSC header makes the file HMSC text, whose reader takes no
        // instance-oriented basic MSC after it.
        {"h.mpr", "Error loading MSC h.mpr\nsyntax error (line 7): \"instance\"\n"},
        // Classified before it is read: the system's text.
        {"missing.mpr", "Error loading MSC missing.mpr\nNo such file or directory\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.first);
        BitStateRun r = run(std::string("Verify-MSC ") + row.first + "\nPrint-Path\nPrint-MSC\nVerify-MSC settime.mpr\n",
                            files);
        // With noend.mpr the loading error comes after the parser's message, so it is added to the
        // tail here. For the other files it is already in the row. In both cases the path must
        // still be 0.
        std::string tail = std::string(row.first) == "noend.mpr"
                               ? "\nError loading MSC noend.mpr\nParsing failed.\n" + kPrompt + "0\n"
                               : kPrompt + "0\n";
        // Joined to the path's answer, so Print-Path and Print-MSC must follow one another with
        // nothing between.
        tail += kPrompt + "MSC not loaded.\n";
        expectInOrder(r.out, {kPrompt + row.second, tail, "\nMSC SetTime loaded.\n", "** MSC SetTime verified **"});
        // Nothing was loaded: the second load does not clear one.
        EXPECT_EQ(r.out.find("cleared.\n"), std::string::npos);
    }
}

TEST(MscVerifyTranscript, ConvertedNameDuplicatesAnInstance)
{
    // Adds a second instance of the Buttons process under the name Btn, with both its head and its
    // end. The two names differ in the file and clash only after the conversion.
    std::string text = ReplacedAll(ReplacedAll(kSetTime, "Display : instance process Display;\n",
                                         "Display : instance process Display;\nBtn : instance process Buttons;\n"),
                                "Display : endinstance;\n", "Display : endinstance;\nBtn : endinstance;\n");
    BitStateRun r = run("Define-Instance-Conversion \"Btn\" \"Buttons\"\nVerify-MSC dup.mpr\nPrint-MSC\n",
                        {{{"dup.mpr", text}}});
    // The text quoted in the error is the converted name "Buttons", not the "Btn" of the file, so
    // the check for duplicates runs on names after conversion.
    EXPECT_NE(r.out.find(kPrompt + "Error loading MSC dup.mpr\nError parsing MSC instance. Duplicated instance in MSC "
                                   "SetTime\nText: \"Buttons\", \"process Buttons\"\n#KRVREF(MSC,dup.mpr)\n" +
                         kPrompt + "MSC not loaded.\n"),
              std::string::npos)
        << r.out;
}

TEST(MscVerifyTranscript, ReloadClearsTheLoadedMsc)
{
    // A verified MSC stays loaded, so the second and third commands both start with one in place,
    // first for the same file and then for another.
    BitStateRun r = run("Verify-MSC settime.mpr\nVerify-MSC settime.mpr\nVerify-MSC wrongparam.mpr\n");
    // Verify-MSC clears the old MSC itself as the first thing after the prompt and goes on to
    // load, whereas Load-MSC answers that an MSC is already loaded.
    expectInOrder(r.out, {"** MSC SetTime verified **", kPrompt + "MSC SetTime cleared.\n\nMSC SetTime loaded.\n",
                          kPrompt + "MSC SetTime cleared.\n\nMSC WrongParam loaded.\n"});
}
