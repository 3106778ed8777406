// The command-line scanner and the name matcher.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "monitor/output.h"
#include "monitor/scanner.h"
#include "tests/monitor/output_fakes.h"
#include "tests/support/forkrun.h"

namespace {

// Puts a line where the scanner reads; reading past it gives end of input
// (no command file is open). Messages are captured into the ResultBuffer.
void Load(const std::string &line)
{
    ResetMonitor();
    CommandSource = xCommandFileCS;
    std::memcpy(xLineBuffer, line.c_str(), line.size() + 1);
    xScanPointer = xLineBuffer;
    xCaptureOutputOn();
    xResetResult();
}

// Tokens up to the end of the line as "code=text|...".
std::string Tokens(const std::string &line)
{
    Load(line);
    std::string all;
    char text[xTokenTextSize];
    // The bound ends the loop even if the scanner stops moving forward; a line in the table has
    // far fewer tokens.
    for (int i = 0; i < 100; i++) {
        int code = xScanToken(text);
        all += std::to_string(code) + "=" + text;
        // The end token is added before the loop stops, so each expected string closes with 53 or
        // 54 and has no bar after it.
        if (code == xxEoln || code == xxEoF)
            break;
        all += "|";
    }
    return all;
}

// One line with the tokens expected from it, in the form that Tokens builds, and the messages left
// in ResultBuffer. The codes are written as plain numbers, so a change in the token numbering
// shows up here.
struct TokenCase {
    const char *line;
    const char *tokens;
    const char *messages;
};

class TokenTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTable, Scans)
{
    const TokenCase &c = GetParam();
    // Must come before the check of ResultBuffer, because Tokens loads the line and so produces
    // the messages.
    EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
    EXPECT_STREQ(ResultBuffer, c.messages);
}

// Some cases turn on one character. "--" opens a note that a second "--" closes, so "a--note--b"
// gives a and b, while an open note runs to the newline, which still counts. A hyphen or dot
// inside a word belongs to it, but ".)" is a token of its own, so "(.1.)" gives 13, the word 1 and
// 14. A doubled quote stands for one inside the string, so "'a''" is still open at the line's end
// and gives 55.
INSTANTIATE_TEST_SUITE_P(Lines, TokenTable, ::testing::Values(
    TokenCase{"a--note--b\n", "0=a|0=b|53=", ""},
    TokenCase{"a -- note\n", "0=a|53=", ""},
    TokenCase{"a/*c*/b /* open\n", "0=a|0=b|53=", ""},
    TokenCase{"x->y\n", "0=x|34=|0=y|53=", ""},
    TokenCase{"x-y\n", "0=x-y|53=", ""},
    TokenCase{"(.1.)\n", "13=|0=1|14=|53=", ""},
    TokenCase{"x.y.) a#b_c'd@e^f\n", "0=x.y|14=|0=a#b_c'd@e^f|53=", ""},
    TokenCase{"'It''s'\n", "1='It''s'|53=", ""},
    TokenCase{"'a'LF'b'\n", "1='a'LF'b'|53=", ""},
    TokenCase{"'a'Lf' \"x \"\"y\"\n", "1='a'|0=Lf'|2=\"x \"\"y\"|53=", ""},
    TokenCase{"'abc\n", "55='abc|53=", "Missing end of string\n"},
    TokenCase{"'a''\n", "55='a''|53=", "Missing end of string\n"},
    TokenCase{"x '\n", "0=x|0='|53=", ""},
    TokenCase{"PROCESS Process proc\n", "39=PROCESS|39=Process|0=proc|53=", ""},
    TokenCase{"System package BLOCK service procedure operator substructure\n",
              "36=System|37=package|38=BLOCK|40=service|41=procedure|42=operator|"
              "43=substructure|53=", ""},
    TokenCase{"channel signalroute signal_route type null env SELF parent offspring Sender\n",
              "44=channel|45=signalroute|0=signal_route|46=type|47=null|48=env|49=SELF|"
              "50=parent|51=offspring|52=Sender|53=", ""},
    TokenCase{"<= < >\n", "26=|25=|27=|53=", ""},
    TokenCase{"/ : - + * , ; ^ ( ) . [ ] { } @ = ? ! \n",
              "3=|4=|5=|6=|7=|8=|9=|10=|11=|12=|17=|18=|19=|20=|21=|22=@|29=|31=|33=|53=", ""},
    TokenCase{"<< >> >= /= ?? -> *> (: :)\n",
              "23=|24=|28=|30=|32=|34=|35=|15=|16=|53=", ""},
    TokenCase{"? ?\n", "31=|31=|53=", ""},
    TokenCase{"a!b\"c\"(d)*e+f,g/h:i;j<k=l>m?n[o]p{q}r\n",
              "0=a|33=|0=b|2=\"c\"|11=|0=d|12=|7=|0=e|6=|0=f|8=|0=g|3=|0=h|4=|0=i|9=|"
              "0=j|25=|0=k|29=|0=l|27=|0=m|31=|0=n|18=|0=o|19=|0=p|20=|0=q|21=|0=r|53=", ""},
    TokenCase{"\t \n", "53=", ""},
    TokenCase{"", "54=", ""}));

