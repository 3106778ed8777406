// The parameter readers at the console (prompt once, "?" helps, an empty
// answer is the default) and in a command file (no prompt; the reader reads
// on into the file's next line).
#include <gtest/gtest.h>

#include "monitor/prompts.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/forkrun.h"

namespace {

TEST(PromptsConsole, PromptOnceHelpThenDefault)
{
    ForkResult r = RunInChild(
        [] {
            pr::Line("\n", xConsoleCS);
            int32_t n = 0;
            int isDefault = 0;
            int ok = xReadPositiveInt("Steps : ", &n, &isDefault);
            std::string out = pr::Output();
            xCaptureOutputOff();
            std::printf("%d %d [%s]", ok, isDefault, out.c_str());
        },
        "?\n\n");
    EXPECT_EQ(r.out, "1 1 [Steps : integer > 0 : ]");
}

TEST(PromptsConsole, AnswerOnTheNextLine)
{
    ForkResult r = RunInChild(
        [] {
            pr::Line("\n", xConsoleCS);
            int32_t n = 0;
            int ok = xReadEntryNumber("Entry : ", &n, 5);
            std::string out = pr::Output();
            xCaptureOutputOff();
            std::printf("%d %d [%s]", ok, n, out.c_str());
        },
        "4\n");
    EXPECT_EQ(r.out, "1 4 [Entry : ]");
}

// Kept as the command language has it: a used-up line in a command file is
// not the default; the next file line is the answer.
TEST(PromptsCommandFile, ReadsOnIntoTheNextLine)
{
    pr::Line("\n");
    xPushIncludeFile(CommandFile("Up\n"));
    int32_t n = 0;
    int isDefault = 0;
    EXPECT_EQ(xReadPositiveInt("Steps : ", &n, &isDefault), 0);
    EXPECT_EQ(pr::Output(), "Up\nIllegal input for instance number\n");
}

}  // namespace
