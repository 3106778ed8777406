/*
 * Checks timer declarations and the optimization that moves timer events into message events.
 * Declarations come from explicit calls, implicit ones or commands, land in one global table, and
 * are written out as TTCN or listed. The optimization tests build small trees, run xOptimizeTimers
 * and look at where the starts and cancels ended up.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/childprocess.h"
#include "testgen/options.h"
#include "testgen/timers.h"
#include "tg_fixture.h"

namespace {

// Returns what a writer prints. Closing the stream comes first, as text and size are only settled
// then.
std::string written(void (*writer)(FILE *))
{
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    writer(f);
    std::fclose(f);
    std::string s(text, size);
    free(text);
    return s;
}

TEST(TimerDeclarations, DurationsSplit)
{
    // A unit is split off after digits, with or without a blank, and comes out in lower case: "10
    // MIN" gives 10 and min. After an identifier the blank is needed, so "Tmax s" splits while
    // "xs" stays whole, and "ms" alone is taken as the number.
    struct Row {
        const char *text, *number, *unit;
    } rows[] = {{"5ms", "5", "ms"}, {"5 ms", "5", "ms"}, {"10 MIN", "10", "min"}, {"3s", "3", "s"},
                {"xs", "xs", ""},   {"ms", "ms", ""},    {"Tmax s", "Tmax", "s"}};
    for (const Row &row : rows) {
        std::string number, unit;
        xSplitDuration(row.text, number, unit);
        EXPECT_EQ(number, row.number) << row.text;
        EXPECT_EQ(unit, row.unit) << row.text;
    }
    std::string name, number, unit;
    xSplitTimerText("T(5 ms)", name, number, unit);
    EXPECT_EQ(name + "|" + number + "|" + unit, "T|5|ms");
}

TEST(TimerDeclarations, ImplicitUnitConflictEmptiesTheUnit)
{
    // A first implicit use creates the declaration silently.
    EXPECT_EQ(tgOutput([] { xDeclareImplicitTimer("T", "5 ms"); }), "");
    EXPECT_STREQ(xFindTimerDecl("T")->duration, "5");
    EXPECT_STREQ(xFindTimerDecl("T")->unit, "ms");
    EXPECT_EQ(tgOutput([] { xDeclareImplicitTimer("T", "7 s"); }),
              "\nWarning: The unit of implicitly declared timer T does not\n         match the unit of the existing "
              "declaration.\n");
    // With ms and s in conflict neither unit is kept; the declaration remains, with an empty unit.
    EXPECT_STREQ(xFindTimerDecl("T")->unit, "");
    // An explicit declaration takes over an implicit one; a second is ignored.
    xDeclareTimer("T", "9", "us", "", 1);
    EXPECT_EQ(xFindTimerDecl("T")->explicitFlag, 1);
    EXPECT_EQ(tgOutput([] { xDeclareTimer("T", "1", "s", "", 1); }),
              "\nAn explicit declaration of timer T already exists.\nThe new declaration is ignored.\n");
    EXPECT_STREQ(xFindTimerDecl("T")->duration, "9");
    // The global timer takes part in no unit check and adds no parameter implicitly.
    xDeclareTimer("T_Global", "PIX_T_Global", "s", "", 0);
    EXPECT_EQ(tgOutput([] { xDeclareImplicitTimer("T_Global", "3 ms"); }), "");
    // "Other" is an identifier, which in a normal declaration would become a test suite parameter.
    xDeclareImplicitTimer("T_Global", "Other");
    EXPECT_EQ(written(xWriteTestSuiteParameters).find("Other"), std::string::npos);
    // "5x" is neither a number nor an identifier, so the timer is declared without a default
    // duration.
    EXPECT_EQ(tgOutput([] { xDeclareTimer("B", "5x", "s", "", 0); }),
              "\nWarning: The duration of timer B is neither an integer value\n         nor a valid test suite "
              "parameter identifier.\n         No default duration will be declared.\n");
    EXPECT_EQ(tgOutput([] { xDeclareTimer("C", "1", "h", "", 0); }), "\nWarning: Invalid unit in declaration for timer C.\n");
    // An unknown unit only empties the field; the timer itself is still declared.
    EXPECT_STREQ(xFindTimerDecl("C")->unit, "");
    xClearTimerDcls();
    EXPECT_EQ(xFindTimerDecl("T"), nullptr);
}

TEST(TimerDeclarations, WrittenAsTTCN)
{
    xDeclareTimer("T1", "5", "ms", "", 1);
    // An empty duration leaves a bare $Duration line.
    xDeclareTimer("T3", "", "s", "", 1);
    EXPECT_EQ(written(xWriteTimerDcls),
              "$Begin_TimerDcls\n$TimerDcl\n$TimerId T1\n$Duration 5\n$Unit ms\n$Comment /*  */\n$End_TimerDcl\n"
              "$TimerDcl\n$TimerId T3\n$Duration\n$Unit s\n$Comment /*  */\n$End_TimerDcl\n$Comment /*  */\n"
              "$End_TimerDcls\n");
    xDeclareTimer("T2", "Tmax", "s", "", 1);
    // Of the three durations just Tmax is an identifier, so it alone is written as a parameter; 5
    // and the empty one are not.
    EXPECT_EQ(written(xWriteTestSuiteParameters),
              "$TS_ParDcl\n$TS_ParId Tmax\n$TS_ParType INTEGER\n$PICS_PIXITref\n$Comment /* */\n$End_TS_ParDcl\n");
    EXPECT_EQ(xTimerDurationDiffers("T1", "7"), 1);
    EXPECT_EQ(xTimerDurationDiffers("T1", "5"), 0);
    // The global timer never counts as differing, and neither does an empty duration, as the last
    // check shows.
    EXPECT_EQ(xTimerDurationDiffers("T_Global", "7"), 0);
    EXPECT_EQ(xTimerDurationDiffers("T1", ""), 0);
}

