// The real program at a terminal: command lines are edited and recalled.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProgramAtTerminal : public ::testing::Test {
protected:
    int master = -1;
    pid_t child = -1;
    std::string screen;
    char dir[64] = "/tmp/iru_lineedit_XXXXXX";

    void SetUp() override
    {
        ASSERT_NE(mkdtemp(dir), nullptr);
        child = forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(dir) != 0)
                _exit(126);
            setenv("INPUTRC", "/dev/null", 1);
            setenv("TERM", "xterm", 1);
            execl(IRU_BINARY, IRU_BINARY, "-nokrv", static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (master >= 0)
            close(master);
        rmdir(dir);
    }
    // Reads the terminal until the text has appeared count times in all.
    bool WaitFor(const std::string &text, int count = 1)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            int seen = 0;
            for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1))
                seen++;
            if (seen >= count)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd fd = {master, POLLIN, 0};
            if (poll(&fd, 1, 100) > 0) {
                char buf[4096];
                ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0)
                    return false;
                screen.append(buf, static_cast<size_t>(n));
            }
        }
    }
    void Type(const std::string &keys)
    {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
};

const std::string kAmbiguous = "Command was ambiguous, it might be an abbreviation of :";
// The editor announces itself to the terminal once it takes the keys; keys
// typed before that would meet the terminal's own line editing.
const std::string kEditing = "Command : \x1b[?2004h";

TEST_F(ProgramAtTerminal, EditedLineAndRecalledLineRunAsCommands)
{
    ASSERT_TRUE(WaitFor(kEditing)) << screen;
    // "Dxf", cursor back before f, rub out x, insert e: the command is "Def".
    Type("Dxf\x1b[D\x7f" "e\r");
    ASSERT_TRUE(WaitFor(kAmbiguous)) << screen;
    ASSERT_TRUE(WaitFor(kEditing, 2)) << screen;
    Type("\x1b[A\r");   // the same line again
    ASSERT_TRUE(WaitFor(kAmbiguous, 2)) << screen;
    ASSERT_TRUE(WaitFor(kEditing, 3)) << screen;
    Type("\x04");   // end of input on an empty line
    int status = -1;
    for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; i++)
        usleep(50000);
    child = -1;
    ASSERT_TRUE(WIFEXITED(status)) << screen;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
