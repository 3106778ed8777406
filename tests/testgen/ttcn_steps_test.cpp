/*
 * Checks how the suite writer treats test steps, the parts of a test case between an enter and a
 * leave marker. The helpers build small event trees by hand, each call returning the new node so
 * that calls can be nested from the root downwards. The tests file such trees, write the suite and
 * look at both the text and the warnings. They cover steps shared between cases, different trees
 * under one name, exits that do not converge, and the three step formats.
 */
#include <gtest/gtest.h>

#include <string>

#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "tg_fixture.h"
#include "ttcn_fixture.h"

namespace {

TestEvent *send(TestEvent *parent, const char *signal, int side = 1)
{
    return xInsertMessageEvent(parent, side, tgMessage(parent, xteSend, signal, {}));
}

TestEvent *receive(TestEvent *parent, const char *signal, int verdict = 0, int side = 1)
{
    // Verdict 2 is written as PASS; with the default 0 a receive carries no final verdict.
    return xInsertMessageEvent(parent, side, tgMessage(parent, xteReceive, signal, {}, verdict));
}

TestEvent *marker(TestEvent *parent, int32_t kind, const char *name)
{
    // A marker takes no behaviour line of its own: in the inline format the body follows directly
    // on the line before the step.
    return xAddEventNode(parent, 1, xNewMarker(parent, kind, name));
}

// name: send a, the step (its body a receive of body), send c after it.
TestEvent *caseWithStep(const char *name, const char *step, const char *body)
{
    // The tree is a single chain: root, send a, enter, receive body, leave, send c, receive d with
    // PASS.
    TestEvent *root = xNewRootEvent(name, 0, xteEnter);
    TestEvent *in = marker(send(root, "a"), xteEnter, step);
    TestEvent *out = marker(receive(in, body), xteLeave, step);
    receive(send(out, "c"), "d", 2);
    return root;
}

size_t count(const std::string &text, const std::string &piece)
{
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping matches would count as well;
    // an empty piece must not be passed.
    for (size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at++) n++;
    return n;
}

TEST(TestSteps, OneStepUsedTwiceIsWrittenOnce)
{
    ttStartModel();
    xInsertTestCase(caseWithStep("T1", "S", "b"));
    xInsertTestCase(caseWithStep("T2", "S", "b"));
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_EQ(out, "\nTest steps are checked for consistency...\n\n... done.\n\n");
    // Both cases attach the step, giving two +S lines, but its equal trees share one definition.
    EXPECT_EQ(count(mp, "$Begin_TestStep\n$TestStepId S\n"), 1u);
    EXPECT_EQ(count(mp, "$Line [1] +S\n$Cref\n$VerdictId\n$Comment /*  */\n$End_BehaviourLine\n"), 2u);
    // After the attach line the test case goes on after the step's exit.
    EXPECT_EQ(count(mp, "$Line [2] ch ! c\n"), 2u);
    EXPECT_EQ(count(mp, "$TestStepRef \n$Objective /*  */\n$DefaultsRef OtherwiseFail\n$Comment /*  */\n"
                        "$BehaviourDescription\n$BehaviourLine\n$LabelId\n$Line [0] ch ? b\n"),
              1u);
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

TEST(TestSteps, DifferentTreesOfOneNameAreNumbered)
{
    ttStartModel();
    xInsertTestCase(caseWithStep("T1", "S", "b1"));
    xInsertTestCase(caseWithStep("T2", "S", "b2"));
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_EQ(count(out, "\nWarning: Test step 'S' resulted in different trees.\n"
                         "The trees are renamed to 'S_1', 'S_2', etc. in the test suite.\n"),
              1u);
    // Collected from the last test case: T2's tree is met first and so is S_2.
    EXPECT_NE(mp.find("$TestStepId S_1\n$TestStepRef \n$Objective /*  */\n$DefaultsRef OtherwiseFail\n$Comment /*  */\n"
                      "$BehaviourDescription\n$BehaviourLine\n$LabelId\n$Line [0] ch ? b1\n"),
              std::string::npos);
    EXPECT_NE(mp.find("$TestStepId S_2\n"), std::string::npos);
    EXPECT_NE(mp.find("$TestCaseId T1\n"), std::string::npos);
    // The attach lines must follow the renaming, so each case points to its own tree.
    EXPECT_EQ(count(mp, "+S_1\n"), 1u);
    EXPECT_EQ(count(mp, "+S_2\n"), 1u);
}

TEST(TestSteps, ThirdTreeTakesOneAndShiftsTheOthers)
{
    ttStartModel();
    xInsertTestCase(caseWithStep("T1", "S", "b1"));
    xInsertTestCase(caseWithStep("T2", "S", "b2"));
    xInsertTestCase(caseWithStep("T3", "S", "b3"));
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // Trees are met from T3 back to T1: b3 is first and ends as S_3, b1 is last and takes S_1. One
    // warning covers the three trees.
    EXPECT_EQ(count(out, "resulted in different trees"), 1u);
    EXPECT_NE(mp.find("$TestStepId S_1\n$TestStepRef \n$Objective /*  */\n$DefaultsRef OtherwiseFail\n$Comment /*  */\n"
                      "$BehaviourDescription\n$BehaviourLine\n$LabelId\n$Line [0] ch ? b1\n"),
              std::string::npos);
    EXPECT_NE(mp.find("$TestStepId S_3\n$TestStepRef \n$Objective /*  */\n$DefaultsRef OtherwiseFail\n$Comment /*  */\n"
                      "$BehaviourDescription\n$BehaviourLine\n$LabelId\n$Line [0] ch ? b3\n"),
              std::string::npos);
}

TEST(TestSteps, DivergingExitsAreWrittenInline)
{
    ttStartModel();
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *in = marker(send(root, "a"), xteEnter, "S");
    // The body has two alternatives, b and e, and the case goes on differently after each: x after
    // b, y after e. A single +S line has one continuation and could not express this, so the step
    // is written in place.
    TestEvent *b = receive(in, "b");
    receive(marker(b, xteLeave, "S"), "x", 2);
    TestEvent *e = receive(in, "e", 0, 1);
    receive(marker(e, xteLeave, "S"), "y", 2);
    xInsertTestCase(root);
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_NE(out.find("\nWarning: Test step 'S' has to be printed 'inline' in 'T', because its alternative paths "
                       "do not converge.\n"),
              std::string::npos);
    EXPECT_EQ(mp.find("+S"), std::string::npos);
    EXPECT_NE(mp.find("$Line [1] ch ? b\n"), std::string::npos);
    EXPECT_NE(mp.find("$Line [2] ch ? x\n"), std::string::npos);
    EXPECT_NE(mp.find("$Line [1] ch ? e\n"), std::string::npos);
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

TEST(TestSteps, LocalFormatWritesHeadersInTheTestCase)
{
    ttStartModel();
    xSetCasewrightChoice(xcwTestStepsFormat, 1);
    xInsertTestCase(caseWithStep("T1", "S", "b"));
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // The consistency message belongs to the shared library, so nothing is printed in the local
    // format.
    EXPECT_EQ(out, "");
    EXPECT_EQ(mp.find("$TestStepLibrary"), std::string::npos);
    // The step follows the last line of its case under a $Header, and its line numbers start again
    // from 0.
    EXPECT_NE(mp.find("$Line [3] ch ? d\n$Cref d\n$VerdictId PASS\n$Comment /*  */\n$End_BehaviourLine\n"
                      "$Header S\n$BehaviourLine\n$LabelId\n$Line [0] ch ? b\n"),
              std::string::npos);
}

TEST(TestSteps, InlineFormatWritesStepsInPlace)
{
    ttStartModel();
    xSetCasewrightChoice(xcwTestStepsFormat, 2);
    xInsertTestCase(caseWithStep("T1", "S", "b"));
    std::string mp;
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // The body takes level 1, where the attach line would stand, and c follows at level 2.
    EXPECT_NE(mp.find("$Line [1] ch ? b\n"), std::string::npos);
    EXPECT_NE(mp.find("$Line [2] ch ! c\n"), std::string::npos);
    EXPECT_EQ(mp.find("+S"), std::string::npos);
}

}  // namespace
