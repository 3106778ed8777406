/*
 * Feeds configuration texts to the parser and compares its result, its messages and the
 * configuration printed afterwards. The table covers typed input, where a syntax error ends the
 * parse; the tests after it cover command files, where the parser skips the broken part and goes
 * on, and the limits on lengths, atoms, nesting and input. Parsed statements are added to one
 * global configuration, so each test clears it before the next one starts.
 */
#include <gtest/gtest.h>

#include "tests/testgen/conf_fixture.h"

using namespace conftest;

namespace {

struct MessageCase {
    const char *text;
    // 1 when the parse was aborted, 0 when it reached its end. Messages about ignored or replaced
    // parts still go with 0.
    int result;
    std::string out;
    const char *print;   // null: not compared
};

const char *const ignoredParam = "The parameter specification is ignored.";

// Messages are compared to the letter. The signal showTime has two parameters, so a specification
// may use $1 to $2 and a name $0 to $2; with several signals in the header the smallest count
// decides, hence 0-0 next to setTimeButton. One token can give two messages: the five digits of
// $00001 are read as 10000, which then fails the range check.
const MessageCase kInteractive[] = {
    {"TRANSLATE Foo END End", 1,
     block("Invalid signal name.") + block("Error in TRANSLATE statement. The configuration is aborted."), ""},
    {"Translate-X END End", 1,
     block("syntax error") + block("Error in TRANSLATE statement. The configuration is aborted."), ""},
    {"FOO END End", 1, block("syntax error") + block("Syntax error. The configuration is aborted."), ""},
    {"TRANSLATE showTime IF TRUE THEN CONSTRAINT NAME ; END END End", 1,
     block("syntax error") + block("Error in IF statement. The configuation is aborted."), ""},
    {"PLACE \"S*\" IN \"G\" + $1 END End", 0,
     block("Parameter references only allowed in translation rules and functions.",
           "The parameter reference is ignored."),
     "PLACE \"S*\"\n  IN \"G\"\nEND\n\n"},
    {"TRANSLATE showTime CONSTRAINT PARS $00001 END End", 0,
     block("Number is too big (>= 10000). 10000 is used instead.") +
         block("Parameter number out of range (Valid range is 1-2).", ignoredParam),
     "TRANSLATE \"showTime\"\nEND\n\n"},
    {"TRANSLATE showTime CONSTRAINT NAME \"S\" + $3 END End", 0,
     block("Parameter number out of range (Valid range is 0-2).", "The parameter reference is ignored."),
     "TRANSLATE \"showTime\"\n  CONSTRAINT NAME   \"S\"\nEND\n\n"},
    {"TRANSLATE showTime CONSTRAINT PARS $1 PARS $1 END End", 0,
     block("Constraint parameter 1 specified again.", ignoredParam),
     "TRANSLATE \"showTime\"\n  CONSTRAINT PARS   $1=\"Par1\"\nEND\n\n"},
    {"TRANSLATE showTime CONSTRAINT MATCH $1 TESTSUITE CONSTS $1 END End", 0,
     block("Test suite constant for parameter 1 conflictswith matching expression or test suite parameter.",
           ignoredParam),
     "TRANSLATE \"showTime\"\n  CONSTRAINT MATCH  $1=\"*\"\nEND\n\n"},
    {"ASP-TYPES \"a\" + f(\"x\") END End", 0,
     block("Function calls only allowed in translation rules, test suite structure rules and functions.",
           "The function call is ignored."),
     "ASP-TYPES\n  \"a\"\nEND\n\n"},
    {"ASP-TYPES \"a\" END ASP-TYPES \"b\" END End", 0,
     block("ASP-TYPES rule is redefined.", "The previous definition is removed."), "ASP-TYPES\n  \"b\"\nEND\n\n"},
    {"ASP-TYPES \"[ab\" END End", 1,
     block("Invalid pattern.") + block("Error in ASP-TYPES statement. The configuration is aborted."), ""},
    {"ASP-TYPES \"abc\nEND End", 0, block("End of line reached in text. Missing \" is added."),
     "ASP-TYPES\n  \"abc\"\nEND\n\n"},
    // Header rules: a wildcard stops the signal check (P = 999), @n counts
    // the header's atoms, a header holds no references.
    {"TRANSLATE \"show*\" CONSTRAINT NAME @2 PARS $999 END End", 0,
     block("Atom number out of range (Valid range is 1-1).", "The atom reference is ignored."),
     "TRANSLATE \"show*\"\n  CONSTRAINT NAME   \"\"\n             PARS   $999=\"Par999\"\nEND\n\n"},
    {"TRANSLATE setTimeButton CONSTRAINT PARS $1 END End", 0,
     block("Signal does not have any parameters.", ignoredParam), "TRANSLATE \"setTimeButton\"\nEND\n\n"},
    {"PLACE \"a\" + $1 IN @1 END End", 0,
     block("Parameter references only allowed in translation rules and functions.",
           "The parameter reference is ignored."),
     "PLACE \"a\"\n  IN @1\nEND\n\n"},
    {"PLACE \"a\" IN $1 END End", 0,
     block("Parameter references only allowed in translation rules and functions.",
           "The parameter reference is ignored."),
     "PLACE \"a\"\n  IN \"\"\nEND\n\n"},
    {"TRANSLATE showTime | setTimeButton CONSTRAINT NAME $1 END End", 0,
     block("Parameter number out of range (Valid range is 0-0).", "The parameter reference is ignored."),
     nullptr},
    {"FUNCTION f TRUE : $31 END End", 0,
     block("Parameter number out of range.", "The parameter reference is ignored."), nullptr},
    {"FUNCTION f TRUE : @1 END End", 0,
     block("Atom references only allowed in translation and test suite structure rules.",
           "The atom reference is ignored."),
     nullptr},
    {"TRANSLATE showTime CONSTRAINT NAME \"a\" NAME \"b\" END End", 0,
     block("Constraint name specified again.", "The constraint name specification is ignored."),
     "TRANSLATE \"showTime\"\n  CONSTRAINT NAME   \"a\"\nEND\n\n"},
    // End of input before the final END, and a stray token at the top.
    {"ASP-TYPES \"a\" END", 1, block("syntax error"), "ASP-TYPES\n  \"a\"\nEND\n\n"},
    {"End", 0, "", ""},
};

// Empty, but TEST_P needs a class that carries the row type.
class ConfMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(ConfMessages, Interactive)
{
    const MessageCase &c = GetParam();
    Parsed p = parse(c.text);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.out, c.out);
    // Aborted rows mostly expect an empty print: the broken statement must leave nothing behind.
    if (c.print) {
        EXPECT_EQ(printed(), c.print);
    }
    // Rows may run in one process, and rules left over would show up in the print of the next row.
    xClearConfiguration();
}

