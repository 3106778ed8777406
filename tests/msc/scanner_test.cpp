// The scanner: tokens and positions, two-word keywords, names, texts and
// unfinished constructs at the end of input.
#include <gtest/gtest.h>

#include <string>

#include "host/msckit.h"
#include "msc/gen_files/mscscan_internal.h"
#include "msc/msclib.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Scan runs the scanner over a text and collects each token with its position and, for names and
// strings, its text. Codes flattens that list into one line, so a table row can state the whole
// expected token sequence, ending in 0 for the end of input. The tests compare these lines, or
// look at single tokens where the position matters. The scanner keeps its state between calls, so
// Scan sets up file, text and parameter mode anew each time.
struct Tok {
    int token;
    int line, column;
    std::string text; // Name: written form; strings: the text
};

std::vector<Tok> Scan(const std::string &in, bool params = false) {
    msc_InitLibrary();
    msc_ParseFileIndex = msc_InternFileName("");
    msc_BeginScanner();
    msc_BeginText(in.data(), in.size());
    msc_SetParameterListMode(params);
    std::vector<Tok> out;
    // The limit ends the loop after 100 tokens should the scanner never reach the end of input.
    for (int guard = 0; guard < 100; ++guard) {
        int t = msc_GetToken();
        // Copied at once, because the next call to msc_GetToken reuses msc_TokenAttr.
        Tok k{t, msc_TokenAttr.line, msc_TokenAttr.column, ""};
        if (t == TOK_NAME) k.text = xMkIdentText(msc_TokenAttr.name.written);
        // Relies on the text-carrying tokens having consecutive numbers: 3 for strings, 4 for
        // qualifiers and 5 for parameter lists.
        if (t >= TOK_STRING && t <= TOK_PARAM) k.text = msc_TokenAttr.text;
        out.push_back(k);
        if (t == TOK_EOF) break;
    }
    return out;
}

std::string Codes(const std::vector<Tok> &toks) {
    std::string s;
    for (const Tok &t : toks) {
        s += std::to_string(t.token);
        if (!t.text.empty()) s += "\"" + t.text + "\"";
        s += " ";
    }
    return s;
}

TEST(MscScanner, TokenTable) {
    // The inputs are std::string so that rows with a zero byte keep their full length. Two words
    // join into one token only for certain pairs: "alt begin" is 103 even across a comment, while
    // "loop begin" stays 136 and 107. The second word must match whole, so "alt beginning" is 102
    // and a name.
    struct Row { std::string in; const char *codes; } rows[] = {
        {"alt /* c */ begin", "103 0 "},
        {"ALT End", "104 0 "},
        {"loop begin", "136 107 0 "},
        {"loop end", "137 0 "},
        {"alt", "102 0 "},
        {"alt beginning", "102 2\"beginning\" 0 "},
        {"Alt_x", "2\"Alt_x\" 0 "},
        {"L1 alt end2", "2\"L1\" 102 2\"end2\" 0 "},
        {"EndMsc instancehead INSTANCE", "120 135 135 0 "},
        {"'it''s'", "3\"it's\" 0 "},
        {"<<a>b>>", "4\"a>b\" 0 "},
        {"abc. x", "2\"abc.\" 2\"x\" 0 "},
        {"a_b. x", "2\"a_b\" 1 2\"x\" 0 "},
        {".5x", "2\".5x\" 0 "},
        {".", "1 0 "},
        {"\xE9", "1 0 "},
        {std::string("a\0b", 3), "2\"a\" 2\"b\" 0 "},
        {std::string("/*\0*/", 5), "1 0 "},
        {"/* # x #1 */", "0 "},
        {"; : , < > ( ) /", "6 7 8 9 10 11 12 13 0 "},
    };
    for (const Row &r : rows) EXPECT_EQ(Codes(Scan(r.in)), r.codes) << r.in;
}

TEST(MscScanner, Positions) {
    auto t = Scan("loop begin");
    EXPECT_EQ(t[1].line, 1);
    EXPECT_EQ(t[1].column, 6);
    auto s = Scan("x 'it''s'");
    EXPECT_EQ(s[1].column, 3);
    auto p = Scan("(a,(b),')')", true);
    // Nested parentheses and a quoted one don't end the list, and the outer pair is not part of
    // the text.
    EXPECT_EQ(Codes(p), "5\"a,(b),')'\" 0 ");
    // The list token carries the position of its closing parenthesis, the eleventh character,
    // whereas the string above has that of its opening quote.
    EXPECT_EQ(p[0].column, 11);
    auto crlf = Scan("msc M;\r\n  a: b;\r\n"), lf = Scan("msc M;\n  a: b;\n");
    ASSERT_EQ(crlf.size(), lf.size());
    for (size_t i = 0; i < lf.size(); ++i) {
        // A carriage return before the newline must neither add a line nor shift a column.
        EXPECT_EQ(crlf[i].line, lf[i].line);
        EXPECT_EQ(crlf[i].column, lf[i].column);
    }
    EXPECT_EQ(lf.back().line, 3); // after a final newline: next line, column 1
    EXPECT_EQ(lf.back().column, 1);
}

TEST(MscScanner, NameContinuesOverLines) {
    // An underscore followed by blanks and a line break carries the name on, so this is one name
    // of 12 characters and then x.
    auto t = Scan("order_ \n  no x");
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0].text, "order_ \n  no");
    msc_InitLibrary();
    NamePair n = msc_InternName("order_ \n  no", 12);
    EXPECT_STREQ(xMkIdentText(n.norm), "orderno");
    EXPECT_EQ(t[1].line, 2);
}

TEST(MscScanner, LongName) {
    auto t = Scan(std::string(100000, 'n'));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text.size(), 100000u);
}

TEST(MscScanner, EofInsideConstructs) {
    // The position is the opening character of the innermost construct.
    struct Row { const char *in; bool params; const char *mode; int column; } rows[] = {
        {"x /* open", false, "comment", 3}, {"x 'open", false, "string", 3},
        {"x <<open", false, "qualifier", 3}, {"x (open", true, "parameter list", 3},
        {"x ('open", true, "string", 4}};
    for (const Row &r : rows) {
        // The unfinished construct gives no token of its own, only the message: x is followed
        // directly by the end of input.
        std::string err = CaptureStderr([&] { EXPECT_EQ(Codes(Scan(r.in, r.params)), "2\"x\" 0 "); });
        EXPECT_EQ(err, "#KRVREF(TEXT,,1," + std::to_string(r.column) + ")\nError       EOF found in: " +
                           std::string(r.mode) + "\n\n")
            << r.in;
    }
}

} // namespace
