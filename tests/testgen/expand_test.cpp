/*
 * Builds small event trees by hand, expands them and compares the filed test cases with the
 * expected names, verdicts and structure. An event's successors hang in its children list;
 * responses that compete with the expected one end up in alternatives. Results arrive in the
 * process-wide xTestCaseList, so a test that files cases clears the list before it expands another
 * tree or ends. Verdicts are plain numbers here: 0 is none, 1 preliminary pass, 2 pass and 3
 * inconclusive.
 */
#include <gtest/gtest.h>

#include "testgen/expand.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "tg_fixture.h"

namespace {

// The lists hold untyped pointers and the cast is unchecked, so the caller must know that element
// i exists and is a TestEvent.
TestEvent *kid(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

// A send of signal under parent, followed by a PASS receive; both on the pass path.
TestEvent *passedSend(TestEvent *parent, const char *signal)
{
    // Naming a parent does not link the new event into a list; the caller appends it, which lets
    // the same helper serve both children and alternatives.
    TestEvent *send = tgMessage(parent, xteSend, signal, {});
    send->passPath = 1;
    xListAppend(&parent->children, send);
    TestEvent *receive = tgMessage(send, xteReceive, "r", {}, 2);
    receive->passPath = 1;
    xListAppend(&send->children, receive);
    return send;
}

TestEvent *generated(const char *name)
{
    TestEvent *g = xNewRootEvent(name, 0, xteEnter);
    g->passPath = 1;
    return g;
}

std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < xListLength(xTestCaseList); i++) names.push_back(kid(xTestCaseList, i)->name);
    return names;
}

TEST(Expansion, AlternativeSendsGiveOneCaseEach)
{
    TestEvent *g = generated("X");
    for (const char *s : {"a1", "a2", "a3"}) passedSend(g, s);
    std::string out = tgOutput([&] { xExpandTestCase(g); });
    EXPECT_EQ(caseNames(), (std::vector<std::string>{"X_Alt1", "X_Alt2", "X_Alt3"}));
    // The case named after a choice holds that choice's send.
    for (int i = 0; i < 3; i++) {
        TestEvent *root = kid(xTestCaseList, i);
        ASSERT_EQ(xListLength(root->children), 1);
        // Case numbers start at 1 and follow list order: i = 0 is X_Alt1 and must hold a1.
        EXPECT_EQ(xConstraintSignalName(kid(root->children, 0)->constraint), "a" + std::to_string(i + 1));
    }
    xClearTestCaseList();

    // 2 x 3 choices, odometer order.
    g = generated("Y");
    TestEvent *b1 = passedSend(g, "b1");
    TestEvent *b2 = passedSend(g, "b2");
    // The receives under b1 and b2 stop being the last events, so their pass verdict is removed
    // before three further sends go below each. The first choice varies slowest: b1 with c2 gives
    // Y_Alt1_Alt2, and b2 with c1 comes fourth as Y_Alt2_Alt1.
    for (TestEvent *b : {b1, b2}) {
        TestEvent *receive = kid(b->children, 0);
        receive->verdict = 0;
        for (const char *s : {"c1", "c2", "c3"}) passedSend(receive, s);
    }
    tgOutput([&] { xExpandTestCase(g); });
    EXPECT_EQ(caseNames(), (std::vector<std::string>{"Y_Alt1_Alt1", "Y_Alt1_Alt2", "Y_Alt1_Alt3", "Y_Alt2_Alt1",
                                                     "Y_Alt2_Alt2", "Y_Alt2_Alt3"}));
    xClearTestCaseList();
}

TEST(Expansion, EntriesOfOneReferencedMscAreNumbered)
{
    TestEvent *g = generated("Z");
    for (int i = 0; i < 2; i++) {
        // Both markers carry the name A, so the name alone cannot tell the cases apart and a
        // number has to be added.
        TestEvent *entry = xNewMarker(g, xteEnter, "A");
        entry->passPath = 1;
        xListAppend(&g->children, entry);
        passedSend(entry, i ? "s2" : "s1");
    }
    tgOutput([&] { xExpandTestCase(g); });
    EXPECT_EQ(caseNames(), (std::vector<std::string>{"Z_A1", "Z_A2"}));
    TestEvent *first = kid(xTestCaseList, 1);   // Z_A2 is the first entry
    // The filed root holds the entry marker and the marker holds the send, hence two steps down to
    // reach s1.
    EXPECT_STREQ(xConstraintSignalName(kid(kid(first->children, 0)->children, 0)->constraint), "s1");
    xClearTestCaseList();
}

