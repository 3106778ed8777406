#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "model/nodes.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "gen_fixture.h"
#include "tg_fixture.h"

namespace {

// The head line ("kind component verdict pass-path rename") and the PCO of
// every event of the saved test cases, in file order.
std::string heads(const std::string &file)
{
    std::string out;
    std::regex head("(^|\n)(\\d+ \\d+ \\d+ [01] \\d+)\n(\\*[^\n]*)?");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), head); it != std::sregex_iterator(); ++it)
        out += (*it)[2].str() + ((*it)[3].matched ? " " + (*it)[3].str() : "") + "|";
    return out;
}

TEST_F(GenerationTest, TranslatedSetTimeEqualsTheGeneratedFile)
{
    diagram("SetTime");
    message(ch, clock, &Sig_setTimeButton, {});
    message(clock, ch, &Sig_showTime, {0, 0});
    translate();
    EXPECT_EQ(savedCases(), tgSetTimeFile);
}

TEST_F(GenerationTest, TwoSendsInSequenceEndInOnePass)
{
    diagram("Two");
    message(ch, clock, &Sig_setTimeButton, {});
    message(ch, clock, &Sig_hourButton, {});
    translate();
    EXPECT_EQ(heads(savedCases()), "256 0 0 1 0 *Two|8 0 0 1 0|2 0 0 1 0 *ch|2 0 2 1 0 *ch|");
}

// The tester cannot choose the order of two receives: both orders stay in
// one test case, the second as an alternative.
TEST_F(GenerationTest, ReceivesInEitherOrderGiveOneCaseWithBothOrders)
{
    diagram("Either");
    MSCInstance *other = channelInstance("ch2");
    message(ch, clock, &Sig_setTimeButton, {});
    message(clock, ch, &Sig_showTime, {0, 0});
    message(clock, other, &Sig_showAlarm, {0, 0});
    translate();
    EXPECT_EQ(xListLength(xTestCaseList), 1);
    EXPECT_EQ(heads(savedCases()), "256 0 0 1 0 *Either|8 0 0 1 0|2 0 0 1 0 *ch|1 0 0 1 0 *ch|1 0 2 1 0 *ch2|"
                                   "1 0 0 1 0 *ch2|1 0 2 1 0 *ch|");
}

TEST_F(GenerationTest, TotalOrderingFollowsTheMessageNumbers)
{
    xSetCasewrightChoice(xcwGenerationMode, 1);
    diagram("Total");
    MSCInstance *other = channelInstance("ch2");
    message(ch, clock, &Sig_setTimeButton, {});
    message(clock, other, &Sig_showAlarm, {0, 0});
    message(clock, ch, &Sig_showTime, {0, 0});
    translate();
    // Mode 1 marks a total ordering test case; no branch on the receives.
    EXPECT_EQ(heads(savedCases()), "256 0 0 1 1 *Total|8 0 0 1 1|2 0 0 1 1 *ch|1 0 0 1 1 *ch2|1 0 2 1 1 *ch|");
}

}  // namespace
