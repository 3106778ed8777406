// References, string sets and name pairs.
#include <gtest/gtest.h>

#include <string>

#include "host/msckit.h"
#include "msc/msclib.h"
#include "msc/utils/names.h"
#include "msc/utils/references.h"

namespace {

// Ref starts from a zeroed reference, sets its kind and then ORs the flags in, so what kindFlags
// already holds stays. The tests fill in such references and compare their formatted text, which
// depends on the flags as well as on the fields. The others intern strings and names and read them
// back, and copy a position. Each test initialises the library before it interns or formats
// anything.
KrvRef Ref(int kind, int flags) {
    KrvRef r{};
    msc_SetRefKind(r, kind);
    r.kindFlags |= (uint8_t)flags;
    return r;
}

TEST(MscReferences, Format) {
    msc_InitLibrary();
    KrvRef sdl = Ref(kRefSDL, kRefHasDiagram | kRefHasId | kRefHasPair1);
    sdl.file = msc_InternFileName("f");
    sdl.diagram = msc_InternDiagramName("P");
    sdl.id = 17;
    sdl.x1 = 3;
    sdl.y1 = 4;
    EXPECT_STREQ(msc_FormatKrvRef(sdl), "#KRVREF(SDL,f(P),17(3,4))");
    // A TEXT reference writes its second pair bare after the file, where SDL puts the first pair
    // in parentheses behind the id.
    KrvRef text = Ref(kRefTEXT, kRefHasPair2);
    text.file = sdl.file;
    text.x2 = 1;
    text.y2 = 2;
    EXPECT_STREQ(msc_FormatKrvRef(text), "#KRVREF(TEXT,f,1,2)");
    KrvRef msc = Ref(kRefMSC, kRefHasId);
    msc.file = sdl.file;
    msc.id = 5;
    EXPECT_STREQ(msc_FormatKrvRef(msc), "#KRVREF(MSC,f,5)");
    KrvRef ext = Ref(kRefEXTERNAL, 0);
    ext.extName = const_cast<char *>("n");
    ext.extText = const_cast<char *>("say \"hi\"");
    // Quotes inside an external text are doubled, so the closing quote stays recognisable.
    EXPECT_STREQ(msc_FormatKrvRef(ext), "#KRVREF(EXTERNAL,\"n\",\"say \"\"hi\"\"\")");
    // Without an id the pair has nothing to follow, so it is left out although its flag is set.
    KrvRef pairOnly = Ref(kRefSDL, kRefHasPair1);
    pairOnly.file = sdl.file;
    EXPECT_STREQ(msc_FormatKrvRef(pairOnly), "#KRVREF(SDL,f)");
}

TEST(MscReferences, StringSets) {
    msc_InitLibrary();
    int32_t a = msc_InternFileName("a.mpr");
    EXPECT_EQ(msc_InternFileName("a.mpr"), a);
    EXPECT_NE(msc_InternFileName("A.mpr"), a);
    EXPECT_STREQ(msc_GetFileName(a), "a.mpr");
    // Far past a 16-bit count.
    for (int i = 0; i < 40000; ++i) msc_InternParameterName(("#w" + std::to_string(i)).c_str());
    // Interning the last name again must find its existing entry, whose index is beyond 32767.
    EXPECT_STREQ(msc_GetParameterName(msc_InternParameterName("#w39999")), "#w39999");
}

TEST(MscReferencesDeathTest, NoSuchEntry) {
    msc_InitLibrary();
    EXPECT_DEATH(msc_GetFileName(-1), "^Internal error: No such entry in string set\n$");
}

TEST(MscReferences, CopyPosition) {
    msc_InitLibrary();
    MscPosition p{};
    p.flags = kPosHasComment | kPosHasSpecs;
    char comment[] = "note";
    p.comment = comment;
    // Only a non-null marker: it doesn't point to a real list, so the copy must not follow it.
    p.specs = reinterpret_cast<SpecCommentList *>(&p);
    MscPosition q;
    msc_CopyPosition(&q, p);
    // The copy owns a comment of its own, while the specs lose both pointer and flag, so the flags
    // keep matching the fields.
    EXPECT_EQ(q.flags, kPosHasComment);
    EXPECT_NE(q.comment, p.comment);
    EXPECT_STREQ(q.comment, "note");
    EXPECT_EQ(q.specs, nullptr);
}

TEST(MscNames, Normalised) {
    msc_InitLibrary();
    // Letter case and an underscore followed by blanks don't count, so both names share norm but
    // keep separate written forms.
    NamePair a = msc_InternName("My_ Msc", 7), b = msc_InternName("mymsc", 5);
    EXPECT_EQ(a.norm, b.norm);
    EXPECT_NE(a.written, b.written);
    // An underscore vanishes only together with blanks after it; at the end of the name, or before
    // another character, it stays. Blanks before an underscore go alone, and the byte above ASCII
    // is not folded to lower case.
    struct Row { std::string in, out; } rows[] = {
        {"a__b", "a__b"}, {"a_", "a_"}, {"a _b", "a_b"}, {"a_ b", "ab"}, {"ABC", "abc"}, {"\xC9t", "\xC9t"},
        {"a_\n  b", "ab"}};
    for (const Row &r : rows) {
        NamePair n = msc_InternName(r.in.data(), r.in.size());
        EXPECT_EQ(std::string(xMkIdentText(n.norm)), r.out) << r.in;
        EXPECT_EQ(std::string(xMkIdentText(n.written)), r.in);
    }
    NamePair e = msc_InternName("", 0);
    EXPECT_EQ(e, msc_NoName);
}

} // namespace
