// The tool front ends against a client that answers at once: the requests
// they make, in order, and what they print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/output.h"
#include "tests/frontend/fakes.h"

namespace {

// Gives each test a tree of a root and one child with MSC lines of their own, and a client that
// answers at once. Tests change single answers to play a tool that fails or has gone.
class FrontEnds : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        InstallAnsweringClient();
        // Has to follow InstallAnsweringClient, which clears the table. Values after the leading 0
        // come back in later requests: 7103 yields diagram 5 and 4106 yields statement 77, so a
        // body "5 77" is statement 77 of diagram 5.
        gAnswers = {{1103, "0 1"}, {1104, "0 7000 2"}, {1101, "0 2"}, {7103, "0 5"},
                    {7104, "0"},   {4105, "0"},        {4106, "0 77"}, {4109, "0"},
                    {4111, "0"},   {4104, "0"},        {5104, "0"}};
    }
    void Build(std::vector<std::string> rootLines = {"msc AlarmClockTrace;\n",
                                                     "env_0 : instancehead;\n",
                                                     "Buttons_1 : instancehead Buttons;\n"},
               std::vector<std::string> childLines = {"Buttons_1 : condition idle; /*  */\n"})
    {
        root = AddNode(nullptr, rootLines);
        child = AddNode(root, childLines);
    }
    // Into the child as a move does: its lines inserted, then selected.
    void EnterChild()
    {
        // The trace calls take no arguments and work from these globals, so the current node, the
        // path and the depth are set first. The path list stores child numbers in its pointers,
        // here child 1.
        xTreeCurrent = child;
        xListAppend(&xTreePath, reinterpret_cast<void *>(intptr_t{1}));
        xTreeDepth = 1;
        xMscTraceAddNode();
        xMscTraceSelect();
    }
    BehaviourTreeNode *root = nullptr, *child = nullptr;
};

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
std::string Printed(void (*f)())
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

TEST_F(FrontEnds, MscTraceBuildsTheDiagramAndSelectsTheCurrentNode)
{
    Build();
    EXPECT_EQ(Printed(xMscTraceOn), "");
    EXPECT_EQ(Bodies(7103), std::vector<std::string>{"16 ValidatorTrace \"\""});
    EXPECT_EQ(Bodies(4105), std::vector<std::string>{"5 \"\""});
    // The head line is not a statement.
    EXPECT_EQ(Bodies(4106), (std::vector<std::string>{"5 0 \"env_0 : instancehead;\n\"",
                                                      "5 0 \"Buttons_1 : instancehead Buttons;\n\""}));
    // The root's two statements are selected one after the other; the last field is 0 for the
    // first and 1 for the second.
    EXPECT_EQ(Bodies(4109), (std::vector<std::string>{"5 77 0 0 0", "5 77 0 0 1"}));
    EXPECT_EQ(Bodies(4111), std::vector<std::string>{"5 77"});
    // The head line was never sent, so its id stays 0, while the first statement has the id from
    // the reply.
    EXPECT_EQ(root->mscIds[0], 0);
    EXPECT_EQ(root->mscIds[1], 77);

    gRequests.clear();
    EnterChild();
    EXPECT_EQ(Bodies(4106), std::vector<std::string>{"5 0 \"Buttons_1 : condition idle; /*  */\n\""});
    EXPECT_EQ(Bodies(4109), std::vector<std::string>{"5 77 0 0 0"});
    EXPECT_EQ(Bodies(4111), std::vector<std::string>{"5 77"});

    // Back and in again along the same path: selected, not inserted.
    gRequests.clear();
    xTreeCurrent = root;
    xTreeDepth = 0;
    xMscTraceSelect();
    xTreeCurrent = child;
    xTreeDepth = 1;
    xMscTraceSelect();
    EXPECT_EQ(Bodies(4106).size(), 0u);
    // Two selections for the root's statements and one for the child's.
    EXPECT_EQ(Bodies(4109).size(), 3u);

    // A rebuild of the known diagram, along the remembered path.
    gRequests.clear();
    xMscTraceUpdate();
    // The diagram is kept: no 7103 goes out, and after 7104 for diagram 5 the three statements,
    // two of the root and one of the child, are inserted again.
    EXPECT_EQ(Bodies(7103).size(), 0u);
    EXPECT_EQ(Bodies(7104), std::vector<std::string>{"5"});
    EXPECT_EQ(Bodies(4106).size(), 3u);

    gRequests.clear();
    xMscTraceOff();
    EXPECT_EQ(Bodies(4104), std::vector<std::string>{"5 1"});
    EXPECT_EQ(xMscTraceIsOn(), 0);
    EXPECT_EQ(xMscTraceDiagram, 0);
}

