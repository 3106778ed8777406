// The navigator in a tree viewer (the tool plays one, kind 14000), under
// both transports.
#include <string>

#include "tests/tools/session.h"

namespace {

// The viewer must join before the validator: it then holds id 2 and the validator gets 3, the
// sender that RecvLine writes into each expected line.
class Navigator : public TransportSession {
protected:
    void SetUp() override
    {
        TransportSession::SetUp();
        StartTool(tree, 2, {"-kind", "14000"});
        StartValidator(v, {}, false);
        ASSERT_TRUE(LiveWaitFor(v, 1, "Connected with the Switchboard.\n", 5000)) << v.outText;
    }
    // The tool's line for a tree text.
    static std::string Tree(const std::string &text) { return RecvLine(14101, text); }
    LiveChild tree, v;
};

const std::string kButtons = "\"Transition START\" \"  PId    : Buttons:1\" \"  State  : start state \"";
const std::string kUpMenu = "DOUBLECLICK 25101 \"Up 1\" \"log Up 1\"\n"
                            "NORMAL 25101 \"Up to Top\" \"log top\"\n"
                            "NORMAL 25101 \"Continue Up\" \"log Continue-Up-Until-Branch\"\n";
const std::string kChild1Menu = "DOUBLECLICK 25101 \"Goto\" \"log Next 1\"\n"
                                "NORMAL 25101 \"Continue\" \"log Continue-Until-Branch 1\"\n";

TEST_P(Navigator, FollowsEveryMoveUntilTheViewerLeaves)
{
    const std::string atRoot = "tree \"Navigator\" \n1 1 EXPANDED \"No up node\"\n"
                               "2 2 COLLAPSED \"Next 1:\"" + kButtons + "\n" + kChild1Menu;
    // Checks the expected text itself, with its terminating zero, so a slip in these literals
    // shows up before any message is compared.
    ASSERT_EQ(atRoot.size() + 1, 228u);
    LiveWrite(v, "Show-Navigator\n");
    // Opening the navigator sends three messages in this order: the tree mode, the tree, and a
    // 3160 with an empty body.
    EXPECT_TRUE(Says(tree, "recv 3 14101 10 \"treemode\\n\\0\"\n" + Tree(atRoot) + "recv 3 3160 0 -\n"))
        << tree.outText;

    const std::string afterNext = "tree \"Navigator\" \n1 1 EXPANDED \"Up 1:\"" + kButtons + "\n" +
                                  kUpMenu + "2 2 COLLAPSED \"Next 1:\"\"Transition START\" "
                                  "\"  PId    : Memory:1\" \"  State  : start state \"\n" + kChild1Menu;
    ASSERT_EQ(afterNext.size() + 1, 418u);
    LiveWrite(v, "Next 1\n");
    EXPECT_TRUE(Says(tree, Tree(afterNext))) << tree.outText;

    std::string marked = atRoot;
    // After a move up, the child just left is marked. The 9 characters of the quoted label become
    // 13, so the body grows from 228 to 232 bytes.
    marked.replace(marked.find("\"Next 1:\""), 9, "\"*** Next 1:\"");
    LiveWrite(v, "Up 1\n");
    EXPECT_TRUE(Says(tree, Tree(marked))) << tree.outText;
    EXPECT_EQ(marked.size() + 1, 232u);

    const std::string deadEnd =
        "tree \"Navigator\" \n1 1 EXPANDED \"Up 1:\"\"Transition START\" \"  PId    : Buttons:1\" "
        "\"  State  : idle \" \"  Input  : hourButton\" \"  Sender : env\"\n" + kUpMenu +
        "2 2 COLLAPSED \"No down node\"\" \"\"Warning: Implicit signal \" \"consumption of signal \" "
        "\"increaseHour\" \"Sender: Buttons:1\" \"Receiver: Control:1\"\n";
    EXPECT_EQ(deadEnd.size() + 1, 411u);
    LiveWrite(v, "Goto-Path 1 1 1 1 1 1 0\n");
    EXPECT_TRUE(Says(tree, Tree(deadEnd))) << tree.outText;

    // Gone: the next move sends nothing and says nothing.
    LiveWrite(tree, "leave\n");
    // The broker must have seen the viewer leave before the next moves are typed, or one of them
    // could still be delivered to it.
    EXPECT_TRUE(Trace("leave 2\n")) << broker.errText;
    size_t seen = tree.outText.size();
    LiveWrite(v, "Top\nNext 1\nPrint-Path\n");
    // Print-Path answers "1 0" only after Top and Next 1 have run, so its output shows that both
    // moves were handled.
    ASSERT_TRUE(LiveWaitFor(v, 1, "1 0\n", 5000)) << v.outText;
    LiveCloseIn(v);
    EXPECT_EQ(LiveWait(v, 5000), 0);
    // The first two prompts have nothing after them: Top and Next 1 printed no message about the
    // lost viewer. The last prompt is the one that meets the end of input.
    const std::string end = "\nCommand : \nCommand : \nCommand : 1 0\n\nCommand : ";
    // Without this check a shorter output would wrap the unsigned subtraction below, and substr
    // would throw.
    ASSERT_GE(v.outText.size(), end.size());
    EXPECT_EQ(v.outText.substr(v.outText.size() - end.size()), end);
    EXPECT_EQ(tree.outText.find("recv 3 14101", seen), std::string::npos) << tree.outText;
}

// The parameter is true for TCP and false for the local transport; the generator turns it into the
// test name's suffix.
INSTANTIATE_TEST_SUITE_P(Both, Navigator, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Tcp" : "Local"; });

}  // namespace
