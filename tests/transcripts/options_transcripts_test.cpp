// The option setting commands through the real program: their texts, the
// explored space they change, and the question below the root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitstate_live.h"
#include "tests/support/childprocess.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";
// Ends without a newline, so when the question is repeated its second copy follows directly on the
// first.
const std::string kQuestion = "State space options changed.\nChange root of behaviour tree to current system state : ";

// The four lines are searched for as one block, so a single differing number fails the row.
std::string searchFigures(int reports, int generated, int maxDepth, int minDepth)
{
    return "No of reports   : " + std::to_string(reports) + "\nGen states      : " + std::to_string(generated) +
           "\nMax depth       : " + std::to_string(maxDepth) + "\nMin depth       : " + std::to_string(minDepth) +
           "\n";
}

}  // namespace

TEST(OptionsTranscript, SetterTexts)
{
    // The output is what stands between the first prompt and the last. These tests keep the
    // prompts, so a row with two commands has one more prompt between their texts.
    struct Row {
        std::string input, output;
    };
    // The order of the kinds matters, because the row that logs all reports compares the complete
    // output.
    std::string allLogs;
    for (const char *kind : {"Deadlock", "ImplSigCons", "MaxQueueLength", "ChannelOutput", "Output", "Operator",
                             "Subrange", "Index", "Decision", "Create", "Import", "View", "MaxTransLen", "UserRule",
                             "MSCViolation", "MSCVerification", "Assertion", "UserSpecified", "Loop", "Observer",
                             "Optional", "UnionTag", "RefError", "Choice", "TreeWalk"})
        allLogs += std::string("Log all ") + kind + " reports\n";
    // A command that prints nothing still leaves its prompt: the two Set- commands together give
    // just one kPrompt here. A value missing on the command line is asked for and read from the
    // next line, and a question mark lists the choices and asks again. T and Ver are accepted as
    // abbreviations. Limits are tested just outside the range, as 6 where 5 is the highest
    // priority and 0 where 1 is the lowest.
    const std::vector<Row> rows = {
        {"Define-Transition Foo", "Unknown transition type\n"},
        {"Define-Scheduling X", "Unknown scheduling type\n"},
        {"Define-Symbol-Time X", "Unknown symbol time value\n"},
        {"Define-Timer-Progress off", "Timer progress off.\n"},
        {"Define-Timer-Progress x", "Timer progress not changed.\n"},
        {"Define-Spontaneous-Transition-Progress on", "Spontaneous transition progress on.\n"},
        {"Define-Condition-Check On", "MSC condition check on.\n"},
        {"Define-Report-Viewer-Autopopup Off", "Report viewer autopopup off.\n"},
        {"Define-MSC-Trace-Autopopup -", "MSC trace autopopup not changed.\n"},
        {"Define-MSC-Trace-Channels x", "MSC trace channels not changed.\n"},
        {"Define-MSC-Verification-Algorithm T", "MSC verification algorithm: TreeSearch.\n"},
        {"Define-MSC-Verification-Algorithm x", "MSC verification algorithm not changed.\n"},
        {"Define-MSC-Ignore-Parameters x", "MSC ignore parameters not changed. (off)\n"},
        {"Define-MSC-Search-Mode Ver\nDefine-MSC-Search-Mode x",
         "MSC search mode: Verification.\n" + kPrompt + "MSC search mode not changed. (Verification)\n"},
        {"Define-MSC-Skip-Internal-Instances On\nDefine-MSC-Skip-Internal-Instances x",
         "MSC skip internal instances options is set to 'On'.\n" + kPrompt +
             "MSC skip interal instances options is not changed (On).\n"},
        {"Define-Max-Input-Port-Length -", "Max input port length is unchanged: 3.\n"},
        {"Define-Max-Input-Port-Length 7", "Max input port length is set to 7.\n"},
        {"Define-Max-Instance 0", "Entry number may not be less than 1\n"},
        {"Define-Max-Transition-Length x", "Illegal input for instance number\n"},
        {"Define-MSC-Verification-Depth 50\nDefine-MSC-Verification-Depth -",
         "MSC verification search depth is set to 50.\n" + kPrompt},
        {"Define-Priorities 1 2 6", "Number may not be bigger than 5\n"},
        {"Define-Priorities 0", "Number may not be less than 1\n"},
        {"Define-Timer-Check-Level 3", "Number may not be bigger than 2\n"},
        {"Define-Timer-Check-Level 2", "MSC timer check level set to 2\n"},
        {"Define-Channel-Queue foo", "Name was not found: foo\nChannel queues not changed \n"},
        {"Define-Channel-Queue - Off", "Queue removed for channel ch.\n"},
        {"Define-Report-Log Deadlock Off", "No log for Deadlock reports\n"},
        {"Define-Report-Log x", "Report log not changed\n"},
        {"Define-Report-Log - All", allLogs},
        {"REF-Deref-Value-Notation", "Now printing value of data referenced by REF pointer without new.\n"},
        {"Detailed-Exa-Var", "Now printing struct default components.\n"},
        {"Set-Specification-All\nSet-Application-Internal", kPrompt},
        {"Define-Transition\nSDL", "Transition type : "},
        {"Define-Scheduling\n?\nFirst", "Scheduling type : All First : "},
    };
    for (const Row &row : rows) {
        BitStateRun r = bitStateRun(row.input + "\n");
        EXPECT_EQ(r.out, kStart + kPrompt + row.output + kPrompt) << row.input;
    }
}

