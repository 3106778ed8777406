// The ResultBuffer cut: a full buffer always ends in "..." at the cut.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "monitor/output.h"
#include "tests/monitor/output_fakes.h"

namespace {

struct CutCase {
    size_t first;          // characters appended to the empty buffer
    size_t kept;           // characters of the first text kept
    const char *tail;      // what follows them after the second append
};

class ResultCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(ResultCutTest, FirstAppendThenOneMore)
{
    const CutCase &c = GetParam();
    ResetMonitor();
    std::string text(c.first, 'a');
    xAppendToResult(text.c_str());
    xAppendToResult("XY");
    std::string expected = std::string(c.kept, 'a') + c.tail;
    ASSERT_EQ(std::strlen(ResultBuffer), expected.size());
    EXPECT_TRUE(std::string(ResultBuffer) == expected);
    EXPECT_EQ(xResultEnd, ResultBuffer + expected.size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultCutTest, ::testing::Values(
    // Fits whole; the next append is cut after its first character.
    CutCase{199995, 199995, "X..."},
    CutCase{199996, 199996, "..."},
    CutCase{199998, 199996, "..."},
    CutCase{200001, 199996, "..."}));

TEST(ResultBuffer, SmallAppendsAccumulate)
{
    ResetMonitor();
    xAppendToResult("0 ");
    xAppendToResult("");
    xAppendToResult("abc");
    EXPECT_STREQ(ResultBuffer, "0 abc");
    xResetResult();
    EXPECT_STREQ(ResultBuffer, "");
}

TEST(ResultBuffer, FullBufferRewritesOnlyItsEnd)
{
    ResetMonitor();
    std::string text(199996, 'a');
    xAppendToResult(text.c_str());
    ResultBuffer[199997] = 'Z';   // the "..." is written again, nothing else moves
    xAppendToResult("b");
    EXPECT_EQ(std::string(ResultBuffer + 199990), "aaaaaa...");
    EXPECT_EQ(ResultBuffer[199999], '\0');
}

}  // namespace
