/*
 * Checks how the validator works with partner programs, played by a scripted tool that joins under
 * a chosen kind. Each test starts the tool, or leaves it out, and then the validator, issues
 * commands, and compares the messages the tool prints with the validator's own output. The fixture
 * adds a scratch tree of two directories, of which just D holds a start-up command file, so the
 * path printed later tells which directory was used. Where no partner has joined, the tests expect
 * a message and a session that goes on.
 */
#include <filesystem>
#include <fstream>

#include "tests/tools/session.h"

namespace {

class Viewers : public Session {
protected:
    void SetUp() override
    {
        // The base class comes first; the broker must be running before a test starts its tool.
        Session::SetUp();
        StartBroker();
        // mkdtemp writes the final name over the X characters, so it needs a writable array and
        // not a literal.
        char pattern[] = "/tmp/swb-dirs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dirs = pattern;
        std::filesystem::create_directories(dirs + "/D");
        std::filesystem::create_directories(dirs + "/W");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // validator can read it.
        std::ofstream(dirs + "/D/valinit.com") << "Next 1\n";
    }
    void TearDown() override
    {
        // The session ends before the directories it may be using are removed.
        Session::TearDown();
        std::filesystem::remove_all(dirs);
    }
    std::string dirs;
};

TEST_F(Viewers, ViewdeckPartnerGetsTheSessionAndTheStartDirectoryIsUsed)
{
    LiveChild project, v;
    StartTool(project, 2, {"-kind", "5000"});
    LiveWrite(project, "answer 5118 \"0 " + dirs + "/D\"\n");
    // The validator is started in W, which has no command file, while the partner answers with D.
    StartValidator(v, {"-swb", "2"}, true, dirs + "/W");
    // The screen goes to the partner as 18103 messages. The directory is asked for twice before
    // the welcome text's session reaches its first prompt.
    const char *start = "recv 3 18103 31 \"\\nWelcome to the VUZ IRURIZOVE\\n\\0\"\n"
                        "recv 3 5118 2 \"0\\0\"\n"
                        "recv 3 5118 2 \"0\\0\"\n"
                        "recv 3 18102 1 \"\\0\"\n"
                        "recv 3 18103 11 \"\\nCommand :\\0\"\n"
                        "recv 3 18103 2 \" \\0\"\n"
                        "recv 3 18102 1 \"\\0\"\n";
    EXPECT_TRUE(Says(project, start)) << project.outText;
    EXPECT_TRUE(Trace("3 -> 0 1104 5\n3 -> 2 5118 2\n")) << broker.errText;
    EXPECT_TRUE(Trace("3 -> 0 1104 5\n3 -> 2 5118 2\n")) << broker.errText;
    LiveWrite(project, "send 3 18101 \"Print-Path\\n\"\n");
    // "1 0" shows that "Next 1" from D was carried out at the start; without it the path would be
    // "0".
    EXPECT_TRUE(Says(project, "recv 3 18103 5 \"1 0\\n\\0\"\n"
                              "recv 3 18103 11 \"\\nCommand :\\0\"\n"
                              "recv 3 18103 2 \" \\0\"\n"
                              "recv 3 18201 2 \"0\\0\"\n"
                              "recv 3 18102 1 \"\\0\"\n"))
        << project.outText;
    LiveCollect(v, 200);
    // With a partner the whole dialogue goes there, and the validator's own output stays empty.
    EXPECT_EQ(v.outText, "");
}

TEST_F(Viewers, TooLongAStartDirectoryIsNone)
{
    LiveChild project, v;
    StartTool(project, 2, {"-kind", "5000"});
    // 255 characters: read as no directory, not cut to another one.
    std::string word = dirs + "/D/" + std::string(255 - dirs.size() - 3, 'x');
    LiveWrite(project, "answer 5118 \"0 " + word + "\"\n");
    StartValidator(v, {"-swb", "2"}, true, dirs + "/W");
    ASSERT_TRUE(Says(project, "recv 3 18102 1 \"\\0\"\n")) << project.outText;
    LiveWrite(project, "send 3 18101 \"Print-Path\\n\"\n");
    // The path is still at the root, so no start-up file was run.
    EXPECT_TRUE(Says(project, "recv 3 18103 3 \"0\\n\\0\"\n")) << project.outText;
}

TEST_F(Viewers, ReportViewerComesUpAfterASearchThatFiledReports)
{
    LiveChild tree, v;
    StartTool(tree, 2, {"-kind", "14000"});
    StartValidator(v, {});
    LiveWrite(v, "Define-Bit-State-Depth 6\nBit-State-Exploration\n");
    EXPECT_TRUE(Says(tree, "recv 3 14101 9 \"treemode\\0\"\n")) << tree.outText;
    // Matches the beginning of the 446-byte tree, down to the line that groups both reports under
    // their type.
    EXPECT_TRUE(Says(tree, "recv 3 14101 446 \"tree \\\"Report Viewer\\\" \\n1 1 EXPANDED \\\"2 "
                           "reports\\\"\\n2 2 COLLAPSED \\\"2 ImplSigCons\\\"\\n"))
        << tree.outText;
    EXPECT_TRUE(Says(tree, "recv 3 3160 0 -\n")) << tree.outText;
    // Showing the viewer does not hold up the console: the statistics end and the prompt returns.
    EXPECT_TRUE(LiveWaitFor(v, 1, "Symbol coverage :  19.23\n\nCommand : ", 5000)) << v.outText;
    LiveCloseIn(v);
    EXPECT_EQ(LiveWait(v, 5000), 0);
    // On its way out the validator asks the viewer to stop with 3101, then sends its 3003 notice.
    EXPECT_TRUE(Says(tree, "recv 3 3101 2 \"1\\0\"\nrecv 3 3003 0 -\n")) << tree.outText;
}

TEST_F(Viewers, NoTreeViewerToStart)
{
    LiveChild v;
    StartValidator(v, {}, false);
    LiveWrite(v, "Define-Bit-State-Depth 6\nBit-State-Exploration\n");
    // The search itself finishes with the same coverage; the missing viewer costs one line of text
    // after it.
    EXPECT_TRUE(LiveWaitFor(v, 1, "Symbol coverage :  19.23\nCannot send command to report viewer.\n",
                            5000))
        << v.outText;
}

TEST_F(Viewers, CoverageViewerGetsTheTablesFileThenTheSymbolView)
{
    LiveChild cov, v;
    StartTool(cov, 2, {"-kind", "11000"});
    StartValidator(v, {});
    LiveWrite(v, "Show-Coverage-Viewer\n");
    ASSERT_TRUE(Says(cov, "recv 3 11101 ")) << cov.outText;
    EXPECT_TRUE(Says(cov, "recv 3 11102 7 \"SYMBOL\\0\"\nrecv 3 11103 4 \"0 1\\0\"\n"
                          "recv 3 3160 0 -\n"))
        << cov.outText;
    // The named file holds the tables and is left for the viewer to read.
    size_t at = cov.outText.find("recv 3 11101 ");
    // The name lies between the first quote and the printed \0" mark. For "/tmp/a\0" the quote is
    // at 0 and the mark at 7, which leaves 6 characters.
    size_t open = cov.outText.find('"', at), close = cov.outText.find("\\0\"", open);
    // A failed search gives npos, which the next search carries on, so this one test covers all
    // three positions.
    ASSERT_NE(close, std::string::npos) << cov.outText;
    std::string name = cov.outText.substr(open + 1, close - open - 1);
    ASSERT_TRUE(std::filesystem::is_regular_file(name)) << cov.outText;
    EXPECT_GT(std::filesystem::file_size(name), 0u);
    // The scripted tool does not delete the file as a viewer might, so the test does.
    std::filesystem::remove(name);
    LiveCloseIn(v);
    EXPECT_EQ(LiveWait(v, 5000), 0);
    EXPECT_TRUE(Says(cov, "recv 3 3101 2 \"1\\0\"\nrecv 3 3003 0 -\n")) << cov.outText;
    EXPECT_EQ(v.outText.find("Unable to start coverage viewer."), std::string::npos) << v.outText;
}

TEST_F(Viewers, NoCoverageViewerToStart)
{
    LiveChild v;
    StartValidator(v, {}, false);
    ASSERT_TRUE(Trace("join 2 25000")) << broker.errText;   // joined, but no viewer to start
    LiveWrite(v, "Show-Coverage-Viewer\n");
    // The prompt after the message shows that the session goes on.
    EXPECT_TRUE(LiveWaitFor(v, 1, "\nUnable to start coverage viewer.\n\nCommand : ", 5000))
        << v.outText;
}

} // namespace