TEST(Scanner, NewlinesSkippedAcrossLines)
{
    Load("a\n b\n");
    // With this set the newline after "a" is passed over like a blank, and the text ends with
    // xxEoF without an xxEoln before it.
    xScanAcrossLines = 1;
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_STREQ(text, "b");
    EXPECT_EQ(xScanToken(text), xxEoF);
}

TEST(Scanner, OverLongWordIsConsumedAndCut)
{
    // 300 characters against a buffer of 256: the first 255 are kept, with room for the zero, and
    // the rest are read and dropped. The next token is therefore "next" and not the tail of the
    // long word.
    std::string word(300, 'w');
    Load(word + " next\n");
    char text[256];
    EXPECT_EQ(xScanToken(text, sizeof text), xxErrorToken);
    EXPECT_EQ(std::string(text), std::string(255, 'w'));
    EXPECT_STREQ(ResultBuffer, "Token too long\n");
    EXPECT_EQ(xScanToken(text, sizeof text), xxId);
    EXPECT_STREQ(text, "next");

    // Pushed back, the whole word is read again.
    Load(word + "\n");
    xScanToken(text, sizeof text);
    // The text holds 255 characters, yet the pointer must go back over all 300, so the distance
    // cannot come from the length of the token text.
    xUnscanToken(xxErrorToken, text);
    EXPECT_EQ(xScanPointer, xLineBuffer);
}

TEST(Scanner, OverLongQuotedTextIsConsumed)
{
    Load("'" + std::string(400, 'q') + "' x\n");
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text), xxErrorToken);
    EXPECT_EQ(std::strlen(text), xTokenTextSize - 1);
    // Getting "x" here shows that the scanner went past the closing quote, though the text was cut
    // long before it.
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_STREQ(text, "x");
}

TEST(Scanner, Latin1InQuotedTextIsKept)
{
    // These bytes are negative where plain char is signed, so they test the character classes
    // outside ASCII. The literal is split after \xff because the b that follows would otherwise be
    // read as another hex digit.
    EXPECT_EQ(Tokens("'a\xff" "b' \xe9t\xe9\n"), "1='a\xff" "b'|0=\xe9t\xe9|53=");
}

struct UnscanCase {
    const char *line;
    int code;
    long back;   // characters moved back by the push-back
};

class UnscanTable : public ::testing::TestWithParam<UnscanCase> {};

TEST_P(UnscanTable, MovesBackOverTheToken)
{
    // Scans, pushes back and scans again. The second scan must give the same code and end at the
    // same place, so a push-back that goes too far or not far enough is caught even where the
    // token looks right.
    const UnscanCase &c = GetParam();
    Load(c.line);
    char text[xTokenTextSize];
    ASSERT_EQ(xScanToken(text), c.code);
    char *after = xScanPointer;
    xUnscanToken(c.code, text);
    EXPECT_EQ(after - xScanPointer, c.back);
    EXPECT_EQ(xScanToken(text), c.code);
    EXPECT_EQ(xScanPointer, after);
}

// Blanks before a token are not given back: "  word rest" moves 4 characters, not 6. Quoted text
// counts as typed, so "'It''s'" moves 7, and an unclosed string moves its 4 characters without the
// newline.
INSTANTIATE_TEST_SUITE_P(Tokens, UnscanTable, ::testing::Values(
    UnscanCase{"< x\n", xxLt, 1},
    UnscanCase{"> x\n", xxGt, 1},
    UnscanCase{"<= x\n", xxLe, 2},
    UnscanCase{"  word rest\n", xxId, 4},
    UnscanCase{"'It''s' rest\n", xxString, 7},
    UnscanCase{"PROCESS x\n", xxProcess, 7},
    UnscanCase{"offspring\n", xxOffspring, 9},
    UnscanCase{"@x\n", xxAt, 1},
    UnscanCase{"  \n", xxEoln, 1},
    UnscanCase{"'abc\n", xxErrorToken, 4}));

TEST(Scanner, EndOfBorrowedTextPushedBack)
{
    Load("");
    static char borrowed[] = "name";
    xSavedLineBuffer = xLineBuffer;
    xSavedScanPointer = xScanPointer;
    // The scanner now reads a text that has no newline, with the real line kept in the saved
    // pointers. The array is static because xLineBuffer still points to it when the test returns.
    xLineBuffer = xScanPointer = borrowed;
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_EQ(xScanToken(text), xxEoF);
    // The end of the text takes up no character, so pushing it back must not move onto the "e";
    // the next scan again ends at offset 4.
    xUnscanToken(xxEoF, text);
    EXPECT_EQ(xScanToken(text), xxEoF);
    EXPECT_EQ(xScanPointer, borrowed + 4);
    EXPECT_EQ(xScanTokenPrompt("P: ", nullptr, text), xxEoF);
}

