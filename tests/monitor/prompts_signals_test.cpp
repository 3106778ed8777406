// Signal parameters: empty places, defaults to the end, signs, "??", ";",
// failures; the start-up signal's formal parameters; signals by name.
#include <gtest/gtest.h>

#include "kernel/predefined.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "monitor/prompts.h"
#include "tests/monitor/prompts_input.h"
#include "tests/support/fx_fixture.h"

namespace {

// A signal with three Integer parameters.
struct Three {
    xSignalIdNode signal;
    xVarIdNode p[3];
};
// Static storage, since BuildThree sets the nodes up once and each later test uses them again.
Three three;

void BuildThree()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    three.signal.kind = xSignalEC;
    three.signal.name = "three";
    // Room for the header and three Integer parameters of four bytes each, 12 in all. It must
    // agree with the offsets set in the loop.
    three.signal.varSize = xSignalHeaderSize + 12;
    // The link points at the place that must receive the next parameter: first signal.first, then
    // the suc field of the parameter just added. The list so keeps the order of the array.
    IdNode **link = &three.signal.first;
    for (int i = 0; i < 3; i++) {
        xVarIdNode &p = three.p[i];
        p.kind = xSignalParEC;
        // With a blank name an error is reported by position, as in "Error in parameter 2". A
        // parameter with a real name is reported by it, as f is further down.
        p.name = " ";
        p.parent = &three.signal;
        p.typeNode = &xIntegerSortNode;
        p.typeInfo = &xIntegerTypeInfo;
        // The offsets are the header size plus 0, 4 and 8.
        p.offset = xSignalHeaderSize + 4 * i;
        *link = &p;
        link = &p.suc;
    }
}

// Reads the value straight from the bytes of the record at the parameter's offset. The index must
// be 0 to 2 and the record one of the signal three.
int32_t Param(SignalRecord *s, int i)
{
    return *reinterpret_cast<int32_t *>(reinterpret_cast<char *>(s) + three.p[i].offset);
}

struct ParamCase {
    const char *line;
    int32_t a, b, c;
    const char *output;
    // What must still be unread on the line after the parameters.
    const char *rest;
};

class SignalParameters : public ::testing::TestWithParam<ParamCase> {};

TEST_P(SignalParameters, ReadIntoTheRecord)
{
    BuildThree();
    const ParamCase &c = GetParam();
    pr::Line(c.line);
    SignalRecord *record = nullptr;
    // The last argument, 5, is expected as both sender and receiver. This is an ASSERT because the
    // lines below use the record, which is null after a failure.
    ASSERT_EQ(xReadSignalParameters(&three.signal, &record, 5), 1) << pr::Output();
    EXPECT_EQ(record->sender, 5);
    EXPECT_EQ(record->receiver, 5);
    EXPECT_EQ(Param(record, 0), c.a);
    EXPECT_EQ(Param(record, 1), c.b);
    EXPECT_EQ(Param(record, 2), c.c);
    EXPECT_EQ(pr::Output(), c.output);
    EXPECT_EQ(pr::Rest(), c.rest);
    // The record belongs to the caller after a successful read.
    xReleaseSignal(&record);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalParameters, ::testing::Values(
    ParamCase{"(1,,3)\n", 1, 0, 3, "", "\n"},
    ParamCase{"(1)\n", 1, 0, 0, "", "\n"},
    ParamCase{"(1,-,3)\n", 1, 0, 3, "", "\n"},
    ParamCase{"(-5,2,3)\n", -5, 2, 3, "", "\n"},
    ParamCase{"(- 5,2,3)\n", -5, 2, 3, "", "\n"},
    ParamCase{"(1, ?? 4, 6)\n", 1, 4, 6, " (Integer) = 0 : ", "\n"},
    ParamCase{"1 2 3\n", 1, 2, 3, "", "\n"},
    ParamCase{"(1; Next\n", 1, 0, 0, "", "; Next\n"}),
    [](const ::testing::TestParamInfo<ParamCase> &info) { return std::to_string(info.index); });

TEST(SignalParametersFail, MessageAndNoRecord)
{
    BuildThree();
    pr::Line("(1, x, 3)\n");
    SignalRecord *record = nullptr;
    EXPECT_EQ(xReadSignalParameters(&three.signal, &record, 0), 0);
    // The first parameter had already been read, yet no half-filled record comes back, so there is
    // nothing to release.
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(pr::Output(), "Illegal Integer value\nError in parameter 2\n");
}

TEST(SignalParametersStartUp, FormalParametersOfTheProcess)
{
    fxBuild();
    SignalRecord *record = nullptr;
    pr::Line("(4, t)\n");
    // The values of a start-up signal are found at the offsets of the formal parameters of process
    // R, n and f. The Boolean may be abbreviated: "t" is stored as 1.
    ASSERT_EQ(xReadSignalParameters(&fx.startR, &record, 0), 1) << pr::Output();
    EXPECT_EQ(*reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + fx.R_n.offset), 4);
    EXPECT_EQ(*reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + fx.R_f.offset), 1);
    xReleaseSignal(&record);
    pr::Line("()\n");
    ASSERT_EQ(xReadSignalParameters(&fx.startR, &record, 0), 1);
    // Empty brackets are accepted and leave n at 0. Both brackets are consumed, as the rest of the
    // line shows.
    EXPECT_EQ(*reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + fx.R_n.offset), 0);
    EXPECT_EQ(pr::Rest(), "\n");
    xReleaseSignal(&record);
    pr::Line("(4, x)\n");
    EXPECT_EQ(xReadSignalParameters(&fx.startR, &record, 0), 0);
    EXPECT_EQ(pr::Output(), "Illegal Boolean value\nError in parameter f\n");
}

TEST(ReadSignal, ByNameWithItsParameters)
{
    fxBuild();
    // The parameters may follow the name directly, and one call reads both.
    pr::Line("b(7)\n");
    IdNode *node = nullptr;
    SignalRecord *record = nullptr;
    ASSERT_EQ(xReadSignal(&node, &record, nullptr), 1) << pr::Output();
    EXPECT_EQ(node, &fx.b);
    EXPECT_EQ(*reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + fx.b_param.offset), 7);
    EXPECT_EQ(record->sender, xNullPId);
    xReleaseSignal(&record);
    // From the environment only what its channels carry inward.
    pr::Line("b\n");
    // The same name was found above without a restriction, so it is the last argument that hides
    // it here.
    EXPECT_EQ(xReadSignal(&node, &record, xEnvProcessNode), 0);
    EXPECT_EQ(pr::Output(), "Name was not found: b\n");
    pr::Line("P\n");
    EXPECT_EQ(xReadProcessName(), &fx.P);
}

}  // namespace