TEST_F(FrontEnds, MscTraceWithoutPopUpKeepsTheRebuildsLastShow)
{
    setenv("KRVMSCTRACENOPOPUP", "", 1);
    // The root has its head line only, so it has no statement that could be selected.
    Build({"msc AlarmClockTrace;\n"}, {"a : condition x;\n"});
    xMscTraceOn();
    // Nothing to select at the root: the rebuild shows statement 0.
    EXPECT_EQ(Bodies(4111), std::vector<std::string>{"5 0"});
    EnterChild();
    // The second show carries two more fields than the "5 77" sent when the variable is not set.
    EXPECT_EQ(Bodies(4111), (std::vector<std::string>{"5 0", "5 77 0 0"}));
    // The environment belongs to the whole process, so the variable would reach later tests. The
    // checks above are EXPECTs, which do not return early, so this line is reached even when one
    // fails.
    unsetenv("KRVMSCTRACENOPOPUP");
}

TEST_F(FrontEnds, MscTraceFailuresAreSaidAndStopTheirStep)
{
    Build();
    // A reply without a diagram number counts as a failure. No diagram is opened, but the trace
    // stays on, so the update below can try again.
    gAnswers[7103] = "0";
    EXPECT_EQ(Printed(xMscTraceOn), "\nCould not create an MSC diagram.\n");
    EXPECT_EQ(Bodies(4105).size(), 0u);
    EXPECT_EQ(xMscTraceIsOn(), 1);

    gAnswers[7103] = "0 5";
    gAnswers[4106] = "0";
    gRequests.clear();
    // One failed statement does not stop the next: each gets its own message. The statement text
    // ends in a line break, which puts the full stop on a line of its own. With no ids, nothing is
    // selected or shown.
    EXPECT_EQ(Printed(xMscTraceUpdate),
              "\nCould not insert MSC statement: env_0 : instancehead;\n.\n"
              "\nCould not insert MSC statement: Buttons_1 : instancehead Buttons;\n.\n");
    EXPECT_EQ(Bodies(4109).size() + Bodies(4111).size(), 0u);
}

TEST_F(FrontEnds, MscTraceStopsSilentlyWhenTheEditorHasGone)
{
    Build();
    xMscTraceOn();
    // The answer now says that the editor no longer runs. Entering the child then turns the trace
    // off and forgets the tool before anything is inserted.
    gAnswers[1103] = "0 0";
    gRequests.clear();
    testing::internal::CaptureStdout();
    EnterChild();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(xMscTraceIsOn(), 0);
    EXPECT_EQ(xMscEditorToolId, 0);
    EXPECT_EQ(Bodies(4106).size() + Bodies(4109).size(), 0u);
}

TEST_F(FrontEnds, StatementTextEscapesQuotesAndBackslashes)
{
    // In plain characters, x"y\z becomes x\"y\\z. The line break stays as it is inside the quotes.
    EXPECT_EQ(xMscStatementText(5, "a : text 'x\"y\\z';\n"), "5 0 \"a : text 'x\\\"y\\\\z';\n\"");
}

TEST_F(FrontEnds, SdlTraceShowsEachSymbolOfTheTransition)
{
    Build();
    AddEvent(child, "", "a");
    AddEvent(child, "x", "b");
    AddEvent(child, "A\"b", "c");
    AddEvent(child, "C\\d", "d");
    AddEvent(child, nullptr, "e");
    xTreeCurrent = child;
    xSdlTraceOn();
    // Events with a null, empty or one-character reference send nothing. The last field is 0 for
    // the first symbol shown, although that is the third event.
    EXPECT_EQ(Bodies(5104), (std::vector<std::string>{"\"A\\\"b\" 0", "\"C\\\\d\" 1"}));
    EXPECT_EQ(gRequests[0].message, 1104);
    // The tool number is the last field of the 1104 answer, "0 7000 2".
    EXPECT_EQ(gRequests[1].tool, 2);

    gRequests.clear();
    xTreeCurrent = root;
    xSdlTraceUpdate();
    EXPECT_EQ(Bodies(5104).size(), 0u);

    // A tool number of 0 means that there is no tool to show the symbols; with the trace off, the
    // same update prints nothing.
    gAnswers[1104] = "0 5000 0";
    EXPECT_EQ(Printed(xSdlTraceUpdate), "KRV not started.\n");
    xSdlTraceOff();
    EXPECT_EQ(Printed(xSdlTraceUpdate), "");
    EXPECT_EQ(xSdlTraceIsOn(), 0);
}