// Scanning, pushing back and scanning again gives the same token and
// position, whatever the line.
TEST(Scanner, ScanUnscanScanAgree)
{
    const std::string alphabet = "abXY09-._'\"()<>=/*?!:;,+[]{}@^# \t\xff";
    // The fixed seed gives the same 2000 lines in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int line = 0; line < 2000; line++) {
        std::string text;
        int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; i++)
            text += alphabet[random() % alphabet.size()];
        Load(text + "\n");
        char first[xTokenTextSize], second[xTokenTextSize];
        // A line has at most 29 characters and a newline, so 100 steps are more than enough to
        // reach its end.
        for (int step = 0; step < 100; step++) {
            int code = xScanToken(first);
            char *after = xScanPointer;
            xUnscanToken(code, first);
            int again = xScanToken(second);
            ASSERT_EQ(code, again) << text;
            ASSERT_STREQ(first, second) << text;
            // The next step starts from this position, so a wrong one would spoil the checks that
            // follow.
            ASSERT_EQ(after, xScanPointer) << text;
            if (code == xxEoln || code == xxEoF)
                break;
        }
    }
}

TEST(Scanner, PromptIsNotPrintedInCommandFiles)
{
    Load("\n");
    // The pushed file becomes the source of input, and the answer is taken from its first line.
    xPushIncludeFile(CommandFile("answer\n"));
    char text[xTokenTextSize];
    EXPECT_EQ(xScanTokenPrompt("File name : ", nullptr, text), xxId);
    EXPECT_STREQ(text, "answer");
    EXPECT_STREQ(ResultBuffer, "answer\n");   // only the echo of the file line
}

TEST(Scanner, PromptAndHelpOnTheConsole)
{
    // Returns a function for the child to run, with help captured by value because the outer call
    // is over by then. The child prints the code and text after the prompts, so one string shows
    // both the dialogue and the result.
    auto ask = [](const char *help) {
        return [help] {
            ResetMonitor();
            CommandSource = xConsoleCS;
            std::strcpy(xLineBuffer, "\n");
            xScanPointer = xLineBuffer;
            char text[xTokenTextSize];
            int code = xScanTokenPrompt("P: ", help, text);
            std::printf("<%d %s>", code, text);
        };
    };
    // Without a help text, "?" only brings the prompt again, and the rest of that line is dropped.
    EXPECT_EQ(RunInChild(ask(nullptr), "? more\nfoo\n").out, "P: P: <0 foo>");
    // An empty line is an answer in itself and is returned as 53.
    EXPECT_EQ(RunInChild(ask(nullptr), "\n").out, "P: <53 >");
    // With a help text, "?" prints it in place of a second prompt, and the empty line after it
    // prints the help again where it would otherwise be returned as 53.
    EXPECT_EQ(RunInChild(ask("H "), "? more\n\nfoo\n").out, "P: H H <0 foo>");
}

TEST(Scanner, SkipLineStopsAfterTheNewline)
{
    // Both lines are in the buffer at once, so skipping too much would lose "next" as well.
    Load("rest of it\nnext\n");
    xSkipLine();
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_STREQ(text, "next");
}

// The result is 0 for no match, 1 for an abbreviation and 2 for the full name.
struct MatchCase {
    const char *typed;
    const char *name;
    int result;
};

class MatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTable, Matches)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(xMatchName(c.typed, c.name), c.result) << c.typed << " / " << c.name;
}

// Names are compared part by part between hyphens, without regard to case, and an underscore typed
// counts as a hyphen. Each typed part may be cut short: "d-o" fits "Default-Options" with 1. Later
// parts may be left out, as in "Sig", but not added, so "s-r" fails on "Signal". A blank ends the
// typed word, which gives "EXIT now" a 2, and an empty word fits as an abbreviation.
INSTANTIATE_TEST_SUITE_P(Names, MatchTable, ::testing::Values(
    MatchCase{"Sig", "Signal-Reset", 1},
    MatchCase{"signal_reset", "Signal-Reset", 2},
    MatchCase{"Signal-Resets", "Signal-Reset", 0},
    MatchCase{"d-o", "Default-Options", 1},
    MatchCase{"default_options", "Default-Options", 2},
    MatchCase{"", "Exit", 1},
    MatchCase{"ex", "Exit", 1},
    MatchCase{"Exit", "Exit", 2},
    MatchCase{"EXIT now", "Exit", 2},
    MatchCase{"Exits", "Exit", 0},
    MatchCase{"def-ru", "Define-Rule", 1},
    MatchCase{"-", "Exit", 0},
    MatchCase{"Examine-S", "Examine-State", 1},
    MatchCase{"s-r", "Signal", 0},
    MatchCase{"c-e-e", "Clear-Exhaustive-Exploration", 1},
    MatchCase{"x", "y", 0}));

}  // namespace
