// Console lines: the last line without newline, over-long lines, NUL and
// 0xFF bytes, the logs, and the end of input that ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monitor/output.h"
#include "monitor/scanner.h"
#include "tests/monitor/output_fakes.h"
#include "tests/support/forkrun.h"

namespace {

// Reads console lines until the end of input ends the program; each line is
// shown in brackets.
ForkResult ReadLines(const std::string &input)
{
    return RunInChild([] {
        ResetMonitor();
        for (;;) {
            xNextLine();
            std::printf("[%s]", xLineBuffer);
            std::fflush(stdout);
        }
    }, input);
}

TEST(Console, LastLineWithoutNewlineThenEnd)
{
    ForkResult r = ReadLines("Help\nlast");
    EXPECT_EQ(r.out, "[Help\n][last\n]");
    EXPECT_EQ(r.status, 0);
}

TEST(Console, EmptyInputEndsAtOnce)
{
    ForkResult r = ReadLines("");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Console, OverLongLineIsIgnored)
{
    std::string longest(49998, 'x');
    ForkResult r = ReadLines(std::string(60000, 'y') + "\n" + longest + "\nnext\n");
    EXPECT_EQ(r.out, "Input line too long, ignored\n[\n][" + longest + "\n][next\n]");
    EXPECT_EQ(r.status, 0);
}

TEST(Console, OddBytes)
{
    ForkResult r = ReadLines(std::string("a\0b\n\xff\x01\x7f\n\0\n", 10));
    EXPECT_EQ(r.out, "[a\n][\xff\x01\x7f\n][\n]");
    EXPECT_EQ(r.status, 0);
}

TEST(Console, ScannerReadsLatin1AsCharacters)
{
    ForkResult r = RunInChild([] {
        ResetMonitor();
        CommandSource = xConsoleCS;
        char text[xTokenTextSize];
        int code = xScanToken(text);
        std::printf("%d %s %d|", code, text, xScanChar());
        code = xScanToken(text);
        std::printf("%d %s|", code, text);
        xScanToken(text);   // the end of the line
        xScanToken(text);   // end of input ends the program
        std::printf("not reached");
    }, "\xff\xe9 'x\xffy'\n");
    EXPECT_EQ(r.out, "0 \xff\xe9 32|1 'x\xffy'|");
    EXPECT_EQ(r.status, 0);
}

TEST(Console, LinesGoToTheLogs)
{
    ForkResult r = RunInChild([] {
        ResetMonitor();
        FILE *log = std::tmpfile();
        FILE *commands = std::tmpfile();
        xInteractionLogOn = 1;
        xInteractionLogFile = log;
        xCommandLogOn = 1;
        xCommandLogFile = commands;
        xNextLine();
        xPrintString("output\n");
        xNextLine();
        std::printf("log{%s} commands{%s}", FileText(log).c_str(), FileText(commands).c_str());
    }, "Help\nStep\n");
    EXPECT_EQ(r.out, "output\nlog{Help\noutput\nStep\n} commands{Help\nStep\n}");
}

}  // namespace
