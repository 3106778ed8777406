/*
 * Checks line input and waiting on standard input by putting a pipe or a temporary file on
 * descriptor 0. That descriptor belongs to the whole process, so each test installs its own input
 * and calls xConsoleRestart before the first read. xConsoleReadLine is expected to return 1 for a
 * full line, 2 for a last line without a newline, 3 for a line that does not fit and 0 at the end
 * of input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "host/host.h"

namespace {

// Console on a pipe: the test writes what the user would type.
class ConsolePipe : public ::testing::Test {
protected:
    // Negative while there is no write end to close.
    int writeEnd = -1;
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_EQ(dup2(fds[0], 0), 0);
        // Descriptor 0 is now the read end, so the first descriptor for it can go.
        close(fds[0]);
        xConsoleRestart();
        writeEnd = fds[1];
    }
    void TearDown() override
    {
        if (writeEnd >= 0)
            close(writeEnd);
    }
    void Type(const std::string &text)
    {
        ASSERT_EQ(write(writeEnd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // With the only write end closed, the reader meets end of file after the bytes still in the
    // pipe. The -1 keeps TearDown from closing the descriptor twice.
    void EndInput()
    {
        close(writeEnd);
        writeEnd = -1;
    }
};

// The wait is in units of 100 ns: 100000 is 10 ms.
double MillisecondsOf(long wait, int *result)
{
    auto start = std::chrono::steady_clock::now();
    *result = xWaitForKey(wait);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(ConsolePipe, NothingPendingWaitsItsTime)
{
    int result;
    double ms = MillisecondsOf(100000, &result);
    EXPECT_EQ(result, 0);
    EXPECT_GE(ms, 9.0);
    EXPECT_LT(ms, 500.0);
    ms = MillisecondsOf(0, &result);
    EXPECT_EQ(result, 0);
    EXPECT_LT(ms, 50.0);
}

TEST_F(ConsolePipe, PendingLineIsNotConsumed)
{
    Type("Help\nNext\n");
    EXPECT_EQ(xWaitForKey(100000), 1);
    EXPECT_EQ(xWaitForKey(0), 1);
    char buf[64];
    size_t len;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_STREQ(buf, "Help");
    // The second line sits in our buffer, which poll cannot see.
    EXPECT_EQ(xWaitForKey(0), 1);
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_STREQ(buf, "Next");
    // Both lines are taken and the pipe is still open, so nothing is ready.
    EXPECT_EQ(xWaitForKey(0), 0);
}

// A loop that reads only when the wait returns 1 learns of the end this way; it stays ready after
// the end was read.
TEST_F(ConsolePipe, EndOfInputCountsAsReady)
{
    EndInput();
    EXPECT_EQ(xWaitForKey(100000), 1);
    char buf[16];
    // A value the call must overwrite, even when it delivers no line.
    size_t len = 99;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 0);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(xWaitForKey(100000), 1);
}

TEST_F(ConsolePipe, LastLineWithoutNewline)
{
    Type("Help");
    EndInput();
    char buf[16];
    size_t len;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 2);
    EXPECT_STREQ(buf, "Help");
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 0);
}

TEST_F(ConsolePipe, BytesAreKeptAsTheyCome)
{
    // The length is given because the text holds a zero byte, at which a plain C string would
    // stop.
    Type(std::string("a\r\nx\0y\xff\x01\n\n", 10));
    EndInput();
    char buf[16];
    size_t len;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_EQ(std::string(buf, len), "a\r");
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_EQ(std::string(buf, len), std::string("x\0y\xff\x01", 5));
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 0);
}

// Ten bytes hold nine characters and the terminating zero. The refused line is consumed up to its
// newline, so "ok" comes next and not the tail of the long line.
TEST_F(ConsolePipe, OverlongLineIsDroppedWhole)
{
    Type("123456789\n1234567890\nok\n12345678901");
    EndInput();
    char buf[10];
    size_t len;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);   // 9 bytes fit
    EXPECT_STREQ(buf, "123456789");
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 3);
    EXPECT_EQ(len, 0u);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_STREQ(buf, "ok");
    // Too long wins over the missing newline: the result is 3, not 2.
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 3);
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 0);
}

TEST(ConsoleFile, LongLineAcrossReadsIsDropped)
{
    // More than one read buffer's worth, from a file so that no writer blocks.
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string line(150000, 'x');
    std::fputs((line + "\nHelp\n").c_str(), file);
    std::fflush(file);
    // The duplicated descriptor shares the file position, so without this the reads would start at
    // the end. The flush before it brings the text out of the stdio buffer.
    std::rewind(file);
    ASSERT_EQ(dup2(fileno(file), 0), 0);
    xConsoleRestart();
    static char buf[50000];
    size_t len;
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 3);
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 1);
    EXPECT_STREQ(buf, "Help");
    EXPECT_EQ(xConsoleReadLine(buf, sizeof buf, &len), 0);
}

} // namespace
