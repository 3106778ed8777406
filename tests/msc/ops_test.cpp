// Tree operations: reversal, equality and traversal.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "msc/gen_files/mscops.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// The length passed is 1, so only the first character of a name counts.
MscNode *Item(const char *name, MscNode *next) { return msc_NewNameItem(next, msc_InternName(name, 1)); }

TEST(MscOps, ReverseList) {
    // The tree is not used: the parse is there to set up the library before nodes are built by
    // hand.
    ParseMsc("msc M; endmsc;");
    MscNode *e = msc_EmptyNode(kNoNameItem);
    MscNode *c = Item("c", e), *b = Item("b", c), *a = Item("a", b);
    MscNode *r = msc_ReverseList(a);
    // The list is reversed in place: c becomes the head, and a now links to the end node e, which
    // stays last. A list of one item and the bare end node come back as they are.
    EXPECT_EQ(r, c);
    EXPECT_EQ(c->f(0).node, b);
    EXPECT_EQ(b->f(0).node, a);
    EXPECT_EQ(a->f(0).node, e);
    MscNode *one = Item("x", e);
    EXPECT_EQ(msc_ReverseList(one), one);
    EXPECT_EQ(one->f(0).node, e);
    EXPECT_EQ(msc_ReverseList(e), e);
}

TEST(MscOps, Equality) {
    const char *base = "msc M; a: out m to b; a: in n from b; b: reset t; endmsc;";
    // Layout, comments and the case of letters do not count for equality; a message name and the
    // order of events do.
    struct Row { const char *other; bool equal; } rows[] = {
        {"msc M; /* c */ a: out m to b;\n a: in n from b; b: reset t; endmsc;", true},
        {"MSC m; A: OUT M TO B; a: in n from b; b: reset t; endmsc;", true},
        {"msc M; a: out m to b; a: in n from b; b: reset t; /* #KRVSTATUS(LOST) */ endmsc;", true},
        {"msc M; a: out m to b; a: in n from b; b: reset t; /* #KRVNOW(3) */ endmsc;", true},
        {"msc M; a: out x to b; a: in n from b; b: reset t; endmsc;", false},
        {"msc M; a: in n from b; a: out m to b; b: reset t; endmsc;", false},
    };
    // Messages of these parses do not matter here, so the captured text is thrown away. A failed
    // ASSERT_EQ inside leaves only the lambda.
    CaptureStderr([&] {
        for (const Row &r : rows) EXPECT_EQ(msc_IsEqual(ParseMsc(base), ParseMsc(r.other)), r.equal) << r.other;
        // An underscore followed by a blank continues the name, so "my_ msg" is the same name as
        // "mymsg".
        EXPECT_TRUE(msc_IsEqual(ParseMsc("msc M; a: out my_ msg to b; endmsc;"),
                                ParseMsc("msc M; a: out mymsg to b; endmsc;")));
        EXPECT_FALSE(msc_IsEqual(ParseMsc("msc M; a: reference A; endmsc;"),
                                 ParseMsc("msc M; a: reference (A); endmsc;")));
        MscNode *x = ParseMsc(base), *y = ParseMsc(base);
        EXPECT_TRUE(msc_IsEqual(x, y));
        // Field 0 links each event definition to the next, so two steps from the first lead to the
        // third, the one with the reset.
        MscNode *reset = x->f(fMscDocument_mscs).node->f(fEventOrientedMsc_body).node->f(0).node->f(0).node;
        reset = reset->f(fEventDef_events).node;
        ASSERT_EQ(reset->kind, kReset);
        // One changed number in a single field must be enough to make the trees differ, while a
        // tree still equals itself.
        reset->f(fReset_extra).num = 1;
        EXPECT_FALSE(msc_IsEqual(x, y));
        EXPECT_TRUE(msc_IsEqual(x, x));
        EXPECT_FALSE(msc_IsEqual(x, nullptr));
        EXPECT_TRUE(msc_IsEqual(nullptr, nullptr));
    });
}

std::vector<MscNode *> gSeen;
void Seen(MscNode *n) { gSeen.push_back(n); }

// Every node reachable through the followed fields, each once.
void Collect(MscNode *n, std::map<MscNode *, int> &all) {
    // Fields marked 'n' are entered by recursion and the one marked 'x' by the loop, so a long
    // list does not deepen the stack. Nodes already in the map end the walk.
    while (n && !all.count(n)) {
        all[n] = 1;
        // Kinds above kParamString are recorded, but no fields are looked up for them.
        if (n->kind > kParamString) return;
        const char *d = msc_KindFields(n->kind);
        MscNode *next = nullptr;
        for (int i = 0; d[i]; ++i) {
            if (d[i] == 'n') Collect(n->f(i).node, all);
            if (d[i] == 'x') next = n->f(i).node;
        }
        n = next;
    }
}

TEST(MscOps, TraverseOnceInPreorder) {
    MscNode *doc = ParseMsc(ReadFile(CorpusDir() + "ok/basic.mpr"));
    gSeen.clear();
    msc_Traverse(doc, Seen);
    std::map<MscNode *, int> all;
    Collect(doc, all);
    EXPECT_EQ(gSeen.size(), all.size());
    std::map<MscNode *, int> once;
    for (MscNode *n : gSeen) EXPECT_EQ(++once[n], 1);
    EXPECT_EQ(gSeen[0], doc);
    // The marks must all be 0 again after the traversal.
    for (auto &kv : all) EXPECT_EQ(kv.first->mark, 0);
}

TEST(MscOps, SharedEndNodeReachedOften) {
    ParseMsc("msc M; endmsc;");
    MscNode *end = msc_EmptyNode(kNoEvent);
    MscNode *list = msc_EmptyNode(kNoStat);
    // The end node is reached 65536 times, one more than the highest 16-bit value, so a visit
    // count of that width would wrap round to 0. It must still be visited once and left with mark
    // 0.
    for (int i = 0; i < 65536; ++i) {
        MscPosition p{};
        MscNode *names = msc_NewNameItem(msc_EmptyNode(kNoNameItem), msc_NoName);
        list = msc_NewEventDef(list, p, names, end);
    }
    gSeen.clear();
    msc_Traverse(list, Seen);
    int ends = 0;
    for (MscNode *n : gSeen) ends += n == end;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(end->mark, 0);
}

TEST(MscOps, RepairAttribute) {
    ParseMsc("msc M; endmsc;");
    TokenAttribute a{};
    a.name = msc_InternName("x", 1);
    char t[] = "t";
    msc_RepairAttribute(TOK_NAME, &a);
    EXPECT_EQ(a.name, msc_NoName);
    for (int tok : {3, 4, 5}) {
        // The text is a local array, so the repair may clear the pointer but not free what it
        // points to. Tokens 3, 4 and 5 are cleared, token 6 keeps its text.
        a.text = t;
        msc_RepairAttribute(tok, &a);
        EXPECT_EQ(a.text, nullptr);
    }
    a.text = t;
    msc_RepairAttribute(6, &a);
    EXPECT_EQ(a.text, t);
}

} // namespace
