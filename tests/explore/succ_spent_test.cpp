// Enumerations that end after their first internal step share one iterator:
// each of them must still be able to ask again, alone, without the others
// seeing it.
#include <gtest/gtest.h>

#include "explore/options.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

SystemState *first(SystemState *state, SuccessorIterator **it)
{
    SgStep step{};
    step.state = xFirstSuccessor(state, it, &step.events, &step.reports, &step.mscLines);
    xFreeTraceEvents(&step.events);
    sgFreeReports(&step.reports);
    return step.state;
}

}  // namespace

TEST(SpentEnumeration, SharedIteratorIsAskedAgainByEachAlone)
{
    sgStart();
    // Buttons, Memory and Control have started: Display's start is the only
    // event, and Buttons waits for the buttons.
    SystemState *state = sgAfterStarts(3);
    SuccessorIterator *a = nullptr, *b = nullptr, *c = nullptr;
    SystemState *fromA = first(state, &a), *fromB = first(state, &b);
    ASSERT_NE(fromA, nullptr);
    ASSERT_NE(fromB, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->noneLeft, 1);
    EXPECT_EQ(b->noneLeft, 1);

    // A search that ignores noneLeft asks again: nothing is left, and the
    // other enumeration still knows it is spent.
    SgStep step{};
    EXPECT_EQ(xNextSuccessor(state, &b, &step.events, &step.reports, &step.mscLines), nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(a->noneLeft, 1);

    // A command puts the inputs from the environment on the first level:
    // the enumeration that forgets its noneLeft finds the eight buttons;
    // one that does not forget stays spent.
    SystemState *fromC = first(state, &c);
    ASSERT_NE(fromC, nullptr);
    xSetPriorities(1, 1, 2, 1, 2);
    xForgetNoneLeft(&a);
    EXPECT_EQ(a->noneLeft, 0);
    EXPECT_EQ(c->noneLeft, 1);
    std::vector<xSignalIdNode *> buttons = sgButtons();
    std::vector<SgStep> steps;
    for (size_t k = 0; k <= buttons.size(); k++) {
        step = SgStep{};
        step.state = xNextSuccessor(state, &a, &step.events, &step.reports, &step.mscLines);
        if (k == buttons.size()) {
            EXPECT_EQ(step.state, nullptr);
            break;
        }
        ASSERT_NE(step.state, nullptr) << k;
        EXPECT_EQ(sgSelected(step.state, &ButtonsProcess), buttons[k]) << k;
        steps.push_back(step);
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(c->noneLeft, 1);
    xFreeSuccessorIterator(&c);
    EXPECT_EQ(c, nullptr);
    xSetPriorities(1, 2, 2, 1, 2);

    sgFree(steps);
    for (SystemState *s : {fromA, fromB, fromC}) xFreeSystemState(s);
    xFreeSystemState(state);
}
