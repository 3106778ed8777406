// The start-up file runs silently before the first console command.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "monitor/commands.h"
#include "monitor/control.h"
#include "monitor/loop.h"
#include "monitor/output.h"
#include "monitor/startup.h"

namespace fs = std::filesystem;

namespace {

// Runs a start-up file in a temporary working directory and checks what is dispatched and when
// output returns. The fixture installs record() as the dispatch observer, which fills the shared
// list dispatched. The tests cover a real file, a directory of the same name and no file at all.
struct Dispatch {
    std::string name;
    int32_t source;
};
std::vector<Dispatch> dispatched;

void record(CommandNode *command)
{
    // The source is noted at dispatch, since CommandSource may change with a later command.
    dispatched.push_back({command->name, CommandSource});
}

class StartupFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        static char program[] = "irurizove";
        static char option[] = "-nokrv";
        char *argv[] = {program, option, nullptr};
        xKernelInit(2, argv);
        std::string pattern = (fs::temp_directory_path() / "iru-start-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        // The start-up file is named without a path, so it is looked up in the working directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        dispatched.clear();
        xCommandDispatchObserver = record;
    }
    void TearDown() override
    {
        xCommandDispatchObserver = nullptr;
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(StartupFile, RunsFromSourceZeroSilentlyThenHandsOver)
{
    // Binary mode keeps each "\r\n" as written. The text also covers an unknown word, two commands
    // on one line and a last line without an end.
    std::ofstream(dir + "/valinit.com", std::ios::binary) << "Help\r\nxyz\r\nDown 1;Up 1\r\n?";
    xMonitorStart();
    EXPECT_STREQ(xStartupFileName, "valinit.com");
    EXPECT_EQ(xOutputSuppression, 2);
    // Help, xyz, Down, Up and the listing prompt of "?".
    for (int i = 0; i < 5; i++)
        xMonitorCycle();
    // Five cycles give three dispatches: xyz names no command, and "?" just lists.
    ASSERT_EQ(dispatched.size(), 3u);
    EXPECT_EQ(dispatched[0].name, "Help");
    EXPECT_EQ(dispatched[1].name, "Down");
    EXPECT_EQ(dispatched[2].name, "Up");
    for (const Dispatch &d : dispatched)
        EXPECT_EQ(d.source, xCommandFileCS) << d.name;
    // The prompt after the file has ended the suppression; nothing is left open.
    EXPECT_EQ(xOutputSuppression, 0);
    EXPECT_FALSE(xInCommandFile());
}

TEST_F(StartupFile, DirectoryOfThatNameIsSkipped)
{
    // The name exists here, so a check for existence alone would not be enough to skip it.
    fs::create_directory(dir + "/valinit.com");
    xSetStartupFileName("valinit.com");
    xRunStartupFile();
    EXPECT_FALSE(xInCommandFile());
    EXPECT_EQ(xOutputSuppression, 0);
}

TEST_F(StartupFile, MissingFileDoesNothing)
{
    xSetStartupFileName("valinit.com");
    xRunStartupFile();
    // With no file, nothing may be opened and suppression must not be raised, or later console
    // output would stay hidden.
    EXPECT_FALSE(xInCommandFile());
    EXPECT_EQ(xOutputSuppression, 0);
}

} // namespace
