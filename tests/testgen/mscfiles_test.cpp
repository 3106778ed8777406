/*
 * Checks which MSC files a typed answer selects and what is reported when the directory is
 * undefined, holds no MSC, or has no matching name. The answer is planted in the monitor's line
 * buffer, from which the chooser reads it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "monitor/output.h"
#include "testgen/mscfiles.h"
#include "testgen/options.h"
#include "tg_fixture.h"

namespace {

// The rest of a command line from a command file without a file behind it.
void line(const std::string &text)
{
    xInitMonitorIO();
    CommandSource = xCommandFileCS;
    // The extra byte copies the terminator; the text and its terminator must fit in xLineBuffer.
    std::memcpy(xLineBuffer, text.c_str(), text.size() + 1);
    xScanPointer = xLineBuffer;
}

std::string choose(const std::string &answer, std::vector<std::string> &paths, int *result)
{
    line(answer);
    return tgOutput([&] { *result = xChooseMSCFiles(0, paths); });
}

TEST(MscTestFiles, ChosenByNameOrAllInDirectoryOrder)
{
    char dir[] = "/tmp/mscfilesXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = std::string(dir) + "/";
    std::vector<std::string> paths;
    int result = -1;
    EXPECT_EQ(choose("x", paths, &result), "MSC test cases directory not defined.\n");
    EXPECT_EQ(result, 0);
    xSetMSCTestCasesDirectory(d.c_str());
    EXPECT_EQ(choose("x", paths, &result), "No MSC test cases found in directory '" + d + "'.\n");
    // The extension decides, in either case: Intensity.MSC counts and notes.txt does not.
    for (const char *name : {"SetTime.mpr", "Intensity.MSC", "notes.txt"}) tgWriteFile(d + name, "");
    EXPECT_EQ(choose("zz", paths, &result), "Invalid test case name.\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(choose("Set", paths, &result), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(paths, std::vector<std::string>{d + "SetTime.mpr"});
    // A dash selects all MSC files; Intensity.MSC comes first although it was written second.
    choose("-", paths, &result);
    EXPECT_EQ(paths, (std::vector<std::string>{d + "Intensity.MSC", d + "SetTime.mpr"}));
    for (const char *name : {"SetTime.mpr", "Intensity.MSC", "notes.txt"}) unlink((d + name).c_str());
    rmdir(dir);
}

} // namespace
