// Syntax errors: one message of the exact form, a tree always comes back.
#include <gtest/gtest.h>

#include "msc/gen_files/mscops.h"
#include "msc/gen_files/mscpars.h"
#include "tests/msc/mscfix.h"

namespace {

struct BadCase {
    const char *file;
    std::string text;
    const char *err;
    const char *printed; // null: not checked
};

TEST(MscBadInput, Table) {
    const BadCase cases[] = {
        {"noend.mpr", "msc M;\na: out m to b;\n",
         "#KRVREF(TEXT,noend.mpr,3,1)\nError       syntax error\ntoken found    : _EOF_\nexpected tokens: Name "
         "action all alt begin concurrent ...\n\n",
         "msc M; a: out m to b; endmsc; "},
        {"miss.mpr", "msc M;\na: out m to b\na: in n from c;\nendmsc;\n",
         "#KRVREF(TEXT,miss.mpr,3,1)\nError       syntax error\ntoken found    : Name\nexpected tokens: ; before "
         "comment \n\n",
         "msc M; a: out m to b; a: in n from c; endmsc; "},
        {"kw.mpr", "msc M;\na: send m to b;\nb: in m from a;\nendmsc;\n",
         "#KRVREF(TEXT,kw.mpr,2,4)\nError       syntax error\ntoken found    : Name\nexpected tokens: action alt "
         "begin concurrent ...\n\n",
         "msc M; a: b: in m from a; endmsc; "},
        {"tail.mpr", "msc M;\na: out m to b;\nendmsc;\nendmscdocument;\n",
         "#KRVREF(TEXT,tail.mpr,4,1)\nError       syntax error\ntoken found    : Name\nexpected tokens: _EOF_ msc "
         "\n\n",
         "msc M; a: out m to b; endmsc; "},
        {"open.mpr", "msc M;\n/* never closed\nendmsc;\n",
         "#KRVREF(TEXT,open.mpr,2,1)\nError       EOF found in: comment\n\n#KRVREF(TEXT,open.mpr,4,1)\nError    "
         "   syntax error\ntoken found    : _EOF_\nexpected tokens: Name all condition endmsc expr ...\n\n",
         nullptr},
        {"bin.mpr", "msc M;\n\xE9\xFF\nendmsc;\n",
         "#KRVREF(TEXT,bin.mpr,2,1)\nError       syntax error\ntoken found    : _unknown_\nexpected tokens: Name "
         "all condition endmsc expr ...\n\n",
         "msc M; endmsc; "},
        {"big.mpr", std::string(1 << 20, 'x'),
         "#KRVREF(TEXT,big.mpr,1,1)\nError       syntax error\ntoken found    : Name\nexpected tokens: msc "
         "mscdocument \n\n",
         "msc ; endmsc; "},
        {"empty.mpr", "",
         "#KRVREF(TEXT,empty.mpr,1,1)\nError       syntax error\ntoken found    : _EOF_\nexpected tokens: msc "
         "mscdocument \n\n",
         "msc ; endmsc; "},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.file);
        bool ok = true;
        MscNode *tree = nullptr;
        std::string err = CaptureStderr([&] { tree = ParseMsc(c.text, c.file, &ok); });
        EXPECT_FALSE(ok);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(err, c.err);
        if (c.printed) {
            EXPECT_EQ(PrintMsc(tree), c.printed);
        }
    }
}

TEST(MscBadInput, RepairedTreesEqualTheMendedText) {
    CaptureStderr([] {
        EXPECT_TRUE(msc_IsEqual(ParseMsc("msc M;\na: out m to b;\n"), ParseMsc("msc M;\na: out m to b;\nendmsc;\n")));
        EXPECT_TRUE(msc_IsEqual(ParseMsc("msc M;\na: out m to b;\nendmsc;\nendmscdocument;\n"),
                                ParseMsc("msc M;\na: out m to b;\nendmsc;\n")));
    });
}

TEST(MscBadInput, DeepReferenceStopsAtTheLevelLimit) {
    std::string text = "msc M;\na: reference " + std::string(10000, '(') + "A" + std::string(10000, ')') +
                       ";\nendmsc;\n";
    bool ok = true;
    std::string err = CaptureStderr([&] { ParseMsc(text, "deep.mpr", &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "#KRVREF(TEXT,deep.mpr,2,514)\nError       syntax error\ntoken found    : (\nexpected tokens: "
                   "Name empty \n\n");
}

TEST(MscBadInput, UnopenableFile) {
    CaptureStderr([] { ParseMsc("msc M;\na: out m to b;\nendmsc;\n"); });
    for (const char *name : {"missing.mpr", "/"}) {
        MscNode *tree = reinterpret_cast<MscNode *>(1);
        bool ok = true;
        std::string err = CaptureStderr([&] { ok = msc_ParseFile(&tree, name); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(tree, nullptr);
        EXPECT_EQ(err, "#KRVREF(TEXT," + std::string(name) + ",0,0)\nError       cannot open input file: mscscan\n\n");
    }
}

} // namespace
