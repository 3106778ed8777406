/*
 * Checks how test cases are split into a main tree, which creates the parallel components and
 * waits for them, and one tree for each channel. A test switches the option on, fills the case
 * list, builds a configuration, splits the list and looks at the trees. Afterwards the list is
 * restored and the configuration freed, in that order. The cases come either from a filed SetTime
 * example or from small chains of events built here.
 */
#include <gtest/gtest.h>

#include <string>

#include "monitor/output.h"
#include "testgen/concurrent.h"
#include "testgen/options.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "tg_fixture.h"
#include "ttcn_fixture.h"

namespace {

TestEvent *child(TestEvent *e, int i = 0) { return static_cast<TestEvent *>(e->children[i]); }

// Joins the name and printed tree of each case, so one comparison covers the number of trees,
// their order and their text. A null list gives an empty string.
std::string listing()
{
    std::string out;
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) {
        auto *t = static_cast<TestEvent *>(xTestCaseList[i]);
        out += std::string(t->name) + "\n\n" + tgOutput([t] { xPrintTestCase(0, t, t->secondText); }) + "\n";
    }
    return out;
}

void concurrentOn() { xSetCasewrightChoice(xcwConcurrentTTCN, 0); }

// The send and receive move to the tree of ch, while the main tree keeps CREATE and DONE; both
// start and cancel the global timer.
TEST(ConcurrentTTCN, SetTimeSplitsIntoMainAndParallelTree)
{
    ttSetTimeFiled();
    concurrentOn();
    xBuildTestConfiguration();
    xSplitConcurrentTestCases(nullptr);
    EXPECT_EQ(listing(),
              "SetTime\n\n"
              "  0     START T_Global\n"
              "  1 (P)  CREATE( PTC_ch:SetTime_PTC_ch )\n"
              "  2  R    ? DONE( PTC_ch ) CANCEL T_Global\n\n"
              "SetTime_PTC_ch\n\n"
              "  0     IN SetTime_PTC_ch\n"
              "  1      START T_Global\n"
              "  2       ch ! setTimeButton - setTimeButton\n"
              "  3  P     ch ? showTime CANCEL T_Global - showTime\n"
              "  4         OUT SetTime_PTC_ch\n\n");
    xRestoreTestCaseList();
    xFreeTestConfiguration();
    ASSERT_EQ(xListLength(xTestCaseList), 1);
    // The parallel tree is gone from the list and the case has its own name again.
    EXPECT_STREQ(static_cast<TestEvent *>(xTestCaseList[0])->name, "SetTime");
}

// Each piece is looked up by itself in the suite text, so their order in it is not checked.
TEST(ConcurrentTTCN, SuiteHasComponentsCoordinationAndStepLibrary)
{
    ttSetTimeFiled();
    concurrentOn();
    std::string mp;
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    for (const char *piece :
         {"$End_PCO_Dcls\n$Begin_CP_Dcls\n$CP_Dcl\n$CP_Id CP_ch\n$End_CP_Dcl\n$Comment /*  */\n$End_CP_Dcls\n",
          "$TCompDcl\n$TCompId Master\n$TCompRole MTC\n$NumOf_PCOs 0\n$NumOf_CPs 1\n$End_TCompDcl\n",
          "$TCompDcl\n$TCompId PTC_ch\n$TCompRole PTC\n$NumOf_PCOs 1\n$NumOf_CPs 1\n$End_TCompDcl\n",
          "$TCompUsed Master\n$PCOs_Used\n$CPs_Used CP_ch\n", "$TCompUsed PTC_ch\n$PCOs_Used ch\n$CPs_Used CP_ch\n",
          "$CM_Id CM\n", "$ConsId Proceed_Indication\n", "$ConsId Ready_Indication\n",
          "$Configuration Default_Configuration\n", "$Line [0] START T_Global\n",
          "$Line [1] CREATE( PTC_ch:SetTime_PTC_ch )\n$Cref\n$VerdictId (PASS)\n",
          "$Line [2] ? DONE( PTC_ch ) CANCEL T_Global\n$Cref\n$VerdictId R\n",
          "$TestStepLibrary\n$Begin_TestStep\n$TestStepId SetTime_PTC_ch\n$TestStepRef \n$Objective /*  */\n"
          "$DefaultsRef OtherwiseFail\n$Comment /*  */\n$BehaviourDescription\n$BehaviourLine\n$LabelId\n"
          "$Line [0] START T_Global\n",
          "$Line [2] ch ? showTime CANCEL T_Global\n$Cref showTime\n$VerdictId PASS\n$Comment /*  */\n$End_BehaviourLine\n"
          "$End_BehaviourDescription\n$Comment /*  */\n$End_TestStep\n$End_TestStepLibrary\n"})
        EXPECT_NE(mp.find(piece), std::string::npos) << piece;
    // The IN and OUT lines of the listing do not appear in the suite. The parallel tree's lines
    // therefore count from 0 and not from 1, and 2 is the deepest level in either tree.
    EXPECT_EQ(mp.find("$Line [3]"), std::string::npos);
    EXPECT_EQ(ttBalanceProblem(mp), "");
    // Here the test restores nothing itself: writing the suite has to leave the list with its one
    // case.
    ASSERT_EQ(xListLength(xTestCaseList), 1);
}

