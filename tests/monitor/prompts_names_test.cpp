// Names as the readers take them: abbreviations, qualifiers, "?" listings,
// instances by name and number, and PIds.
#include <gtest/gtest.h>

#include "kernel/pid_read.h"
#include "monitor/names.h"
#include "monitor/resolve.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/fx_fixture.h"

namespace {

// Sys with blocks Blk1 (processes Control and Display, Control with the
// states Wait and Wait2, a signal S) and Blk2 (another signal S).
struct Tree {
    IdNode system;
    xBlockIdNode blk1, blk2;
    xPrsIdNode control, display;
    xStateIdNode wait, wait2;
    xSignalIdNode s1, s2;
};
// BuildTree links these nodes into the symbol table and nothing takes them out again, so they need
// static storage.
Tree t;

// The fields are set before xInsertIdNode, which is given nothing but the node and so has to find
// the parent in it.
void Node(IdNode *n, int32_t kind, const char *name, IdNode *parent)
{
    n->kind = kind;
    n->name = name;
    n->parent = parent;
    xInsertIdNode(n);
}

void BuildTree()
{
    // Several tests in one process call this. A second run would insert nodes that are already
    // linked into the table.
    static bool built = false;
    if (built)
        return;
    built = true;
    Node(&t.system, xSystemEC, "Sys", &SymbolTableRoot);
    Node(&t.blk1, xBlockEC, "Blk1", &t.system);
    Node(&t.blk2, xBlockEC, "Blk2", &t.system);
    t.blk1.numberOfInst = t.blk2.numberOfInst = 1;
    Node(&t.control, xProcessEC, "Control", &t.blk1);
    Node(&t.display, xProcessEC, "Display", &t.blk1);
    Node(&t.wait, xStateEC, "Wait", &t.control);
    Node(&t.wait2, xStateEC, "Wait2", &t.control);
    t.wait.stateNumber = 1;
    t.wait2.stateNumber = 2;
    // The two signals share the name S in different blocks, which makes the bare name ambiguous
    // from the root.
    Node(&t.s1, xSignalEC, "S", &t.blk1);
    Node(&t.s2, xSignalEC, "S", &t.blk2);
}

// Gives null both for a failure and for a default, as the flag is dropped. The messages stay in
// the capture buffer, where pr::Output finds them until the next pr::Line.
IdNode *Resolve(const std::string &line, uint32_t mask, IdNode *scope = &SymbolTableRoot)
{
    pr::Line(line);
    int defaulted = 0;
    return xReadName("Name : ", mask, scope, &defaulted, 0, nullptr);
}

TEST(ReadNames, AbbreviationsAndExactMatches)
{
    BuildTree();
    EXPECT_EQ(Resolve("Con\n", xProcessMask), &t.control);
    // An exact match wins over a longer name that begins the same way: "Wait" finds wait although
    // Wait2 fits too. "Wa" below is an abbreviation of both and is refused.
    EXPECT_EQ(Resolve("Wait\n", xKindBit(xStateEC), &t.control), &t.wait);
    EXPECT_EQ(Resolve("Wa\n", xKindBit(xStateEC), &t.control), nullptr);
    EXPECT_EQ(pr::Output(), "Name was ambiguous: Wa\n");
    EXPECT_EQ(Resolve("Foo\n", xProcessMask), nullptr);
    EXPECT_EQ(pr::Output(), "Name was not found: Foo\n");
    EXPECT_EQ(Resolve("-\n", xProcessMask), nullptr);
    EXPECT_EQ(pr::Output(), "Default name not allowed\n");
}

TEST(ReadNames, QualifiedTextResolvesBackToTheNode)
{
    BuildTree();
    EXPECT_STREQ(xIdNodeText(&t.s1), "<<Block Blk1>> S");
    EXPECT_EQ(Resolve("S\n", xSignalMask), nullptr);
    EXPECT_EQ(pr::Output(), "Name was ambiguous: S\n");
    for (IdNode *n : {static_cast<IdNode *>(&t.s1), static_cast<IdNode *>(&t.s2),
                      static_cast<IdNode *>(&t.control)}) {
        // The text is copied into a string before Resolve runs, so later use of the name functions
        // cannot change it.
        std::string text = xIdNodeText(n);
        // The mask joins signals and processes because the loop mixes the two kinds.
        EXPECT_EQ(Resolve(text + "\n", xSignalMask | xProcessMask), n) << text;
    }
    // A qualifier may also be typed without the "<<" and ">>" signs.
    EXPECT_EQ(Resolve("block Blk2 S\n", xSignalMask), &t.s2);
}

TEST(ReadNames, QuestionMarkListsAChannelOnceAndAsksAgain)
{
    fxBuild();
    pr::Line("? skipped\n");
    // The rest of the "?" line is skipped, so the answer comes from this file.
    xPushIncludeFile(CommandFile("ch\n"));
    int defaulted = 0;
    IdNode *node = xReadName("Channel : ", xKindBit(xChannelEC), &SymbolTableRoot, &defaulted, 0,
                             nullptr);
    EXPECT_EQ(node, &fx.chIn);
    // The first "ch " is the listing, with one entry for the channel, then comes " : " as the new
    // prompt and the echo of the file line.
    EXPECT_EQ(pr::Output(), "ch : ch\n");
}

struct InstanceCase {
    const char *line;
    PId pid;   // 0: none
    const char *output;
};

// In this fixture P:1 has PId 1, Q:1 has 2 and Q:2 has 3, so the expected PId is not the instance
// number that was typed.
class Instances : public ::testing::TestWithParam<InstanceCase> {};

// FX has [env, P:1, Q:1, Q:2].
TEST_P(Instances, ByNameAndNumber)
{
    fxBuild();
    const InstanceCase &c = GetParam();
    pr::Line(c.line);
    IdNode *process = nullptr;
    ProcessInstance *instance = xReadInstance("Process : ", &process, nullptr);
    // A missing instance is compared as 0, the value that the table uses for none.
    EXPECT_EQ(instance ? instance->self : 0, c.pid) << c.line;
    EXPECT_EQ(pr::Output(), c.output);
}

// "P" needs no number as it has one active instance. "Q" has two, so the reader asks for the
// number; the line is used up and nothing follows, hence the illegal number after the prompt. The
// cases are named by their index since the lines hold characters that a test name may not have.
INSTANTIATE_TEST_SUITE_P(Table, Instances, ::testing::Values(
    InstanceCase{"Q:2\n", 3, ""},
    InstanceCase{"Q 2\n", 3, ""},
    InstanceCase{"Q:1\n", 2, ""},
    InstanceCase{"P\n", 1, ""},
    InstanceCase{"env\n", xEnvPId, ""},
    InstanceCase{"Q:3\n", 0, "Instance with specified number is not active\n"},
    InstanceCase{"Q:x\n", 0, "Illegal instance number\n"},
    InstanceCase{"-\n", 0, "More than one active process\n"},
    InstanceCase{"R\n", 0, "No active instance\n"},
    InstanceCase{"Foo\n", 0, "Name was not found: Foo\n"},
    InstanceCase{"Q\n", 0, "More than one active instance\nInstance number : Illegal instance number\n"}),
    [](const ::testing::TestParamInfo<InstanceCase> &info) { return std::to_string(info.index); });

TEST(ReadPIds, ThroughTheValueReader)
{
    fxBuild();
    // The value 77 is no PId of the fixture. It shows below whether a read wrote to the variable
    // or left it alone.
    PId pid = 77;
    pr::Line("Q:2\n");
    EXPECT_TRUE(xReadPId(&pid));
    EXPECT_EQ(pid, 3);
    pr::Line("null\n");
    EXPECT_TRUE(xReadPId(&pid));
    EXPECT_EQ(pid, xNullPId);
    pr::Line("env\n");
    EXPECT_TRUE(xReadPId(&pid));
    EXPECT_EQ(pid, xEnvPId);
    pr::Line("Q:5\n");
    pid = 77;
    EXPECT_FALSE(xReadPId(&pid));
    EXPECT_EQ(pid, 77);
    // While PIds are ignored the name is read and the PId left alone.
    xDisablePIdCompare();
    pr::Line("Q:2\n");
    EXPECT_TRUE(xReadPId(&pid));
    EXPECT_EQ(pid, 77);
    // The whole name has been consumed even though the PId was not stored, so the next read starts
    // at the right place.
    EXPECT_EQ(pr::Rest(), "\n");
    // The switch is global, so it is set back for the tests that follow. The checks above are
    // EXPECT and not ASSERT, which lets a failing one still reach this line.
    xEnablePIdCompare();
}

}  // namespace
