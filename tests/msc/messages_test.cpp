// The message module: classes, limits, merged follow-ups, info rendering,
// and the default handler's output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msc/msclib.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

namespace {

// The text is copied into a string, so an entry does not depend on how long the sender keeps its
// buffer.
struct Delivered {
    int code, cls;
    std::string text;
};
// The sink is a plain function and cannot carry state, so the deliveries are collected in a global
// that SetUp empties.
std::vector<Delivered> gGot;

int Record(int code, int cls, const MscPosition *, const char *text) {
    gGot.push_back({code, cls, text});
    return 0;
}

struct MscMessages : testing::Test {
    MscPosition pos{};
    // The sink goes in last, after limit, counts and list are reset. A limit of 0 does not block
    // delivery: the tests that leave it at 0 still receive their messages.
    void SetUp() override {
        msc_InitLibrary();
        // Limits and counts are the library's for the whole process.
        msc_SetMessageLimit(0);
        msc_ResetMessageCounts();
        gGot.clear();
        xMscLibMessageSink = Record;
    }
    // The default handler tests further down set no sink themselves and count on this being put
    // back.
    void TearDown() override { xMscLibMessageSink = msc_DefaultMessageHandler; }
};

TEST_F(MscMessages, LimitCountsDroppedMessages) {
    msc_SetMessageLimit(10);
    // The limit stops the delivery, not the count: of 11 errors 10 arrive, and the count still
    // says 11.
    for (int i = 0; i < 11; ++i) msc_ErrorMessage(23, Error, &pos);
    EXPECT_EQ(gGot.size(), 10u);
    EXPECT_EQ(msc_MessageCount(Error), 11);
}

TEST_F(MscMessages, SyntaxErrorMergesTwoFollowUps) {
    // Four calls make one delivery with the code and class of the first. Message 34 adds the line
    // with the token found, 31 the expected tokens with their trailing blank, and 32 leaves no
    // text.
    msc_ErrorMessage(30, Error, &pos);
    msc_ErrorMessageI(34, Information, &pos, kInfoString, "Name");
    msc_ErrorMessageI(31, Information, &pos, kInfoString, "x y ");
    msc_ErrorMessage(32, Information, &pos);
    ASSERT_EQ(gGot.size(), 1u);
    EXPECT_EQ(gGot[0].code, 30);
    EXPECT_EQ(gGot[0].cls, Error);
    EXPECT_EQ(gGot[0].text, "syntax error\ntoken found    : Name\nexpected tokens: x y ");
}

TEST_F(MscMessages, DroppedErrorTakesItsFollowUps) {
    // Message 23 uses up the limit, so 30 is dropped. The follow-ups are of class Information,
    // which the limit does not hold back, so they would arrive alone if they were not dropped with
    // their error.
    msc_SetMessageLimit(1);
    msc_ErrorMessage(23, Error, &pos);
    msc_ErrorMessage(30, Error, &pos);
    msc_ErrorMessageI(34, Information, &pos, kInfoString, "Name");
    msc_ErrorMessageI(31, Information, &pos, kInfoString, "x");
    EXPECT_EQ(gGot.size(), 1u);
}

TEST_F(MscMessages, NeverDelivered) {
    msc_ErrorMessage(10, Repair, &pos);
    msc_ErrorMessage(33, Error, &pos);
    msc_ErrorMessage(10, Note, &pos);
    EXPECT_TRUE(gGot.empty());
    EXPECT_EQ(msc_MessageCount(Repair), 0);
}

TEST_F(MscMessages, InformationTextsAreNotLimited) {
    msc_SetMessageLimit(10);
    for (int i = 0; i < 20; ++i) msc_Message("t", 4, Information, &pos);
    EXPECT_EQ(gGot.size(), 20u);
}

TEST_F(MscMessages, InfoRendering) {
    int32_t seven = 7, lc[2] = {3, 5};
    char f = 0;
    NamePair name = msc_InternName("Wr itten", 8);
    // The 40 characters without a blank come out whole. The other text has 41, with a blank after
    // the 30th, and is cut at that blank.
    std::string forty(40, 'y'), cut = std::string(30, 'z') + " tail of it";
    // The class number decides how the untyped pointer is read: 1 as an integer, 6 as a truth
    // value, 14 as two integers, 16 as a name, 9 as a string. The pointer has to match its class;
    // class 4 only prints its own number.
    struct Row { int cls; const void *info; std::string text; } rows[] = {
        {1, &seven, "t: 7"}, {6, &f, "t: F"}, {14, lc, "t:    3,  5"}, {16, &name, "t: Wr itten"},
        {4, &seven, "t: info class: 4"}, {9, forty.c_str(), "t: " + forty},
        {9, cut.c_str(), "t: " + std::string(30, 'z') + " ..."}};
    for (const Row &r : rows) {
        gGot.clear();
        msc_MessageI("t", 4, Information, &pos, r.cls, r.info);
        ASSERT_EQ(gGot.size(), 1u);
        EXPECT_EQ(gGot[0].text, r.text) << r.cls;
    }
}

TEST_F(MscMessages, ErrorTexts) {
    // Both texts are padded to 15 characters, the length of "expected tokens", which lines up the
    // colons of a merged syntax error.
    EXPECT_STREQ(msc_ErrorText(33), "token inserted ");
    EXPECT_STREQ(msc_ErrorText(34), "token found    ");
    EXPECT_STREQ(msc_ErrorText(60), "ag: cyclic depdendencies");
    // A code without a text of its own falls back to its number.
    EXPECT_STREQ(msc_ErrorText(80), "error code: 80");
}

struct HandlerCase {
    int gen;
    bool sdlRef;
    const char *out;
};

TEST(MscDefaultHandler, ReferenceModes) {
    msc_InitLibrary();
    MscPosition p{};
    p.file = msc_InternFileName("f.mpr");
    p.line = 3;
    p.column = 5;
    MscPosition withSdl = p;
    withSdl.flags = kPosHasRef;
    msc_SetRefKind(withSdl.ref, kRefSDL);
    withSdl.ref.file = p.file;
    MscPosition withMsc = withSdl;
    msc_SetRefKind(withMsc.ref, kRefMSC);
    // Mode 0 prints plain positions. Mode 2 prefers the stored SDL reference and falls back to the
    // text position without one. Mode 3 uses the text position even if an SDL reference is there,
    // but the MSC reference checked after the loop is still used.
    const HandlerCase cases[] = {
        {0, false, "f.mpr,   3,  5: Error       cannot open input file\n"},
        {2, false, "#KRVREF(TEXT,f.mpr,3,5)\nError       cannot open input file\n\n"},
        {2, true, "#KRVREF(SDL,f.mpr)\nError       cannot open input file\n\n"},
        {3, true, "#KRVREF(TEXT,f.mpr,3,5)\nError       cannot open input file\n\n"},
    };
    for (const HandlerCase &c : cases) {
        ANO_genKRVRef = c.gen;
        testing::internal::CaptureStderr();
        msc_ErrorMessage(23, Error, c.sdlRef ? &withSdl : &p);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.out) << c.gen;
    }
    ANO_genKRVRef = 3;
    testing::internal::CaptureStderr();
    msc_ErrorMessage(23, Error, &withMsc);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#KRVREF(MSC,f.mpr)\nError       cannot open input file\n\n");
    ANO_genKRVRef = 2;
    testing::internal::CaptureStderr();
    // Calling the handler directly lets a class without a name through; it prints as its number.
    msc_DefaultMessageHandler(1, 9, &withSdl, "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#KRVREF(SDL,f.mpr)\nError class: 9 x\n\n");
}

TEST(MscDefaultHandlerDeathTest, BadGenKrvRef) {
    msc_InitLibrary();
    MscPosition p{};
 // The statement runs in a child process, so the value 4 does not reach the tests that follow.
 EXPECT_DEATH(
        {
            ANO_genKRVRef = 4;
            msc_ErrorMessage(23, Error, &p);
        },
        "^Internal error: Invalid value of ANO_genKRVRef\n$");
}

} // namespace
