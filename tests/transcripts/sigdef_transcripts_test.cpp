// Signal definitions and test values typed, listed, saved and loaded again
// through the real program.
#include <gtest/gtest.h>

#include <string>

#include "scratch_runs.h"

namespace {

// Types command scripts into the real program and checks the answer at each prompt, where
// between(out, n) is the answer to command n counted from 0. Expected texts are built from this
// button list, whose spelling and order must match the program's listings and saved files. Tests
// on files run several processes in one Scratch, so a later run loads what an earlier one wrote.
// Because answers are found by counting prompts, a command added to a script shifts the index of
// those after it.
const std::string kButtons[] = {"hourButton",    "mintueButton",   "intensityButton", "alarmOnButton",
                                "setTimeButton", "setAlarmButton", "alarmTypeButton", "snoozeButton"};
const std::string kRebuilt =
    "Deleting old signal definitions ... finished.\nComputing new signal definitions ... finished.\n"
    "No of signal defs: 8\n";
const std::string kQuestion =
    "State space options changed.\nChange root of behaviour tree to current system state : ";

// With before "define-signal " and after " \n" this gives the lines of a saved prototype file;
// with "" and "\n" it gives a plain listing.
std::string eachButton(const std::string &before, const std::string &after)
{
    std::string text;
    for (const std::string &b : kButtons) text += before + b + after;
    return text;
}

// The number of entries a List-Next printed.
int entries(const std::string &listing)
{
    int n = 0;
    // The step of one past each match start keeps find from returning the same entry again.
    for (size_t at = 0; (at = listing.find("*** OUTPUT from ENV.", at)) != std::string::npos; at++) n++;
    return n;
}

}  // namespace

TEST(SignalDefinitionTranscript, DefinedAndClearedDefinitionsAreWhatTheEnvironmentSends)
{
    Scratch s;
    ChildResult r = s.run(
        "Define-Signal hourButton\nList-Signal-Definitions\nGoto-Path 1 1 1 1 0\nList-Next\nTop\n"
        "Clear-Signal-Definitions hourButton\nGoto-Path 1 1 1 1 0\nList-Next\nTop\n"
        "Clear-Signal-Definitions -\nList-Signal-Definitions\nDefine-Signal showTime\n"
        "Clear-Signal-Definitions showTime\n");
    EXPECT_EQ(between(r.out, 0), "");
    // hourButton stands twice: the definition just typed and the one the program starts with.
    EXPECT_EQ(between(r.out, 1), "hourButton\n" + eachButton("", "\n"));
    // Eight initial definitions and the typed one make nine inputs. Goto-Path took prompt 2, so
    // List-Next answers at 3.
    EXPECT_EQ(entries(between(r.out, 3)), 9);
    EXPECT_EQ(between(r.out, 5), "Signal definitions cleared.\n");
    std::string seven = between(r.out, 7);
    // Clearing by name removes both hourButton definitions: 9 - 2 = 7.
    EXPECT_EQ(entries(seven), 7);
    EXPECT_EQ(seven.find("hourButton"), std::string::npos) << seven;
    EXPECT_EQ(between(r.out, 9), "All signal definitions cleared.\n");
    EXPECT_EQ(between(r.out, 10), "");
    // Only what the environment can send is offered.
    EXPECT_EQ(between(r.out, 11), "Name was not found: showTime\n");
    EXPECT_EQ(between(r.out, 12), "Name was not found: showTime\n");
}

TEST(TestValueTranscript, DefineListAndTheLimits)
{
    struct Case {
        std::string input, output;
    };
    // The rows run in order in one process, and the row index is also the prompt index, so each
    // input must use up exactly one prompt. State carries over: "Define-Max-Test-Values -" shows
    // the value in force, 10 at first and 3 after the row that sets it.
    const Case cases[] = {
        {"Define-Test-Value integer 7",
         "Added test value for integer: 7\n" + kRebuilt},
        {"List-Test-Values", "\nSort integer:\n7\n"},
        {"Define-Test-Value integer x", "Illegal Integer value\nNo test value added.\n"},
        {"Define-Test-Value -", "Default name not allowed\nNo test value added.\n"},
        {"Define-Test-Value Foo 1", "Name was not found: Foo\nNo test value added.\n"},
        {"Define-Parameter-Test-Value hourButton", "The signal has no parameters.\n"},
        {"Define-Parameter-Test-Value showTime", "Name was not found: showTime\nNo parameter test value added.\n"},
        {"Define-Parameter-Test-Value -", "No parameter test value added.\n"},
        {"List-Parameter-Test-Values", ""},
        {"Define-Max-Test-Values -", "Max number of test values: 10\n\n" + kRebuilt},
        {"Define-Max-Test-Values 3", "Max number of test values: 3\n\n" + kRebuilt},
        {"Define-Max-Test-Values -", "Max number of test values: 3\n\n" + kRebuilt},
        {"Define-Max-Signal-Definitions 0", "Entry number may not be less than 1\n"},
        {"Define-Max-Signal-Definitions x", "Illegal input for instance number\n"},
        {"Define-Max-Signal-Definitions 4", "Max number of signal definitions: 4\n\n" + kRebuilt},
    };
    std::string input;
    for (const Case &c : cases) input += c.input + "\n";
    Scratch s;
    ChildResult r = s.run(input);
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(between(r.out, static_cast<int>(i)), cases[i].output) << cases[i].input;
}

