// The rule language over the alarm clock's symbol table: rule text to the
// printed rule, or to the messages of a refused rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "explore/rules.h"
#include "kernel/alloc.h"
#include "succ_fixture.h"

namespace {

// The rule text and the read position in it are file-level state because nextChar and giveBack
// take no arguments that could carry them. Both keep their values after a parse, so a test can
// look at what was left unread.
std::string text;
size_t at = 0;

// Hands out one character per call and -1 at the end, where the position stays put. The cast keeps
// a byte such as 0xFF at 255; as a signed char it would come out as -1 and look like the end of
// the text.
int nextChar()
{
    return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1;
}

void giveBack()
{
    // The position is unsigned: stepping back from 0 would wrap to a huge value, and nextChar
    // would then report the end at once.
    if (at > 0) at--;
}

// Parses the text: the messages, then the printed rule when it loads.
std::string parse(const std::string &rule)
{
    text = rule;
    // A previous parse leaves the position wherever it stopped, so each rule has to start again
    // from 0.
    at = 0;
    URSetCharSource({nextChar, giveBack});
    // The lambda captures nothing and reaches the loaded rule through xUserRule. A nonzero result
    // from URParseRule skips the printing, so a refused rule returns its messages alone.
    return sgOutput([] {
        if (URParseRule() == 0) URPrint(xUserRule, 0);
    });
}

void clear()
{
    URFree(xUserRule);
    // SeedsReplay tests this pointer to tell a loaded rule from a refused one, so no freed rule
    // may stay in it.
    xUserRule = nullptr;
}

// One row of the table. The name becomes part of a test name, so it must be unique and made of
// letters, digits or underscores; out is compared with the whole output, spaces and newlines
// included.
struct Case {
    const char *name;
    const char *rule;
    const char *out;
};

// GoogleTest finds this overload by argument lookup and shows the row's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// The full output of a refusal that has no more specific message in front of it.
const char *const kSyntax = "\nsyntax error\n";

class RuleLanguage : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { sgStart(); }
};

TEST_P(RuleLanguage, ParsesOrRefuses)
{
    // Counted after SetUp has run, so blocks taken by sgStart don't matter: only what the parse
    // takes and clear gives back is compared.
    int64_t before = xOutstandingKernelBlocks();
    EXPECT_EQ(parse(GetParam().rule), GetParam().out);
    clear();
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    // Names bound by a quantifier must be gone after the rule, loaded or refused; a leftover p
    // would make the next "exists p" a double definition.
    EXPECT_EQ(xRuleVariables, nullptr);
}

