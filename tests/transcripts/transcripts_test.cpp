// The real program on given arguments, input, environment and files.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/support/childprocess.h"

namespace {

// Starts one process per table row and compares its whole output, error output and exit status
// with fixed text. transcripts() builds the rows through withArgs, withInput and withEnv, and the
// instantiation at the end turns each row into a run of TranscriptTest. Expected texts are put
// together from the constants here, so a changed greeting or prompt is edited in one place. The
// command table supplies the expected listing, and a separate test pins its shape. A last test
// feeds raw bytes and checks only how the run begins and ends.
const std::string kNoConnection = "No connection with the Switchboard.\n";
const std::string kWelcome = "\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";
const std::string kGreeting = kNoConnection + kWelcome + kPrompt;
const std::string kAmbiguous = "Command was ambiguous, it might be an abbreviation of :\n";
const std::string kNotFound = "Command was not found\n";
const std::string kDashes = "-----------------------------------------------\n";
const std::string kStartStateDump =
    kDashes +
    "Buttons:1 State:start state(0) Parent:null Offspring:null Sender:null Input port:[ ] Timers:{ }\n"
    "Memory:1 State:start state(0) Parent:null Offspring:null Sender:null TimeHour:0 TimeMinute:0 "
    "AlarmHour:0 AlarmMinute:0 alarmIntensity:0 alarmStatus:0 alarmType:0 Input port:[ ] Timers:{ }\n"
    "Control:1 State:start state(0) Parent:null Offspring:null Sender:null alarmOnNow:false "
    "TimeHour:0 TimeMinute:0 AlarmHour:0 AlarmMinute:0 alarmIntensity:0 alarmType:0 alarmStatus:0 "
    "Input port:[ ] Timers:{ }\n"
    "Display:1 State:start state(0) Parent:null Offspring:null Sender:null TimeHour:0 TimeMinute:0 "
    "AlarmHour:0 AlarmMinute:0 alarmType:0 alarmStatus:0 alarmIntensity:0 Input port:[ ] Timers:{ }\n" +
    kDashes;

// Print-MSC answers in one fixed line while no MSC is loaded: the command
// typed after a listing or in odd line forms.
const std::string kNoMsc = "MSC not loaded.\n";

// A number below 1 marks a command that the listing leaves out.
struct Command {
    std::string name;
    int number;
};
// The order of the entries matters: the expected listing is joined from them in table order.
const std::vector<Command> kAllCommands = {
#include "all_names.inc"
};

ChildRun withArgs(std::vector<std::string> args)
{
    ChildRun run;
    run.args = std::move(args);
    return run;
}

ChildRun withInput(std::string input, std::vector<ChildFile> files = {})
{
    ChildRun run;
    run.input = std::move(input);
    run.files = std::move(files);
    return run;
}

ChildRun withEnv(const std::string &name, const std::string &value)
{
    ChildRun run;
    run.env.push_back({name, value});
    return run;
}

// One run and its exact expected result. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct Transcript {
    const char *name;
    ChildRun run;
    std::string out;
    int status;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream &operator<<(std::ostream &os, const Transcript &t)
{
    return os << t.name;
}

std::vector<Transcript> transcripts()
{
    std::vector<Transcript> t;
    // Status defaults to 0; only the two rows with -swb expect 1.
    auto add = [&](const char *name, ChildRun run, std::string out, int status = 0) {
        t.push_back({name, std::move(run), std::move(out), status});
    };

    // Command line.
    add("EmptyInput", ChildRun{}, kGreeting);
    add("NoKrv", withArgs({"-nokrv"}), "Running stand alone.\n" + kWelcome + kPrompt);
    add("OtherArgument", withArgs({"-x"}), kWelcome + kPrompt);
    add("UpperCaseSwb", withArgs({"-SWB"}), kWelcome + kPrompt);
    add("UpperCaseVersion", withArgs({"-VERSION"}), kWelcome + kPrompt);
    // No greeting and no prompt: the program prints the version and ends without reading commands.
    add("Version", withArgs({"-version"}), "VUZ Irurizove library, version 6.0.0\n");
    add("SwbWithoutBroker", withArgs({"-swb"}), "No connection with the Switchboard. Aborting ...\n", 1);
    add("SwbWithPartner", withArgs({"-swb", "17"}), "No connection with the Switchboard. Aborting ...\n", 1);

    // Lookup.
    add("Ambiguous", withInput("Ex\n"),
        kGreeting + kAmbiguous +
            "Exit Exhaustive-Exploration Extract-Signal-Definitions-From-MSC Examine-PId "
            "Examine-Signal-Instance Examine-Timer-Instance Examine-Variable Examine-Channel-Signal \n" +
            kPrompt);
    add("AmbiguousLog", withInput("Log\n"), kGreeting + kAmbiguous + "Log-On Log-Off \n" + kPrompt);
    // Each part between hyphens is abbreviated on its own: d and o fit Define-Observer as well as
    // Default-Options.
    add("AmbiguousHyphenated", withInput("d-o\n"),
        kGreeting + kAmbiguous + "Define-Observer Default-Options \n" + kPrompt);
    add("AmbiguousSig", withInput("Sig\n"),
        kGreeting + kAmbiguous + "Signal-Disable Signal-Enable Signal-Reset \n" + kPrompt);
    add("KeywordLookedUpByText", withInput("channel\n"),
        kGreeting + kAmbiguous + "Channel-Disable Channel-Enable \n" + kPrompt);
    // Hidden commands are not offered as candidates, so this reads as not found, although the
    // longer Test-Print-Rep below does run one.
    add("OnlyHiddenCandidates", withInput("Test\n"), kGreeting + kNotFound + kPrompt);
    add("NoCandidate", withInput("xyz\n"), kGreeting + kNotFound + kPrompt);
    add("DoubleQuestionMark", withInput("??\n"), kGreeting + kNotFound + kPrompt);
    add("ExactBeatsAbbreviation", withInput("Scope\n"), kGreeting + "No scope is set\n" + kPrompt);
    add("SingleVisibleCandidate", withInput("Sta\n"), kGreeting + "No scope is set\n" + kPrompt);
    add("UniqueAbbreviation", withInput("pri-ru\n"), kGreeting + "No rule defined\n" + kPrompt);
    // Case is ignored and an underscore counts as a hyphen.
    add("UnderscoreAndCase", withInput("PRINT_RULE\n"), kGreeting + "No rule defined\n" + kPrompt);
    add("HiddenByAbbreviation", withInput("Test-Print-Rep\n"),
        kGreeting + "tree \"Report Viewer\" \n1 1 EXPANDED \"No reports\"\n" + kPrompt);
    add("HiddenByFullName", withInput("Examine-St\n"), kGreeting + kStartStateDump + kPrompt);

    // The visible listing, then a command typed at its prompt.
    {
        std::string listing;
        for (const Command &c : kAllCommands)
            if (c.number >= 1)
                listing += c.name + " ";
        // Three input lines share one answer. "?" asks for a command, the empty line brings the
        // listing and a new ": ", and Print-MSC is then read there, so only one command prompt
        // follows.
        add("ListVisibleCommands", withInput("?\n\nPrint-MSC\n"),
            kGreeting + "Enter a command : " + listing + ": " + kNoMsc + kPrompt);
        add("ListAfterSecondQuestionMark", withInput("?\n? x\nPrint-MSC\n"),
            kGreeting + "Enter a command : " + listing + ": " + kNoMsc + kPrompt);
    }


    // Line handling.
    add("SeveralCommandsOnALine", withInput("Down 1;Up 1;Print-Path\n"),
        kGreeting + "No down node after 0 steps\n" + kPrompt + "No up node\n" + kPrompt + "0\n" +
            kPrompt);
    // A comment, an empty line and a lone minus each print nothing, which leaves three bare
    // prompts after the greeting's own.
    add("CommentEmptyAndMinus", withInput("#note\n\n-\n"), kGreeting + kPrompt + kPrompt + kPrompt);
    add("QuestionMarkThenCommand", withInput("? Print-MSC\n"), kGreeting + kNoMsc + kPrompt);
    // Input ends while the program is still asking for a command, so no further prompt appears.
    add("TwoQuestionMarks", withInput("? ?\n"), kGreeting + "Enter a command : ");
    add("UnterminatedString", withInput("'abc\n"),
        kGreeting + "Missing end of string\n" + kNotFound + kPrompt);
    // End of input closes the last line just as a newline would.
    add("LastLineWithoutNewline", withInput("Print-MSC"), kGreeting + kNoMsc + kPrompt);
    // The long line is dropped whole and not cut into pieces that would run as commands; the next
    // line is read normally.
    add("LineTooLong", withInput(std::string(60000, 'a') + "\nPrint-MSC\n"),
        kGreeting + "Input line too long, ignored\n" + kPrompt + kNoMsc + kPrompt);

    // Start-up file.
    add("StartupFileIsSilent",
        withInput("", {{"valinit.com", "Help\r\nxyz\r\nDown 1;Up 1\r\n?", false}}), kGreeting);
    // The file's commands print nothing, and its closing "?" does not swallow the console's first
    // line: "Up 1" is answered at the first prompt.
    add("StartupFileThenConsole",
        withInput("Up 1\n", {{"valinit.com", "Help\r\nxyz\r\nDown 1;Up 1\r\n?", false}}),
        kGreeting + "No up node\n" + kPrompt);
    add("StartupDirectoryIsSkipped", withInput("", {{"valinit.com", "", true}}), kGreeting);
    add("UpperCaseStartupFileIsNotRead", withInput("", {{"VALINIT.COM", "Help\n", false}}), kGreeting);

    // Reference tracking forced from the environment.
    add("ContainsRefDigit", withEnv("xSystemContainsRef", "1"),
        kNoConnection + "xSystemContainsRef = 1\n" + kWelcome + kPrompt);
    // The value is the first character's code less that of '0': 'x' gives 120 - 48 = 72, as "1"
    // gives 49 - 48 = 1.
    add("ContainsRefAnyCharacter", withEnv("xSystemContainsRef", "x"),
        kNoConnection + "xSystemContainsRef = 72\n" + kWelcome + kPrompt);
    return t;
}

class TranscriptTest : public ::testing::TestWithParam<Transcript> {};

TEST_P(TranscriptTest, Output)
{
    const Transcript &t = GetParam();
    ChildResult r = runChild(t.run);
    // Stops here on a timeout, since the output and status of a run cut short would only add
    // misleading failures.
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.out, t.out);
    EXPECT_EQ(r.status, t.status);
    EXPECT_EQ(r.err, "");
}

