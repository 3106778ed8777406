// The random walk and the tree search on the alarm clock's behaviour tree:
// what they leave behind, the size of what lives while they run, and their
// ends at every kind of polling point and limit.
#include <gtest/gtest.h>

#include <string>

#include "explore/randomwalk.h"
#include "explore/reports.h"
#include "kernel/alloc.h"
#include "monitor/output.h"
#include "succ_fixture.h"

namespace {

// The nodes that have children form one chain from node down: only the
// current branch is expanded, with the children of its nodes.
bool oneBranch(BehaviourTreeNode *node)
{
    BehaviourTreeNode *expanded = nullptr;
    for (BehaviourTreeNode *c = node->first; c; c = c->next) {
        if (!c->first) continue;
        if (expanded) return false;
        expanded = c;
    }
    return !expanded || oneBranch(expanded);
}

bool holdsState(BehaviourTreeNode *node, SystemState *state)
{
    if (node->state == state) return true;
    for (BehaviourTreeNode *c = node->first; c; c = c->next)
        if (holdsState(c, state)) return true;
    return false;
}

// Failures are counted here and checked after the run: the run's output is
// captured, and a failure message with it.
BehaviourTreeNode *watchedStart = nullptr;
int wideTrees = 0;
int deadCurrent = 0;
int polls = 0;
int raiseAt = -1;

void watch()
{
    polls++;
    // Broker messages handled here may read both.
    if (!holdsState(watchedStart, xTreeCurrent->state) || !holdsState(watchedStart, xCurrentSystemState))
        deadCurrent++;
    if (!oneBranch(watchedStart)) wideTrees++;
    if (polls == raiseAt) xRandomWalkBreak = 1;
}

void resetWatch(int at)
{
    watchedStart = xTreeCurrent;
    wideTrees = deadCurrent = polls = 0;
    raiseAt = at;
    xRandomWalkPollHook = watch;
}

void gotoPath(const std::vector<int> &numbers)
{
    TreePath path = sgPath(numbers);
    ASSERT_EQ(xGotoPath(path), (int)numbers.size());
    xFreeTreePath(&path);
}

struct Figures {
    long long generated;
    int max, min;
};

Figures figures() { return {(long long)xRandomWalkGenerated, xRandomWalkMaxDepth, xRandomWalkMinDepth}; }

}  // namespace