// Printed parentheses show the grouping: "1 = 1 and 2 = 2 or 3 = 3" puts the "and" pair inside the
// "or". Abbreviated names print in full, so "Cont" comes back as Control. The number 4294967297 is
// 2^32 + 1: cut to 32 bits it would be 1 and would wrongly match Control:1 or parameter 1, which
// other rows accept.
const Case kCases[] = {
    {"Exists", "exists p : Control | state(p) = SettingTime;",
     "exists p : Control |\n  ( state( p ) = SettingTime )\n"},
    {"AndBindsTighterThanOr", "1 = 1 and 2 = 2 or 3 = 3;",
     "( ( ( 1 = 1 ) and ( 2 = 2 ) ) or ( 3 = 3 ) )"},
    {"OrChainLeftToRight", "1 = 1 or 2 = 2 or 3 = 3 and 4 = 4;",
     "( ( ( 1 = 1 ) or ( 2 = 2 ) ) or ( ( 3 = 3 ) and ( 4 = 4 ) ) )"},
    {"NotBindsTightest", "not 1 = 1 and 2 = 2;", "( not ( ( 1 = 1 ) ) and ( 2 = 2 ) )"},
    {"ConditionReachesFar", "exists x | 1 = 1 or 2 = 2;", "exists x |\n  ( ( 1 = 1 ) or ( 2 = 2 ) )\n"},
    {"NotNegatesTheQuantifier", "not exists x | 1 = 1;", "not ( exists x |\n  ( 1 = 1 )\n )"},
    {"QuantifierWithoutCondition", "exists x and 1 = 1;", "( exists x\n and ( 1 = 1 ) )"},
    {"Parentheses", "(1 = 1 or 2 = 2) and 3 = 3;", "( ( ( 1 = 1 ) or ( 2 = 2 ) ) and ( 3 = 3 ) )"},
    {"Literals", "'a' = 'a' and 'ab' != '' and -5 < 1.5 and true != false;",
     "( ( ( ( a = a ) and ( ab !=  ) ) and ( -5 < 1.500000 ) ) and ( true != false ) )"},
    {"ProcessVariable", "exists p : Control | p->alarmOnNow = true;",
     "exists p : Control |\n  ( p->alarmOnNow = true )\n"},
    {"InstanceVariable", "Control:1->alarmOnNow = false;", "( Control:1->alarmOnNow = false )"},
    {"SignalParameter", "siexists s : displayTime | s->1 = 5;",
     "siexists s : displayTime |\n  ( s->1 = 5 )"},
    {"SignalInPort", "siexists s : alarmOn - Control:1;", "siexists s : alarmOn - Control:1 "},
    {"SignalOfAVariable", "exists p | siall s - p | to(s) = p;",
     "exists p |\n  siall s - p |\n    ( to( s ) = p )\n"},
    {"UnboundVariable", "sender(q) = null;", "\nParse error at: q\n\nsyntax error\n"},
    // "p" abbreviates "parent" where a PId is expected.
    {"KeywordAbbreviation", "sender(p) = null;", kSyntax},
    {"FunctionsOfPIds",
     "sender(self(Memory:1)) = parent(offspring(Memory:1)) and iplen(Display:1) >= maxlen();",
     "( ( sender( self( Memory:1 ) ) = parent( offspring( Memory:1 ) ) ) and "
     "( iplen( Display:1 ) >= maxlen() ) )"},
    {"InstnoAndDepth", "instno(Control) = instno() or depth() > 0;",
     "( ( instno( Control ) = instno() ) or ( depth() > 0 ) )"},
    {"NullAndEnv", "sender(Buttons:1) != null and type(Memory:1) = Memory or env = env;",
     "( ( ( sender( Buttons:1 ) != NULL ) and ( type( Memory:1 ) = Memory ) ) or ( ENV = ENV ) )"},
    {"Abbreviations", "ex p : Cont | sta(p) = idle;", "exists p : Control |\n  ( state( p ) = idle )\n"},
    // storeTime and storeAlarm share the prefix with "state".
    {"AmbiguousAbbreviation", "ex p : Cont | st(p) = idle;", "\nAmbiguous token: st\n\nsyntax error\n"},
    {"StateSearchedEverywhere", "exists p : Control | idle = state(p);",
     "\nAmbiguous token: idle\n\nsyntax error\n"},
    {"UnknownState", "exists p : Control | state(p) = Foo;", "\nParse error at: Foo\n\nsyntax error\n"},
    {"VariableTwice", "exists p | exists p;", "\nSymbol p already defined\n\nsyntax error\n"},
    {"IntegerBeyond32Bits", "depth() = 99999999999;", "\nParse error at: 99999999999\n\nsyntax error\n"},
    {"InstanceBeyond32Bits", "self(Control:4294967297) = null;",
     "\nParse error at: Control:4294967297\n\nsyntax error\n"},
    {"ParameterBeyond32Bits", "siexists s : displayTime | s->4294967297 = 1;",
     "\nParse error at: s->4294967297\n\nsyntax error\n"},
    {"PIdWithoutMinus", "siexists s : alarmOn Control:1;", "Type error at: Control:1\nsyntax error\n"},
    {"AndReadAfterThePId", "siexists s : alarmOn - Control:1 and X;",
     "\nPId or symbol expected.\n\nParse error at: and\n\nsyntax error\n"},
    {"NotAProcessVariable", "siexists s | s->alarmOnNow = true;",
     "\nRule variable is not a process: s\n\nsyntax error\n"},
    {"ProcessTypeNeeded", "exists p | p->alarmOnNow = true;",
     "Process type must be defined for p\nsyntax error\n"},
    {"UnknownProcessVariable", "exists p : Control | p->nothing = 1;",
     "\nUnknown process variable: nothing\n\nsyntax error\n"},
    {"NotASignal", "exists p : Control | p->1 = 1;", "\nRule variable is not a signal: p\n\nsyntax error\n"},
    {"MissingParameter", "siexists s : displayTime | s->3 = 1;",
     "Parse error: Parameter 3 of signal displayTime not found\nsyntax error\n"},
    {"UnknownProcess", "self(Nobody:1) = null;", "\nUnknown process type: Nobody\n\nsyntax error\n"},
    {"ParenthesisExpected", "depth x = 1;", "\nError at symbol: x\n\nsyntax error\n"},
    {"OperatorExpected", "depth() depth() = 1;", "\nError at symbol: depth\n\nsyntax error\n"},
    {"TermAlone", "depth();", kSyntax},
    {"ComparisonsDoNotChain", "1 = 1 = 1;", kSyntax},
    {"NoEnd", "depth() = 1", kSyntax},
    {"EqualsTwice", "1 == 1;", kSyntax},
};

