// Console input at a terminal: a pseudo terminal stands for the user's
// console (standard input and the echo), the test types on its master side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>

#include "host/host.h"
#include "host/lineedit.h"

namespace {

class Terminal : public ::testing::Test {
protected:
    int master = -1;
    void SetUp() override
    {
        setenv("INPUTRC", "/dev/null", 1);
        setenv("TERM", "xterm", 1);
        int slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // Standard output stays the test's own; the echo goes to stderr.
        ASSERT_EQ(dup2(slave, 0), 0);
        ASSERT_EQ(dup2(slave, 2), 2);
        close(slave);
        xConsoleRestart();
        ASSERT_EQ(xLineEditActive(), 1);
    }
    void TearDown() override
    {
        if (master >= 0)
            close(master);
    }
    // Keys are typed once the editor has the terminal, as at a prompt:
    // before that the terminal's own line editing would take them.
    void Type(const std::string &keys)
    {
        xLineEditWait(0);
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads the echo so that the terminal never fills up.
    void Drain()
    {
        char buf[4096];
        pollfd fd = {master, POLLIN, 0};
        while (poll(&fd, 1, 0) > 0 && read(master, buf, sizeof buf) > 0) {
        }
    }
    // The loop's wait: 10 ms slices until a line is ready.
    int WaitSlices(int slices)
    {
        for (int i = 0; i < slices; i++) {
            if (xWaitForKey(100000))
                return 1;
            Drain();
        }
        return 0;
    }
    std::string ReadLine(int *result)
    {
        char buf[256];
        size_t len = 0;
        *result = xConsoleReadLine(buf, sizeof buf, &len);
        Drain();
        return std::string(buf, len);
    }
};

TEST_F(Terminal, PartlyTypedLineLeavesTheWaitAfterItsSlice)
{
    Type("Hel");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitSlices(5), 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 45.0);
    EXPECT_LT(ms, 1000.0);
    Type("p\r");
    EXPECT_EQ(WaitSlices(50), 1);
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "Help");
    EXPECT_EQ(result, 1);
}

TEST_F(Terminal, CursorKeysEditAndHistoryRecalls)
{
    Type("ab\x1b[DX\r");   // left arrow, then insert before b
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "aXb");
    EXPECT_EQ(result, 1);
    Type("other\r");
    EXPECT_EQ(ReadLine(&result), "other");
    Type("\x1b[A\x1b[A\r");   // two lines back
    EXPECT_EQ(ReadLine(&result), "aXb");
    Type("\x7f\x7fZ\r");      // backspace twice on a new line
    EXPECT_EQ(ReadLine(&result), "Z");
}

TEST_F(Terminal, EmptyLineAndEndOfInput)
{
    Type("\r");
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "");
    EXPECT_EQ(result, 1);
    Type("\x04");   // Ctrl-D on an empty line
    ReadLine(&result);
    EXPECT_EQ(result, 0);
}

TEST_F(Terminal, OutputWhileTypingKeepsTheTypedText)
{
    Type("Lis");
    EXPECT_EQ(WaitSlices(3), 0);
    xWriteStdout("message from elsewhere\n");
    Type("t\r");
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "List");
    EXPECT_EQ(result, 1);
}

TEST_F(Terminal, PastedBlockGivesOneLineEach)
{
    Type("\x1b[200~first\nsecond\x1b[201~\r");
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "first");
    EXPECT_EQ(ReadLine(&result), "second");
    EXPECT_EQ(result, 1);
}

TEST_F(Terminal, OverlongLineIsRefused)
{
    Type(std::string(300, 'a') + "\r");
    int result = 0;
    EXPECT_EQ(ReadLine(&result), "");
    EXPECT_EQ(result, 3);
    Type("next\r");
    EXPECT_EQ(ReadLine(&result), "next");
}

} // namespace
