/*
 * Checks path parsing, file access by descriptor and the life of temporary files against real
 * directories under /tmp. A scratch directory object gives a test its own place and removes it at
 * the end, and small helpers turn allocated results into strings. What happens at process exit is
 * tested in forked children, whose printed file names the parent then looks up on disk. TEMP,
 * TMPDIR and the current directory are shared by the whole process, so a test that asks for a
 * temporary file without naming a directory first sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "host/tempfile.h"
#include "kernel/alloc.h"
#include "mscinput/paths.h"
#include "tests/support/forkrun.h"

namespace {

// Owns a new directory under /tmp for the length of a scope and deletes it with its contents.
struct TempDir {
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/pathtestXXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path = name;
    }
    ~TempDir()
    {
        // A test may have made this directory the current one, so the process moves out before it
        // is deleted. If that move fails, nothing is removed.
        if (chdir("/") == 0)
            std::filesystem::remove_all(path);
    }
};

std::string Directory(const char *path)
{
    // The result is an allocated block that the caller has to give back with xFree, so it is
    // copied first.
    char *text = xPathDirectory(path);
    std::string s = text;
    xFree(text);
    return s;
}

bool Exists(const std::string &name)
{
    struct stat st;
    // lstat looks at the name itself, so a symbolic link counts as existing even if its target is
    // gone.
    return lstat(name.c_str(), &st) == 0;
}

void Touch(const std::string &name) { std::fclose(std::fopen(name.c_str(), "w")); }

TEST(PathsTest, DirectoryOfAPath)
{
    // The directory part keeps its final slash, runs of slashes shrink to one, and a path without
    // a slash gives an empty string. Text of blanks alone comes back unchanged.
    struct {
        const char *path, *dir;
    } cases[] = {{"/a/b/x.msc", "/a/b/"}, {"x.msc", ""},   {"/x.msc", "/"}, {"//a//b/", "/a/b/"},
                 {"a/x", "a/"},           {"  c:x", ""},   {"/", "/"},      {"   ", "   "}};
    for (auto &c : cases)
        EXPECT_EQ(Directory(c.path), c.dir) << c.path;
    EXPECT_EQ(Directory(nullptr), "");
}

TEST(PathsTest, ParsedParts)
{
    // The leading blank is skipped, so the path still counts as absolute. The "c:" comes after a
    // slash and therefore stays in the file name and is not taken as a drive.
    PathParts *p = xParsePath(" //a//b/c:x");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->relative, 0);
    EXPECT_EQ(p->drive, nullptr);
    ASSERT_EQ(xStringVectorCount(p->directories), 2);
    EXPECT_STREQ(xStringVectorGet(p->directories, 1), "b");
    EXPECT_STREQ(p->fileName, "c:x");
    xFreePathParts(p);
    EXPECT_EQ(xParsePath(""), nullptr);
    EXPECT_EQ(xParsePath(nullptr), nullptr);
}

TEST(PathsTest, DirectoryName)
{
    // Unlike xPathDirectory, this form drops the final slash, except for the root, where nothing
    // would be left.
    for (auto [path, name] : {std::pair{"/a/b/", "/a/b"}, {"/", "/"}, {"a/", "a"}, {"x", ""}}) {
        PathParts *p = xParsePath(path);
        EXPECT_STREQ(xPathDirectoryName(p), name) << path;
        xFreePathParts(p);
    }
}

TEST(PathsTest, JoinAndConcat)
{
    // A slash is added where the directory lacks one. An empty or null directory gives the bare
    // name, since "/n" would point into the root.
    EXPECT_STREQ(xJoinPath("/d/", "n"), "/d/n");
    EXPECT_STREQ(xJoinPath("/d", "n"), "/d/n");
    EXPECT_STREQ(xJoinPath("", "n"), "n");
    EXPECT_STREQ(xJoinPath(nullptr, "n"), "n");
    char *t = xConcat3("a", "", "bc");
    EXPECT_STREQ(t, "abc");
    xFree(t);
    t = xConcat5("a", "b", "c", "d", "e");
    EXPECT_STREQ(t, "abcde");
    xFree(t);
}

int Check(const std::string &path, const char **message)
{
    PathParts *p = xParsePath(path.c_str());
    // The check is about the directory part, so callers end the path with a slash. Without it the
    // last component would be parsed as a file name and left out of that part.
    int r = xCheckDirectory(p, message);
    xFreePathParts(p);
    return r;
}

TEST(PathsTest, CheckDirectory)
{
    TempDir scratch;
    Touch(scratch.path + "/f");
    const char *message;
    EXPECT_EQ(Check(scratch.path + "/", &message), 0);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(Check(scratch.path + "/f/", &message), 2);
    EXPECT_STREQ(message, "Not a directory");
    EXPECT_EQ(Check(scratch.path + "/missing/", &message), 2);
    EXPECT_STREQ(message, "Not a directory");
    // A relative directory gives 0 although this test does not create it, in contrast to the
    // absolute missing one above.
    EXPECT_EQ(Check("missing/", &message), 0);
    // Permission bits do not stop root, so the refusals below can be seen just as an ordinary
    // user.
    if (geteuid() != 0) {
        std::string closed = scratch.path + "/closed";
        // Mode 0300 allows search and write but no reading, which gives 1. Mode 0600 below lacks
        // search permission, which gives 2 and a message.
        mkdir(closed.c_str(), 0300);
        EXPECT_EQ(Check(closed + "/", &message), 1);
        chmod(closed.c_str(), 0600);
        EXPECT_EQ(Check(closed + "/", &message), 2);
        EXPECT_STREQ(message, "Permission denied");
    }
}

TEST(PathsTest, FilesByDescriptor)
{
    TempDir scratch;
    std::string file = scratch.path + "/f";
    std::FILE *f = std::fopen(file.c_str(), "w");
    std::fputs("xyz", f);
    std::fclose(f);
    const char *message;
    EXPECT_EQ(xOpenForReading("", &message), -1);
    EXPECT_STREQ(message, "Empty filename");
    EXPECT_EQ(xOpenForReading(nullptr, &message), -1);
    EXPECT_EQ(xOpenForReading((file + "x").c_str(), &message), -1);
    EXPECT_STREQ(message, "No such file or directory");
    int fd = xOpenForReading(file.c_str(), &message);
    ASSERT_GE(fd, 0);
    char buffer[8];
    // The file holds three bytes, so the first read returns 3 although the buffer has room for 8,
    // and the second returns 0 for end of file.
    EXPECT_EQ(xReadFile(fd, buffer, sizeof buffer, &message), 3);
    EXPECT_EQ(xReadFile(fd, buffer, sizeof buffer, &message), 0);
    EXPECT_EQ(xCloseFile(fd, &message), 1);
    // The descriptor is already closed, so a second close has to report failure.
    EXPECT_EQ(xCloseFile(fd, &message), 0);
    EXPECT_STREQ(message, "Bad file descriptor");
}

TEST(PathsTest, RegularFile)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    std::string file = dir + "/f";
    Touch(file);
    // Starts non-null so that the next check proves a successful call resets it to null.
    const char *error = "unset";
    EXPECT_EQ(xIsRegularFile(file.c_str(), &error), 1);
    EXPECT_EQ(error, nullptr);
    // A directory is a valid answer of "no" and leaves the error null, while a missing name also
    // returns 0 but sets a text. The error pointer is what separates the two.
    EXPECT_EQ(xIsRegularFile(dir.c_str(), &error), 0);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(xIsRegularFile((dir + "/missing").c_str(), &error), 0);
    EXPECT_STREQ(error, "No such file or directory");
    EXPECT_EQ(xIsRegularFile((dir + "/missing").c_str(), nullptr), 0);
    ASSERT_EQ(symlink(file.c_str(), (dir + "/link").c_str()), 0);
    // The link leads to a regular file, so links are followed here.
    EXPECT_EQ(xIsRegularFile((dir + "/link").c_str(), nullptr), 1);
}

// Checks that a returned name belongs to a file that already exists, is empty and is open to its
// owner alone. A failed ASSERT leaves this helper but not the test that called it.
void ExpectTempFileIn(const char *name, const std::string &dir)
{
    ASSERT_NE(name, nullptr);
    std::string s = name;
    // The nine extra characters are the slash, the two letters "st" and six more that make the
    // name unique.
    ASSERT_EQ(s.size(), dir.size() + 9) << s;
    EXPECT_EQ(s.substr(0, dir.size() + 3), dir + "/st");
    struct stat st;
    ASSERT_EQ(lstat(name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
}

TEST(TempFileTest, GivenDirectory)
{
    TempDir scratch;
    const std::string &dir = scratch.path;
    const char *error = "unset";
    std::string first = xTempFileName(dir.c_str(), &error);
    EXPECT_EQ(error, nullptr);
    ExpectTempFileIn(first.c_str(), dir);
    // Trailing slashes are dropped, otherwise the length check in the helper would fail.
    char *second = xTempFileName((dir + "//").c_str(), &error);
    ExpectTempFileIn(second, dir);
    EXPECT_NE(first, second);
    EXPECT_EQ(xTempFileName((dir + "/st").c_str(), &error), nullptr);
    EXPECT_STREQ(error, "Not a directory");
    EXPECT_EQ(xTempFileName(first.c_str(), &error), nullptr);
    EXPECT_STREQ(error, "Not a directory");
}

TEST(TempFileTest, EnvironmentThenCurrentDirectory)
{
    TempDir t1, t2, t3;
    ASSERT_EQ(chdir(t3.path.c_str()), 0);
    const char *error;
    setenv("TEMP", t1.path.c_str(), 1);
    setenv("TMPDIR", t2.path.c_str(), 1);
    // Both variables are set, so this shows that TEMP comes before TMPDIR. Unsetting them one by
    // one then uncovers the next choice.
    ExpectTempFileIn(xTempFileName(nullptr, &error), t1.path);
    unsetenv("TEMP");
    ExpectTempFileIn(xTempFileName(nullptr, &error), t2.path);
    unsetenv("TMPDIR");
    // The current directory itself, not its parent.
    char real[4096];
    // The expected directory is resolved first, because the name of the current directory has its
    // links resolved and /tmp can itself be a link.
    ASSERT_NE(realpath(t3.path.c_str(), real), nullptr);
    ExpectTempFileIn(xTempFileName(nullptr, &error), real);
}

TEST(TempFileTest, LongTempDirectory)
{
    TempDir scratch;
    std::string dir = scratch.path;
    // The scratch name has 19 characters and each level adds 201, so the loop stops after 15
    // levels at 3034. Single components stay at 200 to keep within the usual limit for one name.
    while (dir.size() < 3000) {
        dir += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    }
    setenv("TEMP", dir.c_str(), 1);
    const char *error;
    ExpectTempFileIn(xTempFileName(nullptr, &error), dir);
}

TEST(TempFileTest, FallbacksAndTheLastMessage)
{
    TempDir scratch, gone;
    std::string file = scratch.path + "/f";
    Touch(file);
    // TEMP names a file and not a directory, so the search has to pass on to TMPDIR.
    setenv("TEMP", file.c_str(), 1);
    setenv("TMPDIR", scratch.path.c_str(), 1);
    const char *error;
    ExpectTempFileIn(xTempFileName(nullptr, &error), scratch.path);
    unsetenv("TMPDIR");
    if (geteuid() != 0) {
        std::string closed = scratch.path + "/ro";
        mkdir(closed.c_str(), 0500);
        EXPECT_EQ(xTempFileName(closed.c_str(), &error), nullptr);
        EXPECT_STREQ(error, "Access Denied");
    }
    // Every candidate fails: the current directory is gone.
    ASSERT_EQ(chdir(gone.path.c_str()), 0);
    // The process stays inside the removed directory. With TEMP still naming a file and TMPDIR
    // unset, no candidate is left.
    ASSERT_EQ(rmdir(gone.path.c_str()), 0);
    EXPECT_EQ(xTempFileName(nullptr, &error), nullptr);
    // The text comes from the last candidate tried, not from TEMP, which would have given "Not a
    // directory".
    EXPECT_STREQ(error, "No such file or directory");
}

TEST(TempFileTest, ReopenRefusesAReplacedName)
{
    TempDir scratch;
    const char *error;
    std::string name = xTempFileName(scratch.path.c_str(), &error);
    // Reopening works as long as the name still leads to the file that was created for it.
    int fd = xOpenTempFile(name.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string other = scratch.path + "/other";
    Touch(other);
    ASSERT_EQ(unlink(name.c_str()), 0);
    // The name now leads to another file through a link, so opening it must fail even though the
    // target exists and is writable.
    ASSERT_EQ(symlink(other.c_str(), name.c_str()), 0);
    EXPECT_EQ(xOpenTempFile(name.c_str(), O_WRONLY), -1);
    EXPECT_EQ(xOpenTempFile(other.c_str(), O_WRONLY), -1);   // not ours
}

TEST(TempFileTest, RemovedAtExit)
{
    TempDir scratch;
    std::string dir = scratch.path;
    for (int viaOutOfMemory = 0; viaOutOfMemory < 2; ++viaOutOfMemory) {
        std::string names;
        // The files are made in the child so that its exit handling runs while the parent stays
        // alive to look at the directory. Names travel back through standard output.
        ForkResult r = RunInChild([&] {
            const char *error;
            std::string a = xTempFileName(dir.c_str(), &error);
            std::string b = xTempFileName(dir.c_str(), &error);
            std::printf("%s\n%s\n", a.c_str(), b.c_str());
            // One file is removed by hand and the other left for the exit, so both ways are
            // covered and the exit has to cope with a file that is already gone.
            EXPECT_EQ(xRemoveTempFile(a.c_str()), 1);
            if (viaOutOfMemory)
                xHostOutOfMemory();
            // std::exit runs the registered exit handlers, which _exit would skip.
            std::exit(0);
        });
        // Running out of memory ends the child with status 255, and the files have to be gone on
        // that way out as well.
        EXPECT_EQ(r.status, viaOutOfMemory ? 255 : 0);
        size_t cut = r.out.find('\n');
        ASSERT_NE(cut, std::string::npos);
        EXPECT_FALSE(Exists(r.out.substr(0, cut)));
        // The second name starts after the first newline, and the length leaves out the final one.
        // For "aa\nbbb\n" the size is 7 and cut is 2, which gives 3 characters from position 3.
        EXPECT_FALSE(Exists(r.out.substr(cut + 1, r.out.size() - cut - 2)));
    }
    // A name that now leads to another file is left alone.
    ForkResult r = RunInChild([&] {
        const char *error;
        std::string a = xTempFileName(dir.c_str(), &error);
        // Made before the old one goes, so it cannot reuse its inode.
        Touch(a + ".new");
        rename((a + ".new").c_str(), a.c_str());
        // Printed without a newline, so the whole output can be used as the name below.
        std::printf("%s", a.c_str());
        std::exit(0);
    });
    EXPECT_TRUE(Exists(r.out));
}

TEST(TempFileTest, ParentFilesOutliveAChild)
{
    TempDir scratch;
    const char *error;
    std::string name = xTempFileName(scratch.path.c_str(), &error);
    // The child inherits the parent's record of temporary files through fork. Its exit must not
    // delete them, as the parent still uses them.
    ForkResult r = RunInChild([] { std::exit(0); });
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Exists(name));
    EXPECT_EQ(xRemoveTempFile(name.c_str()), 1);
    EXPECT_FALSE(Exists(name));
}

} // namespace
