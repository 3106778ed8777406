// The working directory command and Verify-MSC through the real program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "bitstate_live.h"

TEST(CdTranscript, ChangeFailAndShow)
{
    const std::string prompt = "\nCommand : ";
    BitStateLive live;
    ASSERT_TRUE(live.start());
    ASSERT_EQ(mkdir((live.dir + "/sub").c_str(), 0700), 0);
    live.send("Cd sub\nCd nosuch\nCd -\nCd '..'\n");
    ASSERT_TRUE(live.waitFor("Current working directory : ", 4));
    ASSERT_TRUE(live.waitFor(prompt, 5));
    const std::string here = "Current working directory : " + live.dir;
    EXPECT_EQ(live.out(), "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n" + prompt + here + "/sub\n" +
                              prompt +
                              "Could not set current working directory : No such file or directory\n" + here +
                              "/sub\n" + prompt + here + "/sub\n" + prompt + here + "\n" + prompt);
    EXPECT_EQ(live.finish(), 0);
}

TEST(VerifyMscTranscript, LoadFailsAndNothingElseChanges)
{
    const std::string prompt = "\nCommand : ";
    BitStateRun r = bitStateRun(
        "Goto-Path 1 1 1 1 0\nDefine-Tree-Search-Depth 7\nDefine-Tree-Search-Depth 8\nTree-Search\n"
        "Verify-MSC x.mpr\nPrint-Path\nDefine-Tree-Search-Depth -\nDefine-Bit-State-Depth -\n");
    size_t at = r.out.find(prompt + "Error loading MSC x.mpr\nNo such file or directory\n" + prompt +
                           "1 1 1 1 0\n" + prompt + prompt + "Bit-state search depth is set to 100.\n" + prompt);
    EXPECT_NE(at, std::string::npos) << r.out;
    // The reports of the search before stay in the file.
    EXPECT_NE(r.reports.find("increaseHour"), std::string::npos);
}
