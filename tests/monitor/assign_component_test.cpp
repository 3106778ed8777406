// Component paths after a variable: the printed name grows with each step,
// failures leave the variable as it was.
#include <gtest/gtest.h>

#include "kernel/alloc.h"
#include "kernel/writer.h"
#include "monitor/assign.h"
#include "tests/monitor/assign_fixture.h"

using namespace af;

namespace {

// One row: the command line with its newline, and the whole text the dialogue must print for it.
// The comparison is exact, so a row needs the closing newline of the output too.
struct PathCase {
    const char *line;
    const char *output;
};

class ExaminePath : public ::testing::TestWithParam<PathCase> {
protected:
    // Runs again for each row, so a row starts from freshly built variables and can't see what
    // another row did. Fields not set here are expected to read as zero: the rows for a(2:4), g(7)
    // and r depend on it.
    void SetUp() override
    {
        afBuild();
        Vars *v = fix.vars();
        v->o = {1, 2, 3, 1};
        // Tag 0 makes a the active alternative, so ch!a prints 7, ch!b is refused and ch!Present
        // prints 0.
        v->ch.tag = 0;
        v->ch.u.i = 7;
        // The sort counts from 1 and the C array from 0: a[2] is element a(3), the middle one of
        // a(2:4).
        v->a[2] = 33;
    }
};

TEST_P(ExaminePath, Prints)
{
    afLine(GetParam().line);
    xExamineVariable();
    EXPECT_EQ(afOutput(), GetParam().output);
}

// The printed path is normalised, not echoed: the line "o c" has to come out as "o!c".
INSTANTIATE_TEST_SUITE_P(Table, ExaminePath, ::testing::Values(
    PathCase{"o\n", "o (Opt) = (. 1, 2, 3 .)\n"},
    PathCase{"o!b\n", "o!b (Integer) = 2\n"},
    PathCase{"o c\n", "o!c (Integer) = 3\n"},
    PathCase{"o->a\n", "o->a (Integer) = 1\n"},
    PathCase{"bits!f1\n", "A bitfield component cannot be selected for read or write\n"},
    PathCase{"ch!a\n", "ch!a (Integer) = 7\n"},
    PathCase{"ch!b\n", "Selected component (b) is not active\n"},
    PathCase{"ch!Present\n", "ch!Present (Integer) = 0\n"},
    PathCase{"a(3)\n", "a(3) (Integer) = 33\n"},
    PathCase{"a(6)\n", "Array index out of range\n"},
    PathCase{"a(0)\n", "Array index out of range\n"},
    PathCase{"a(2:4)\n", "a(2:4) = (: 0, 33, 0 :)\n"},
    PathCase{"a(4:2)\n", "Higher index less than lower index\n"},
    PathCase{"s(0)\n", "String index must be >= 1\n"},
    PathCase{"s(1)\n", "String index too large\n"},
    PathCase{"g(7)\n", "g(7) (Integer) = 0\n"},
    PathCase{"r*>\n", "Access through a NULL pointer\n"},
    PathCase{"r->x\n", "Access through a NULL pointer\n"},
    PathCase{"o!z\n", "Name was not found: z\n"}));

TEST(ExamineRef, FollowsTheReference)
{
    afBuild();
    vt::Node node = {5, nullptr};
    fix.vars()->r = &node;
    afLine("r->x\n");
    xExamineVariable();
    EXPECT_EQ(afOutput(), "r->x (Integer) = 5\n");
    // Dereference and selection as two steps reach the same x as the single -> step, but the
    // printed name keeps the two steps.
    afLine("r*>!x\n");
    xExamineVariable();
    EXPECT_EQ(afOutput(), "r*>!x (Integer) = 5\n");
}

TEST(ExamineGArray, AbsentKeyAllocatesNothing)
{
    afBuild();
    // Once first, so that the writer's and the scanner's own buffers exist.
    afLine("g(7)\n");
    xExamineVariable();
    int64_t before = xOutstandingKernelBlocks();
    afLine("g(7)\n");
    xExamineVariable();
    EXPECT_EQ(afOutput(), "g(7) (Integer) = 0\n");
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    // The 0 shown is the default of the sort; showing it must not append an element for key 7.
    EXPECT_EQ(fix.vars()->g.head.first, nullptr);
}

TEST(AssignPath, ComponentSetsItsPresentFlag)
{
    afBuild();
    afLine("o!b 9\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Value assigned\no!b (Integer) = 9\n");
    EXPECT_EQ(fix.vars()->o.b, 9);
    EXPECT_EQ(fix.vars()->o.bPresent, 1);
}

TEST(AssignPath, TagAloneIsRefused)
{
    afBuild();
    afLine("ch!Present 1\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "It is not allowed to change the value of only the Present component\n"
                          "Value not assigned\n");
    afLine("un!Tag 1\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "It is not allowed to change the value of only the tag component\n"
                          "Value not assigned\n");
}

TEST(AssignPath, GArrayElementIsAppended)
{
    afBuild();
    afLine("g(7) 3\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Value assigned\ng(7) (Integer) = 3\n");
    ASSERT_NE(fix.vars()->g.head.first, nullptr);
    afLine("g(7)\n");
    xExamineVariable();
    EXPECT_EQ(afOutput(), "g(7) (Integer) = 3\n");
}

TEST(AssignPath, RangeIsCommittedWhole)
{
    afBuild();
    afLine("a(2:4) (: 1, 2, 3 :)\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "a(2:4) = (: 1, 2, 3 :)\n");
    EXPECT_EQ(fix.vars()->a[1], 1);
    EXPECT_EQ(fix.vars()->a[3], 3);
}

TEST(AssignPath, RangeFailingAtItsSecondElementChangesNothing)
{
    afBuild();
    // Five different values, 10 to 14, make a partial write visible: storing the 1 before x is
    // rejected would turn a[1] from 11 into 1.
    for (int k = 0; k < 5; k++)
        fix.vars()->a[k] = 10 + k;
    afLine("a(2:4) (: 1, x, 3 :)\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Illegal Integer value\nIllegal component value\nValue not assigned\n");
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(fix.vars()->a[k], 10 + k);
}

TEST(AssignPath, WholeStructThroughItsValueText)
{
    afBuild();
    afLine("o (. 4, 5, 6 .)\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Value assigned\no (Opt) = (. 4, 5, 6 .)\n");
    EXPECT_EQ(fix.vars()->o.c, 6);
}

} // namespace

namespace {

// In hex mode an Integer is read and shown in hex; a negative value's hex
// text reads back.
TEST(AssignHex, ReadAndShownInHex)
{
    afBuild();
    xSetIntegerOutputMode(xIntegerModeHex);
    afLine("i 0x1A\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Value assigned\ni (Integer) = 0x1a\n");
    // All 32 bits set is -1 in an int32_t, so the text goes past INT32_MAX and still has to be
    // accepted.
    afLine("i 0xffffffff\n");
    xAssignVariable();
    EXPECT_EQ(afOutput(), "Value assigned\ni (Integer) = 0xffffffff\n");
    EXPECT_EQ(fix.vars()->i, -1);
    // afBuild does not reset the output mode, so it is put back by hand; otherwise later tests in
    // the same process would print hex.
    xSetIntegerOutputMode(xIntegerModeDec);
    afLine("i\n");
    xExamineVariable();
    EXPECT_EQ(afOutput(), "i (Integer) = -1\n");
}

} // namespace