// Replaces the event's text with a channel name and returns the event, so the call can stand
// inside an insertion. The split goes by this name: an event on "a" ends up in T_PTC_a.
TestEvent *onPco(TestEvent *e, const char *pco)
{
    xFreeString(&e->text);
    e->text = xDupString(pco);
    return e;
}

// A test case over channels a and b: a send on each, the receive on b.
TestEvent *twoChannelCase(bool condition, int pcos)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *at = root;
    if (condition) {
        // Indexed by the number of channels the condition spans, so pcos must be 0 to 3; it has no
        // effect without a condition.
        const char *texts[] = {"", "a", "a,b", "a,b,c"};
        at = xAddCondition(root, 1, "K", texts[pcos]);
    }
    // Each event is inserted below the one before, which makes one path: sa, then sb, then rb.
    TestEvent *s1 = xInsertMessageEvent(at, 1, onPco(tgMessage(at, xteSend, "sa", {}), "a"));
    TestEvent *s2 = xInsertMessageEvent(s1, 1, onPco(tgMessage(s1, xteSend, "sb", {}), "b"));
    xInsertMessageEvent(s2, 1, onPco(tgMessage(s2, xteReceive, "rb", {}, 2), "b"));
    return root;
}

// The configuration is built from these lists, which end with a null pointer.
const char *const kTwo[] = {"a", "b", nullptr};
const char *const kThree[] = {"a", "b", "c", nullptr};

TEST(ConcurrentTTCN, TwoChannelsGiveThreeTrees)
{
    xInitMonitorIO();
    concurrentOn();
    // With this choice the trees have no START or CANCEL of T_Global, unlike those of SetTime.
    xSetCasewrightChoice(xcwGlobalTimer, 1);
    TestEvent *t = twoChannelCase(false, 0);
    xInsertTestCase(t);
    xBuildTestConfigurationOf(kTwo, 1);
    xSplitConcurrentTestCases(nullptr);
    // The receive follows sb in the tree of b, and the main tree waits for both components in a
    // single DONE.
    EXPECT_EQ(listing(),
              "T\n\n"
              "  0 (P) CREATE( PTC_a:T_PTC_a )\n"
              "  1      CREATE( PTC_b:T_PTC_b )\n"
              "  2  R    ? DONE( PTC_a,PTC_b )\n\n"
              "T_PTC_a\n\n"
              "  0     IN T_PTC_a\n"
              "  1  P   a ! sa - sa\n"
              "  2       OUT T_PTC_a\n\n"
              "T_PTC_b\n\n"
              "  0     IN T_PTC_b\n"
              "  1      b ! sb - sb\n"
              "  2  P    b ? rb - rb\n"
              "  3        OUT T_PTC_b\n\n");
    xRestoreTestCaseList();
    xFreeTestConfiguration();
}

// Counts the complete orders in which ready messages can arrive, that is, the coordination
// receives with no other one below them. If a can be followed by b and b by a, each of the two
// upper receives counts the one below it, which makes 2.
int readyBranches(TestEvent *e)
{
    int n = 0;
    for (int i = 0; e->children && e->children[i]; i++) {
        TestEvent *c = child(e, i);
        if (c->kind == xteCoordReceive) {
            int below = readyBranches(c);
            // A receive with others below it is the start of an order and not counted itself.
            n += below ? below : 1;
        } else {
            n += readyBranches(c);
        }
    }
    return n;
}

// Counts the events of one kind in the whole tree, with e itself included.
int countKind(const TestEvent *e, int32_t kind)
{
    int n = e->kind == kind;
    for (int i = 0; e->children && e->children[i]; i++) n += countKind(static_cast<TestEvent *>(e->children[i]), kind);
    return n;
}

