// Reports on the behaviour tree: kept on the node whose step raised them,
// filed in the report store and written to the report file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/tree.h"
#include "kernel/predefined.h"
#include "model/gen.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// Compared whole with the record's text and also built into the expected report file, so the line
// breaks count.
const char *implicitText =
    "Warning: Implicit signal consumption of signal increaseHour\nSender: Buttons:1\nReceiver: Control:1\n";

// The path is counted from the root wherever the current node is, and expected is the number of
// steps that can be made along it.
void gotoPath(const std::vector<int> &numbers, int expected)
{
    TreePath path = sgPath(numbers);
    EXPECT_EQ(xGotoPath(path), expected);
    xFreeTreePath(&path);
}

// Q, then every button disabled: Q has no successor.
void deadlockAtQ()
{
    // Done before the move, so that Q is expanded with no environment input left. The four steps
    // down to Q do not need a button.
    for (xSignalIdNode *b : sgButtons())
        b->disabled = 1;
    gotoPath({1, 1, 1, 1}, 4);
}

}  // namespace

TEST(TreeReports, ImplicitConsumptionPrunesAndIsFiledOnce)
{
    sgStart();
    gotoPath({1, 1, 1, 1, 1, 1}, 6);
    ReportRecord **reports = xTreeCurrent->reports;
    // The node's reports form a null-terminated pointer list, so the kernel's list functions can
    // count them after a cast.
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(reports)), 1);
    EXPECT_EQ(reports[0]->kind, xImplSigConsReport);
    EXPECT_STREQ(reports[0]->text, implicitText);
    EXPECT_EQ(xTreeCurrent->reportStatus, 1);
    // The report prunes the node: listing says there are no successors, and no child is made.
    EXPECT_EQ(sgOutput([] { xListNextNodes(); }), "No next (down) nodes\n");
    EXPECT_EQ(xTreeCurrent->first, nullptr);

    EXPECT_EQ(xCountReports(), 1);
    // Compares pointers: the store and the node hold the same record, not two copies.
    EXPECT_EQ(xReportByNumber(1), reports[0]);
    std::string file = sgReadFile("reports.rep");
    // The hash value is written as a signed 32-bit number, hence the cast, and the path line is
    // closed by a 0 that is not a step.
    EXPECT_EQ(file, std::string("\n---------------------------------------------\n#Type: ImplSigCons\n#Id:\n") +
                        implicitText + "#HashVal: " + std::to_string(static_cast<int32_t>(reports[0]->code)) +
                        "\n#Path: 1 1 1 1 1 1 0\n");

    // Again: the same record stays and the file is not written.
    ASSERT_EQ(unlink("reports.rep"), 0);
    // With the file deleted, a second write would create it again, so its absence at the end shows
    // that the known report was not written.
    xGoUp(1);
    xListNextNodes();
    gotoPath({1, 1, 1, 1, 1, 1}, 6);
    EXPECT_EQ(xCountReports(), 1);
    EXPECT_NE(access("reports.rep", F_OK), 0);
}

TEST(TreeReports, DeadlockIsTheLeafsOwnReport)
{
    sgStart();
    deadlockAtQ();
    // Counting the successors is what expands Q and raises the report, so it has to come before
    // the node's reports are read.
    EXPECT_EQ(xCountNextNodes(), 0);
    ReportRecord **reports = xTreeCurrent->reports;
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(reports)), 1);
    EXPECT_STREQ(reports[0]->text, "Deadlock\n");
    EXPECT_EQ(reports[0]->code, 0xF0F0F0F0u);
    EXPECT_EQ(xTreeCurrent->reportStatus, 1);
    EXPECT_EQ(sgNumbers(reports[0]->path), (std::vector<int>{1, 1, 1, 1}));
    // The code 0xF0F0F0F0 appears here as a signed number: 4042322160 - 4294967296 = -252645136.
    EXPECT_NE(sgReadFile("reports.rep").find("#Type: Deadlock\n#Id:\nDeadlock\n#HashVal: -252645136\n#Path: 1 1 1 1 0\n"),
              std::string::npos);
    std::string trace = sgOutput([] { xPrintCurrentNodeTrace(); });
    EXPECT_NE(trace.find("\nDeadlock\n"), std::string::npos);
}

// A leaf whose reports do not prune is not expanded again on later visits.
TEST(TreeReports, DeadlockAtContinueIsNotRaisedAgain)
{
    sgStart();
    // With this action the deadlock is still recorded, but it does not set the node's
    // reportStatus. What keeps the leaf from being expanded again is therefore not the pruning.
    xReportActions[xDeadlockReport] = xReportContinue;
    deadlockAtQ();
    for (int visit = 0; visit < 3; visit++)
        EXPECT_EQ(sgOutput([] { xListNextNodes(); }), "No next (down) nodes\n");
    EXPECT_EQ(xTreeCurrent->reportStatus, 0);
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(xTreeCurrent->reports)), 1);
    EXPECT_EQ(xCountReports(), 1);
    // Clearing the node's reports makes the next visit evaluate it again.
    xClearTreeReports(xTreeCurrent);
    EXPECT_EQ(xTreeCurrent->reports, nullptr);
    // The cleared leaf is expanded once more, and the deadlock is back on its list.
    EXPECT_EQ(xCountNextNodes(), 0);
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(xTreeCurrent->reports)), 1);
}