TEST_F(FrontEnds, PrintTraceGivesTheLastNodesOldestFirst)
{
    Build();
    AddEvent(root, nullptr, "R\n");
    AddEvent(child, nullptr, "C1\n");
    AddEvent(child, nullptr, "C2\n");
    xTreeCurrent = child;
    struct Row {
        int n;
        // The count takes in the current node and goes up towards the root. Each node's texts end
        // with an empty line, 9 is cut to the two nodes there are, and 0 or less prints nothing.
        const char *printed;
    } rows[] = {{-1, ""}, {0, ""}, {1, "C1\nC2\n\n"}, {2, "R\n\nC1\nC2\n\n"}, {9, "R\n\nC1\nC2\n\n"}};
    for (const Row &row : rows) {
        testing::internal::CaptureStdout();
        xPrintTrace(row.n);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.printed) << row.n;
    }
}

TEST_F(FrontEnds, NavigatorAtALeafAndBesideAViewdeckPartner)
{
    root = AddNode(nullptr, {});
    // Marks the node as already expanded, so its empty child list stands for a leaf.
    root->evaluated = 1;   // no successors
    xGuiToolId = 4;
    gAnswers[1101] = "0 9";
    xShowNavigator();
    ASSERT_EQ(gRequests.size(), 5u);
    EXPECT_EQ(gRequests[0].message, 1101);
    EXPECT_EQ(gRequests[1].text, "treemode\n");
    EXPECT_EQ(gRequests[2].text, "parent 4 \n");
    EXPECT_EQ(gRequests[3].text, "tree \"Navigator\" \n1 1 EXPANDED \"No up node\"\n"
                                 "2 2 COLLAPSED \"No down node\"\n");
    // The closing request goes to tool 9, the number given in the 1101 answer, while the GUI's
    // number 4 appears in the parent line.
    EXPECT_EQ(gRequests[4].message, 3160);
    EXPECT_EQ(gRequests[4].tool, 9);

    // One question whether it still runs per refresh; gone, it is forgotten.
    gRequests.clear();
    gAnswers[1103] = "0 0";
    EXPECT_EQ(xRefreshNavigator(), 0);
    EXPECT_EQ(gRequests.size(), 1u);
    EXPECT_EQ(xNavigatorToolId, 0);
    gRequests.clear();
    EXPECT_EQ(xRefreshNavigator(), 0);
    EXPECT_EQ(gRequests.size(), 0u);
}

TEST_F(FrontEnds, NavigatorTextIsCutAfterTheChildThatFillsIt)
{
    root = AddNode(nullptr, {});
    // For 10000 children the buffer has just under 20 characters each, less than the fixed part of
    // a row takes, so the text is sure to be cut.
    for (int i = 0; i < 10000; i++)
        AddEvent(AddNode(root, {}), nullptr, "*** Transition START\n*     PId    : Buttons:1\n");
    testing::internal::CaptureStdout();
    xUpdateNavigator();
    std::string printed = testing::internal::GetCapturedStdout();
    std::string text = ResultBuffer;
    EXPECT_EQ(text.size(), 199999u);
    EXPECT_EQ(text.substr(199996), "...");
    int shown = 0;
    // How many children fit is not fixed here: the number is read from the message and then
    // checked against the text.
    ASSERT_EQ(sscanf(printed.c_str(), "Could only show %d out of totally 10000 down nodes\n", &shown), 1)
        << printed;
    EXPECT_EQ(printed, "Could only show " + std::to_string(shown) + " out of totally 10000 down nodes\n");
    // Row 1 is the up node, so child n stands in row n + 1. The search ends at the child's number
    // because the cut may fall anywhere after it.
    EXPECT_NE(text.find("\n" + std::to_string(shown + 1) + " 2 COLLAPSED \"Next " + std::to_string(shown)),
              std::string::npos);
    EXPECT_EQ(text.find("\"Next " + std::to_string(shown + 1) + ":\""), std::string::npos);
}

// Runs without the fixture, so no client is installed and each front end has to cope with finding
// no tool.
TEST(StandAlone, TheFrontEndsFindNoTool)
{
    xInitAllocator();
    xInitMonitorIO();
    ForgetTools();
    BehaviourTreeNode node{};
    xTreeRoot = xTreeCurrent = &node;
    EXPECT_EQ(xRefreshNavigator(), 0);
    EXPECT_EQ(xSdlTraceIsOn(), 0);
    EXPECT_EQ(Printed(xSdlTraceOn), "KRV not started.\n");
    // The trace stays on: the editor may be there at the next move.
    EXPECT_EQ(Printed(xMscTraceOn), "\nCould not start MSC editor.\n");
    EXPECT_EQ(xMscTraceIsOn(), 1);
    EXPECT_EQ(xMscEditorToolId, 0);
    // The node lives on this test's stack, so the global pointers to it are cleared before it
    // goes.
    xTreeRoot = xTreeCurrent = nullptr;
}

}  // namespace
