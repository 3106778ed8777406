/*
 * Starts brokers as real processes through xSBStartAndConnect, first the built one and then
 * scripts that never become usable. The calls run inside RunInChild, so changes to the environment
 * stay in that child, and the results come back as printed text which the parent parses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "comm/sbclient.h"
#include "tests/support/forkrun.h"

namespace {

// A file that cannot be opened gives an empty string, which Ended takes as a process that is gone.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gone, or a zombie nobody has reaped yet.
bool Ended(int pid)
{
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself contain one, so the last is searched
    // for. In "123 (sh) Z 1" it is at 7, and the state letter follows at 9.
    size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && stat.compare(paren + 2, 1, "Z") == 0);
}

TEST(StartBroker, StartsOneJoinsItAndItEndsAfterUs)
{
    ForkResult r = RunInChild([] {
        setenv("PATH", IRU_BUILD_DIR ":/usr/bin:/bin", 1);
        int id = xSBStartAndConnect();
        // The client leaves the broker's process id in this variable; it is the only way the test
        // learns which process to watch.
        const char *pid = std::getenv("krvswbpid");
        std::string proc = std::string("/proc/") + (pid ? pid : "0");
        std::string cmdline = ReadFile(proc + "/cmdline");
        // The arguments in cmdline each end in a zero. Turning these into spaces leaves one at the
        // end, hence the two spaces before "in=" in the expected text.
        for (char &c : cmdline)
            if (c == '\0')
                c = ' ';
        char in[256] = "";
        ssize_t n = readlink((proc + "/fd/0").c_str(), in, sizeof in - 1);
        // readlink writes no terminator and returns -1 on failure, which becomes an empty text
        // here.
        in[n > 0 ? n : 0] = '\0';
        std::printf("id>1=%d pid=%s cmd=%s in=%s\n", id > 1, pid ? pid : "-", cmdline.c_str(), in);
        xSBBroadcast(3003, nullptr);
        SBClientClose();
    });
    int pid = 0;
    // The literal 1 belongs to the pattern, so an id of 1 or less stops the match before the pid
    // is read.
    ASSERT_EQ(std::sscanf(r.out.c_str(), "id>1=1 pid=%d", &pid), 1) << r.out;
    EXPECT_NE(r.out.find(" cmd=irurizove-switchboard -noclients  in=/dev/null\n"), std::string::npos)
        << r.out;
    bool ended = false;
    // Polls for up to 300 times 10 ms, about three seconds, for the broker to go after its last
    // client left.
    for (int i = 0; i < 300 && !ended; i++) {
        ended = Ended(pid);
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
    // Keeps a broker that did not end from outliving the test.
    if (!ended)
        kill(pid, SIGKILL);
}

struct FakeCase {
    const char *name;
    const char *script;   // null: no broker on PATH
    int error;
    int minMs, maxMs;
};

void PrintTo(const FakeCase &c, std::ostream *os) { *os << c.name; }

class FakeBroker : public ::testing::TestWithParam<FakeCase> {};

TEST_P(FakeBroker, StartFails)
{
    const FakeCase &c = GetParam();
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/fakebroker-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    if (c.script) {
        std::string path = dir + "/irurizove-switchboard";
        std::ofstream(path) << c.script;
        chmod(path.c_str(), 0755);
    }
    ForkResult r = RunInChild([&dir] {
        // The directory is the whole PATH, so no real broker can be found; the scripts therefore
        // name their programs by absolute path.
        setenv("PATH", dir.c_str(), 1);
        setenv("STARTTIMEOUT", "1", 1);
        auto start = std::chrono::steady_clock::now();
        int id = xSBStartAndConnect();
        long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start).count());
        std::printf("%d %d %ld\n", id, SBErrno(), ms);
    });
    // Starts at -1 because 0 is the value expected from a failed start.
    int id = -1, error = 0;
    long ms = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d %ld", &id, &error, &ms), 3) << r.out;
    EXPECT_EQ(id, 0);
    EXPECT_EQ(error, c.error);
    EXPECT_GE(ms, c.minMs);
    EXPECT_LE(ms, c.maxMs);
    std::filesystem::remove_all(dir);
}

// NeverReady stays alive past the one-second STARTTIMEOUT and must use it up. ExitsAtOnce has to
// be noticed before that time is over, and a missing program almost immediately.
INSTANTIATE_TEST_SUITE_P(
    Table, FakeBroker,
    ::testing::Values(FakeCase{"NeverReady", "#!/bin/sh\nexec /bin/sleep 2\n", 1006, 900, 1800},
                      FakeCase{"ExitsAtOnce", "#!/bin/sh\nexit 0\n", 1010, 0, 900},
                      FakeCase{"NotOnPath", nullptr, 1010, 0, 200}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