TEST(RandomWalkRun, LeavesNoBlocksFromRootIdleAndPrunedNodes)
{
    sgStart();
    xSetTreeSearchDepth(8);
    xSetRandomWalkDepth(20);
    xSetRandomWalkRepetitions(5);
    const std::vector<std::vector<int>> starts = {{}, {1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
    for (const auto &start : starts) {
        gotoPath(start);
        BehaviourTreeNode *node = xTreeCurrent;
        // The first runs file their reports; the same runs again add nothing.
        for (int pass = 0; pass < 2; pass++) {
            int64_t before = xOutstandingKernelBlocks();
            xSeedRandom(1);
            sgOutput([] {
                xTreeSearch();
                xRandomWalk();
            });
            EXPECT_EQ(xTreeCurrent, node);
            EXPECT_EQ(xCurrentSystemState, node->state);
            EXPECT_EQ(node->first, nullptr);
            if (pass == 1) {
                EXPECT_EQ(xOutstandingKernelBlocks(), before) << start.size();
            }
        }
    }
}

TEST(RandomWalkRun, TreeSearchKeepsOneBranchAlive)
{
    sgStart();
    xSetTreeSearchDepth(30);
    resetWatch(600);   // about 6000 states: many branches, then the signal ends it
    std::string out = sgOutput([] { xTreeSearch(); });
    xRandomWalkPollHook = nullptr;
    EXPECT_EQ(polls, 600);
    EXPECT_EQ(wideTrees, 0);
    EXPECT_EQ(deadCurrent, 0);
    EXPECT_NE(out.find("\n*** Break at user signal ***\n\n** Tree search statistics **\n"), std::string::npos);
    EXPECT_EQ(xTreeRoot->first, nullptr);
}

TEST(RandomWalkRun, SignalAtAnyPollEndsTheRunInOrder)
{
    sgStart();
    // The default walk polls 18 times, the search far more.
    for (int at : {1, 2, 7, 15}) {
        for (int walk = 0; walk < 2; walk++) {
            resetWatch(at);
            std::string out = sgOutput([&] { walk ? xRandomWalk() : xTreeSearch(); });
            EXPECT_EQ(polls, at) << at << " " << walk;
            EXPECT_EQ(deadCurrent, 0);
            EXPECT_NE(out.find("\n*** Break at user signal ***\n"), std::string::npos);
            EXPECT_EQ(xRandomWalkBreak, 0);
            EXPECT_EQ(xTreeCurrent, xTreeRoot);
            EXPECT_EQ(xTreeRoot->first, nullptr);
            EXPECT_EQ(xCurrentSystemState, xTreeRoot->state);
        }
    }
    xRandomWalkPollHook = nullptr;
}

TEST(RandomWalkRun, EdgeLimits)
{
    sgStart();
    xSetRandomWalkDepth(0);
    xSetRandomWalkRepetitions(3);
    sgOutput([] { xRandomWalk(); });
    EXPECT_EQ(figures().generated, 3);   // the root's one child, each time
    EXPECT_EQ(figures().max, 0);
    EXPECT_EQ(figures().min, 0);

    xSetRandomWalkDepth(10);
    xSetRandomWalkRepetitions(0);
    std::string out = sgOutput([] { xRandomWalk(); });
    EXPECT_EQ(figures().generated, 0);
    EXPECT_NE(out.find("Max depth    : 0\nMin depth    : 999999\n"), std::string::npos) << out;

    // Depth 1 expands the start node only, and never climbs above it.
    xSetTreeSearchDepth(1);
    sgOutput([] { xTreeSearch(); });
    EXPECT_EQ(figures().generated, 1);
    EXPECT_EQ(figures().max, 1);
    EXPECT_EQ(figures().min, 1);
    gotoPath({1, 1, 1, 1, 1, 1});   // pruned: no children
    for (int depth : {1, 4}) {
        xSetTreeSearchDepth(depth);
        sgOutput([] { xTreeSearch(); });
        EXPECT_EQ(figures().generated, 0);
        EXPECT_EQ(figures().max, 0);
        EXPECT_EQ(figures().min, 0);
    }
}

TEST(RandomWalkRun, DepthsBoundTheBranches)
{
    sgStart();
    for (int depth : {2, 5, 9, 13}) {
        xSetTreeSearchDepth(depth);
        sgOutput([] { xTreeSearch(); });
        Figures f = figures();
        EXPECT_LE(f.min, f.max) << depth;
        // Some branch of the alarm clock reaches every limit.
        EXPECT_EQ(f.max, depth) << depth;
        xSetRandomWalkDepth(depth);
        xSetRandomWalkRepetitions(5);
        sgOutput([] { xRandomWalk(); });
        f = figures();
        EXPECT_LE(f.min, f.max) << depth;
        EXPECT_LE(f.max, depth) << depth;
    }
}

TEST(RandomWalkRun, OptionTexts)
{
    sgStart();
    xResetResult();
    xWriteRandomWalkOptions(0);
    EXPECT_STREQ(ResultBuffer, "");
    xSetRandomWalkDepth(10);
    xWriteRandomWalkOptions(0);
    EXPECT_STREQ(ResultBuffer, "define-random-walk-depth 10\n");
    xResetResult();
    xWriteRandomWalkOptions(1);
    EXPECT_STREQ(ResultBuffer, "define-random-walk-depth 10\ndefine-random-walk-repetitions 100\n"
                               "define-tree-search-depth 100\n");
    xDefaultRandomWalkOptions();
    std::string out = sgOutput([] { xPrintRandomWalkOptions(); });
    EXPECT_EQ(out, "\nRandom walk options\nSearch depth : 100\nRepetitions  : 100\n\nTree search options\n"
                   "Search depth : 100\n");
}
