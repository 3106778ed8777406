// Kinds, constructors, node memory and the growable buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "msc/gen_files/msctree.h"
#include "msc/msclib.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"
#include "tests/msc/kindtree.h"

namespace {

// Rebuilds preorder numbers and last(k) from the kind tree's text.
struct TreeReader {
    // Read position in the caller's text, which must stay unchanged while the reader is in use.
    const char *p;
    // Indexed by kind number: the highest number found among a kind and its descendants. A kind
    // without children has its own number here.
    int last[kMscKindCount];
    // The number of the kind read last, which is also how many have been read as long as the
    // numbering has no gaps.
    int count = 0;

    // Reads one kind and, by recursion, its children, and returns the highest number in that
    // subtree.
    int kind() { // name number [ ( kinds ) ]
        while (*p == ' ' || *p == ',') ++p;
        const char *name = p;
        while (isalpha((unsigned char)*p)) ++p;
        std::string n(name, p);
        // strtol also moves p past the digits.
        int num = (int)strtol(p, const_cast<char **>(&p), 10);
        EXPECT_EQ(n, msc_KindName(num));
        // Checked before the children are read, so a parent must come before them and no number
        // may be skipped.
        EXPECT_EQ(num, count + 1) << n; // preorder
        count = num;
        int max = num;
        while (*p == ' ') ++p;
        if (*p == '(') {
            // Each child overwrites max instead of being compared with it. In preorder the last
            // child has the highest numbers: a kind 5 with the leaves 6 and 7 ends with 7.
            ++p;
            while (*p != ')') max = kind();
            ++p;
        }
        last[num] = max;
        return max;
    }
};

TEST(MscTree, KindsArePreorderedWithTheirRanges) {
    std::string all;
    // The tree text comes in several parts, and the added space keeps the names and numbers at the
    // joins apart.
    for (const char *part : kKindTree) all += std::string(part) + " ";
    TreeReader r{all.c_str(), {}};
    while (*r.p && r.count < kMscKindCount - 1) {
        r.kind();
        while (*r.p == ' ') ++r.p;
    }
    EXPECT_EQ(r.count, 313);
    // Starts at 1, since 0 is not a kind in the tree.
    for (int k = 1; k < kMscKindCount; ++k) EXPECT_EQ(msc_KindLast(k), r.last[k]) << msc_KindName(k);
}

TEST(MscTree, IsType) {
    // kEvent covers 81 to 110, so 80 tests the value just below the range and the other two its
    // ends.
    MscNode *n80 = msc_MakeNode(80), *n81 = msc_MakeNode(81), *n110 = msc_MakeNode(110);
    EXPECT_FALSE(msc_IsType(n80, kEvent));
    EXPECT_TRUE(msc_IsType(n81, kEvent));
    EXPECT_TRUE(msc_IsType(n110, kEvent));
    // A null node belongs to no type, whatever kind is asked for.
    for (int k = 0; k < kMscKindCount; ++k) EXPECT_FALSE(msc_IsType(nullptr, k));
    for (int k = 1; k < kMscKindCount; ++k) EXPECT_EQ(msc_IsType(msc_MakeNode(k), kAnyMsc), k <= 209) << k;
}

TEST(MscTree, ElementKindsHaveNextFirst) {
    const char *list = "14 17 32-38 62-66 69-73 78 81-110 116 123-125 147-152 162-168 180-186 190-200 203 "
                       "206-209 215-217 220 223 226-229 233-251 254 263-265 268 271-281 284-290 293 297";
    bool elem[kMscKindCount] = {};
    for (const char *p = list; *p;) {
        char *e;
        // A single number is treated as a range of one, and b changes only when a dash follows.
        long a = strtol(p, &e, 10), b = a;
        if (*e == '-') b = strtol(e + 1, &e, 10);
        for (long k = a; k <= b; ++k) elem[k] = true;
        // Steps over the space between entries but stays on the terminator, which ends the loop.
        p = *e ? e + 1 : e;
    }
    for (int k = 0; k < kMscKindCount; ++k) EXPECT_EQ(msc_IsElementKind(k), elem[k]) << k;
}

TEST(MscTree, ConstructorsStoreFieldsInOrder) {
    // Has to come before the names are interned.
    msc_InitLibrary();
    MscPosition pos{};
    pos.line = 7;
    pos.column = 9;
    NamePair a = msc_InternName("a", 1), b = msc_InternName("b", 1);
    MscNode *x = msc_MakeNode(kNoEvent), *y = msc_MakeNode(kNoBefore), *z = msc_MakeNode(kNoAddress);
    // Neighbouring arguments differ, so a value stored one slot too far would be noticed. The
    // position takes slot 1.
    MscNode *n = msc_NewMsgInput(x, pos, y, a, z, x, y, z);
    EXPECT_EQ(n->kind, kMsgInput);
    EXPECT_EQ(n->mark, 0);
    EXPECT_EQ(n->f(0).node, x);
    EXPECT_EQ(msc_Pos(n)->line, 7);
    EXPECT_EQ(msc_Pos(n)->column, 9);
    EXPECT_EQ(n->f(2).node, y);
    EXPECT_EQ(n->f(3).name, a);
    EXPECT_EQ(n->f(4).node, z);
    EXPECT_EQ(n->f(5).node, x);
    EXPECT_EQ(n->f(6).node, y);
    EXPECT_EQ(n->f(7).node, z);
    MscNode *s = msc_NewSubstRefExpr(pos, 3, b, x);
    EXPECT_EQ(s->f(1).num, 3);
    EXPECT_EQ(s->f(3).name, b);
    EXPECT_EQ(s->f(6).node, x);
    MscNode *k = msc_NewKrvNow(12, 2, 50, 100);
    EXPECT_EQ(k->f(0).num, 12);
    EXPECT_EQ(k->f(3).num, 100);
    MscNode *r = msc_NewReset(x, pos, y, a, z, x, y);
    // The constructor has no argument for this slot, so it must start at 0. The trace version
    // below likewise starts as null.
    EXPECT_EQ(r->f(fReset_extra).num, 0);
    MscNode *m = msc_NewEventOrientedMsc(x, pos, a, y, z, x);
    EXPECT_EQ(m->f(fEventOrientedMsc_traceVersion).text, nullptr);
    EXPECT_EQ(m->f(fEventOrientedMsc_body).node, x);
    // There is one shared empty node per kind. Code that needs to store fields must make a node of
    // its own instead.
    EXPECT_EQ(msc_EmptyNode(kNoEvent), msc_EmptyNode(kNoEvent));
    EXPECT_EQ(msc_EmptyNode(kNoEvent)->kind, kNoEvent);
}

// An empty string gets a real copy, while null stays null, so callers can still tell the two
// apart.
TEST(MscTree, StrDup) {
    char *e = msc_StrDup("");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "");
    EXPECT_EQ(msc_StrDup(nullptr), nullptr);
}