// Without the name function the cases would be numbered; with it a single row can be picked by
// name in a test filter.
INSTANTIATE_TEST_SUITE_P(Rules, RuleLanguage, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RuleLanguageTypes, CharAndCharstringLiterals)
{
    sgStart();
    // The C++ escape puts a real newline between the last quotes. One ordinary character gives a
    // Char, while two, none or a lone newline give a CharString.
    parse("'a' = 'ab' and '' = '\n';");
    // The root is the "and", so its operands are the two comparisons, and their operands are the
    // literals.
    URNode *first = xUserRule->op1, *second = xUserRule->op2;
    EXPECT_EQ(first->op1->type, urtChar);
    EXPECT_EQ(first->op2->type, urtCharString);
    EXPECT_EQ(second->op1->type, urtCharString);
    EXPECT_EQ(second->op2->type, urtCharString);
    clear();
}

TEST(RuleLanguageEnd, TheSemicolonStaysUnread)
{
    sgStart();
    parse("depth() = 1; Print-Rule");
    // The position still points at the semicolon, so whatever reads next sees the end of the rule
    // first and then the following command.
    EXPECT_EQ(text.substr(at), "; Print-Rule");
    clear();
}

TEST(RuleLanguageEnd, NewlinesInsideARule)
{
    sgStart();
    EXPECT_EQ(parse("depth()\n=\n1\n;"), "( depth() = 1 )");
    clear();
}

// Deep rules are refused before any walk over them could exhaust the stack.
TEST(RuleLanguageDepth, DeepRulesAreRefused)
{
    sgStart();
    int64_t before = xOutstandingKernelBlocks();
    // Each text nests in its own way: "and" builds a tree that deepens to the left, the others
    // nest through function calls and negations.
    std::string chain, sends, nots;
    for (int i = 0; i < 20000; i++) chain += "true = true and ";
    // 10001 levels are refused here and 9998 load further down; the exact limit between them is
    // not pinned.
    for (int i = 0; i < 10001; i++) sends += "sender(";
    for (int i = 0; i < 10001; i++) nots += "not ";
    for (const std::string &rule : {std::string(20000, '('), chain + "true = true;",
                                    sends + "null" + std::string(10001, ')') + " = null;",
                                    nots + "1 = 1;"}) {
        EXPECT_EQ(parse(rule), "\nyacc stack overflow\n");
        EXPECT_EQ(xUserRule, nullptr);
        // Checked without calling clear, so the refusal itself must have freed the nodes built
        // before it.
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }
    // Just below the limit a rule loads, and every walk over it works: a
    // chain, and nested functions, whose walks recurse.
    std::string below, nested;
    for (int i = 0; i < 9998; i++) below += "1 = 1 and ";
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    // The full text has thousands of levels, and its opening already shows the left nesting.
    EXPECT_EQ(parse(below + "1 = 1;").rfind("( ( ( ", 0), 0u);
    EXPECT_EQ(UREval(xUserRule, xTreeRoot->state), 1);
    std::string values = sgOutput([] { URPrintValue(xUserRule, 0); });
    EXPECT_EQ(values.rfind("\nurAnd Type=Boolean Value=1 \n  urAnd", 0), 0u);
    clear();
    for (int i = 0; i < 9998; i++) nested += "sender(";
    EXPECT_EQ(parse(nested + "null" + std::string(9998, ')') + " = null;").rfind("( sender( sender( ", 0), 0u);
    // Holds because sender of null evaluates to null at every level, so the comparison with null
    // is true.
    EXPECT_EQ(UREval(xUserRule, xTreeRoot->state), 1);
    values = sgOutput([] { URPrintValue(xUserRule, 0); });
    EXPECT_EQ(values.rfind("\nurEq Type=Boolean Value=1 \n  urSender", 0), 0u);
    clear();
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

}  // namespace

namespace {

// The fuzz seeds, as the harness runs them: every one parses or is refused
// cleanly, and a loaded rule prints, evaluates and frees.
TEST(RuleCorpus, SeedsReplay)
{
    sgStart();
    int64_t before = xOutstandingKernelBlocks();
    std::string dir = std::string(IRU_SOURCE_DIR) + "/tests/explore/corpus/rule_parse_fuzz/";
    int seeds = 0;
    for (int i = 0; i < 100; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "seed%02d", i);
        std::string contents = sgReadFile((dir + name).c_str());
        // A number that yields no text is passed over and not counted, so the numbering may have
        // gaps.
        if (contents.empty()) continue;
        seeds++;
        parse(contents);
        if (xUserRule) {
            // The output is dropped: evaluating and printing only have to complete, whatever value
            // the rule has.
            sgOutput([] {
                UREval(xUserRule, xTreeRoot->state);
                URPrintValue(xUserRule, 0);
            });
        }
        clear();
        // Checked for each seed, so a leak is reported with the name of the seed that caused it.
        EXPECT_EQ(xOutstandingKernelBlocks(), before) << name;
    }
    // Keeps the test from passing on an empty or misplaced corpus, where the loop would check
    // nothing.
    EXPECT_GT(seeds, 20);
}

}  // namespace
