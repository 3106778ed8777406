// The number readers: answers on the line, defaults, limits and messages.
#include <gtest/gtest.h>

#include "monitor/prompts.h"
#include "tests/monitor/prompts_input.h"

namespace {

// When result is 0 the number is not compared, so the 0 in those rows is a filler.
struct EntryCase {
    const char *line;
    int32_t largest;
    int result;
    int32_t number;
    const char *output;
};

class EntryNumber : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryNumber, ReadsOrRefuses)
{
    const EntryCase &c = GetParam();
    pr::Line(c.line);
    // A value outside every row of the table, so a successful read that failed to store its number
    // would show.
    int32_t n = -99;
    EXPECT_EQ(xReadEntryNumber("Entry : ", &n, c.largest), c.result);
    if (c.result) {
        EXPECT_EQ(n, c.number);
    }
    EXPECT_EQ(pr::Output(), c.output);
}

// "0" is read as a number and then refused by the lower limit, while "-2" is refused as input
// because of its sign. "99999999999" does not fit in int32_t and gets the same message as a word.
// With largest 1 an empty answer or a ";" means entry 1; with largest 4 the ";" is an error.
INSTANTIATE_TEST_SUITE_P(Table, EntryNumber, ::testing::Values(
    EntryCase{"3\n", 8, 1, 3, ""},
    EntryCase{"0\n", 8, 0, 0, "Entry number may not be less than 1\n"},
    EntryCase{"9\n", 8, 0, 0, "Entry number too large\n"},
    EntryCase{"x\n", 8, 0, 0, "Illegal input for entry number\n"},
    EntryCase{"-2\n", 8, 0, 0, "Illegal input for entry number\n"},
    EntryCase{"99999999999\n", 8, 0, 0, "Illegal input for entry number\n"},
    // The only entry, nothing typed: no prompt.
    EntryCase{"\n", 1, 1, 1, ""},
    EntryCase{"; Next\n", 1, 1, 1, ""},
    EntryCase{"; Next\n", 4, 0, 0, "Illegal input for entry number\n"}));

TEST(PositiveInt, DefaultsAndMessages)
{
    int32_t n = 0;
    int isDefault = 0;
    pr::Line("5\n");
    // The result is 1 for a typed number and for a default alike; isDefault tells them apart.
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 1);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(isDefault, 0);
    pr::Line("-\n");
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 1);
    EXPECT_EQ(isDefault, 1);
    pr::Line("x\n");
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 0);
    EXPECT_EQ(pr::Output(), "Illegal input for instance number\n");
    pr::Line("0\n");
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 0);
    // The limit message speaks of an entry number here too, though the illegal input above is
    // reported as an instance number.
    EXPECT_EQ(pr::Output(), "Entry number may not be less than 1\n");
    // "Down; Up": the ";" is the default and stays for the next command.
    pr::Line("; Up\n");
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 1);
    EXPECT_EQ(isDefault, 1);
    // The reader looks at the ";" without consuming it, so the command after it can still be run.
    EXPECT_EQ(pr::Rest(), "; Up\n");
}

TEST(IntAtLeast, RefusesTheDefaultSign)
{
    int32_t n = 0;
    int isDefault = 0;
    pr::Line("-\n");
    // A pointer for the default flag is passed here as well, but "-" is an error for this reader,
    // unlike for xReadPositiveInt.
    EXPECT_EQ(xReadIntAtLeast("Depth : ", 2, &n, &isDefault), 0);
    EXPECT_EQ(pr::Output(), "Illegal input\n");
    pr::Line("1\n");
    EXPECT_EQ(xReadIntAtLeast("Depth : ", 2, &n, &isDefault), 0);
    EXPECT_EQ(pr::Output(), "Entry number may not be less than 2\n");
    pr::Line("?\n");
    // The file has to be pushed after pr::Line, which resets the monitor.
    xPushIncludeFile(CommandFile("7\n"));
    EXPECT_EQ(xReadIntAtLeast("Depth : ", 2, &n, &isDefault), 1);
    EXPECT_EQ(n, 7);
    // The help text names the limit that was passed, 2. Its 16 characters are compared alone
    // because the echo of "7" follows.
    EXPECT_EQ(pr::Output().substr(0, 16), " integer >= 2 : ");
}

TEST(IntInRange, LimitsHelpAndDefault)
{
    int32_t n = 0;
    pr::Line("4\n");
    EXPECT_EQ(xReadIntInRange("Level : ", &n, 1, 3), 0);
    EXPECT_EQ(pr::Output(), "Number may not be bigger than 3\n");
    pr::Line("0\n");
    EXPECT_EQ(xReadIntInRange("Level : ", &n, 1, 3), 0);
    EXPECT_EQ(pr::Output(), "Number may not be less than 1\n");
    pr::Line("x\n");
    EXPECT_EQ(xReadIntInRange("Level : ", &n, 1, 3), 0);
    // A word that is no number fails without a message, so a caller that wants one must print it.
    // The limits above do give messages.
    EXPECT_EQ(pr::Output(), "");
    pr::Line("? ignored\n");
    xPushIncludeFile(CommandFile("2\n"));
    EXPECT_EQ(xReadIntInRange("Level : ", &n, 1, 3), 1);
    EXPECT_EQ(n, 2);
    // For a range the help lists the numbers themselves, here 1 to 3, and the list serves as the
    // new prompt.
    EXPECT_EQ(pr::Output().substr(0, 8), "1 2 3 : ");
    pr::Line("-\n");
    EXPECT_EQ(xReadIntInRangeOrDefault("Level : ", &n, 1, 3), 1);
    // The default is handed back as 0 with result 1. As 0 lies below the lower limit of 1, it
    // cannot be mistaken for a typed answer here.
    EXPECT_EQ(n, 0);
}

}  // namespace