TEST(OptionsTranscript, SettersChangeTheExploredSpace)
{
    // The setup commands run before the depth is set and the search started. The figures hold only
    // for that depth.
    struct Row {
        std::string setup;
        int depth;
        std::string figures;
    };
    // The row with an empty setup is the one to compare with: at depth 9 it generates 80 states,
    // and Symbol-Sequence at the same depth only 38. With a transition length of 1 the search ends
    // at depth 6 although 8 is allowed. Rows with different depths cannot be compared state by
    // state.
    const std::vector<Row> rows = {
        {"Define-Scheduling All", 4, searchFigures(0, 64, 4, 4)},
        {"Define-Channel-Queue ch On", 8, searchFigures(2, 34, 8, 7)},
        {"Define-Transition Symbol-Sequence", 9, searchFigures(2, 38, 9, 6)},
        {"", 9, searchFigures(2, 80, 9, 6)},
        {"Define-Max-Transition-Length 1", 8, searchFigures(10, 20, 6, 6)},
        {"Set-Specification-All\nSet-Application-Internal", 8, searchFigures(2, 32, 8, 6)},
    };
    for (const Row &row : rows) {
        BitStateRun r =
            bitStateRun(row.setup + "\nDefine-Tree-Search-Depth " + std::to_string(row.depth) + "\nTree-Search\n");
        EXPECT_NE(r.out.find(row.figures), std::string::npos) << row.setup << "\n" << r.out;
    }
    // The specification presets schedule all instances: four start transitions at the root.
    for (const char *setup : {"Define-Scheduling All", "Set-Specification-All", "Set-Specification-Internal"}) {
        BitStateRun all = bitStateRun(std::string(setup) + "\nList-Next\n");
        for (const char *line : {"1:\n", "2:\n", "3:\n", "4:\n"})
            EXPECT_NE(all.out.find(line), std::string::npos) << setup;
    }
    // The later preset wins: after Set-Application-All only one transition is offered at the root,
    // so there is no entry 2.
    BitStateRun first = bitStateRun("Set-Specification-All\nSet-Application-All\nList-Next\n");
    EXPECT_EQ(first.out.find("2:\n"), std::string::npos);
    BitStateRun queue = bitStateRun("Define-Channel-Queue ch On\nDefine-Tree-Search-Depth 8\nTree-Search\n");
    EXPECT_NE(queue.out.find("Queue added for channel ch.\n"), std::string::npos);
    // Seven steps and the closing 0, within the search depth of 8 set above.
    EXPECT_NE(queue.reports.find("#Path: 1 1 1 1 1 1 1 0\n"), std::string::npos);
}

TEST(OptionsTranscript, ChangeBelowTheRoot)
{
    // An answer other than yes or no, here maybe, brings the question again. After yes the state
    // below the root has become the root, so the path is 0 while Buttons is already idle.
    BitStateRun yes = bitStateRun("Next 1\nDefine-Scheduling All\nmaybe\nyes\nPrint-Path\nList-Process Buttons\n");
    EXPECT_NE(yes.out.find(kPrompt + kQuestion + kQuestion + kPrompt + "0\n"), std::string::npos) << yes.out;
    EXPECT_NE(yes.out.find("idle"), std::string::npos);
    // The path is 0 after no as well, so it cannot tell the two answers apart. Buttons, back in
    // its start state, shows that the tree returned to the old root.
    BitStateRun no = bitStateRun("Next 1\nDefine-Scheduling All\nno\nPrint-Path\nList-Process Buttons\n");
    EXPECT_NE(no.out.find(kPrompt + kQuestion + kPrompt + "0\n"), std::string::npos) << no.out;
    EXPECT_NE(no.out.find("start state"), std::string::npos);

    // The start-up file is never asked: its change resets the tree.
    ChildRun run;
    run.args = {"-nokrv"};
    run.input = "List-Next\n";
    // Next 1 leaves the root before the option changes, the situation in which the question
    // appears on standard input. Entry 4 in the list below proves both that the new scheduling is
    // in force and that the tree is back at its start.
    run.files = {{"valinit.com", "Next 1\nDefine-Scheduling All\n"}};
    ChildResult r = runChild(run);
    EXPECT_EQ(r.out.find("State space options changed."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("4:\n"), std::string::npos) << r.out;
}

TEST(OptionsTranscript, TraceChannelsKeepThePathAndHelpListsBothWords)
{
    // Trace channels do not alter the state space, so no question about the root comes and the
    // path survives, unlike after Define-Scheduling. The help shows the words On and Off and then
    // waits for the answer again.
    BitStateRun r = bitStateRun("Goto-Path 1 1 1 1 5 1 0\nDefine-MSC-Trace-Channels\n?\nOn\nPrint-Path\n");
    EXPECT_NE(r.out.find("MSC trace channels (on/off) : On Off : MSC trace channels on.\n" + kPrompt +
                         "1 1 1 1 5 1 0\n"),
              std::string::npos)
        << r.out;
}
