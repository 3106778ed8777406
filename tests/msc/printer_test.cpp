// The printer's output layer, and texts at size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "msc/gen_files/mscops.h"
#include "msc/printmsc/output.h"
#include "msc/printmsc/printmsc.h"
#include "tests/msc/mscfix.h"

namespace {

// Printed points the printer at a string, runs a function that prints, then copies the result out
// and frees the buffer, which belongs to the caller. The layer tests use it, or redirect output
// themselves, to check numbers, columns and the tab stop stack. The size tests parse very long or
// deeply nested texts, print the tree and often parse the print again, so parser, printer,
// comparison and traversal all meet the same input. Captured stderr shows whether anything was
// reported on the way.
std::string Printed(void (*fn)()) {
    char *s = nullptr;
    msc_PrintToString(&s);
    fn();
    std::string out(s);
    free(s);
    return out;
}

TEST(MscPrinterLayer, Numbers) {
    // The second argument is the width of the fraction, padded with zeros on the left: 42 at width
    // 3 gives 042, and width 0 drops the point too.
    EXPECT_EQ(Printed([] { msc_PrintNumber(5, 3, 42); }), "5.042");
    EXPECT_EQ(Printed([] { msc_PrintNumber(12, 2, 5); }), "12.05");
    EXPECT_EQ(Printed([] { msc_PrintNumber(7, 0, 0); }), "7");
}

TEST(MscPrinterLayer, Columns) {
    char *s = nullptr;
    msc_PrintToString(&s);
    EXPECT_STREQ(s, "");
    // The line break comes out as a space, yet the column starts again after it, so "ab cd" leaves
    // the column at 2, not 5.
    msc_PrintText("ab\ncd");
    EXPECT_STREQ(s, "ab cd");
    EXPECT_EQ(msc_PrintColumn(), 2);
    msc_PrintText("\t");
    EXPECT_EQ(msc_PrintColumn(), 8);
    // Tab stops lie eight columns apart: nine letters take the column from 8 to 17, and the tab
    // moves it on to 24.
    msc_PrintText("abcdefghi\t");
    EXPECT_EQ(msc_PrintColumn(), 24);
    free(s);
}

TEST(MscPrinterLayer, DeepNestingPrints) {
    std::string text = "msc M; a: ";
    for (int i = 0; i < 40; ++i) text += "opt begin; ";
    text += "stop; ";
    for (int i = 0; i < 40; ++i) text += "opt end; ";
    text += "endmsc; ";
    bool ok = false;
    // The text is already in the printer's own one-line form, so the print must give it back
    // exactly.
    std::string err = CaptureStderr([&] { EXPECT_EQ(PrintMsc(ParseMsc(text, "d.mpr", &ok)), text); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
    // Forty levels were opened and closed, so each tab stop pushed while printing must have been
    // popped again.
    EXPECT_EQ(msc_TabDepth(), 0);
}

TEST(MscPrinterLayerDeathTest, Underflow) {
    EXPECT_EXIT(
        {
            char *s;
            msc_PrintToString(&s);
            msc_PopTab();
        },
        testing::ExitedWithCode(2), "^Tab stop stack underflow\n$");
}

TEST(MscSize, MegabyteAction) {
    std::string x(1 << 20, 'x');
    std::string text = "msc M;\na: action '" + x + "';\nendmsc;\n";
    bool ok = false;
    std::string err = CaptureStderr([&] {
        MscNode *t = ParseMsc(text, "big.mpr", &ok);
        std::string p = PrintMsc(t);
        EXPECT_EQ(p, "msc M; a: action '" + x + "'; endmsc; ");
        // 1048576 letters plus 18 characters before them and 11 after.
        EXPECT_EQ(p.size(), 1048605u);
        // The source spans three lines and the print one, so equality must not depend on
        // positions.
        EXPECT_TRUE(msc_IsEqual(t, ParseMsc(p)));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

void Count(MscNode *) {}

TEST(MscSize, HundredThousandStatements) {
    std::string text = "msc M;\n";
    for (int i = 0; i < 100000; ++i) text += "a: out m to b;\n";
    text += "endmsc;\n";
    bool ok = false;
    std::string err = CaptureStderr([&] {
        MscNode *t = ParseMsc(text, "long.mpr", &ok);
        std::string p = PrintMsc(t);
        MscNode *again = ParseMsc(p);
        EXPECT_TRUE(msc_IsEqual(t, again));
        msc_Traverse(t, Count);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

TEST(MscSize, LongOperatorChainsStayShallow) {
    std::string text = "msc M;\na: reference A";
    for (int i = 0; i < 100000; ++i) text += " alt A";
    text += ";\nendmsc;\n";
    // Set to true first, so that false at the end shows the parser wrote it.
    bool ok = true;
    std::string err = CaptureStderr([&] {
        MscNode *t = ParseMsc(text, "chain.mpr", &ok);
        // The tree left by a failed parse must still be fit to print and compare; the results
        // themselves don't matter.
        PrintMsc(t);
        msc_IsEqual(t, t->f(fMscDocument_mscs).node);
    });
    EXPECT_FALSE(ok);
    EXPECT_NE(err.find("syntax error\ntoken found    : alt\n"), std::string::npos);
}

} // namespace

namespace {

// Nesting up to the level limit parses, prints, compares and is traversed;
// one level more is refused with one message.
TEST(MscSize, NestingAtTheLimit) {
    struct Row { const char *open, *inner, *close; } rows[] = {
        {"opt begin; ", "stop; ", "opt end; "},
        {"(", "A", ")"},
    };
    for (const Row &r : rows) {
        for (int levels : {500, 501}) {
            std::string body;
            for (int i = 0; i < levels; ++i) body += r.open;
            body += r.inner;
            for (int i = 0; i < levels; ++i) body += r.close;
            // The parenthesis row needs a reference expression around it and a closing semicolon,
            // which the opt row already has in its inner statement.
            std::string text = std::string(r.inner[0] == 'A' ? "msc M; a: reference " : "msc M; a: ") + body +
                               (r.inner[0] == 'A' ? ";" : "") + " endmsc;";
            bool ok = true;
            std::string err = CaptureStderr([&] {
                MscNode *t = ParseMsc(text, "n.mpr", &ok);
                // The second parse reports into the same capture, so at 500 levels the printed
                // text must also be accepted without a message.
                MscNode *again = ParseMsc(PrintMsc(t));
                msc_IsEqual(t, again);
                msc_Traverse(t, Count);
            });
            EXPECT_EQ(ok, levels == 500) << r.open << levels;
            EXPECT_EQ(err.empty(), levels == 500) << err;
        }
    }
}

} // namespace
