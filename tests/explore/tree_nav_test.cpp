// Moving through the behaviour tree of the alarm clock.
#include <gtest/gtest.h>

#include "explore/tree.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// Root, three single steps, then Q with its eight environment inputs.
void gotoQ()
{
    ASSERT_EQ(xContinueUntilBranch(1), 4);
}

// The numbers are taken out before the copied path is freed, so callers get a plain vector and
// have nothing to release.
std::vector<int> currentPath()
{
    TreePath path = xCopyCurrentPath();
    std::vector<int> numbers = sgNumbers(path);
    xFreeTreePath(&path);
    return numbers;
}

}  // namespace

// The two depth counts differ by one: xTreeDepth counts the steps from the root, 4 at Q, while
// xCurrentNodeDepth counts the root as well and gives 5.
TEST(TreeNavigation, ContinueUntilBranchAndListing)
{
    sgStart();
    gotoQ();
    EXPECT_EQ(xTreeDepth, 4);
    EXPECT_EQ(xCurrentNodeDepth(), 5);
    EXPECT_EQ(xCurrentSystemState, xTreeCurrent->state);
    EXPECT_TRUE(sgReady(xTreeCurrent->state).empty());
    EXPECT_EQ(xCountNextNodes(), 8);
    std::string listing = sgOutput([] { xListNextNodes(); });
    std::string first = "1:\n*** OUTPUT from ENV.\n*     Signal   : hourButton\n*     Receiver : Buttons:1\n";
    EXPECT_EQ(listing.substr(0, first.size()), first);
    // Each search starts where the previous label was found, so the loop checks that labels 1 to 8
    // come in rising order and not just that they occur.
    size_t at = 0;
    for (int k = 1; k <= 8; k++) {
        std::string label = std::to_string(k) + ":\n";
        at = listing.find(label, at);
        ASSERT_NE(at, std::string::npos) << k;
    }
}

TEST(TreeNavigation, NothingMovesAtTheRoot)
{
    sgStart();
    EXPECT_EQ(xGoUp(1), 0);
    EXPECT_EQ(xGoLeft(1), 0);
    EXPECT_EQ(xGoRight(1), 0);
    EXPECT_EQ(xContinueUpUntilBranch(), 0);
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xTreeDepth, 0);
}

// The rows form one script on one tree: each starts at the node, and with the remembered path,
// that the row before left. A row put in or taken out changes what the later ones must expect.
TEST(TreeNavigation, ScriptOnTheRealTree)
{
    sgStart();
    gotoQ();
    BehaviourTreeNode *q = xTreeCurrent;
    // The result is the number of steps made, but for "next" it is the child number taken: 99 is
    // cut to the last child, 8. "down" follows the remembered path and ends with it. After {5, 1}
    // and "up" 2, "down" 5 makes just 2 steps; once "next" 3 has replaced the 5, nothing is
    // remembered below and it makes 0.
    struct Row {
        const char *move;
        int argument;
        int result;
        std::vector<int> path;   // the current path afterwards
    } rows[] = {
        {"next", 99, 8, {1, 1, 1, 1, 8}},
        {"up", 1, 1, {1, 1, 1, 1}},
        {"next", 5, 5, {1, 1, 1, 1, 5}},
        {"next", 1, 1, {1, 1, 1, 1, 5, 1}},
        {"up", 2, 2, {1, 1, 1, 1}},
        {"down", 5, 2, {1, 1, 1, 1, 5, 1}},
        {"up", 2, 2, {1, 1, 1, 1}},
        {"next", 3, 3, {1, 1, 1, 1, 3}},
        {"down", 5, 0, {1, 1, 1, 1, 3}},
        {"right", 2, 2, {1, 1, 1, 1, 5}},
        {"right", 10, 3, {1, 1, 1, 1, 8}},
        {"left", 3, 3, {1, 1, 1, 1, 5}},
        {"left", 10, 4, {1, 1, 1, 1, 1}},
        {"upbranch", 0, 1, {1, 1, 1, 1}},
        {"upbranch-root", 0, 4, {}},
    };
    for (const Row &row : rows) {
        std::string move = row.move;
        int result = 0;
        // Both "upbranch" rows end in the last else. The first stops at Q, one step up; the second
        // finds no branching node above Q and climbs 4 steps to the root.
        if (move == "next")
            result = xGotoNext(row.argument);
        else if (move == "up")
            result = xGoUp(row.argument);
        else if (move == "down")
            result = xGoDown(row.argument);
        else if (move == "right")
            result = xGoRight(row.argument);
        else if (move == "left")
            result = xGoLeft(row.argument);
        else
            result = xContinueUpUntilBranch();
        EXPECT_EQ(result, row.result) << move << " " << row.argument;
        EXPECT_EQ(currentPath(), row.path) << move << " " << row.argument;
        EXPECT_EQ(xCurrentSystemState, xTreeCurrent->state);
    }
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    // The node reached twice is the same node.
    xGotoNext(1);
    // Child 1 agrees with the remembered path, so the rest of that path survives and three more
    // steps reach Q at depth 4.
    EXPECT_EQ(xGoDown(3), 3);
    EXPECT_EQ(xTreeCurrent, q);
    xGotoNext(5);
    TreePath path = xNodePath(xTreeCurrent);
    EXPECT_EQ(sgNumbers(path), (std::vector<int>{1, 1, 1, 1, 5}));
    xFreeTreePath(&path);
}