TEST(SignalFileTranscript, PrototypesLoadedBelowTheRootAskOnceFirst)
{
    Scratch s;
    ChildResult saved = s.run("Save-Signal-Prototypes p.sig\nLoad-Signal-Definitions missing.sig\n"
                              "Save-Signal-Prototypes /dev/full\nSave-Test-Values /dev/full\n");
    EXPECT_EQ(between(saved.out, 0), "Signal definition prototypes saved on p.sig\n");
    EXPECT_EQ(between(saved.out, 1), "File missing.sig not found\n");
    // A device that takes no data: the lost lines are said, not "saved".
    EXPECT_EQ(between(saved.out, 2), "Error closing file /dev/full\n");
    EXPECT_EQ(between(saved.out, 3), "Error closing file /dev/full\n");
    // The blank before each line end is part of the saved format.
    EXPECT_EQ(s.file("p.sig"), eachButton("define-signal ", " \n"));

    // The question takes the console's answer; the file's lines then run as
    // commands on the reset tree.
    ChildResult loaded = s.run("Next 1\nLoad-Signal-Definitions p.sig\nno\nList-Signal-Definitions\nPrint-Path\n");
    // The question does not end in the command prompt, so "no" is taken as its answer and uses no
    // index. The eight file lines then take prompts 2 to 9, each echoed as the answer's text,
    // which puts List-Signal-Definitions at 10 and Print-Path at 11.
    EXPECT_EQ(between(loaded.out, 1), kQuestion);
    EXPECT_EQ(between(loaded.out, 2), "define-signal hourButton \n");
    // Loading adds to the initial definitions and does not replace them, so each name is listed
    // twice in a row.
    std::string twice;
    for (const std::string &b : kButtons) twice += b + "\n" + b + "\n";
    EXPECT_EQ(between(loaded.out, 10), twice);
    // "Next 1" had moved one step down; path 0 shows that the tree was reset.
    EXPECT_EQ(between(loaded.out, 11), "0\n");

    // Answered yes, the current state becomes the root before the lines run.
    ChildResult kept = s.run("Next 1\nLoad-Signal-Definitions p.sig\nyes\nPrint-Path\nList-Process Buttons\n");
    // The path is 0 here as well, because the state reached is now the root. The idle state of
    // Buttons is what shows that the state was kept.
    EXPECT_EQ(between(kept.out, 10), "0\n");
    EXPECT_NE(between(kept.out, 11).find("idle"), std::string::npos) << kept.out;
}

TEST(SignalFileTranscript, SavedTestValuesReplayInAFreshProcess)
{
    Scratch s;
    // Both runs end with these same commands, so their final output can be compared.
    const std::string lists = "List-Test-Values\nList-Parameter-Test-Values\nList-Signal-Definitions\n";
    ChildResult first = s.run("Define-Test-Value integer 7\nDefine-Signal snoozeButton\nSave-Test-Values tv.com\n" +
                              lists);
    EXPECT_EQ(between(first.out, 2), "Signal definitions saved on tv.com\n");
    std::string tv = s.file("tv.com");
    EXPECT_NE(tv.find("clear-test-values integer -\ndefine-test-value integer 7\n"), std::string::npos) << tv;
    EXPECT_NE(tv.find("clear-test-values boolean -\n"), std::string::npos);
    // The file clears each button before defining it. A fresh process already has one definition
    // per button, so without the clear a replay would end with one too many. snoozeButton gets a
    // second define line for the one typed above.
    std::string pairs;
    for (const std::string &b : kButtons) {
        pairs += "clear-signal-definitions " + b + "\ndefine-signal " + b + " \n";
        if (b == "snoozeButton") pairs += "define-signal snoozeButton \n";
    }
    // Guards the subtraction in the next check, which would wrap around if the file were shorter
    // than the expected ending.
    ASSERT_GE(tv.size(), pairs.size());
    EXPECT_EQ(tv.substr(tv.size() - pairs.size()), pairs);

    ChildResult second = s.run("Include-File tv.com\n" + lists);
    // Cuts from the last test value listing onwards, because the included file's lines add prompts
    // and the two runs no longer share indexes. substr throws when the listing is absent, so the
    // check on the second run comes before the comparison.
    auto tail = [](const std::string &out) { return out.substr(out.rfind("\nSort integer:\n")); };
    ASSERT_NE(second.out.find("\nSort integer:\n"), std::string::npos) << second.out;
    EXPECT_EQ(tail(first.out), tail(second.out));
}