TEST(Expansion, IncompletePassBranchBecomesInconclusive)
{
    TestEvent *g = generated("W");
    TestEvent *send = passedSend(g, "setTimeButton");
    // The stray receive is not put on the pass path and has no successor, so it is an incomplete
    // branch beside the passing receive.
    TestEvent *stray = tgMessage(send, xteReceive, "showTime", {"0", "0"});
    xListAppend(&send->children, stray);
    kid(send->children, 0)->verdict = 2;
    std::string out = tgOutput([&] { xExpandTestCase(g); });
    EXPECT_NE(out.find("\nWarning: Incomplete pass path found. The first event\n  ch ? showTime showTime\non the "
                       "incomplete branch gets an 'INCONC' verdict.\n"),
              std::string::npos)
        << out;
    ASSERT_EQ(caseNames(), std::vector<std::string>{"W"});
    TestEvent *copy = kid(kid(xTestCaseList, 0)->children, 0);
    // Expansion leaves the passing receive as the only child and moves the stray one to
    // alternatives.
    ASSERT_EQ(xListLength(copy->children), 1);
    ASSERT_EQ(xListLength(copy->alternatives), 1);
    TestEvent *inconc = kid(copy->alternatives, 0);
    EXPECT_EQ(inconc->verdict, 3);
    // The global timer is on by default, so the added inconclusive ending carries an operation on
    // T_Global too.
    ASSERT_EQ(xListLength(inconc->timerOps), 1);
    EXPECT_STREQ(static_cast<TimerOp *>(inconc->timerOps[0])->name, "T_Global");
    xClearTestCaseList();
    // Clearing the cases must also release their constraints; one still registered would show up
    // here.
    EXPECT_EQ(xFirstConstraint(), nullptr);
}

TEST(Expansion, ReceiveBeforeTestStepsOnlyIsPreliminaryPass)
{
    TestEvent *g = generated("P");
    TestEvent *send = passedSend(g, "s");
    TestEvent *receive = kid(send->children, 0);
    receive->verdict = 0;
    // The path becomes send s, receive, enter Step, send t, receive, leave Step. The final pass
    // moves from the last receive to the leave marker, so that after the first receive nothing but
    // the test step follows.
    TestEvent *entry = xNewMarker(receive, xteEnter, "Step");
    entry->passPath = 1;
    xListAppend(&receive->children, entry);
    passedSend(entry, "t");
    TestEvent *leave = xNewMarker(kid(kid(entry->children, 0)->children, 0), xteLeave, "Step");
    leave->passPath = 1;
    xListAppend(&kid(kid(entry->children, 0)->children, 0)->children, leave);
    kid(kid(entry->children, 0)->children, 0)->verdict = 0;
    leave->verdict = 2;
    tgOutput([&] { xExpandTestCase(g); });
    TestEvent *copy = kid(kid(kid(xTestCaseList, 0)->children, 0)->children, 0);
    EXPECT_EQ(copy->verdict, 1);
    xClearTestCaseList();

    // A receive followed by another receive keeps no verdict.
    g = generated("Q");
    send = passedSend(g, "s");
    receive = kid(send->children, 0);
    receive->verdict = 0;
    // Here a plain receive follows directly instead of a test step, so the earlier receive must
    // stay at 0 rather than become 1.
    TestEvent *next = tgMessage(receive, xteReceive, "r2", {}, 2);
    next->passPath = 1;
    xListAppend(&receive->children, next);
    tgOutput([&] { xExpandTestCase(g); });
    EXPECT_EQ(kid(kid(kid(xTestCaseList, 0)->children, 0)->children, 0)->verdict, 0);
    xClearTestCaseList();
}

TEST(Expansion, TreesWithoutPassOrMessagesFileNothing)
{
    TestEvent *g = generated("N");
    // Only the root loses its pass mark; the send and receive below keep theirs, yet no complete
    // pass path is found.
    g->passPath = 0;
    passedSend(g, "s");
    EXPECT_EQ(tgOutput([&] { xExpandTestCase(g); }),
              "\nError: Casewright did not find any complete pass paths.\nNo test case is generated.\n");
    // This root is on the pass path but holds just a condition, which leads to the other error:
    // there is no message to make a case from.
    g = generated("M");
    xAddCondition(g, 1, "c", "c");
    EXPECT_EQ(tgOutput([&] { xExpandTestCase(g); }),
              "\nError: No test case could be generated.\n\nPlease check whether the MSC contains separate "
              "instance axes\nfor each channel to the environment.\n");
    EXPECT_EQ(xTestCaseList, nullptr);
    EXPECT_EQ(xFirstConstraint(), nullptr);
}

TEST(Expansion, LeafVerdictsOnTranslatedTrees)
{
    TestEvent *root = xNewRootEvent("L", 0, xteEnter);
    TestEvent *send = tgMessage(root, xteSend, "s", {});
    xListAppend(&root->children, send);
    TestEvent *receive = tgMessage(send, xteReceive, "r", {});
    xListAppend(&send->children, receive);
    TestEvent *other = tgMessage(send, xteReceive, "o", {});
    xListAppend(&send->alternatives, other);
    // Called directly, without expansion: the leaf in children gets 2, the leaf in alternatives
    // gets 3, and the send, being no leaf, stays at 0.
    EXPECT_EQ(xAssignLeafVerdicts(root, 1), 1);
    EXPECT_EQ(receive->verdict, 2);
    EXPECT_EQ(other->verdict, 3);
    EXPECT_EQ(send->verdict, 0);
    // Nothing was filed, so clearing the case list would not free this tree.
    xFreeEvent(&root);
}

} // namespace