// The table and the nodes share records: clearing the table while the tree
// still lists them, then freeing the tree, frees each record once.
TEST(TreeReports, ClearingTheTableThenFreeingTheTree)
{
    sgStart();
    gotoPath({1, 1, 1, 1, 1, 1}, 6);
    ReportRecord *record = xTreeCurrent->reports[0];
    // One hold is the node's and one the table's.
    EXPECT_EQ(record->holders, 2);
    xClearReports();
    EXPECT_EQ(xCountReports(), 0);
    // The record can still be read because the node holds it. After the reset below, the pointer
    // must not be used.
    EXPECT_EQ(record->holders, 1);
    xResetBehaviourTree();
    EXPECT_EQ(xTreeRoot->first, nullptr);
}

TEST(TreeReports, LogLevelOffDropsTheNodesRecord)
{
    sgStart();
    gotoPath({1, 1, 1, 1, 1, 1}, 6);
    xReportLogLevels[xImplSigConsReport] = xLogOff;
    // Listing from the parent evaluates the child again under the new log level. The child's own
    // list becomes empty, while the table keeps the record filed earlier until it is cleared.
    xGoUp(1);
    xListNextNodes();
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(xTreeCurrent->first->reports)), 0);
    EXPECT_EQ(xCountReports(), 1);
    xClearReports();
    EXPECT_EQ(xCountReports(), 0);
}

TEST(TreeReports, HashesOnlyWhileLoopReportsAreOn)
{
    sgStart();
    ASSERT_EQ(xContinueUntilBranch(1), 4);
    ASSERT_EQ(xCountNextNodes(), 8);
    for (BehaviourTreeNode *child = xTreeCurrent->first; child; child = child->next) {
        uint32_t h1 = 0, h2 = 0;
        xHashSystemState(child->state, &h1, &h2);
        EXPECT_EQ(child->hash1, h1);
        EXPECT_EQ(child->hash2, h2);
    }
    // The loop report needs neither an action nor a log entry now, so new nodes are made without
    // hashes.
    xReportActions[xLoopReport] = xReportContinue;
    xReportLogLevels[xLoopReport] = xLogOff;
    // Nodes made earlier already carry hashes, so the tree is dropped and built again under the
    // new settings.
    xResetBehaviourTree();
    ASSERT_EQ(xContinueUntilBranch(1), 4);
    ASSERT_EQ(xCountNextNodes(), 8);
    for (BehaviourTreeNode *child = xTreeCurrent->first; child; child = child->next) {
        EXPECT_EQ(child->hash1, 0u);
        EXPECT_EQ(child->hash2, 0u);
    }
}

// setTimeButton twice: Control counts minutes with its timer.
TEST(TreeReports, TimerPath)
{
    sgStart();
    // The two 5s are the presses of setTimeButton; the steps between them let the instances
    // consume the signals that follow.
    std::vector<int> path = {1, 1, 1, 1, 5, 1, 1, 1, 5, 1, 1, 1, 1};
    gotoPath(path, 13);
    SystemState *state = xTreeCurrent->state;
    EXPECT_EQ(sgInstance(state, &ControlProcess)->signal, nullptr);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(state->timers)), 1);
    EXPECT_EQ(state->timers[0]->signalNode, &Control_timer_timeout);
    EXPECT_EQ(xTimerExpiry(state->timers[0])->s, 60);
    // Eight buttons and the running timer. The timer output comes last, so the loop below goes to
    // the end of the child list.
    ASSERT_EQ(xCountNextNodes(), 9);
    BehaviourTreeNode *timeout = xTreeCurrent->first;
    while (timeout->next)
        timeout = timeout->next;
    EXPECT_EQ(sgFirstText(timeout->events),
              "*** TIMER signal sent\n*   Timer    : timer_timeout\n*   Receiver : Control:1\n");

    // Step 9 is the timer output found above, and step 1 lets Control consume it. TimeMinute
    // becomes 1 and the timer is set again, with an expiry that reads 60 as before, not 120.
    path.insert(path.end(), {9, 1});
    gotoPath(path, 15);
    state = xTreeCurrent->state;
    auto *control = yVarsOf<ControlVars>(sgInstance(state, &ControlProcess));
    EXPECT_EQ(control->TimeMinute, 1);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(state->timers)), 1);
    EXPECT_EQ(state->timers[0]->signalNode, &Control_timer_timeout);
    EXPECT_EQ(xTimerExpiry(state->timers[0])->s, 60);
    EXPECT_EQ(sgReady(state), (std::vector<PId>{2, 4}));
}
