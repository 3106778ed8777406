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
        char name[] = "/tmp/hosttestXXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path = name;
    }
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
    ASSERT_NE(realpath(dir.c_str(), real), nullptr);
    EXPECT_STREQ(path, real);
    std::free(path);
    EXPECT_STREQ(xSetCurrentDirectory("/no/such/dir"), "No such file or directory");
}

TEST(HostTest, LongCurrentDirectoryComesWhole)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::string component(200, 'd');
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

TEST(HostTest, RegularFile)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    std::string file = dir + "/f";
    std::FILE *f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    const char *error = "unset";
    EXPECT_EQ(xIsRegularFile(file.c_str(), &error), 1);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(xIsRegularFile(dir.c_str(), &error), 0);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(xIsRegularFile((dir + "/missing").c_str(), &error), 0);
    EXPECT_STREQ(error, "No such file or directory");
    EXPECT_EQ(xIsRegularFile((dir + "/missing").c_str(), nullptr), 0);
    // A symlink to a regular file counts.
    ASSERT_EQ(symlink(file.c_str(), (dir + "/link").c_str()), 0);
    EXPECT_EQ(xIsRegularFile((dir + "/link").c_str(), nullptr), 1);
}

void ExpectTempFileIn(const char *name, const std::string &dir)
{
    ASSERT_NE(name, nullptr);
    std::string s = name;
    ASSERT_EQ(s.size(), dir.size() + 9) << s;
    EXPECT_EQ(s.substr(0, dir.size() + 3), dir + "/st");
    struct stat st;
    ASSERT_EQ(lstat(name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(HostTest, TempFileIsCreatedPrivately)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    const char *error = "unset";
    std::string first = xTempFileName(dir.c_str(), &error);
    EXPECT_EQ(error, nullptr);
    ExpectTempFileIn(first.c_str(), dir);
    char *second = xTempFileName((dir + "/").c_str(), &error);
    ExpectTempFileIn(second, dir);
    EXPECT_NE(first, second);

    EXPECT_EQ(xTempFileName((dir + "/st").c_str(), &error), nullptr);
    EXPECT_STREQ(error, "Error in path");
    EXPECT_EQ(xTempFileName((first).c_str(), &error), nullptr);
    EXPECT_STREQ(error, "Error in path");
}

TEST(HostTest, TempFileDirectoryFromEnvironment)
{
    TempDir t1, t2, t3;
    const std::string &temp = t1.path, &tmpdir = t2.path;
    ASSERT_EQ(chdir(t3.path.c_str()), 0);
    const char *error;
    setenv("TEMP", temp.c_str(), 1);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    ExpectTempFileIn(xTempFileName(nullptr, &error), temp);
    unsetenv("TEMP");
    ExpectTempFileIn(xTempFileName(nullptr, &error), tmpdir);
    unsetenv("TMPDIR");
    ExpectTempFileIn(xTempFileName(nullptr, &error), ".");
    setenv("TEMP", "/no/such/dir", 1);
    EXPECT_EQ(xTempFileName(nullptr, &error), nullptr);
    EXPECT_STREQ(error, "Error in path");
}

TEST(HostTest, TerminateFlushesStdout)
{
    ForkResult r = RunInChild([] {
        std::fputs("no newline", stdout);
        xTerminate(3);
    });
    EXPECT_EQ(r.out, "no newline");
    EXPECT_EQ(r.status, 3);
}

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