TEST(TimerDeclarations, CommandsDeclareAndList)
{
    ChildRun run;
    run.args = {"-nokrv"};
    // T1 is declared twice and keeps 5 ms. T3 is reported for its duration yet still listed with
    // an empty one, whereas the wrong unit of T4 and the name 9T, which starts with a digit, leave
    // no entry.
    run.input = "Define-Timer-Declaration T1 5 ms\nDefine-Timer-Declaration T1 7 s\n"
                "Define-Timer-Declaration T2 Tmax s\nDefine-Timer-Declaration T3 5x s\n"
                "Define-Timer-Declaration T4 5 h\nDefine-Timer-Declaration 9T 5 s\nList-Timer-Declarations\n";
    std::string out = runChild(run).out;
    for (const char *text :
         {"Command : \nAn explicit declaration of timer T1 already exists.\nThe new declaration is ignored.\n",
          "Command : Invalid duration.\n", "Command : Invalid unit.\n", "Command : Invalid timer name.\n",
          "Command : \n(E) T1: 5 ms\n(E) T2: Tmax s\n(E) T3:  s\n\nCommand : "})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n in \n" << out;
}

} // namespace

namespace {

// root -> start T1 on ch -> send on ch -> receive (PASS) -> cancel T1 on ch.
TestEvent *startBeforeSend()
{
    // Timers added with a last argument of 0 become nodes of their own, which gives the
    // optimization something to join.
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *start = xAddTimer(root, 1, xteTimerStart, "ch", "T1", "5", 0, 0);
    TestEvent *send = xInsertMessageEvent(start, 1, tgMessage(start, xteSend, "s", {}));
    TestEvent *receive = xInsertMessageEvent(send, 1, tgMessage(send, xteReceive, "r", {}, 2));
    xAddTimer(receive, 1, xteTimerCancel, "ch", "T1", nullptr, 0, 0);
    return root;
}

TEST(TimerOptimization, StartsAndCancelsJoinTheirMessageEvents)
{
    TestEvent *root = startBeforeSend();
    // The result 1 reports a change. The start moves into the send that follows it, the send takes
    // its place below the root, and the cancel moves into the receive before it.
    EXPECT_EQ(xOptimizeTimers(root, 1), 1);
    ASSERT_EQ(xListLength(root->children), 1);
    auto *send = static_cast<TestEvent *>(root->children[0]);
    EXPECT_EQ(send->kind, xteSend);
    EXPECT_EQ(send->parent, root);
    ASSERT_EQ(xListLength(send->timerOps), 1);
    EXPECT_STREQ(static_cast<TimerOp *>(send->timerOps[0])->name, "T1");
    auto *receive = static_cast<TestEvent *>(send->children[0]);
    EXPECT_EQ(xListLength(receive->children), 0);
    EXPECT_EQ(xListLength(receive->timerOps), 1);
    // A second run finds no separate timer node to join and reports 0.
    EXPECT_EQ(xOptimizeTimers(root, 1), 0);
    xFreeEvent(&root);
    EXPECT_EQ(xFirstConstraint(), nullptr);
}

TEST(TimerOptimization, GlobalStartBeforePassGoesAndOffChangesNothing)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    // Carries verdict 2, which is PASS. The node is removed rather than joined, as no message
    // event follows it.
    TestEvent *global = xAddTimer(root, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 2, 0);
    xAddCondition(global, 1, "c", "c");
    xAddCondition(root, 1, "d", "d");
    EXPECT_EQ(xOptimizeTimers(root, 1), 1);
    // The child "c" takes the place of the removed start, ahead of "d", so the order of the
    // alternatives is kept.
    ASSERT_EQ(xListLength(root->children), 2);
    EXPECT_STREQ(static_cast<TestEvent *>(root->children[0])->name, "c");
    EXPECT_STREQ(static_cast<TestEvent *>(root->children[1])->name, "d");
    xFreeEvent(&root);

    // The value 1 switches the optimization off, so the same tree as in the test above must stay
    // unchanged and the run reports 0.
    xSetCasewrightChoice(xcwTimerOptimization, 1);
    root = startBeforeSend();
    EXPECT_EQ(xOptimizeTimers(root, 1), 0);
    EXPECT_EQ(static_cast<TestEvent *>(root->children[0])->kind, xteTimerStart);
    xFreeEvent(&root);
}

} // namespace
