// Special comments: references, trace words, other records and their errors.
#include <gtest/gtest.h>

#include <string>

#include "msc/gen_files/mscscan_internal.h"
#include "msc/gen_files/msccomments.h"
#include "msc/msclib.h"
#include "msc/printmsc/printmsc.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Scans a text to its end; returns what stderr got.
std::string ScanAll(const std::string &in) {
    msc_InitLibrary();
    // Error references print this name, as in #KRVREF(TEXT,s.mpr,1,12), so the expected messages
    // below depend on it.
    msc_ParseFileIndex = msc_InternFileName("s.mpr");
    return CaptureStderr([&] {
        // Starting a new scan has to leave the pending reference and the records alone:
        // ErrorsLeaveTheStateAndCloseAtTheNextEnd scans twice and then reads what the first scan
        // left.
        msc_BeginScanner();
        msc_BeginText(in.data(), in.size());
        // The tokens are dropped. What the comments leave behind is read afterwards with Pending
        // and Records.
        while (msc_GetToken() != TOK_EOF) {
        }
    });
}

// Takes the pending reference out of the scanner, so a second call without a new reference gives
// "". The table test relies on this when it expects "" after the #krvref scan.
std::string Pending() {
    KrvRef r;
    return msc_TakeKrvRef(&r) ? msc_FormatKrvRef(r) : "";
}

// The records as "word=value;" (value printed for nodes).
std::string Records() {
    SpecCommentList *l;
    if (!msc_TakeSpecComments(&l)) return "";
    std::string s;
    for (int i = 0; i < l->count; ++i) {
        // A record that is neither SC_text nor SC_user shows its word alone, so "#A #B" comes out
        // as "#A;#B;".
        s += msc_GetParameterName(l->records[i].word);
        if (l->records[i].type == SC_text) s += std::string("=") + l->records[i].text;
        if (l->records[i].type == SC_user) {
            s += "=" + PrintMsc(l->records[i].node);
        }
        s += ";";
    }
    return s;
}

