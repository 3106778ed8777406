// Inline expressions of a loaded MSC become generated MSCs named by an
// operator tree, on the alarm clock in this process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kernel/alloc.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"
#include "tests/support/model_start.h"

namespace {

// Each instance writes its part of one shared inline expression.
std::string inlineMsc(const std::string &op, const std::string &env, const std::string &buttons)
{
    // The closing line takes the keyword alone: "loop <2,inf>" opens the expression but "loop
    // end;" closes it.
    std::string word = op.substr(0, op.find(' '));
    return "msc Inl;\nenv_0 : instancehead;\nButtons_1 : instancehead Buttons;\n"
           "env_0 : " + op + " begin shared all; " + env + " " + word + " end;\n"
           "Buttons_1 : " + op + " begin shared all; " + buttons + " " + word + " end;\nendmsc;\n";
}

// Writes the tree in prefix form, operator first, with reference names as leaves. An operator with
// one operand has no right child, so a loop reads "loop(X)", while a missing left child shows as
// "-".
std::string shape(const MSCOperatorNode *node)
{
    if (!node)
        return "-";
    if (node->kind == xMscOpReference)
        return node->name;
    std::string text = std::string(xMSCOperatorKindName(node->kind)) + "(" + shape(node->left);
    return text + (node->right ? "," + shape(node->right) : "") + ")";
}

// Loads a text through a file in the scratch directory. The block count is taken once the model
// runs, so the comparison at the end covers just what loading took.
struct InlineLoad : testing::Test {
    int64_t blocks = 0;
    std::string output;
    int load(const std::string &text)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream("inl.mpr") << text;
        const char *message = nullptr;
        testing::internal::CaptureStdout();
        int ok = xMSCLoadForVerification("inl.mpr", &message);
        output = testing::internal::GetCapturedStdout();
        // The reason for a failure is added to the captured output, so that the assertions in the
        // tests can print both.
        if (!ok)
            output += message;
        return ok;
    }
    void SetUp() override
    {
        StartModelInScratchDir();
        blocks = xOutstandingKernelBlocks();
    }
    void TearDown() override
    {
        // The release has to come before the count, since a loaded MSC still holds its blocks.
        xMSCRelease();
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
    }
};

TEST_F(InlineLoad, ThreeOperandsGiveThreeMscsInARightLeaningChain)
{
    // The last "alt;" before the end opens a third operand with no events in it, so two separators
    // give three operands.
    ASSERT_EQ(load(inlineMsc("alt", "out hourButton,1 to Buttons_1; alt; out setTimeButton,2 to Buttons_1; alt;",
                             "in hourButton,1 from env_0; alt; in setTimeButton,2 from env_0; alt;")),
              1)
        << output;
    // The whole inline expression has shrunk to one event on the instance; the operands' own
    // events are no longer there.
    MSCEvent *first = xLoadedMsc->instances->firstEvent;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, xMscEvExpression);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_STREQ(first->text, "Inl_alt_1_1 alt Inl_alt_1_2 alt Inl_alt_1_3");
    EXPECT_EQ(shape(first->tree), "alt(Inl_alt_1_1,alt(Inl_alt_1_2,Inl_alt_1_3))");
    EXPECT_EQ(first->tree->event, first);
    // The inner alt node points back to the same event as the root, so the event can be found from
    // either operator.
    EXPECT_EQ(first->tree->right->event, first);
    // The second instance shares the first one's tree.
    MSCEvent *second = xLoadedMsc->instances->next->firstEvent;
    EXPECT_EQ(second->master, first);
    EXPECT_EQ(second->tree, first->tree);
    EXPECT_EQ(second->next, nullptr);
    // Each operand's events moved into its MSC, paired as before.
    MSCOperatorNode *one = first->tree->left;
    ASSERT_NE(one->referenced, nullptr);
    EXPECT_EQ(one->referenced->generated, 1);
    // The generated MSC and its leaf in the tree point at each other.
    EXPECT_EQ(one->referenced->refOperator, one);
    MSCEvent *out = one->referenced->instances->firstEvent;
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->kind, xMscEvOut);
    EXPECT_EQ(out->instance, one->referenced->instances);
    ASSERT_NE(out->partner, nullptr);
    // The receiving end lies in the same generated MSC. A partner left behind in the loaded MSC
    // would tie the two diagrams together.
    EXPECT_EQ(out->partner->instance->diagram, one->referenced);
    // Two steps to the right lead to the third operand. It has no events, yet its MSC still gets
    // both instances.
    MSCDiagram *three = first->tree->right->right->referenced;
    EXPECT_EQ(three->instances->firstEvent, nullptr);
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(three->instanceTable)), 2);
}

TEST_F(InlineLoad, LoopAndOptionTextsCarryTheirOperator)
{
    ASSERT_EQ(load(inlineMsc("loop <2,inf>", "out hourButton,1 to Buttons_1;", "in hourButton,1 from env_0;")), 1)
        << output;
    // The bound is kept in the text but is not part of the tree's shape. With a single operand the
    // name ends after the expression number, Inl_loop_1, where alt adds an operand number as in
    // Inl_alt_1_1.
    EXPECT_STREQ(xLoadedMsc->instances->firstEvent->text, "loop <2,inf> Inl_loop_1");
    EXPECT_EQ(shape(xLoadedMsc->instances->firstEvent->tree), "loop(Inl_loop_1)");
    // The first MSC must be given back before the next load, which also overwrites inl.mpr.
    xMSCRelease();
    ASSERT_EQ(load(inlineMsc("opt", "out hourButton,1 to Buttons_1;", "in hourButton,1 from env_0;")), 1) << output;
    EXPECT_STREQ(xLoadedMsc->instances->next->firstEvent->text, "opt Inl_opt_1");
}

}  // namespace
