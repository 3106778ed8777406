/*
 * Checks error texts, the current directory, and the output and exit functions of the host layer.
 * The directory functions return null on success and an error text otherwise. Tests that change
 * the directory work inside a TempDir, and those that look at standard output or end the process
 * run in a child, whose output and exit status come back in a ForkResult.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "tests/support/forkrun.h"

namespace {

// A scratch directory, removed with everything below it at the end of the test.
struct TempDir {
    std::string path;
    TempDir()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/hosttestXXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path = name;
    }
    // The tests make this directory current, so the process steps out before the tree is removed.
    ~TempDir()
    {
        if (chdir("/") == 0)
            std::filesystem::remove_all(path);
    }
};

TEST(HostTest, ErrorTexts)
{
    EXPECT_STREQ(xSystemErrorText(ENOENT), "No such file or directory");
    EXPECT_STREQ(xSystemErrorText(99999), "Error 99999");
}

TEST(HostTest, CurrentDirectory)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    EXPECT_EQ(xSetCurrentDirectory(dir.c_str()), nullptr);
    char *path = nullptr;
    EXPECT_EQ(xGetCurrentDirectory(&path), nullptr);
    ASSERT_NE(path, nullptr);
    char real[4096];
    // The temporary directory may be reached through a symbolic link, while the current directory
    // is reported resolved.
    ASSERT_NE(realpath(dir.c_str(), real), nullptr);
    EXPECT_STREQ(path, real);
    // The caller owns the returned path and releases it with free.
    std::free(path);
    EXPECT_STREQ(xSetCurrentDirectory("/no/such/dir"), "No such file or directory");
}

TEST(HostTest, LongCurrentDirectoryComesWhole)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::string component(200, 'd');
    // Eight levels of 200 characters and a slash add 1608 characters to the scratch path, hence
    // the bound of 1600 below.
    for (int i = 0; i < 8; i++) {
        ASSERT_EQ(mkdir(component.c_str(), 0700), 0);
        ASSERT_EQ(chdir(component.c_str()), 0);
    }
    char *path = nullptr;
    EXPECT_EQ(xGetCurrentDirectory(&path), nullptr);
    EXPECT_GT(std::strlen(path), 1600u);
    EXPECT_EQ(std::string(path).substr(std::strlen(path) - 200), component);
    std::free(path);
}

// Without a newline the text can still sit in the stdio buffer when xTerminate is called.
TEST(HostTest, TerminateFlushesStdout)
{
    ForkResult r = RunInChild([] {
        std::fputs("no newline", stdout);
        xTerminate(3);
    });
    EXPECT_EQ(r.out, "no newline");
    EXPECT_EQ(r.status, 3);
}

// The "a" may still be buffered, and "b" must not overtake it.
TEST(HostTest, WriteStdoutKeepsOrderWithStdio)
{
    ForkResult r = RunInChild([] {
        std::printf("a");
        xWriteStdout("b");
        std::printf("c");
        std::fflush(stdout);
    });
    EXPECT_EQ(r.out, "abc");
}

} // namespace