// The components under a condition can become ready in any order, so two give 2 branches and three
// give 3*2*1 = 6. With generation mode 1 one order is left.
TEST(ConcurrentTTCN, ConditionsWaitForEveryOrderOfReadiness)
{
    struct Row {
        int pcos;
        int mode;
        int branches;
    } rows[] = {{2, 0, 2}, {3, 0, 6}, {3, 1, 1}};
    xInitMonitorIO();
    concurrentOn();
    xSetCasewrightChoice(xcwGlobalTimer, 1);
    for (const Row &row : rows) {
        xSetCasewrightChoice(xcwGenerationMode, row.mode);
        TestEvent *t = twoChannelCase(true, row.pcos);
        xInsertTestCase(t);
        xBuildTestConfigurationOf(kThree, 1);
        xSplitConcurrentTestCases(nullptr);
        // The main tree comes first in the split list, ahead of the parallel ones.
        auto *mtc = static_cast<TestEvent *>(xTestCaseList[0]);
        EXPECT_STREQ(mtc->name, "T");
        EXPECT_EQ(readyBranches(mtc), row.branches) << row.pcos << " " << row.mode;
        // Every order goes on with the rest of the test case.
        EXPECT_EQ(countKind(mtc, xteDone), row.branches);
        // Only the send right below the condition is announced: PTC_a's.
        EXPECT_EQ(countKind(mtc, xteCoordSend), row.branches);
        xRestoreTestCaseList();
        xFreeTestConfiguration();
        // Empties the list so that the next row again finds its own case at index 0.
        xClearTestCaseList();
    }
}

// "PTC_b" also occurs inside "PTC_aPTC_bc", so a plain text search would cut the wrong place. The
// comma goes with the removed name.
TEST(ConcurrentTTCN, DoneListLosesWholeNamesOnly)
{
    xInitMonitorIO();
    char *list = xDupString("PTC_aPTC_bc,PTC_b");
    xRemoveFromDoneList(&list, "PTC_b");
    EXPECT_STREQ(list, "PTC_aPTC_bc");
    xRemoveFromDoneList(&list, "PTC_aPTC_bc");
    EXPECT_STREQ(list, "");
    xFreeText(list);
}

// Channel b has no event, which leaves its tree empty, and PTC_b is again part of the other
// component's name. Both its CREATE and its entry in DONE must go without harm to that name.
TEST(ConcurrentTTCN, RemovedCreateTakesItsNameOutOfDone)
{
    xInitMonitorIO();
    concurrentOn();
    xSetCasewrightChoice(xcwGlobalTimer, 1);
    const char *const channels[] = {"aPTC_bc", "b", nullptr};
    TestEvent *t = xNewRootEvent("T", 0, xteEnter);
    xInsertMessageEvent(t, 1, onPco(tgMessage(t, xteSend, "sa", {}, 2), "aPTC_bc"));
    xInsertTestCase(t);
    xBuildTestConfigurationOf(channels, 1);
    xSplitConcurrentTestCases(nullptr);
    // The tree of PTC_b is empty: its step reference goes, and so does its CREATE.
    xRemoveAllEmptyStepReferences();
    // Cuts the listing at the heading of the parallel tree. The CREATE line holds the same name
    // but no blank line after it, so it is not taken for the heading.
    EXPECT_EQ(listing().substr(0, listing().find("T_PTC_aPTC_bc\n\n")),
              "T\n\n"
              "  0 (P) CREATE( PTC_aPTC_bc:T_PTC_aPTC_bc )\n"
              "  1  R   ? DONE( PTC_aPTC_bc )\n\n");
    xRestoreTestCaseList();
    xFreeTestConfiguration();
}

TEST(ConcurrentTTCN, OffLeavesTheListAlone)
{
    xInitMonitorIO();
    xInsertTestCase(xNewRootEvent("T", 0, xteEnter));
    // The pointers themselves are compared, so a copy of the list with equal content would fail.
    PtrList before = xTestCaseList;
    void *first = xTestCaseList[0];
    xSplitConcurrentTestCases(nullptr);
    EXPECT_EQ(xTestCaseList, before);
    // Restoring must also change nothing when no split took place.
    xRestoreTestCaseList();
    EXPECT_EQ(xTestCaseList, before);
    EXPECT_EQ(xTestCaseList[0], first);
}

}  // namespace
