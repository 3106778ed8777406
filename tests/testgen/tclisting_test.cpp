/*
 * Compares the printed listing of event trees with exact text. Trees are built by hand, or taken
 * from the TTCN fixture, and passed to xPrintTestCase while stdout is captured. A line holds the
 * level, a verdict mark and the event, indented by one blank per level; the root itself is not
 * listed, so its children are level 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "monitor/output.h"
#include "testgen/timers.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "tg_fixture.h"
#include "ttcn_fixture.h"

namespace {

// Appends a node of any kind as a child (side 1), without the checks that message events go
// through.
TestEvent *add(TestEvent *parent, int32_t kind, const char *name, const char *text)
{
    return xAddEventNode(parent, 1, xNewTestEvent(parent, kind, name, text));
}

TEST(TestCaseListing, EveryEventKind)
{
    xInitMonitorIO();
    // Declared with 3 s but started below with 5; the listing shows the 5 that the start carries.
    xDeclareTimer("T1", "3", "s", "", 1);
    TestEvent *root = xNewRootEvent("L", 0, xteEnter);
    TestEvent *k = xAddCondition(root, 1, "K", "ch");
    TestEvent *start = xAddTimer(k, 1, xteTimerStart, "ch", "T1", "5", 0, 0);
    TestEvent *timeout = xAddTimer(start, 1, xteTimeout, "ch", "T1", nullptr, 0, 0);
    TestEvent *send = xInsertMessageEvent(timeout, 1, tgMessage(timeout, xteSend, "sig", {"1"}));
    // Operations attached to a message event print on its line, in list order, and take up no
    // level of their own.
    xListAppend(&send->timerOps, xNewTimerOp(xteTimerStart, "T1", "5"));
    xListAppend(&send->timerOps, xNewTimerOp(xteTimerCancel, "T2", nullptr));
    TestEvent *in = add(send, xteEnter, "S", nullptr);
    // The number becomes the suffix in "IN S_2".
    in->number = 2;
    TestEvent *out = add(in, xteLeave, "S", nullptr);
    out->number = 2;
    TestEvent *create = add(out, xteCreate, "T_PTC_a", "PTC_a");
    create->verdict = 1;
    TestEvent *done = add(create, xteDone, nullptr, "PTC_a");
    done->verdict = 4;
    TestEvent *coord = add(done, xteCoordSend, "Ready_Indication", "CP_a ! CM");
    TestEvent *cancel = xAddTimer(coord, 1, xteTimerCancel, "ch", "T1", nullptr, 3, 0);
    // No event kind has this value, so the listing must print its error line instead of stopping.
    add(cancel, 1 << 20, nullptr, nullptr);
    std::string listing = tgOutput([root] { xPrintTestCase(0, root, nullptr); });
    EXPECT_EQ(listing,
              "  0     Condition \"K\"\n"
              "  1      START T1(5)\n"
              "  2       ? TIMEOUT T1\n"
              "  3        ch ! sig START T1(5), CANCEL T2 - sig\n"
              "  4         IN S_2\n"
              "  5          OUT S_2\n"
              "  6 (P)       CREATE( PTC_a:T_PTC_a )\n"
              "  7  R         ? DONE( PTC_a )\n"
              "  8             CP_a ! CM - Ready_Indication\n"
              "  9  I           CANCEL T1\n"
              " 10               Error: Invalid event.\n");
    xFreeEvent(&root);
}

TEST(TestCaseListing, SetTimeAsTranslated)
{
    TestEvent *root = ttSetTimeFiled();
    // T_Global appears without a duration, and its cancel shares the line of the receive it
    // belongs to.
    EXPECT_EQ(tgOutput([root] { xPrintTestCase(0, root, nullptr); }),
              "  0     START T_Global\n"
              "  1      ch ! setTimeButton - setTimeButton\n"
              "  2  P    ch ? showTime CANCEL T_Global - showTime\n");
}

TEST(TestCaseListing, TotalOrderingListsOtherwise)
{
    xInitMonitorIO();
    // The second argument, 1, selects total ordering. The receive then gets an OTHERWISE line at
    // its own level with verdict F, although the tree holds no such event.
    TestEvent *root = xNewRootEvent("L", 1, xteEnter);
    TestEvent *send = xInsertMessageEvent(root, 1, tgMessage(root, xteSend, "a", {}));
    xInsertMessageEvent(send, 1, tgMessage(send, xteReceive, "b", {}, 3));
    std::string listing = tgOutput([root] { xPrintTestCase(0, root, nullptr); });
    EXPECT_EQ(listing,
              "  0     ch ! a - a\n"
              "  1  I   ch ? b - b\n"
              "  1  F   ch ? OTHERWISE\n");
    xFreeEvent(&root);
}

TEST(TestCaseListing, DeepLevelsKeepTheirIndentation)
{
    xInitMonitorIO();
    TestEvent *root = xNewRootEvent("L", 0, xteEnter);
    TestEvent *e = root;
    for (int i = 0; i < 80; i++) e = xAddCondition(e, 1, "K", "ch");
    std::string listing = tgOutput([root] { xPrintTestCase(0, root, nullptr); });
    // Eighty nested conditions reach level 79: the number in three columns, five blanks, then 79
    // more for the depth.
    EXPECT_NE(listing.find(" 79     " + std::string(79, ' ') + "Condition \"K\"\n"), std::string::npos);
    xFreeEvent(&root);
}

}  // namespace
