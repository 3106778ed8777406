// The command table, its registration and the dispatch by number.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "kernel/alloc.h"
#include "monitor/commands.h"
#include "monitor/output.h"

namespace {

class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The allocator comes first because registration makes nodes and copies of the names.
        // Capture is switched on and the result emptied last, so ResultBuffer holds only what the
        // test itself prints.
        xInitAllocator();
        xInitMonitorIO();
        xRegisterCommands();
        xCaptureOutputOn();
        xResetResult();
    }
    // Collects the list in link order. The cast is valid only while the list holds nothing but
    // CommandNodes.
    std::vector<CommandNode *> nodes()
    {
        std::vector<CommandNode *> v;
        for (IdNode *n = xCommandList->first; n; n = n->suc)
            v.push_back(static_cast<CommandNode *>(n));
        return v;
    }
    // Compares the text, not the pointers, and gives null for an unknown name, so callers have to
    // check before they dereference.
    CommandNode *byName(const std::string &name)
    {
        for (CommandNode *n : nodes())
            if (name == n->name)
                return n;
        return nullptr;
    }
};

TEST_F(Commands, RegisteredInTableOrderAsCommandNodes)
{
    std::vector<CommandNode *> v = nodes();
    // Both sizes are asserted, not just expected, because the loop below uses an index into the
    // list for the table as well.
    ASSERT_EQ(v.size(), 203u);
    ASSERT_EQ(xCommandTableSize, 203);
    EXPECT_EQ(xCommandList->kind, xMonitorCommandEC);
    for (size_t i = 0; i < v.size(); i++) {
        EXPECT_EQ(v[i]->kind, xMonitorCommandEC);
        EXPECT_EQ(v[i]->parent, xCommandList);
        EXPECT_EQ(v[i]->first, nullptr);
        EXPECT_EQ(v[i]->nodeNumber, 0);
        EXPECT_STREQ(v[i]->name, xCommandTable[i].name);
        // Compares addresses: the text is equal, as the line above checks, but the node must not
        // point into the table.
        EXPECT_NE(v[i]->name, xCommandTable[i].name);   // an owned copy
        EXPECT_EQ(v[i]->commandNumber, xCommandTable[i].number);
    }
    EXPECT_STREQ(v.front()->name, "xxSymbolTable");
    EXPECT_STREQ(v.back()->name, "Detailed-Exa-Var");
}

TEST_F(Commands, NumbersAreUniqueAndHiddenOnesAreTheTwentyOne)
{
    std::set<int32_t> numbers;
    std::vector<std::string> hidden;
    for (CommandNode *n : nodes()) {
        EXPECT_NE(n->commandNumber, 0) << n->name;
        // insert reports false in second when the number is already in the set, so a duplicate is
        // named by the command that repeats it.
        EXPECT_TRUE(numbers.insert(n->commandNumber).second) << n->name;
        if (n->commandNumber <= 0)
            hidden.push_back(n->name);
    }
    const std::vector<std::string> expected = {
        "xxSymbolTable", "First", "Examine-State", "Continue-Exhaustive-Exploration",
        "Define-Exhaustive-Hash-Table-Size", "Clear-Exhaustive-Exploration", "Set-Exhaustive-Debug",
        "Save-Hash-Conflicts", "Continue-Bit-State-Exploration", "Clear-Bit-State-Exploration",
        "Define-MSC-Skip-Internal-Instances", "Show-Mode", "Save-Signal-Prototypes",
        "Multiple-Random-Down", "Define-Timer-Optimization", "Clear-Timer-Declarations",
        "List-Timer-Declarations", "Test-Start-Tree-Viewer", "Test-Print-Report-Tree",
        "Test-Release-Tree", "Test-MSC-System-Trace"};
    // A vector comparison checks the order too: the hidden commands have to appear in the order of
    // the table.
    EXPECT_EQ(hidden, expected);
}

