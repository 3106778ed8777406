/*
 * Turns HMSCs written as text into node graphs and checks the nodes, their links in both
 * directions, and the message given when a diagram is refused. Hmsc parses the text and lets a
 * test alter the parsed symbols and lines before xMSCBuildHmsc sees them. The kernel block count
 * taken in SetUp is the baseline for showing that a released or refused diagram leaves nothing
 * allocated.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/alloc.h"
#include "mscinput/hmscbuild.h"
#include "mscinput/hmsctext.h"
#include "mscinput/records.h"

namespace {

// An HmscDiagram from text, with lines added by label pairs.
struct Hmsc {
    HmscDiagram d;
    explicit Hmsc(const std::string &text)
    {
        const char *message;
        // A constructor cannot use ASSERT, which returns a value-less return from the function, so
        // a bad text is reported here and the test goes on.
        EXPECT_EQ(xReadHmscTextBuffer(text.data(), text.size(), &d, &message), 1) << message;
    }
    ~Hmsc() { xFreeHmscDiagram(&d); }
    HmscSymbol *add(int kind, const char *label, const char *text = "")
    {
        auto *s = new HmscSymbol{label, kind, text, -1, 0, 0, {}, 0, 0, 0};
        d.symbols.push_back(s);
        return s;
    }
    // Either end may be null, which gives the builder a line with an open end.
    void line(HmscSymbol *from, HmscSymbol *to) { d.lines.push_back(new HmscLine{0, 0, from, to, {}, {}, 0, 0, 0}); }
};

// L2 branches to L3 and L4, which meet again at L5, so one node has two successors and another has
// two predecessors.
const std::string kTop =
    "msc Top;\nexpr L1;\nL1: SetTime seq (L2);\nL2: condition idle seq (L3 alt L4);\n"
    "L3: (SetTime alt empty) seq (L5);\nL4: empty seq (L5);\nL5: connect seq (L6);\nL6: end;\nendmsc;\n";

// Writes each node as kind:label'text'>successors, for example 3:L2'idle'>L3,L4. Node and
// successor arrays end at a null entry, and a null array counts as empty.
std::string describe(const MSCDiagram *d)
{
    std::string out;
    for (int i = 0; d->nodes && d->nodes[i]; i++) {
        const HMSCNode *n = d->nodes[i];
        out += std::to_string(n->kind) + ":" + n->label + "'" + n->text + "'>";
        for (int j = 0; n->successors && n->successors[j]; j++)
            out += std::string(j ? "," : "") + n->successors[j]->label;
        out += " ";
    }
    return out;
}

struct HmscBuild : testing::Test {
    int64_t blocks = 0;
    void SetUp() override
    {
        // The counters are global; without the reset, a diagram's number would depend on the tests
        // run before. The baseline is read afterwards, so the reset cannot disturb it.
        xMSCResetLoadCounters();
        blocks = xOutstandingKernelBlocks();
    }
};

TEST_F(HmscBuild, TopBecomesNodesWithSuccessorsAndPredecessors)
{
    Hmsc top(kTop);
    MSCDiagram *d = nullptr;
    const char *message = nullptr;
    ASSERT_EQ(xMSCBuildHmsc(&top.d, &d, &message), 1) << message;
    EXPECT_EQ(d->kind, 1);
    EXPECT_STREQ(d->name, "Top");
    EXPECT_EQ(d->number, 1);
    EXPECT_EQ(xMSCHmscUsed, 1);
    // Six labels give seven nodes, since the start is node 0 with an empty label; nodes[3] is
    // therefore L3. A lone reference has kind 4, an expression 5 and a lone empty 6. The
    // parentheses around L3's expression are gone.
    EXPECT_EQ(describe(d), "0:''>L1 4:L1'SetTime'>L2 3:L2'idle'>L3,L4 5:L3'SetTime alt empty'>L5 6:L4'empty'>L5 "
                           "2:L5''>L6 1:L6''> ");
    EXPECT_EQ(d->startNode, d->nodes[0]);
    HMSCNode *l3 = d->nodes[3];
    ASSERT_NE(l3->tree, nullptr);
    EXPECT_EQ(l3->tree->kind, xMscOpAlt);
    EXPECT_EQ(l3->tree->hmscNode, l3);
    EXPECT_EQ(xListLength(xAsList(&d->nodes[6]->predecessors)[0]), 1);
    EXPECT_EQ(xListLength(xAsList(&d->nodes[5]->predecessors)[0]), 2);
    xMSCReleaseDiagram(&d);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST_F(HmscBuild, ASingleReferenceIsNamedByItsParsedName)
{
    for (const char *written : {"(A)", " A", "A\n", "((A))"}) {
        Hmsc h("msc H; expr L1; L1: B seq (L2); L2: end; endmsc;");
        // Replacing the text after parsing hands the builder these exact blanks and parentheses.
        // Index 1 is L1, as the start symbol comes first.
        h.d.symbols[1]->text = written;
        MSCDiagram *d = nullptr;
        const char *message = nullptr;
        ASSERT_EQ(xMSCBuildHmsc(&h.d, &d, &message), 1) << message;
        EXPECT_EQ(d->nodes[1]->kind, 4) << written;
        EXPECT_STREQ(d->nodes[1]->text, "A") << written;
        xMSCReleaseDiagram(&d);
    }
}

TEST_F(HmscBuild, LoopThroughAReferenceIsKept)
{
    // The way back from L3 to L1 passes the reference A in L2, so the loop is legal. The loops
    // refused below run only through connection points, conditions and empty nodes.
    Hmsc h("msc H; expr L1; L1: connect seq (L2); L2: A seq (L3); L3: connect seq (L1 alt L4); L4: end; endmsc;");
    MSCDiagram *d = nullptr;
    const char *message = nullptr;
    ASSERT_EQ(xMSCBuildHmsc(&h.d, &d, &message), 1) << message;
    xMSCReleaseDiagram(&d);
}

TEST_F(HmscBuild, FirstFailingCheckGivesItsTextAndFreesAll)
{
    struct {
        const char *name;
        std::string text;
        // Alters the parsed diagram for faults put in after parsing, and is null where the text
        // already holds the fault. A plain function pointer accepts only lambdas without captures.
        void (*change)(Hmsc &);
        const char *message;
    } cases[] = {
        {"undefined label", "msc H; expr L1; L1: A seq (L9); L2: end; endmsc;", nullptr,
         "Error in HMSC: Undefined label.\n"},
        {"line without source", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.line(nullptr, h.d.symbols[1]); }, "Error in HMSC: Undefined label.\n"},
        {"connection to itself", "msc H; expr L1; L1: connect seq (L1); endmsc;", nullptr,
         "Error in HMSC: Loop in Connection point.\n"},
        {"loop of two connection points",
         "msc H; expr L1; L1: connect seq (L2); L2: connect seq (L1 alt L3); L3: end; endmsc;", nullptr,
         "Error in HMSC: Loop in Connection point.\n"},
        {"loop of a condition and an empty node",
         "msc H; expr L1; L1: A seq (L2); L2: condition c seq (L3); L3: empty seq (L2 alt L4); L4: end; endmsc;",
         nullptr, "Error in HMSC: Loop in Connection point.\n"},
        {"unreachable", "msc H; expr L1; L1: A seq (L2); L2: end; L7: empty seq (L2); endmsc;", nullptr,
         "Error in HMSC: No way to reach symbol.\n"},
        {"no successor", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.add(xHmscCondition, "L3", "c"); }, "Error in HMSC: Symbol has no successor.\n"},
        {"two starts before other errors", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) {
             h.add(xHmscStart, "S");
             // This condition has no successor, an error by itself in the case before. The
             // expected message shows that the check for a second start comes first.
             h.add(xHmscCondition, "L3", "c");
         },
         "Error in HMSC: More than one start symbol.\n"},
        {"empty reference", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.d.symbols[1]->text = ""; }, "Error in HMSC: Reference expression incorrect.\n"},
        {"bad expression", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.d.symbols[1]->text = "(A alt B"; }, "Error in MSC reference expression:\n(A alt B\n"},
        {"text symbol", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.add(xHmscTextSymbol, "T", "note"); }, "Text symbol not supported in HMSC diagrams\n"},
        {"other symbol", "msc H; expr L1; L1: A seq (L2); L2: end; endmsc;",
         [](Hmsc &h) { h.add(xHmscOtherText, "T", "note"); }, "Unsupported symbol type\n"},
    };
    for (auto &c : cases) {
        Hmsc h(c.text);
        if (c.change)
            c.change(h);
        // A made-up non-null value, never dereferenced, so that the null check below proves the
        // builder cleared it.
        MSCDiagram *d = reinterpret_cast<MSCDiagram *>(1);
        const char *message = nullptr;
        EXPECT_EQ(xMSCBuildHmsc(&h.d, &d, &message), 0) << c.name;
        EXPECT_STREQ(message, c.message) << c.name;
        EXPECT_EQ(d, nullptr) << c.name;
        // h still holds its parsed diagram and message is still in use here, so neither may count
        // as a kernel block.
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks) << c.name;
    }
}

}  // namespace
