// Command files: line endings, the end noticed after the last line, nesting
// and its limit.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "monitor/output.h"
#include "monitor/scanner.h"
#include "tests/monitor/output_fakes.h"

namespace {

class CommandFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMonitor();
        CommandSource = xCommandFileCS;
    }

    // The next line as the scanner would fetch it.
    static std::string Line()
    {
        xNextLine();
        return xLineBuffer;
    }
};

int OpenDescriptors()
{
    int count = 0;
    DIR *dir = opendir("/proc/self/fd");
    while (readdir(dir))
        count++;
    closedir(dir);
    return count;
}

TEST_F(CommandFiles, LineEndings)
{
    ASSERT_EQ(xPushIncludeFile(CommandFile("A\r\nB\rC\r\n\r\nD\r")), 1);
    StdoutCapture out;
    EXPECT_EQ(Line(), "A\n");
    EXPECT_EQ(Line(), "B\rC\n");
    EXPECT_EQ(Line(), "\n");
    EXPECT_TRUE(xInCommandFile());
    EXPECT_EQ(Line(), "D\r\n");   // no LF after it: the CR stays
    EXPECT_FALSE(xInCommandFile());
    // Lines are echoed while a command file is open.
    EXPECT_EQ(out.Take(), "A\nB\rC\n\n");
}

TEST_F(CommandFiles, NulEndsTheLineText)
{
    xPushIncludeFile(CommandFile(std::string("ab\0cd\r\nX\n", 9)));
    StdoutCapture out;
    EXPECT_EQ(Line(), "ab\n");
    EXPECT_EQ(Line(), "X\n");
}

TEST_F(CommandFiles, LastLineEndsTheSilentStart)
{
    xPushIncludeFile(CommandFile("Help\nxyz\n"));
    xSetSilentStart();
    StdoutCapture out;
    EXPECT_EQ(Line(), "Help\n");
    EXPECT_EQ(xOutputSuppression, 2);
    EXPECT_EQ(Line(), "xyz\n");
    // Noticed right after the last line, before anything asks for more.
    EXPECT_FALSE(xInCommandFile());
    EXPECT_EQ(xOutputSuppression, 1);
    EXPECT_EQ(out.Take(), "");
    xNextCommand();
    EXPECT_EQ(CommandSource, xConsoleCS);
}

TEST_F(CommandFiles, NestedFilesArePoppedInOrder)
{
    xPushIncludeFile(CommandFile("a\nb\n"));
    StdoutCapture out;
    EXPECT_EQ(Line(), "a\n");
    xPushIncludeFile(CommandFile("x\ny"));
    EXPECT_EQ(Line(), "x\n");
    EXPECT_EQ(Line(), "y\n");
    EXPECT_TRUE(xInCommandFile());
    EXPECT_EQ(Line(), "b\n");
    EXPECT_FALSE(xInCommandFile());
}

TEST_F(CommandFiles, NoFileOpenReadsAsEndOfInput)
{
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text), xxEoF);
    EXPECT_EQ(xScanToken(text), xxEoF);
    EXPECT_TRUE(xLineIsEndOfInput);
    // A real 0xFF byte in a file line is an ordinary character.
    xPushIncludeFile(CommandFile("\xff" "a\n"));
    StdoutCapture out;
    EXPECT_EQ(xScanChar(), 0xFF);
    EXPECT_EQ(xScanChar(), 'a');
    EXPECT_FALSE(xLineIsEndOfInput);
}

TEST_F(CommandFiles, OverLongLineIsDropped)
{
    std::string longest(49998, 'x');
    xPushIncludeFile(CommandFile(std::string(49999, 'y') + "\n" + longest + "\r\nnext\n"));
    StdoutCapture out;
    EXPECT_EQ(Line(), "\n");
    EXPECT_EQ(Line(), longest + "\n");
    EXPECT_EQ(Line(), "next\n");
    EXPECT_EQ(out.Take(), "Input line too long, ignored\n\n" + longest + "\nnext\n");
}

TEST_F(CommandFiles, CommandsSeparatedBySemicolons)
{
    xPushIncludeFile(CommandFile("Down 1;Up 1 ;  \n"));
    char text[xTokenTextSize];
    StdoutCapture out;
    EXPECT_EQ(xNextCommand(), 0);
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_STREQ(text, "Down");
    EXPECT_EQ(xNextCommand(), 'U');
    EXPECT_EQ(xScanToken(text), xxId);
    EXPECT_STREQ(text, "Up");
    // A ";" followed only by blanks takes a new line.
    EXPECT_EQ(xNextCommand(), 0);
    EXPECT_EQ(CommandSource, xConsoleCS);
}

TEST_F(CommandFiles, NestingLimit)
{
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 1100 && limit.rlim_max >= 1100) {
        limit.rlim_cur = 1100;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ASSERT_GE(limit.rlim_cur, 1100u);
    int before = OpenDescriptors();
    for (int i = 0; i < 1001; i++)
        ASSERT_EQ(xPushIncludeFile(CommandFile("Help\n")), 1) << i;
    EXPECT_EQ(OpenDescriptors(), before + 1001);
    StdoutCapture out;
    EXPECT_EQ(xPushIncludeFile(CommandFile("Help\n")), 0);
    EXPECT_EQ(out.Take(), "Too many nested command files, file not read\n");
    EXPECT_EQ(OpenDescriptors(), before + 1001);
    // Each pop frees its entry; the last leaves no file open.
    for (int i = 0; i < 1001; i++)
        xPopIncludeFile();
    EXPECT_FALSE(xInCommandFile());
    xPushIncludeFile(CommandFile("Help\n"));
    EXPECT_TRUE(xInCommandFile());
}

}  // namespace
