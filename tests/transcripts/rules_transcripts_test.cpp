// The rule, signal-definition, variable-mode and symbol-table commands of
// the real program, each table row in a fresh process, with the command
// prompts taken out of the output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/childprocess.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";
// The program prints a rule from its parsed form, so spacing, brackets and line breaks differ from
// the text typed in kDefine.
const std::string kRule = "exists p : Control |\n  ( state( p ) = SettingTime )\n";
const std::string kDefine = "Define-Rule exists p : Control | state(p) = SettingTime;";
// Begins with an empty line of its own, which follows the message about the offending word where
// there is one.
const std::string kSyntax = "\nsyntax error\nRule not loaded.\n";

// Takes the input as one text with its newlines, so a rule can run over several lines. The prompts
// go first, then the start text, which is kept if it is not as expected so that the difference
// stays visible.
std::string run(const std::string &input)
{
    ChildRun child;
    child.args = {"-nokrv"};
    child.input = input;
    ChildResult r = runChild(child);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    std::string out = r.out;
    for (size_t at = out.find(kPrompt); at != std::string::npos; at = out.find(kPrompt, at))
        out.erase(at, kPrompt.size());
    EXPECT_EQ(out.rfind(kStart, 0), 0u);
    return out.substr(out.rfind(kStart, 0) == 0 ? kStart.size() : 0);
}