INSTANTIATE_TEST_SUITE_P(Table, ConfMessages, testing::ValuesIn(kInteractive));

TEST(ConfParse, CommandFileSkipsBrokenStatementsAndNumbersLines)
{
    Parsed p = parse("\nTRANSLATE Foo END\nASP-TYPES \"a\" END\nEnd", 1);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.out,
              "Error in line 2 (relative to command):\n  Invalid signal name.\n"
              "Error in line 2 (relative to command):\n  Error in TRANSLATE statement. The statement is ignored.\n");
    EXPECT_EQ(printed(), "ASP-TYPES\n  \"a\"\nEND\n\n");
    xClearConfiguration();
}

TEST(ConfParse, CommandFileRecoversAtTopLevelAndInIf)
{
    // Two depths of recovery. FOO is skipped up to its END at the top level. The broken IF ends at
    // its own END, so the TRANSLATE around it goes on and keeps the name "x".
    Parsed p = parse("FOO END\n"
                     "TRANSLATE showTime IF TRUE THEN CONSTRAINT NAME ; END\n"
                     "  CONSTRAINT NAME \"x\" END\n"
                     "End",
                     1);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.out,
              "Error in line 1 (relative to command):\n  syntax error\n"
              "Error in line 1 (relative to command):\n"
              "  Syntax error. The configuration is skipped up to the next 'END'.\n"
              "Error in line 2 (relative to command):\n  syntax error\n"
              "Error in line 2 (relative to command):\n  Error in IF statement. The statement is ignored.\n");
    EXPECT_EQ(printed(), "TRANSLATE \"showTime\"\n  CONSTRAINT NAME   \"x\"\nEND\n\n");
    xClearConfiguration();
}

// After an error "syntax error" is not reported again until three tokens
// were taken; the END that closes the recovery is the first of them.
TEST(ConfParse, SyntaxErrorsSuppressedForThreeTokens)
{
    // The END after FOO is the first token taken, so the error at the next ';' comes too early and
    // only the skip is reported. END and ASP-TYPES make two, so the second ';' is silent as well
    // and only the statement message appears. After END, ASP-TYPES, "a" and END the last ';' is
    // reported in full.
    Parsed p = parse("FOO END ; END ASP-TYPES ; END ASP-TYPES \"a\" END ; END End", 1);
    // The text has no line break, so all messages share this prefix.
    std::string err = "Error in line 1 (relative to command):\n  ";
    std::string skipped = err + "Syntax error. The configuration is skipped up to the next 'END'.\n";
    EXPECT_EQ(p.out, err + "syntax error\n" + skipped + skipped +
                         err + "Error in ASP-TYPES statement. The statement is ignored.\n" +
                         err + "syntax error\n" + skipped);
    EXPECT_EQ(p.result, 0);
    xClearConfiguration();
}

