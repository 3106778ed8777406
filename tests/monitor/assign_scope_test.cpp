// The instance a command names, the all-instances form, copy-on-write of a
// shared record and a scope whose state is gone.
#include <gtest/gtest.h>

#include "explore/instcopy.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/assign.h"
#include "monitor/scope.h"
#include "tests/monitor/assign_fixture.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/fx_fixture.h"

using namespace af;

namespace {

// FX has [env, P:1, Q:1, Q:2]; Q's v is a PId.
TEST(CommandInstance, ProcessWithSeveralInstancesShowsEach)
{
    fxBuild();
    // No scope is needed when the command names the process itself.
    xScopeInstance = nullptr;
    pr::Line("(Q) v\n");
    xExamineVariable();
    // With two instances a line is headed by its instance, Q:1 or Q:2. A process with one
    // instance, like P in the next test, gets no such heading.
    EXPECT_EQ(pr::Output(), "Q:1 v (Pid) = null\nQ:2 v (Pid) = null\n");
    EXPECT_EQ(xScopeInstance, nullptr);   // the scope comes back
}

TEST(CommandInstance, OneInstanceAndNumberedInstance)
{
    fxBuild();
    // Index 1 is P:1. The scope is a P while the command names Q:2, so a Sender read from the
    // scope by mistake would belong to another record.
    xScopeInstance = fxInstance(1);
    pr::Line("(Q:2) sender\n");
    xExamineVariable();
    EXPECT_EQ(pr::Output(), "Sender (pid) = null\n");
    EXPECT_EQ(xScopeInstance, fxInstance(1));
    pr::Line("(P) x\n");
    xExamineVariable();
    EXPECT_EQ(pr::Output(), "x (Integer) = 0\n");
    pr::Line("(R) n\n");
    xExamineVariable();
    EXPECT_EQ(pr::Output(), "No active instance\n");
}

TEST(CommandInstance, AssignmentGoesToTheNamedInstanceOnly)
{
    fxBuild();
    xScopeInstance = fxInstance(1);
    pr::Line("(Q:2) sender P\n");
    xAssignVariable();
    EXPECT_EQ(pr::Output(), "Value assigned\nSender (pid) = P:1\n");
    // By the order of the instances, index 3 is Q:2 and index 2 is Q:1. The unnumbered P in the
    // value is resolved to its one instance and stored as 1.
    EXPECT_EQ(fxInstance(3)->sender, 1);
    EXPECT_EQ(fxInstance(2)->sender, 0);
    EXPECT_EQ(xScopeInstance, fxInstance(1));
}

// Under a remote request every further line is empty: a missing name ends
// the dialogue instead of asking for ever.
TEST(RemoteRequest, MissingVariableNameFails)
{
    afBuild();
    pr::Line("\n", xRemoteCS);
    xAssignVariable();
    EXPECT_EQ(pr::Output(), "Variable name : Illegal variable name\n");
}

TEST(Semicolon, EndsTheParameters)
{
    afBuild();
    pr::Line("; Scope\n");
    xAssignVariable();
    EXPECT_EQ(pr::Output(), "Illegal variable name\n");
    // The semicolon is not consumed: it stays in front of the text left for the next command. The
    // name counts as missing at once, without the prompt seen in the remote case.
    EXPECT_EQ(pr::Rest(), "; Scope\n");
}

// Two states hold the same process record. An assignment in the current state must first give that
// state a copy, because a write in place would change the other state as well.
class CopyOnWrite : public ::testing::Test {
protected:
    SystemState *other = nullptr;
    ProcessInstance *original = nullptr;
    void SetUp() override
    {
        afBuild();
        // A second state (the root, a sibling) shares the record.
        other = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
        // Same order as in fix.state, so index 1 is the shared record in both lists.
        xListAppend(reinterpret_cast<PtrList *>(&other->instances), fix.state->instances[0]);
        xListAppend(reinterpret_cast<PtrList *>(&other->instances), fix.instance);
        original = fix.instance;
        // Appending to the list is followed by setting the count by hand: 2 stands for the two
        // states. With the 1 from afBuild the record would pass for a private one.
        original->shareCount = 2;
        fix.vars()->i = 4;
        fix.vars()->o = {1, 2, 3, 0};
    }
    // Looks the record up in the state on each call, so after an assignment it gives the copy,
    // while original still points to the old record.
    ProcessInstance *current() { return fix.state->instances[1]; }
    // Takes the record as a parameter because fix.vars() follows fix.instance, which stays at the
    // original.
    Vars *varsOf(ProcessInstance *p)
    {
        return reinterpret_cast<Vars *>(reinterpret_cast<char *>(p) + xInstanceHeaderSize);
    }
    // The copy takes over one of the two shares: the original drops from 2 to 1 and the copy
    // starts with 1. The scope has to follow to the copy, or the next command would work on the
    // other state's record.
    void ExpectPrivateCopy()
    {
        ASSERT_NE(current(), original);
        EXPECT_EQ(other->instances[1], original);
        EXPECT_EQ(original->shareCount, 1);
        EXPECT_EQ(current()->shareCount, 1);
        EXPECT_EQ(xScopeInstance, current());
    }
};

TEST_F(CopyOnWrite, WholeVariable)
{
    pr::Line("i 9\n");
    xAssignVariable();
    EXPECT_EQ(pr::Output(), "Value assigned\ni (Integer) = 9\n");
    ExpectPrivateCopy();
    EXPECT_EQ(varsOf(current())->i, 9);
    EXPECT_EQ(varsOf(original)->i, 4);
}

TEST_F(CopyOnWrite, Component)
{
    pr::Line("o!b 7\n");
    xAssignVariable();
    ExpectPrivateCopy();
    EXPECT_EQ(varsOf(current())->o.b, 7);
    EXPECT_EQ(varsOf(current())->o.bPresent, 1);
    EXPECT_EQ(varsOf(original)->o.b, 2);
    EXPECT_EQ(varsOf(original)->o.bPresent, 0);
}

TEST_F(CopyOnWrite, GArrayAppend)
{
    pr::Line("g(3) 1\n");
    xAssignVariable();
    ExpectPrivateCopy();
    EXPECT_NE(varsOf(current())->g.head.first, nullptr);
    EXPECT_EQ(varsOf(original)->g.head.first, nullptr);
}

TEST_F(CopyOnWrite, ScopeAndSavedScopeMoveToTheCopiedFrames)
{
    xPrdIdNode procedure = {};
    procedure.kind = xProcedureEC;
    procedure.name = "prc";
    procedure.varSize = xFrameHeaderSize;
    auto *outer = static_cast<ProcedureFrame *>(xAllocBlock(xFrameHeaderSize));
    auto *inner = static_cast<ProcedureFrame *>(xAllocBlock(xFrameHeaderSize));
    outer->procedureNode = &procedure;
    inner->procedureNode = &procedure;
    // The chain runs from the innermost frame outwards: activePrd is inner and its callingFrame is
    // outer. The scope is set to outer, so the copied frame has to be found one step down the
    // chain, not just at its head.
    inner->callingFrame = outer;
    original->activePrd = inner;
    xScopeFrame = outer;
    xSavedScope saved = xSaveScope();
    // The result tells whether a copy was made: 1 here, and 0 for the second call below.
    ASSERT_EQ(xScopeMakePrivate(&saved), 1);
    ExpectPrivateCopy();
    ASSERT_NE(current()->activePrd, inner);
    EXPECT_EQ(xScopeFrame, current()->activePrd->callingFrame);
    EXPECT_EQ(saved.instance, current());
    EXPECT_EQ(saved.frame, xScopeFrame);
    EXPECT_EQ(original->activePrd, inner);
    // A record of its own is not copied again.
    EXPECT_EQ(xScopeMakePrivate(&saved), 0);
}

TEST_F(CopyOnWrite, ParentField)
{
    // A parent other than null beforehand shows that only the copy is cleared, to 0, while the
    // original keeps its 1.
    original->parent = 1;
    pr::Line("parent null\n");
    xAssignVariable();
    EXPECT_EQ(pr::Output(), "Value assigned\nParent (pid) = null\n");
    ExpectPrivateCopy();
    EXPECT_EQ(current()->parent, 0);
    EXPECT_EQ(original->parent, 1);
}

TEST(StaleScope, RecordNotInTheCurrentStateIsGivenUp)
{
    afBuild();
    ProcessInstance *gone = fix.instance;
    // The current state no longer holds the record (the scope's state was replaced).
    fix.state->instances[1] = fix.state->instances[0];
    pr::Line("i\n");
    xExamineVariable();
    EXPECT_EQ(pr::Output(), "No scope is set\n");
    EXPECT_EQ(xScopeInstance, nullptr);
    fix.state->instances[1] = gone;
}

} // namespace
