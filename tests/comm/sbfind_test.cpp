/*
 * Checks how the client chooses a broker: by the port in SWBPORT, by a pid in SWBPID or krvswbpid,
 * or by searching the endpoints in the runtime directory. Forked children play the brokers,
 * because an endpoint's name carries a pid that must belong to the process behind it. The fixture
 * gives each test a directory of its own and ends the children afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comm/sbclient.h"
#include "comm/sbclient_internal.h"
#include "host/sockets.h"

namespace {

// Null removes the variable, so "unset" and "set but empty" can be tested as separate cases.
void SetOrUnset(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(Environment, PortSelectsTheTransport)
{
    // Port 0 means that none is usable. The leading number counts, so " 33000x" gives 33000, while
    // 65536 is one past the largest port and gives 0.
    struct {
        const char *value;
        int port;
    } cases[] = {{"20000", 20000}, {"40000", 40000}, {"65535", 65535}, {"0", 0},  {"-5", 0},
                 {"abc", 0},       {"", 0},          {nullptr, 0},     {"65536", 0}, {"70000", 0},
                 {" 33000x", 33000}};
    for (const auto &c : cases) {
        SetOrUnset("SWBPORT", c.value);
        EXPECT_EQ(SBEnvPort(), c.port) << (c.value ? c.value : "unset");
    }
    unsetenv("SWBPORT");
}

TEST(Environment, StartTimeOutInSeconds)
{
    // The default of 60 is for an unset variable only; "abc", "0" and "-3" all end up at 1 second.
    struct {
        const char *value;
        int seconds;
    } cases[] = {{nullptr, 60}, {"0", 1}, {"abc", 1}, {"5", 5}, {"-3", 1}};
    for (const auto &c : cases) {
        SetOrUnset("STARTTIMEOUT", c.value);
        EXPECT_EQ(SBEnvStartTimeout(), c.seconds) << (c.value ? c.value : "unset");
    }
    unsetenv("STARTTIMEOUT");
}

// A private runtime directory, and brokers played by forked children.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/sbfind-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
        dir = base + "/irurizove";
        // The mode matters: the client refuses a directory that others can write to.
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        for (const char *name : {"SWBPORT", "SWBPID", "krvswbpid", "SWBHOST", "SWBDEBUG"})
            unsetenv(name);
        xSBSetClient(nullptr);
    }
    void TearDown() override
    {
        SBClientCloseConnection();
        // A Sleeper doesn't end by itself, hence the kill; waitpid then reaps it so that no zombie
        // stays behind.
        for (int pid : children) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(base);
    }
    // A child that only lives; its endpoint is a plain file when asked.
    int Sleeper(bool endpointFile)
    {
        int pid = fork();
        if (pid == 0) {
            pause();
            // _exit skips the exit handlers and stdio buffers that the child copied from the test
            // process.
            _exit(0);
        }
        children.push_back(pid);
        if (endpointFile)
            std::ofstream(SBEndpointPath(dir, pid)) << "";
        return pid;
    }
    // A child that listens on its endpoint and admits one client as id 5.
    int Broker()
    {
        int pid = fork();
        if (pid == 0) {
            int fd = xSockListenUnix(SBEndpointPath(dir, getpid()).c_str());
            xSockWaitReadable(fd, 5000);
            int uid = 0;
            SBStream s{xSockAccept(fd, &uid), {}};
            SBFrame f;
            if (SBStreamRead(&s, 5000, &f) == 0) {
                // The 7 counts the six characters of "0 5 ok" and the NUL.
                std::string frame = SBPackFrame(1211, 0, f.sender, 0, "0 5 ok", 7);
                xSockSend(s.fd, frame.data(), frame.size(), nullptr, 0);
                // Keeps the connection open until the client closes it or sends nothing for 5
                // seconds.
                while (SBStreamRead(&s, 5000, &f) == 0) {
                }
            }
            _exit(0);
        }
        children.push_back(pid);
        std::string path = SBEndpointPath(dir, pid);
        // The child creates its socket in its own time, so the parent polls for up to 200 × 10 ms,
        // or 2 seconds, before a test goes looking for it.
        for (int i = 0; i < 200 && access(path.c_str(), F_OK) != 0; i++)
            usleep(10000);
        return pid;
    }
    int DeadPid()
    {
        int pid = fork();
        if (pid == 0)
            _exit(0);
        // Once reaped, the pid names no process any more, not even a zombie.
        waitpid(pid, nullptr, 0);
        return pid;
    }
    int Open()
    {
        int id = SBClientOpen(25000, "irurizove", nullptr);
        // Errors turn negative to fit in one number with the ids: id 5 stays 5, error 1004 becomes
        // -1004.
        return id < 0 ? -SBClientError() : id;
    }
    std::string base, dir;
    std::vector<int> children;
};

TEST_F(Discovery, NoEndpointIsNoSwitchboard) { EXPECT_EQ(Open(), -1004); }

TEST_F(Discovery, TheOneLiveBrokerIsJoined)
{
    std::ofstream(SBEndpointPath(dir, DeadPid())) << "";   // a crashed one
    Broker();
    EXPECT_EQ(Open(), 5);
}

TEST_F(Discovery, TwoBrokersAreAmbiguous)
{
    // Plain files are enough here, since the open gives up over two live candidates before it
    // needs a socket.
    Sleeper(true);
    Sleeper(true);
    EXPECT_EQ(Open(), -1018);
}

TEST_F(Discovery, AnEndpointThatIsNoSocketIsNoSwitchboard)
{
    Sleeper(true);
    EXPECT_EQ(Open(), -1004);
}

TEST_F(Discovery, NamedPidWithoutEndpoint)
{
    int broker = Broker();
    int other = Sleeper(false);
    setenv("SWBPID", std::to_string(other).c_str(), 1);
    // The named process has no endpoint, and the open fails although another broker is live: a
    // given pid is not followed by a search.
    EXPECT_EQ(Open(), -1004);
    // SWBPID at 0 counts as not given, and then krvswbpid is not read either.
    setenv("SWBPID", "0", 1);
    setenv("krvswbpid", std::to_string(other).c_str(), 1);
    int error = 0;
    EXPECT_EQ(SBFindBrokerPid(dir, &error), broker);
    unsetenv("SWBPID");
    EXPECT_EQ(SBFindBrokerPid(dir, &error), other);
    EXPECT_EQ(Open(), -1004);
}

TEST_F(Discovery, SharedRuntimeDirectoryIsRefused)
{
    Broker();
    chmod(dir.c_str(), 0777);
    EXPECT_EQ(Open(), -1004);
    chmod(dir.c_str(), 0700);
}

TEST_F(Discovery, EndpointOfAnotherProcessIsRefused)
{
    // The socket answers, but the process behind it is not the one its name
    // gives: somebody else's listener.
    int broker = Broker();
    int other = Sleeper(false);
    // A bound Unix socket still accepts connections after a rename, so only the comparison of pids
    // can refuse this one.
    std::filesystem::rename(SBEndpointPath(dir, broker), SBEndpointPath(dir, other));
    setenv("SWBPID", std::to_string(other).c_str(), 1);
    EXPECT_EQ(Open(), -1004);
}

} // namespace
