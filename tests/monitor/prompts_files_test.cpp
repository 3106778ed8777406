// File and directory names: quoted, raw words, cancel, default, help.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "monitor/prompts.h"
#include "tests/monitor/prompts_input.h"

namespace {

TEST(FileNames, RawWordsAreTakenWhole)
{
    std::string name;
    pr::Line("C:\\dir\\x.com rest\n");
    EXPECT_EQ(xReadPlainFileName(nullptr, name), 1);
    // The word runs to the blank, so the colon and the backslashes stay in the name.
    EXPECT_EQ(name, "C:\\dir\\x.com");
    // The plain file name leaves the scan position at the name.
    EXPECT_EQ(pr::Rest(), "C:\\dir\\x.com rest\n");
    pr::Line("a/b.com;Next\n");
    int isDefault = 0;
    EXPECT_EQ(xReadDirectoryName(nullptr, name, &isDefault), 1);
    EXPECT_EQ(name, "a/b.com");
    // Unlike the plain file name reader, xReadDirectoryName moves the scan position past the name.
    // The ";" ends the word and is left for the next command.
    EXPECT_EQ(pr::Rest(), ";Next\n");
    pr::Line("'with blank'\n");
    EXPECT_EQ(xReadDirectoryName(nullptr, name, &isDefault), 1);
    EXPECT_EQ(name, "with blank");
    pr::Line("-\n");
    // The default sign is a success with isDefault set, so a caller has to look at the flag before
    // using the name. The "[" below cancels and gives 0.
    EXPECT_EQ(xReadDirectoryName(nullptr, name, &isDefault), 1);
    EXPECT_EQ(isDefault, 1);
    pr::Line("[\n");
    EXPECT_EQ(xReadDirectoryName(nullptr, name, &isDefault), 0);
    pr::Line("-\n");
    // This reader has no flag to report a default with, so "-" is a failure.
    EXPECT_EQ(xReadPlainFileName(nullptr, name), 0);
}

TEST(FileNames, HelpNamesTheExtension)
{
    std::string name;
    FILE *file = nullptr;
    pr::Line("?\n");
    // The second argument is 1 for a file that must exist and 0 for one to be written, and the
    // help text follows it. No line comes after the "?", so the read ends with 0.
    EXPECT_EQ(xReadFileName(&file, 1, name, "com"), 0);
    EXPECT_EQ(pr::Output(), " Name of existing file (*.com) : ");
    pr::Line("?\n");
    EXPECT_EQ(xReadFileName(&file, 0, name, "log"), 0);
    EXPECT_EQ(pr::Output(), " Legal filename (*.log) : ");
}

TEST(FileNames, OpenStdoutAndMissingFiles)
{
    std::string name;
    FILE *file = nullptr;
    pr::Line("stdout\n");
    EXPECT_EQ(xReadFileName(&file, 0, name, "txt"), 1);
    // The word gives the program's own stream, not a newly opened file, so the test does not close
    // it.
    EXPECT_EQ(file, stdout);
    pr::Line("/nonexistent/dir/x.com\n");
    EXPECT_EQ(xReadFileName(&file, 1, name, "com"), 0);
    EXPECT_EQ(pr::Output(), "File /nonexistent/dir/x.com not found\n");
    pr::Line("/nonexistent/dir/x.log\n");
    EXPECT_EQ(xReadFileName(&file, 0, name, "log"), 0);
    EXPECT_EQ(pr::Output(), "File /nonexistent/dir/x.log could not be created\n");
    // mkstemp writes the final name over the X characters, so the path must be a writable array.
    // The descriptor is closed at once since the reader opens the file by its name.
    char path[] = "/tmp/promptsXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    pr::Line(std::string(path) + "\n");
    EXPECT_EQ(xReadFileName(&file, 1, name, "com"), 1);
    ASSERT_NE(file, nullptr);
    // A file opened by the reader is the caller's to close.
    std::fclose(file);
    unlink(path);
}

}  // namespace
