// Two-way choices, yes/no, report kinds, name words and word lists.
#include <gtest/gtest.h>

#include "kernel/lists.h"
#include "monitor/prompts.h"
#include "tests/monitor/prompts_input.h"

namespace {

// The result is 1 for the first word passed to xReadChoice, 2 for the second and 0 when the answer
// fits neither.
struct ChoiceCase {
    const char *line;
    int result;
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, YesNoAbbreviations)
{
    pr::Line(GetParam().line);
    EXPECT_EQ(xReadChoice("Sure? : ", "Yes", "No"), GetParam().result) << GetParam().line;
}

// Case is ignored and a word may be cut short, so "YE" gives 1. A longer text is no abbreviation:
// "yess" gives 0. The default sign and a ";" also give 0, so xReadChoice has no default of its
// own.
INSTANTIATE_TEST_SUITE_P(Table, Choice, ::testing::Values(
    ChoiceCase{"y\n", 1}, ChoiceCase{"YE\n", 1}, ChoiceCase{"yes\n", 1}, ChoiceCase{"n\n", 2},
    ChoiceCase{"yess\n", 0}, ChoiceCase{"maybe\n", 0}, ChoiceCase{"-\n", 0}, ChoiceCase{"; x\n", 0}));

TEST(ChoiceHelp, QuestionMarkListsTheWordsAndAsksAgain)
{
    pr::Line("? skipped\n");
    // The file is pushed after pr::Line, because pr::Line calls ResetMonitor. The rest of the "?"
    // line is dropped, so the answer is "no" from the file and not "skipped".
    xPushIncludeFile(CommandFile("no\n"));
    EXPECT_EQ(xReadChoice("Sure? : ", "Yes", "No"), 2);
    // Nine characters are compared, the length of "Yes No : ", because the echo of the file line
    // follows them.
    EXPECT_EQ(pr::Output().substr(0, 9), "Yes No : ");
    pr::Line("n\n");
    EXPECT_EQ(xAskYesDefault("Sure? : "), 0);
    pr::Line("x\n");
    // An answer that is not a no counts as yes here, so "x" gives 1 where xReadChoice would give
    // 0.
    EXPECT_EQ(xAskYesDefault("Sure? : "), 1);
    pr::Line("Yup\n");
    // "Yup" and "nope" are not abbreviations of Yes and No, yet xReadYesNo takes them as 1 and 0.
    EXPECT_EQ(xReadYesNo("Sure? : "), 1);
    pr::Line("nope\n");
    EXPECT_EQ(xReadYesNo("Sure? : "), 0);
}

TEST(ReportType, NamesAbbreviationsAndDefault)
{
    pr::Line("dead\n");
    EXPECT_EQ(xReadReportType(), 0);
    pr::Line("operator\n");
    EXPECT_EQ(xReadReportType(), 5);
    pr::Line("Tree\n");
    EXPECT_EQ(xReadReportType(), 24);
    pr::Line("Dummy\n");
    // A word that names no report kind gives -2, as "(" does below. The default sign gives -1, so
    // a caller can tell the two apart although both are negative.
    EXPECT_EQ(xReadReportType(), -2);
    pr::Line("-\n");
    EXPECT_EQ(xReadReportType(), -1);
    pr::Line("(\n");
    EXPECT_EQ(xReadReportType(), -2);
}

// The null pointer ends the list; no length is passed along with it.
const char *const kWords[] = {"Continue", "Prune", "Abort", nullptr};

TEST(SelectFromList, WordsAllNoneAndCancel)
{
    PtrList numbers = nullptr;
    pr::Line("p\n");
    EXPECT_EQ(xSelectFromList("Action : ", kWords, 0, &numbers), 1);
    ASSERT_EQ(xListLength(numbers), 1);
    // The list carries positions counted from 1 in its pointer slots, so Prune is 2.
    // xSelectOneFromList counts from 0 and gives 1 for the same word.
    EXPECT_EQ(reinterpret_cast<intptr_t>(numbers[0]), 2);
    xListFree(&numbers);
    pr::Line("p\n");
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), 1);
    pr::Line("p\n");
    // With 1 as the last argument a word must be typed in full: "p" gives -2, while "Prune" below
    // is accepted.
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 1), -2);
    pr::Line("Prune\n");
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 1), 1);
    pr::Line("-\n");
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), -1);
    pr::Line("[\n");
    // The negative results differ: -1 is the default sign, -3 is cancel by "[" and -2 is an answer
    // that selects no single word.
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), -3);
    pr::Line("x\n");
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), -2);
    // A pattern that fits two words chooses no single one.
    pr::Line("'*r*'\n");
    // Prune and Abort both contain an r, Continue does not.
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), -2);
}

TEST(SelectFromList, EmptyAnswerListsTheWords)
{
    pr::Line("\n");
    // The used-up line makes the reader go on into the file. Its first line is empty, which is
    // echoed as a line break and brings up the word list; "abort" is then echoed and gives 2, its
    // position counted from 0.
    xPushIncludeFile(CommandFile("\nabort\n"));
    EXPECT_EQ(xSelectOneFromList("Action : ", kWords, 0), 2);
    EXPECT_EQ(pr::Output(), "\nContinue Prune Abort : abort\n");
}

TEST(NameParameter, WordsKeywordsAndRetry)
{
    pr::Line("channel\n");
    char *name = xReadNameParameter("Name : ", nullptr, "Not a name\n", 0);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "channel");
    // The name belongs to the caller, who gives it back with xFreeText.
    xFreeText(name);
    pr::Line("( x\n");
    EXPECT_EQ(xReadNameParameter("Name : ", nullptr, "Not a name\n", 0), nullptr);
    EXPECT_EQ(pr::Output(), "Not a name\n");
    pr::Line("( x\n");
    // The last argument allows another try. With 0 the "(" ended the read with the message and a
    // null result; with 1 the reader goes on to "x" on the same line.
    name = xReadNameParameter("Name : ", nullptr, "Not a name\n", 1);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "x");
    xFreeText(name);
}

}  // namespace