TEST_F(Commands, SpotChecksOfNumbersAndOrder)
{
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"xxSymbolTable", -4}, {"Help", 1}, {"Examine-State", -25}, {"Continue-Until-Branch", 25},
        {"Continue-Up-Until-Branch", 16}, {"Signal-Enable", 108}, {"Define-Test-Value", 400},
        {"Tree-Walk", 226}, {"Define-Casewright-Generation-Mode", 350}, {"Test-Release-Tree", -1002},
        {"Cd", 551}, {"REF-Deref-Value-Notation", 556}, {"Detailed-Exa-Var", 117}};
    for (const auto &[name, number] : cases) {
        CommandNode *n = byName(name);
        ASSERT_NE(n, nullptr) << name;
        EXPECT_EQ(n->commandNumber, number) << name;
    }
    // The table order, not the numbers, decides: 26 before 25 and 16.
    std::vector<CommandNode *> v = nodes();
    // An unknown name gives the list's size, greater than any real position. A missing first name
    // therefore fails the comparisons below, and the names on the right have already been found by
    // the loop above.
    auto at = [&](const char *name) {
        for (size_t i = 0; i < v.size(); i++)
            if (std::string(v[i]->name) == name)
                return i;
        return v.size();
    };
    EXPECT_LT(at("Random-Down"), at("Continue-Until-Branch"));
    EXPECT_LT(at("Continue-Until-Branch"), at("Continue-Up-Until-Branch"));
}

TEST_F(Commands, SharedBodiesShareOneHandler)
{
    // Handlers are compared as function pointers. An unknown name gives null, and two nulls would
    // be equal; the last check rules that out for Exit and Quit.
    auto handler = [](const char *name) -> xCommandHandler {
        for (int i = 0; i < xCommandTableSize; i++)
            if (std::string(xCommandTable[i].name) == name)
                return xCommandTable[i].handler;
        return nullptr;
    };
    EXPECT_EQ(handler("Exit"), handler("Quit"));
    EXPECT_EQ(handler("Random-Walk"), handler("Multiple-Random-Down"));
    EXPECT_EQ(handler("Channel-Disable"), handler("Channel-Enable"));
    EXPECT_EQ(handler("Signal-Disable"), handler("Signal-Enable"));
    EXPECT_NE(handler("Signal-Disable"), handler("Channel-Disable"));
    EXPECT_NE(handler("Exit"), nullptr);
}

TEST_F(Commands, EveryRowHasABody)
{
    // A row without a body would crash at dispatch.
    for (int i = 0; i < xCommandTableSize; i++)
        EXPECT_NE(xCommandTable[i].handler, nullptr) << xCommandTable[i].name;
}

TEST_F(Commands, DispatchRunsTheBodyAndForgetsTheCommandAfterIt)
{
    // Print-MSC without a loaded MSC answers in one line.
    xDispatchCommand(byName("Print-MSC"));
    // The whole buffer is compared, so dispatch must add no text of its own to the answer of the
    // command.
    EXPECT_STREQ(ResultBuffer, "MSC not loaded.\n");
    EXPECT_EQ(xRunningCommand, nullptr);
}

TEST_F(Commands, NumberWithoutBodyIsIllegal)
{
    // The node is never linked into the command list. Dispatch is handed the node directly and has
    // to find that its number has no row, instead of calling through a missing handler.
    CommandNode stray{};
    stray.kind = xMonitorCommandEC;
    stray.name = "Stray";
    stray.commandNumber = 9999;
    xDispatchCommand(&stray);
    EXPECT_STREQ(ResultBuffer, "Illegal command\n");
}

TEST_F(Commands, AddCommandAppendsAtTheEnd)
{
    xAddCommand("Extra", 777);
    std::vector<CommandNode *> v = nodes();
    ASSERT_EQ(v.size(), 204u);
    EXPECT_STREQ(v.back()->name, "Extra");
    EXPECT_EQ(v.back()->commandNumber, 777);
    // v[202] is the last of the 203 table commands; its suc shows that the new node was linked
    // behind it.
    EXPECT_EQ(v[202]->suc, v.back());
}

} // namespace
