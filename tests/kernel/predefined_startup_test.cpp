// The real start-up links the kernel nodes and the predefined package under
// the symbol-table root; the program runs stand-alone to the end of input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "kernel/idnode.h"
#include "kernel/predefined.h"

#include "monitor/startup.h"

namespace {

// Lists the direct children in link order, following suc from the parent's first child;
// grandchildren are not visited.
std::vector<std::string> childNames(IdNode *parent)
{
    std::vector<std::string> names;
    for (IdNode *n = parent->first; n; n = n->suc)
        names.push_back(n->name);
    return names;
}

// Searches depth first through first and suc. The root itself is not compared, so asking for the
// root within its own tree gives false.
bool inTree(IdNode *root, IdNode *node)
{
    for (IdNode *n = root->first; n; n = n->suc)
        if (n == node || inTree(n, node))
            return true;
    return false;
}

TEST(PredefinedStartup, KernelNodesAndPackageUnderTheRoot)
{
    // The arguments are writable arrays because argv takes char pointers, which a string literal
    // does not convert to. The count of 2 leaves out the closing null.
    char arg0[] = "irurizove", arg1[] = "-nokrv";
    char *argv[] = {arg0, arg1, nullptr};
    xKernelInit(2, argv);

    IdNode *first = SymbolTableRoot.first;
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "env");
    EXPECT_EQ(first->kind, xProcessEC);
    IdNode *second = first->suc;
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->name, "-");
    EXPECT_EQ(second->kind, xStartUpSignalEC);
    IdNode *third = second->suc;
    ASSERT_NE(third, nullptr);
    EXPECT_STREQ(third->name, "Predefined");
    EXPECT_EQ(third->kind, xPackageEC);
    if (third->suc) {   // once the model registers
        EXPECT_STREQ(third->suc->name, "AlarmClock");
    }

    // The comparison below is exact, so a sort that is added, dropped or linked in another order
    // makes it fail.
    const std::vector<std::string> sorts = {
        "boolean", "bit", "bit_string", "character", "charstring", "duration", "IA5String",
        "integer", "natural", "null", "NumericString", "object_identifier", "octet",
        "octet_string", "pid", "PrintableString", "real", "time", "VisibleString"};
    EXPECT_EQ(childNames(third), sorts);
    IdNode *boolean = third->first;
    ASSERT_NE(boolean->first, nullptr);
    EXPECT_STREQ(boolean->first->name, "false");
    EXPECT_EQ(static_cast<xLiteralIdNode *>(boolean->first)->literalValue, 0);
    ASSERT_NE(boolean->first->suc, nullptr);
    EXPECT_STREQ(boolean->first->suc->name, "true");
    EXPECT_EQ(static_cast<xLiteralIdNode *>(boolean->first->suc)->literalValue, 1);
    EXPECT_EQ(boolean->first->suc->suc, nullptr);

    EXPECT_EQ(xEnvProcessNode, &xEnvId);
    EXPECT_EQ(xUtilitySignalNode, &xUtilitySignalId);
    EXPECT_EQ(xContSignalNode, &xContSignalId);
    EXPECT_EQ(xNoneSignalNode, &xNoneSignalId);
    ASSERT_EQ(xStartStateNode, &xStartStateId);
    EXPECT_EQ(xStartStateNode->stateNumber, 0);
    ASSERT_EQ(xDecisionErrorStateNode, &xDecisionErrorStateId);
    EXPECT_EQ(xDecisionErrorStateNode->stateNumber, -2);
    EXPECT_STREQ(xNullId.name, "null");
    EXPECT_STREQ(xWaitRpcStateId.name, "pWAIT_rpc");
    EXPECT_EQ(xWaitRpcStateId.stateNumber, -3);

    // These nodes are reached through their own variables and not through the tree. The parent
    // pointer and the child chains are separate links, so both are checked: a node could have a
    // null parent and still hang in some chain.
    IdNode *pseudo[] = {&xNullId, &xWaitRpcStateId, &xUtilitySignalId, &xContSignalId,
                        &xNoneSignalId, &xStartStateId, &xDecisionErrorStateId};
    for (IdNode *n : pseudo) {
        EXPECT_EQ(n->parent, nullptr) << n->name;
        EXPECT_FALSE(inTree(&SymbolTableRoot, n)) << n->name;
    }
}

TEST(PredefinedStartup, StandAloneRunEndsAtEndOfInput)
{
    // Input from /dev/null ends at once, so the program meets the end of input at its first read.
    // Its error output is merged into the pipe so that the search for ERROR below sees it too.
    std::string command = std::string(IRU_BINARY) + " -nokrv </dev/null 2>&1";
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    // The pipe is drained to its end before pclose, since a child with much to print would
    // otherwise block on a full pipe or be cut off while writing.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = pclose(p);
    // The exit code has a meaning only after a normal exit, so a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(out.rfind("Running stand alone.\n", 0), 0u) << out;
    EXPECT_NE(out.find("\nWelcome to the VUZ IRURIZOVE\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
}

}  // namespace
