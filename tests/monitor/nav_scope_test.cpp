// The scope commands on an instance inside two procedure calls, and the
// variables of a procedure level.
#include <gtest/gtest.h>

#include <cstdio>

#include "kernel/alloc.h"
#include "monitor/assign.h"
#include "monitor/navigate.h"
#include "monitor/scope.h"
#include "tests/monitor/assign_fixture.h"
#include "tests/monitor/prompts_input.h"

using namespace af;

namespace {

// Layout of the variables that follow the frame header. The nodes take their offsets from this
// struct by offsetof, so a member can move without the nodes going wrong.
struct PrdVars {
    int32_t pv;
    int32_t pad;
    int32_t *io;   // IN/OUT parameter: the caller's variable
};

// A process instance that has called prc, which has called prc again. Both frames share one
// procedure node, so the only thing that tells them apart is the call count in "prc:1" and
// "prc:2".
class Frames : public ::testing::Test {
protected:
    xPrdIdNode procedure = {};
    xVarIdNode pv = {}, io = {};
    ProcedureFrame *outer = nullptr, *inner = nullptr;

    void SetUp() override
    {
        afBuild();
        procedure.kind = xProcedureEC;
        procedure.name = "prc";
        // The size includes the header because newFrame allocates the whole frame with it.
        procedure.varSize = xFrameHeaderSize + static_cast<int32_t>(sizeof(PrdVars));
        procedure.first = &pv;
        pv.kind = xVariableEC;
        pv.name = "pv";
        pv.typeInfo = &xIntegerTypeInfo;
        pv.offset = xFrameHeaderSize + static_cast<int32_t>(offsetof(PrdVars, pv));
        pv.suc = &io;
        io.kind = xFormalParEC;
        io.name = "io";
        io.typeInfo = &xIntegerTypeInfo;
        // Marks the slot as holding the address of a variable. Without it the pointer in io would
        // not be followed to the caller's value.
        io.isINOUT = 1;
        io.offset = xFrameHeaderSize + static_cast<int32_t>(offsetof(PrdVars, io));
        outer = newFrame(nullptr);
        inner = newFrame(outer);
        // The instance points at the innermost frame; the outer one is reached through
        // callingFrame, and its null callingFrame ends the chain.
        fix.instance->activePrd = inner;
        fix.vars()->i = 4;
        // Only the inner frame gets values, so a test that reads variables has to select that
        // frame first.
        varsOf(inner)->io = &fix.vars()->i;
        varsOf(inner)->pv = 8;
    }
    ProcedureFrame *newFrame(ProcedureFrame *caller)
    {
        auto *f = static_cast<ProcedureFrame *>(xAllocBlock(static_cast<uint32_t>(procedure.varSize)));
        f->procedureNode = &procedure;
        f->callingFrame = caller;
        return f;
    }
    PrdVars *varsOf(ProcedureFrame *f)
    {
        return reinterpret_cast<PrdVars *>(reinterpret_cast<char *>(f) + xFrameHeaderSize);
    }
    std::string Run(void (*command)(), const char *line = "\n")
    {
        pr::Line(line);
        command();
        return pr::Output();
    }
};

// One row of the stack listing. The 27 fills the "*" in the format and pads the name to that
// width.
std::string line(const char *format, const char *text, char mark)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, format, 27, text, "start state", mark);
    return buf;
}

TEST_F(Frames, StackListsTheFramesFromTheInnermost)
{
    std::string scope = "Process scope : Proc:1\n";
    EXPECT_EQ(Run(xCmdStack), line("Procedure %-*s in state %s%c\n", "prc:2", ' ') +
                                  line("Procedure %-*s in state %s%c\n", "prc:1", '*') +
                                  line("PId       %-*s in state %s%c\n", "Proc:1", '*') + scope);
    // In a transition the innermost frame gets the "*" that its callers carry anyway. A full row
    // is 10 + 27 + 10 + 11 characters plus mark and newline, which makes the 60 compared here.
    fix.instance->inTransition = 1;
    EXPECT_EQ(Run(xCmdStack).substr(0, 60), line("Procedure %-*s in state %s%c\n", "prc:2", '*'));
}

TEST_F(Frames, ScopeDownFromTheProcessToTheInnermostAndUpAgain)
{
    std::string scope = "Process scope : Proc:1\n";
    // Scope starts at the process, so the first step down enters the oldest call, not the active
    // one.
    EXPECT_EQ(Run(xCmdScopeDown), scope + "Procedure scope : prc:1\n");
    EXPECT_EQ(xScopeFrame, outer);
    EXPECT_EQ(Run(xCmdScopeDown), scope + "Procedure scope : prc:2\n");
    EXPECT_EQ(xScopeFrame, inner);
    EXPECT_EQ(Run(xCmdScopeDown), "At bottom of stack\n");
    EXPECT_EQ(Run(xCmdScopeUp), scope + "Procedure scope : prc:1\n");
    EXPECT_EQ(Run(xCmdScopeUp), scope);
    EXPECT_EQ(Run(xCmdScopeUp), "At top of stack\n");
}

TEST_F(Frames, ProcedureVariablesAndTheCallersVariableThroughInOut)
{
    xScopeFrame = inner;
    EXPECT_EQ(Run(xExamineVariable, "-\n"), "pv (Integer) = 8\nio (Integer) = 4\n");
    // The new value is written through the pointer, so it lands in the instance's own i, as the
    // next check shows.
    EXPECT_EQ(Run(xAssignVariable, "io 6\n"), "Value assigned\nio (Integer) = 6\n");
    EXPECT_EQ(fix.vars()->i, 6);
    // The instance's variables are not in the procedure level: "i" abbreviates io.
    EXPECT_EQ(Run(xExamineVariable, "i\n"), "io (Integer) = 6\n");
}

} // namespace