TEST(MscSpecComments, References) {
    struct Row { const char *in, *ref; } rows[] = {
        {"/* #KRVREF(TEXT,my  file ,12) */", "#KRVREF(TEXT,my file,12,1)"},
        {"/* #KRVREF(msc , f , 5 , 7 , 2) */", "#KRVREF(MSC,f,5,7,2)"},
        {"/* #KRVREF(SDL,f(P),17(3,4),8,9) */", "#KRVREF(SDL,f(P),17(3,4),8,9)"},
        {"/* #KRVREF(EXTERNAL,\"n\",\"say \"\"hi\"\"\") */", "#KRVREF(EXTERNAL,\"n\",\"say \"\"hi\"\"\")"},
        {"/* #KRVREF(SC,f) */", "#KRVREF(SC,f)"},
        {"/* #KRVREF(HMSC,f) */", "#KRVREF(HMSC,f)"},
        {"/* #KRVREF(OM,f) */", "#KRVREF(OM,f)"},
        {"/* #KRVREF(U2,f) */", "#KRVREF(U2,f)"},
        {"/* #KRVREF(SDL,f(7)) */", "#KRVREF(SDL,f(7))"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(ScanAll(r.in), "") << r.in;
        EXPECT_EQ(Pending(), r.ref) << r.in;
    }
    // The word is matched by case, so #krvref sets no reference and becomes an ordinary text
    // record that keeps its parentheses.
    EXPECT_EQ(ScanAll("/* #krvref(TEXT,f) */"), "");
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(Records(), "#krvref=(TEXT,f);");
}

TEST(MscSpecComments, TraceWords) {
    // The values of the trace words show without their outer parentheses, while the unknown word
    // #W keeps them in its text.
    struct Row { const char *in, *records; } rows[] = {
        {"/* #KRVNOW(12.50) */", "#KRVNOW=12.50;"},
        {"/* #KRVNOW(7) */", "#KRVNOW=7;"},
        {"/* #KRVSTATUS(lost) */", "#KRVSTATUS=LOST;"},
        {"/* #KRVMSCTRACE(2.0) */", "#KRVMSCTRACE=2.0;"},
        {"/* #KRVMSCPAR(a, (b)) */", "#KRVMSCPAR=a, (b);"},
        {"/* #A #B */", "#A;#B;"},
        {"/* #W(x (y)  z) */", "#W=(x (y) z);"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(ScanAll(r.in), "") << r.in;
        EXPECT_EQ(Records(), r.records) << r.in;
    }
    ScanAll("/* #KRVNOW(12.50) */");
    SpecCommentList *l;
    ASSERT_TRUE(msc_TakeSpecComments(&l));
    MscNode *now = l->records[0].node;
    EXPECT_EQ(now->kind, kKrvNow);
    // 12.50 is held in whole numbers: 12, then 2 fraction digits, their value 50 and the scale
    // 100. The digit count is what lets the final zero be printed again.
    EXPECT_EQ(now->f(0).num, 12);
    EXPECT_EQ(now->f(1).num, 2);
    EXPECT_EQ(now->f(2).num, 50);
    EXPECT_EQ(now->f(3).num, 100);
}

TEST(MscSpecComments, ErrorsLeaveTheStateAndCloseAtTheNextEnd) {
    // Ten fraction digits would need a scale of 10^10, and 99999999999 is as much out of reach of
    // a 32-bit number, so both rows must fail as NUMBER.
    struct Row { const char *body, *found, *expected; } rows[] = {
        {"#KRVNOW(1.2.3)", "1.2.3", "NUMBER"},
        {"#KRVNOW(1.1234567890)", "1.1234567890", "NUMBER"},
        {"#KRVREF(MSC,f,99999999999)", "99999999999", "NUMBER"},
        {"#KRVSTATUS(INCOMPLETE)", "INCOMPLETE", "SENT CONSUMED LOST DYNAMIC ..."},
        {"#KRVREF(FOO,f)", "FOO", "SDL MSC TEXT HMSC OM SC EXTERNAL"},
    };
    for (const Row &r : rows) {
        // Leaves a reference and a record behind on purpose. They are not taken until the faulty
        // comment has been scanned.
        ScanAll("/* #KRVREF(TEXT,keep,1) #Q */");
        std::string in = std::string("/* ") + r.body + " */ x";
        std::string err = ScanAll(in);
        EXPECT_EQ(err, "#KRVREF(TEXT,s.mpr,1," + std::to_string(in.find(r.found) + 1) +
                           ")\nError       error in special comment\ntoken found    : " + r.found +
                           "\nexpected tokens: " + r.expected + "\n\n")
            << r.body;
        EXPECT_EQ(Pending(), "#KRVREF(TEXT,keep,1,1)");
        EXPECT_EQ(Records(), "#Q;");
    }
}

TEST(MscSpecComments, ErrorInAFileAndNoReference) {
    // Starts as true so that the check below proves that the parser cleared it.
    bool ok = true;
    MscNode *t = nullptr;
    std::string err = CaptureStderr(
        [&] { t = ParseMsc("msc M;\n/* #KRVREF(FOO,f) */\na: out m to b;\nendmsc;\n", "sc.mpr", &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "#KRVREF(TEXT,sc.mpr,2,12)\nError       error in special comment\ntoken found    : FOO\nexpected "
                   "tokens: SDL MSC TEXT HMSC OM SC EXTERNAL\n\n");
    // The statement after the faulty comment is still in the tree, and no reference is printed
    // with it.
    EXPECT_EQ(PrintMsc(t), "msc M; a: out m to b; endmsc; ");
}

} // namespace

namespace {

TEST(MscSpecComments, StringsInValuesKeepTheirQuotes) {
    EXPECT_EQ(ScanAll("/* #W(a \"x */ \"\"y\"\"\" b) */"), "");
    EXPECT_EQ(Records(), "#W=(a \"x */ \"\"y\"\"\" b);");
}

} // namespace