TEST(ConfParse, StatementsStoredBeforeAnAbortStay)
{
    // Typed input stops at FOO with result 1, but the ASP-TYPES statement was complete by then and
    // is kept.
    Parsed p = parse("ASP-TYPES \"a\" END FOO END End");
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(printed(), "ASP-TYPES\n  \"a\"\nEND\n\n");
    xClearConfiguration();
}

TEST(ConfParse, LaterParseGoesInFrontInItsOwnOrder)
{
    parse("TRANSLATE showTime END End");
    // The configuration is not cleared between the two parses. The new rules go before showTime as
    // a group, and "a*" stays before "b*".
    parse("TRANSLATE \"a*\" END TRANSLATE \"b*\" END End");
    EXPECT_EQ(printed(), "TRANSLATE \"a*\"\nEND\n\nTRANSLATE \"b*\"\nEND\n\nTRANSLATE \"showTime\"\nEND\n\n");
    xClearConfiguration();
}

TEST(ConfParse, KeywordsInAnyCaseAndCommentsSkipped)
{
    // The comment runs to the line break, so the END inside it closes nothing. The print shows the
    // normal form: SIGNAL is dropped and TO NAME becomes CONSTRAINT NAME.
    Parsed p = parse("translate SIGNAL showTime # a comment END\n to name \"x\" end asp-types \"y\" END end");
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(printed(), "TRANSLATE \"showTime\"\n  CONSTRAINT NAME   \"x\"\nEND\n\nASP-TYPES\n  \"y\"\nEND\n\n");
    xClearConfiguration();
}

TEST(ConfParse, LongIdentifierAndTextAreCut)
{
    // 256 characters is the shortest identifier that is too long. Identifier and text are each cut
    // to 255 with a message of their own, and the parse still succeeds.
    std::string id(256, 'a');
    Parsed p = parse("ASP-TYPES " + id + ", \"" + std::string(300, 'b') + "\" END End");
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.out, block("Identifier is too long. Only first 255 characters are used.") +
                         block("Text is too long. Only first 255 characters are used."));
    EXPECT_EQ(printed(), "ASP-TYPES\n  \"" + std::string(255, 'a') + "\",\n  \"" + std::string(255, 'b') +
                             "\"\nEND\n\n");
    xClearConfiguration();
}

TEST(ConfParse, HeaderAtomLimit)
{
    std::string at, past;
    // Joins thirty atoms with " + " between them but not in front of the first. The 31st, added in
    // past, breaks the limit, and for typed input that aborts the parse.
    for (int i = 0; i < 30; i++) at += (i ? " + " : "") + std::string("\"a*\"");
    past = at + " + \"a\"";
    EXPECT_EQ(parse("PLACE " + at + " IN \"G\" END End").result, 0);
    xClearConfiguration();
    Parsed p = parse("PLACE " + past + " IN \"G\" END End");
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.out, block("Term too large.", "Terms in statement headers are only allowed to comprise 30 atoms.") +
                         block("Error in PLACE statement. The configuration is aborted."));
    xClearConfiguration();
}

TEST(ConfParse, DeepCallsOverflowWithoutCrash)
{
    std::string text = "TRANSLATE showTime CONSTRAINT NAME ";
    // The calls are never closed, so the parser has to keep them all on its stack until it gives
    // up. The overflow is reported alone, with no message about the statement.
    for (int i = 0; i < 25000; i++) text += "f(";
    Parsed p = parse(text);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.out, block("yacc stack overflow"));
    xClearConfiguration();
    // At the limit the nesting is still read.
    text.clear();
    for (int i = 0; i < 3000; i++) text += "f(";
    // The closing brackets must match the 3000 opened calls, otherwise the result would be a
    // syntax error and say nothing about depth.
    p = parse("FUNCTION g TRUE : " + text + "\"x\"" + std::string(3000, ')') + " END End");
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.out, "");
    xClearConfiguration();
}

TEST(ConfParse, InputPastItsBoundIsASyntaxError)
{
    // The blanks carry no meaning but count as input, so the bound is passed inside the second
    // statement.
    std::string text = "ASP-TYPES \"a\" END ASP-TYPES " + std::string(50000, ' ') + "\"b\" END End";
    Parsed p = parse(text);
    EXPECT_EQ(p.result, 1);
    // The outcome is that of a text that ends before its final End: a bare syntax error, with the
    // statement stored before it kept.
    EXPECT_EQ(p.out, block("syntax error"));
    EXPECT_EQ(printed(), "ASP-TYPES\n  \"a\"\nEND\n\n");
    xClearConfiguration();
}

}  // namespace