// The table copy above is the reference for the listing and the full-name script.
TEST(CommandTableCopy, ShapeOfTheListing)
{
    // 203 entries of which 182 are visible leaves 21 hidden. A command added to the table must be
    // counted here, and below too if it is listed.
    ASSERT_EQ(kAllCommands.size(), 203u);
    std::string listing;
    int visible = 0;
    for (const Command &c : kAllCommands)
        if (c.number >= 1) {
            listing += c.name + " ";
            visible++;
        }
    EXPECT_EQ(visible, 182);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(listing.rfind("Help Exit Quit Show-Versions ", 0), 0u);
    const std::string tail = "Cd REF-Deref-Value-Notation Detailed-Exa-Var ";
    EXPECT_EQ(listing.substr(listing.size() - tail.size()), tail);
}

// Bytes that are no text never crash the program; it ends at end of input.
TEST(OddInput, ControlBytesNulAndFF)
{
    // The explicit length of 10 keeps the NUL and what follows it; without it the string would end
    // after "Help".
    std::string input = std::string("Help\0tail\n", 10) + "\xff\xfe\x01\x02\x1b[A\n\x7f\x08\n" +
                        "'a\xff'\n\"\xff\n\xff\xff\xff\n\r\n\t\v\f\n";
    // A fixed seed gives the same 20000 bytes on each run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and bits 16 to 23 are taken because the low bits of
    // such a generator repeat after short periods.
    unsigned x = 12345;
    for (int i = 0; i < 20000; i++) {
        x = x * 1103515245u + 12345u;
        input += static_cast<char>((x >> 16) & 0xFF);
    }
    ChildResult r = runChild(withInput(input));
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    // Only the greeting is compared, because the answers to the generated bytes are not pinned.
    EXPECT_EQ(r.out.rfind(kGreeting, 0), 0u);
    EXPECT_EQ(r.err, "");
}

// The lambda replaces the default numeric suffix with the row's name, giving for example
// Program/TranscriptTest.Output/EmptyInput, so that one row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Program, TranscriptTest, ::testing::ValuesIn(transcripts()),
                         [](const ::testing::TestParamInfo<Transcript> &i) { return i.param.name; });

} // namespace
