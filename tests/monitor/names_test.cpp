// Name texts: plain where a name is unique, qualified by the path of the
// scope where another node of the same kind shares it.
#include <gtest/gtest.h>

#include <string>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/textbuf.h"
#include "monitor/names.h"
#include "tests/kernel/output_steps.h"

namespace {

std::string qualifier(IdNode *node, int32_t index)
{
    TextBuffer buffer = xTextBufferNew(60);
    xQualifierText(buffer, node, index);
    xTextBufferTerminate(buffer);
    std::string text = xTextBufferText(buffer);
    xTextBufferFree(&buffer);
    return text;
}

void initNode(IdNode *node, int32_t kind, const char *name, IdNode *parent)
{
    node->kind = kind;
    node->name = name;
    node->parent = parent;
    xInsertIdNode(node);
}

}  // namespace

TEST(Names, UniqueNamesArePlain)
{
    heBuild(false);
    EXPECT_STREQ(xIdNodeText(&fx.P), "P");
    EXPECT_STREQ(xIdNodeText(&fx.b), "b");
    // A channel or route pair is one name.
    EXPECT_STREQ(xIdNodeText(&fx.chOut), "ch");
    EXPECT_STREQ(xIdNodeText(&fx.rQP), "rPQ");
    // States and variables are never qualified, though P, R and Q share them.
    EXPECT_STREQ(xIdNodeText(&fx.qStates[FX_IDLE]), "idle");
    EXPECT_STREQ(xIdNodeText(&fx.Q_v), "v");
    EXPECT_EQ(xNameNeedsQualifier(&fx.P), 0);
}

TEST(Names, SecondProcessOfTheSameName)
{
    heBuild(false);
    static xBlockIdNode b2;
    static xPrsIdNode p2;
    initNode(&b2, xBlockEC, "B2", &fx.system);
    initNode(&p2, xProcessEC, "P", &b2);
    EXPECT_EQ(xNameNeedsQualifier(&fx.P), 1);
    EXPECT_STREQ(xIdNodeText(&fx.P), "<<Block B1>> P");
    EXPECT_STREQ(xIdNodeText(&p2), "<<Block B2>> P");
    PId p = 1;
    EXPECT_STREQ(xWritePId(&p), "<<Block B1>> P:1");
    // Another kind with the same name does not count.
    EXPECT_EQ(xNameNeedsQualifier(&fx.Q), 0);
}

TEST(Names, ChannelPairsInTwoScopes)
{
    heBuild(false);
    static xBlockIdNode b2;
    static xChannelIdNode in, out;
    initNode(&b2, xBlockEC, "B2", &fx.system);
    initNode(&in, xChannelEC, "ch", &b2);
    initNode(&out, xChannelEC, "ch", &b2);
    EXPECT_STREQ(xIdNodeText(&fx.chIn), "<<System FX>> ch");
    EXPECT_STREQ(xIdNodeText(&out), "<<Block B2>> ch");
}

TEST(Names, QualifierPaths)
{
    heBuild(false);
    // The system appears only as the innermost scope.
    EXPECT_EQ(qualifier(&fx.a, 0), "<<System FX>>");
    EXPECT_EQ(qualifier(&fx.P, 0), "<<Block B1>>");
    EXPECT_EQ(qualifier(&fx.T, 0), "<<Block B1/Process P>>");
    EXPECT_EQ(qualifier(&fx.system, 0), "");
    fx.block.numberOfInst = 3;
    EXPECT_EQ(qualifier(&fx.T, 0), "<<Block B1:1/Process P>>");
    EXPECT_EQ(qualifier(&fx.T, 2), "<<Block B1:3/Process P>>");
    EXPECT_EQ(qualifier(&fx.T, 4), "<<Block B1:2/Process P>>");
}

TEST(Names, NestedBlockInstances)
{
    heBuild(false);
    static xBlockIdNode inner;
    static xPrsIdNode p;
    initNode(&inner, xBlockEC, "Inner", &fx.block);
    initNode(&p, xProcessEC, "X", &inner);
    fx.block.numberOfInst = 2;
    inner.numberOfInst = 3;
    // The outer block's number is the index divided by the inner count.
    EXPECT_EQ(qualifier(&p, 5), "<<Block B1:2/Block Inner:3>>");
    EXPECT_EQ(qualifier(&p, 1), "<<Block B1:1/Block Inner:2>>");
}

TEST(Names, OperatorIsQualifiedByItsSort)
{
    heBuild(false);
    static xSortIdNode sort;
    static xPrdIdNode op;
    initNode(&sort, xSortEC, "S", &fx.block);
    initNode(&op, xOperatorEC, "op", &fx.block);
    EXPECT_EQ(qualifier(&op, 0), "<<Block B1/Type S>>");
}

TEST(Names, FrameTextCountsCallsOfTheSameProcedure)
{
    heBuild(false);
    static xPrdIdNode x, y;
    initNode(&x, xProcedureEC, "X", &fx.P);
    initNode(&y, xProcedureEC, "Y", &fx.P);
    ProcedureFrame outer{}, middle{}, inner{};
    outer.procedureNode = &x;
    middle.procedureNode = &y;
    middle.callingFrame = &outer;
    inner.procedureNode = &x;
    inner.callingFrame = &middle;
    EXPECT_STREQ(xFrameText(&inner), "X:2");
    EXPECT_STREQ(xFrameText(&middle), "Y:1");
    EXPECT_STREQ(xFrameText(&outer), "X:1");
}