struct Row {
    const char *name;
    std::string input;
    std::string out;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Row.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

class RuleTranscript : public testing::TestWithParam<Row> {};

TEST_P(RuleTranscript, Output)
{
    EXPECT_EQ(run(GetParam().input), GetParam().out);
}

// Built from kDefine, kRule and kSyntax, which must stay above it, since these objects are
// initialised in the order they are written. A rule reaches to its semicolon, over line ends if
// need be, and the rest of that line is read as the next command. The root has depth 1, so depth()
// = 1 holds there. A second definition is refused until Clear-Rule, but a rule that failed to load
// leaves nothing to clear. Off abbreviates Offspring, and a quoted pattern such as 'alarmOn*' also
// selects a variable.
const Row kRows[] = {
    {"DefineAndPrint", kDefine + "\nPrint-Rule\nPrint-Evaluated-Rule\n",
     "Rule loaded.\n" + kRule + "\n" + "Rule not evaluated\n"},
    {"EvaluateAtRoot", kDefine + "\nEvaluate-Rule\n",
     "Rule loaded.\nEvaluating rule:\n" + kRule + "\nRule not satisfied\n"},
    {"EvaluateInSettingTime", kDefine + "\nGoto-Path 1 1 1 1 5 1 1 0\nEvaluate-Rule\n",
     "Rule loaded.\nEvaluating rule:\n" + kRule + "\nUser-defined rule satisfied.\n"},
    {"DefinedTwiceThenCleared", kDefine + "\n" + kDefine + "\nClear-Rule\nClear-Rule\nPrint-Rule\n",
     "Rule loaded.\nRule already defined\nRule cleared\nNo rule defined\nNo rule defined\n"},
    {"DepthAtRootAndTheRestOfTheLine", "Define-Rule depth() = 1; Print-Rule\nEvaluate-Rule\n",
     "Rule loaded.\n( depth() = 1 )\nEvaluating rule:\n( depth() = 1 )\nUser-defined rule satisfied.\n"},
    {"ContinuedOnTheNextLine", "Define-Rule depth()\n= 1;\nPrint-Rule\n",
     "Rule loaded.\n( depth() = 1 )\n"},
    {"PromptedRule", "Define-Rule\ndepth() = 1;\n", "Rule definition : Rule loaded.\n"},
    {"Ambiguous", "Define-Rule exists p : Control | idle = state(p);\nPrint-Rule\n",
     "\nAmbiguous token: idle\n" + kSyntax + "No rule defined\n"},
    {"UnknownName", "Define-Rule exists p : Control | state(p) = Foo;\n",
     "\nParse error at: Foo\n" + kSyntax},
    {"VariableTwice", "Define-Rule exists p | exists p;\n", "\nSymbol p already defined\n" + kSyntax},
    {"IntegerBeyond32Bits", "Define-Rule exists p : Control | p->TimeHour = 99999999999;\n",
     "\nParse error at: 99999999999\n" + kSyntax},
    {"FailedThenDefined", "Define-Rule true = ;\nDefine-Rule depth() = 1;\n",
     "\nsyntax error\nRule not loaded.\nRule loaded.\n"},
    {"VariableModes",
     "Define-Variable-Mode Control Off Skip\nDefine-Variable-Mode Control Off Compare\n"
     "Define-Variable-Mode Control alarmOnNow Skip\nDefine-Variable-Mode Buttons Sender Skip\n"
     "Define-Variable-Mode Memory Parent Compare\n",
     "Variable mode for Control: Offspring is Skip.\nVariable mode for Control: Offspring is Compare\n"
     "Variable mode for Control: alarmOnNow is Skip.\nVariable mode for Buttons: Sender is Skip.\n"
     "Variable mode for Memory: Parent is Compare.\n"},
    {"VariableModeErrors",
     "Define-Variable-Mode Control Foo Skip\nDefine-Variable-Mode Control 'alarmOn*' Skip\n"
     "Define-Variable-Mode Control Sender Maybe\nDefine-Variable-Mode -\n",
     "Incorrect variable name\nVariable mode for Control: alarmOnNow is Skip.\nIllegal variable mode\n"
     "Incorrect process/process type.\n"},
    {"AllSignals", "Signal-Disable -\nSignal-Disable -\nSignal-Enable -\nSignal-Enable -\n",
     "All signal definitions disabled.\nAll signal definitions already disabled.\n"
     "All signal definitions enabled.\nAll signal definitions already enabled.\n"},
    {"OneSignal",
     "Signal-Enable hourButton\nSignal-Disable setTime\nSignal-Disable setTimeButton\n"
     "Signal-Disable showTime\nSignal-Disable Foo\n",
     "Signal definitions already enabled.\nSignal definitions disabled.\n"
     "Signal definitions already disabled.\nName was not found: showTime\nName was not found: Foo\n"},
    {"Reset", "Signal-Reset -\nSignal-Reset hourButton\n",
     "All signal definitions reset.\nSignal definitions reset.\n"},
};

// The row's name becomes the end of the test's name, as in Commands/RuleTranscript.Output/Reset,
// so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, RuleTranscript, testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The table rows run in the suite Commands/RuleTranscript, so this plain TEST can share the name
// without sharing the fixture class.
TEST(RuleTranscript, ValuesAfterEvaluation)
{
    std::string out = run(kDefine + "\nGoto-Path 1 1 1 1 5 1 1 0\nEvaluate-Rule\nPrint-Evaluated-Rule\n");
    // Cuts behind the evaluation's last line; 11 is the length of the searched text with its
    // newline.
    std::string values = out.substr(out.rfind("satisfied.\n") + 11);
    // The index is left out of the comparison. The indentation gives the depth in the rule: urEq
    // stands under urExists, and its two operands under urEq.
    EXPECT_EQ(values.rfind("\nurExists Type=Boolean Value=1 Symb=p Type=Control Index=", 0), 0u) << values;
    EXPECT_NE(values.find("\n  urEq Type=Boolean Value=1 "), std::string::npos);
    EXPECT_NE(values.find("\n    urState Type=StateId Value=SettingTime "), std::string::npos);
    EXPECT_NE(values.find("\n    urStateId Type=StateId Value=SettingTime IdNode=SettingTime "),
              std::string::npos);
    EXPECT_EQ(values.back(), '\n');
}

// The refused rule's remaining lines are read as commands; the next rule
// is defined as usual.
TEST(RuleTranscript, DeepRulesAreRefused)
{
    // Both rules nest 20000 deep, one through its operators and the other through 100 lines of 200
    // open brackets. The second has no semicolon at all, so the next Define-Rule works only if
    // reading the rule really stopped at the overflow.
    std::string chain;
    for (int i = 0; i < 20000; i++) chain += "true = true and\n";
    std::string parens;
    for (int line = 0; line < 100; line++) parens += std::string(200, '(') + "\n";
    for (const std::string &rule : {chain + "true = true;\n", parens}) {
        std::string out = run("Define-Rule\n" + rule + "Define-Rule depth() = 1;\n");
        EXPECT_TRUE(out.rfind("Rule definition : \nyacc stack overflow\nRule not loaded.\n", 0) == 0);
        EXPECT_EQ(out.find("syntax error"), std::string::npos);
        const std::string loaded = "Rule loaded.\n";
        // Only the end is compared, as the leftover lines print replies in between. "Rule not
        // loaded." does not end in the searched text. The size test comes first because the
        // subtraction would wrap round on a shorter output.
        EXPECT_TRUE(out.size() > loaded.size() && out.compare(out.size() - loaded.size(), loaded.size(), loaded) == 0);
    }
}

// Resetting one signal's definitions keeps the environment's inputs.
TEST(RuleTranscript, ResetKeepsTheInputs)
{
    std::string out = run("Signal-Reset hourButton\nGoto-Path 1 1 1 1 0\nList-Next\n");
    // The entry number is part of the text, so losing an input listed earlier would move
    // snoozeButton and fail the test.
    EXPECT_NE(out.find("8:\n*** OUTPUT from ENV.\n*     Signal   : snoozeButton\n"), std::string::npos)
        << out;
}

TEST(SymbolTableTranscript, Listing)
{
    std::string out = run("xxSymbolTable\n");
    // The newline and the blanks in front of a name check its level in the listing. Both
    // parameters of displayTime must follow it directly.
    for (const char *line : {"\nSystem AlarmClock\n", "\nPackage Predefined\n", "\n  Block AlarmBlock\n",
                             "\n    Process Control\n", "\n      State SettingTime\n",
                             "\n      DCL alarmOnNow boolean\n", "\n  Signal displayTime\n"
                                                               "    SignalParameter (integer)\n"
                                                               "    SignalParameter (integer)\n",
                             "Process env\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // Steps on by one character, so overlapping finds count too: three newlines in a row hold two
    // empty lines.
    auto count = [&](const std::string &text) {
        int n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) n++;
        return n;
    };
    EXPECT_EQ(count("  Channel ch\n"), 1);
    EXPECT_EQ(count("    Signalroute UToB\n"), 1);
    EXPECT_EQ(count("Signal -\n"), 0);
    // This works only because run removes each prompt together with the newline in front of it.
    EXPECT_EQ(count("\n\n"), 0);
}

}  // namespace

namespace {

// States stored under the old variable modes would mix two identities: a
// change of mode clears a started search, keeping the mode unchanged does not.
TEST(RuleTranscript, VariableModeClearsAStartedSearch)
{
    const std::string search = "Define-Bit-State-Depth 5\nBit-State-Exploration\n";
    const std::string notStarted = "Bit-state exploration not started\n";
    // With the prompts gone, the reply to Continue-Bit-State-Exploration stands right behind the
    // mode line, so the two are searched for as one text.
    std::string out = run(search + "Define-Variable-Mode Control Sender Skip\nContinue-Bit-State-Exploration\n");
    EXPECT_NE(out.find("Sender is Skip.\n" + notStarted), std::string::npos) << out;
    out = run(search + "Define-Variable-Mode Control Sender Compare\nContinue-Bit-State-Exploration\n");
    EXPECT_EQ(out.find("Sender is Compare.\n" + notStarted), std::string::npos) << out;
}

}  // namespace