TEST(MscTree, BufferGrowth) {
    // The capacity starts at 64 and doubles until the need is met, so 300 takes 64 through 128 and
    // 256 to 512. A need of 0 allocates nothing.
    struct Row { size_t from, needed, cap; } rows[] = {{0, 1, 64}, {64, 65, 128}, {64, 300, 512}, {0, 0, 0}};
    for (const Row &r : rows) {
        MscBuffer b{};
        if (r.from) msc_GrowBuffer(&b, r.from);
        msc_GrowBuffer(&b, r.needed);
        EXPECT_EQ(b.capacity, r.cap);
        free(b.text);
    }
}

TEST(MscTree, AppendFormat) {
    MscBuffer b{};
    msc_ClearBuffer(&b);
    msc_AppendFormat(&b, "%d|%%|%s|%c", -5, "s", 'c');
    EXPECT_STREQ(b.text, "-5|%|s|c");
    EXPECT_EQ(b.length, strlen(b.text));
    free(b.text);
}

TEST(MscTreeDeathTest, UnknownFormatAborts) {
    MscBuffer b{};
    // The pattern is anchored at both ends, so the message must be the only thing written before
    // the process dies.
    EXPECT_DEATH(msc_AppendFormat(&b, "%x", 1), "^Unknown format specifier %x\n$");
}

} // namespace