TEST(TreeNavigation, GotoPathStopsAboveAMissingChild)
{
    sgStart();
    TreePath path = sgPath({1, 1, 1, 1, 9});
    // Q has eight children, so the fifth step has no node 9 to go to: four steps are made and the
    // move ends at Q.
    EXPECT_EQ(xGotoPath(path), 4);
    xFreeTreePath(&path);
    EXPECT_EQ(xTreeDepth, 4);
    EXPECT_EQ(xCountNextNodes(), 8);
    EXPECT_EQ(xTreeCurrent->parent->parent->parent->parent, xTreeRoot);
    // The remembered path goes on to the last child that was reached, and
    // following it, the remembered path itself, is allowed.
    EXPECT_EQ(sgNumbers(xTreePath), (std::vector<int>{1, 1, 1, 1, 8}));
    EXPECT_EQ(xGotoPath(xTreePath), 5);
}

TEST(TreeNavigation, ChainOfOneInputStopsAfterHundredSteps)
{
    sgStart();
    // With one button left enabled no node branches, so only the step cap can end the descent.
    for (xSignalIdNode *b : sgButtons())
        if (b != &Sig_alarmTypeButton)
            b->disabled = 1;
    EXPECT_EQ(xContinueUntilBranch(1), 100);
    EXPECT_EQ(xTreeDepth, 100);
    // A successor still exists at depth 100, which shows that the cap stopped the move and not a
    // leaf.
    EXPECT_EQ(xCountNextNodes(), 1);
}

TEST(TreeNavigation, RandomDownIsRepeatable)
{
    sgStart();
    int steps = xRandomDown(20);
    // The first four steps offer a single child. Only a walk that goes beyond Q makes random
    // choices, and without them the comparison below would prove nothing.
    EXPECT_GT(steps, 4);
    std::vector<int> first = currentPath();
    xResetBehaviourTree();
    // The first walk is not seeded here, so the test relies on sgStart leaving the generator as a
    // seed of 1 does.
    xSeedRandom(1);
    EXPECT_EQ(xRandomDown(20), steps);
    EXPECT_EQ(currentPath(), first);
}

TEST(TreeNavigation, ResetAndDefineRootLeaveTheRoot)
{
    sgStart();
    TreePath path = sgPath({1, 1, 1, 1, 5, 1});
    ASSERT_EQ(xGotoPath(path), 6);
    xFreeTreePath(&path);
    xResetBehaviourTree();
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xTreeRoot->first, nullptr);
    EXPECT_EQ(xTreeDepth, 0);
    EXPECT_EQ(xCurrentSystemState, xTreeRoot->state);

    gotoQ();
    // Keeps the state, not the node: the new root must carry this same SystemState object.
    SystemState *q = xTreeCurrent->state;
    xDefineRootCurrent();
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xTreeRoot->state, q);
    EXPECT_EQ(xTreeDepth, 0);
    EXPECT_EQ(xCountNextNodes(), 8);

    xGotoNext(2);
    // Called one step below the redefined root, so it has to leave that node as well as bring back
    // the first root state, from which Q is again 4 steps away.
    xDefineRootOriginal();
    EXPECT_EQ(xTreeCurrent, xTreeRoot);
    EXPECT_EQ(xTreeDepth, 0);
    EXPECT_EQ(xCurrentSystemState, xTreeRoot->state);
    EXPECT_EQ(sgReady(xTreeRoot->state), (std::vector<PId>{1, 2, 3, 4}));
    EXPECT_EQ(xContinueUntilBranch(1), 4);
}
