/*
 * Feeds HMSC text to the reader, mostly from memory and once from a file, and checks the resulting
 * diagram, return code and message. Most cases start from one well-formed text, kTop, in which
 * topWith swaps a single fragment, so a failure points at that fragment. Read runs the reader and
 * keeps the diagram until the case ends. The helpers symbols and lines flatten a diagram into a
 * string, so that names, kinds, texts and order are compared in one step.
 */
#include <gtest/gtest.h>

#include <string>

#include "mscinput/hmsctext.h"
#include "tests/support/hmsc_files.h"

namespace {

const char *const kTop =
    "msc Top;\n"
    "expr L1;\n"
    "L1: SetTime seq (L2);\n"
    "L2: condition idle seq (L3 alt L4);\n"
    "L3: (SetTime alt empty) seq (L5);\n"
    "L4: empty seq (L5);\n"
    "L5: connect seq (L6);\n"
    "L6: end;\n"
    "endmsc;\n";

// Owns the diagram for one case. The destructor frees it after failed reads too, so the cases need
// no cleanup of their own.
struct Read {
    HmscDiagram diagram;
    int ok;
    std::string message;
    explicit Read(const std::string &text)
    {
        const char *m = nullptr;
        ok = xReadHmscTextBuffer(text.data(), text.size(), &diagram, &m);
        // A std::string cannot be built from null, so the reader has to set the message on success
        // as well; it is then the empty string.
        message = m;
    }
    ~Read() { xFreeHmscDiagram(&diagram); }
};

// Gives each symbol as name:kind, followed by the quoted text if there is one. The start symbol
// has no name and no text, so it appears as ":124 ".
std::string symbols(const HmscDiagram &d)
{
    std::string out;
    for (const HmscSymbol *s : d.symbols)
        out += s->name + ":" + std::to_string(s->kind) + (s->text.empty() ? "" : "'" + s->text + "'") + " ";
    return out;
}

// An end without a symbol is written "-". The nameless start symbol leaves its side blank instead,
// so ">L1" is the line from the start and "L1>-" a line that leads nowhere.
std::string lines(const HmscDiagram &d)
{
    std::string out;
    for (const HmscLine *l : d.lines)
        out += (l->source ? l->source->name : "-") + ">" + (l->target ? l->target->name : "-") + " ";
    return out;
}

// top.mpr with its line `from` replaced by `to`.
std::string topWith(const std::string &from, const std::string &to)
{
    std::string text = kTop;
    // Only the first occurrence is replaced. If the fragment is not found, the expectation names
    // it and replace then throws, because npos lies beyond the end of the text.
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(HmscTextReader, TopGivesItsSymbolsAndLines)
{
    Read r(kTop);
    ASSERT_EQ(r.ok, 1) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.diagram.name, "Top");
    EXPECT_EQ(r.diagram.source, 0);
    EXPECT_EQ(symbols(r.diagram),
              ":124 L1:117'SetTime' L2:127'idle' L3:117'SetTime alt empty' L4:117'empty' L5:126 L6:125 ");
    // The two alternatives after L2 become two lines, and L3 and L4 both lead to L5, so seven
    // lines join the seven symbols.
    EXPECT_EQ(lines(r.diagram), ">L1 L1>L2 L2>L3 L2>L4 L3>L5 L4>L5 L5>L6 ");
    for (const HmscSymbol *s : r.diagram.symbols)
        EXPECT_EQ(s->objectId, -1);
    for (const HmscLine *l : r.diagram.lines)
        EXPECT_EQ(l->objectId + l->kind, 0);
}

TEST(HmscTextReader, NodeTextsAreRebuilt)
{
    // One outer pair of parentheses is dropped and inner ones stay, so "((A))" gives "(A)".
    // Keywords come back in lower case, the blanks around commas go, and an underscore at a line
    // end joins the name across the break.
    struct {
        const char *node, *text;
        int kind;
    } cases[] = {
        {"(A seq B alt C par D)", "A seq B alt C par D", 117},
        {"((A))", "(A)", 117},
        {"(exc opt loop <1,inf> (A seq B))", "exc opt loop <1,inf> (A seq B)", 117},
        {"(LOOP <3> A)", "loop <3> A", 117},
        {"(loop A)", "loop A", 117},
        {"(Empty)", "empty", 117},
        {"condition a, b,c", "a,b,c", 127},
        {"Set_\n   Time", "Set_Time", 117},
        {"/* a comment */ A", "A", 117},
    };
    for (auto &c : cases) {
        Read r(topWith("SetTime seq (L2)", std::string(c.node) + " seq (L2)"));
        ASSERT_EQ(r.ok, 1) << c.node << ": " << r.message;
        // The replaced node is L1, which is symbols[1] because the start symbol comes first.
        EXPECT_EQ(r.diagram.symbols[1]->text, c.text) << c.node;
        EXPECT_EQ(r.diagram.symbols[1]->kind, c.kind) << c.node;
    }
}

TEST(HmscTextReader, ErrorsNameTheLineAndTheToken)
{
    struct {
        std::string text, message;
    } cases[] = {
        {topWith("L2: condition idle seq (L3 alt L4);", "L2: gate;"), "syntax error (line 4): \"gate\"\n"},
        {topWith("L5: connect seq (L6);", "L5: expr L7; L7: end; endexpr seq (L6);"),
         "HMSC with parallel composition (line 7): \"expr\"\n"},
        {topWith("L4: empty seq (L5);", "L4: empty seq L5;"), "syntax error (line 6): \"L5\"\n"},
        {topWith("L6: end;", "L6: end"), "syntax error (line 9): \"endmsc\"\n"},
        {topWith("expr L1;", "expr L1; L0: A seq (L1) comment 'x' ;"), ""},
        {topWith("endmsc;\n", "endmsc;\nmsc Again;\nexpr L1;\nL1: end;\nendmsc;\n"),
         "syntax error (line 10): \"msc\"\n"},
        {topWith("L1: SetTime", "L1: (a by b)"), "syntax error (line 3): \"by\"\n"},
        {topWith("L1: SetTime", "L1: _x"), "syntax error (line 3): \"_\"\n"},
        {topWith("L1: SetTime", "L1: ('unclosed"), "syntax error (line 3): \"\"\n"},
        {"msc Top;\nexpr L1;\n", "syntax error (line 3): \"\"\n"},
        {topWith("L1: SetTime", "L1: " + std::string(501, '(') + "A" + std::string(501, ')')),
         "yacc stack overflow (line 3): \"(\"\n"},
    };
    for (auto &c : cases) {
        Read r(c.text);
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(r.ok, c.message.empty()) << c.text;
    }
    // At the limit the nesting still reads.
    Read deep(topWith("L1: SetTime", "L1: " + std::string(500, '(') + "A" + std::string(500, ')')));
    EXPECT_EQ(deep.ok, 1) << deep.message;
}

TEST(HmscTextReader, UndefinedSuccessorGivesALineWithoutTarget)
{
    Read r(topWith("L1: SetTime seq (L2)", "L1: SetTime seq (L9)"));
    ASSERT_EQ(r.ok, 1) << r.message;
    // Ten characters cover the start line, L1's line to the undefined L9 and the first letter of
    // the next line.
    EXPECT_EQ(lines(r.diagram).substr(0, 10), ">L1 L1>- L");
}

TEST(HmscTextReader, BasicMscStatementsAreReadAndBuildNothing)
{
    const std::string basic =
        "msc SetTime;\n"
        "inst e, Buttons : process <<AlarmClock/B>> Buttons, Control : block Ctl;\n"
        "env_0 : instancehead;\n"
        "Buttons_1 : instancehead process Buttons decomposed;\n"
        "instance Control : system S;\n"
        "env_0 : out setTimeButton,1 to Buttons_1;\n"
        "Buttons_1 : in setTimeButton,1 from env_0;\n"
        "Control_3 : out displayTime,3(0, (1), ')') to env;\n"
        "Control_3 : in m ( ) from env comment 'c';\n"
        "Control_3 : action 'a';\n"
        "Control_3 : create P(1);\n"
        "Control_3 : set T,4 (5); reset T,4; timeout T;\n"
        "concurrent; endconcurrent;\n"
        "condition idle shared all; condition busy shared a, b;\n"
        "reference r: A alt loop <2> B shared all;\n"
        "reference (A);\n"
        "text 'free text';\n"
        "stop; endinstance;\n"
        "endmsc;\n";
    Read alone(basic);
    EXPECT_EQ(alone.ok, 1) << alone.message;
    EXPECT_TRUE(alone.diagram.symbols.empty());
    // A basic MSC may stand before the HMSC. It adds nothing, so the count is still the start
    // symbol plus L1 to L6.
    Read both(basic + kTop);
    EXPECT_EQ(both.ok, 1) << both.message;
    EXPECT_EQ(both.diagram.symbols.size(), 7u);
}

TEST(HmscTextReader, FromAFile)
{
    ScratchDir dir;
    std::string path = dir.file("top.mpr", kTop);
    HmscDiagram d;
    const char *message = nullptr;
    EXPECT_EQ(xReadHmscText(path.c_str(), &d, &message), 1);
    EXPECT_EQ(d.symbols.size(), 7u);
    xFreeHmscDiagram(&d);
    // Uses d again after it was freed, this time for a path that does not exist; the message then
    // carries no line or token.
    EXPECT_EQ(xReadHmscText((dir.path + "/nosuch.mpr").c_str(), &d, &message), 0);
    EXPECT_STREQ(message, "Could not read file.");
}

}  // namespace
