/*
 * Feeds reference expressions to xParseRefExpr and compares the resulting operator tree, the
 * warnings printed on the way and the number of allocated blocks. The tree is turned into a
 * compact text, so a table row can hold the input, the expected shape and the expected output side
 * by side. A refused expression gives a null tree. Rows are run one after the other in one
 * process, so each one starts with an empty output buffer and has to give back its memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"

namespace {

// Writes a tree as nested calls, for example "alt('P',empty)". Names are quoted, so a reference
// called like an operator cannot be mistaken for one.
std::string shape(const MSCOperatorNode *node)
{
    if (!node)
        return "null";
    switch (node->kind) {
    case xMscOpReference: return std::string("'") + (node->name ? node->name : "") + "'";
    case xMscOpEmpty: return "empty";
    case xMscOpLoop:
        return "loop<" + std::to_string(node->lower) + "," + std::to_string(node->upper) + ">(" + shape(node->left) +
               ")";
    default: break;
    }
    std::string text = std::string(xMSCOperatorKindName(node->kind)) + "(" + shape(node->left);
    // Unary operators have no right operand, which gives "opt('P')" without a comma.
    if (node->right)
        text += "," + shape(node->right);
    return text + ")";
}

// Every operand points back to its node.
bool parentsLinked(const MSCOperatorNode *node)
{
    if (!node)
        return true;
    // Checks the link of both operands and then their subtrees. The root's own parent is not
    // looked at here; the test compares it with null separately.
    for (const MSCOperatorNode *child : {node->left, node->right})
        if (child && (child->parent != node || !parentsLinked(child)))
            return false;
    return true;
}

const std::string noBounds = "Warning: 'loop' expression encountered with no boundaries.\n"
                             "Casewright will consider it as 'loop<1,4>'.\n\n";
const std::string reversed = "Warning: 'loop<x,y>' expression encountered with x > y.\n"
                             "The loop will not be executed.\n\n";
const std::string lowerInf = "Warning: 'loop' expression encountered with lower boundary set to 'inf'.\n"
                             "Casewright will unroll this loop at least three times.\n\n";
const std::string upperInf = "Warning: 'loop' expression encountered with upper boundary set to 'inf'.\n"
                             "Casewright will unroll this loop up to 'lower boundary + 3' times.\n\n";

struct Row {
    const char *text;
    std::string tree;
    std::string printed;
};

TEST(RefExprTest, TextsIntoTrees)
{
    // Long enough to show a name being cut off if it were held in a short buffer.
    const std::string longName(150, 'n');
    // Nesting beyond any real expression is refused, not followed down.
    const std::string deep = std::string(100000, '(') + "P" + std::string(100000, ')');
    std::string chain = "P";
    // Operators of one kind nest to the right, so this chain would become a tree 50000 levels deep
    // and is refused like the parentheses above.
    for (int i = 0; i < 50000; i++)
        chain += " alt P";
    // The first rows fix the binding: seq holds tighter than alt and par, so "P seq Q alt R" has
    // alt at the top. A single loop bound serves as both limits, and one too large for 32 bits
    // becomes 2147483647 without the warning that "inf" brings. Reversed bounds are reported but
    // kept as written. A loop without bounds is stored as 1 to 2147483647, although its warning
    // speaks of 1 to 4. Empty text is a reference with an empty name, not a refusal.
    const Row rows[] = {
        {"P seq Q alt R", "alt(seq('P','Q'),'R')", ""},
        {"P alt Q alt R", "alt('P',alt('Q','R'))", ""},
        {"exc opt P", "exc(opt('P'))", ""},
        {"EXC Opt P", "exc(opt('P'))", ""},
        {"P par Q seq R", "par('P',seq('Q','R'))", ""},
        {"(P alt Q) seq R", "seq(alt('P','Q'),'R')", ""},
        {" \tP\n seq\nQ ", "seq('P','Q')", ""},
        {"loop <2> P", "loop<2,2>('P')", ""},
        {"loop <0,3> (P seq Q)", "loop<0,3>(seq('P','Q'))", ""},
        {"loop P", "loop<1,2147483647>('P')", noBounds},
        {"loop <3,1> P", "loop<3,1>('P')", reversed},
        {"loop <1,inf> P", "loop<1,2147483647>('P')", upperInf},
        {"loop <inf,inf> P", "loop<2147483647,2147483647>('P')", lowerInf + upperInf},
        {"loop <99999999999> P", "loop<2147483647,2147483647>('P')", ""},
        {"loop <1 P", "null", "\nINTERNAL ERROR: meLoop: No ending loop boundary\n"},
        {"(P alt Q", "null", ""},
        {"P alt (Q", "null", ""},
        {"empty", "empty", ""},
        {"P alt empty", "alt('P',empty)", ""},
        {"", "''", ""},
        // Keywords are whole words only; trailing text is no expression.
        {"alternative", "'alternative'", ""},
        {"P alt optional", "alt('P','optional')", ""},
        {"emptyCase", "'emptyCase'", ""},
        {"P alt Q R", "null", ""},
        {"P)", "null", ""},
        // The printer's substitution clause after a name is passed over.
        {"P subst a by b end alt Q", "alt('P','Q')", ""},
        {longName.c_str(), "'" + longName + "'", ""},
        {"((P))", "'P'", ""},
        {deep.c_str(), "null", ""},
        {chain.c_str(), "null", ""},
    };
    xInitAllocator();
    xInitMonitorIO();
    for (const Row &row : rows) {
        // Adds the input text to any failure, since all rows share the same checks.
        SCOPED_TRACE(row.text);
        // Counted before parsing and compared after the release, so a refused expression must also
        // give back the parts it had already built.
        int64_t before = xOutstandingKernelBlocks();
        xCaptureOutputOn();
        xResetResult();
        MSCOperatorNode *tree = xParseRefExpr(row.text);
        std::string printed = ResultBuffer;
        xCaptureOutputOff();
        EXPECT_EQ(shape(tree), row.tree);
        EXPECT_EQ(printed, row.printed);
        EXPECT_TRUE(parentsLinked(tree));
        if (tree) {
            EXPECT_EQ(tree->parent, nullptr);
        }
        // Takes the address and leaves the pointer null. It is also called when parsing was
        // refused, so a null tree has to be accepted.
        xMSCReleaseOperatorTree(&tree);
        EXPECT_EQ(tree, nullptr);
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }
}

TEST(RefExprTest, ParSetsTheParFlag)
{
    xInitAllocator();
    xInitMonitorIO();
    // The flag is global and parsing an earlier expression with par may have set it, so it is
    // cleared before the first check.
    xMSCResetLoadCounters();
    MSCOperatorNode *tree = xParseRefExpr("P seq Q");
    EXPECT_EQ(xMSCParUsed, 0);
    xMSCReleaseOperatorTree(&tree);
    tree = xParseRefExpr("P par Q");
    EXPECT_EQ(xMSCParUsed, 1);
    xMSCReleaseOperatorTree(&tree);
    xMSCRelease();
    // The flag belongs to the load and not to a tree, and xMSCRelease has to clear it for the next
    // one.
    EXPECT_EQ(xMSCParUsed, 0);
}

}  // namespace
