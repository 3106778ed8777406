// A transition broken off inside (Symbol-Sequence) goes on in the next step
// of the same instance, each symbol counted once.
#include <gtest/gtest.h>

#include "explore/options.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// Copies the counters of symbols 0 up to and including noOfSymbols, hence the + 1: the symbol
// number is the index. Being a copy, it stays as it was while later steps go on counting.
std::vector<int32_t> counters()
{
    return std::vector<int32_t>(ButtonsProcess.coverageArray,
                                ButtonsProcess.coverageArray + ButtonsProcess.noOfSymbols + 1);
}

// Lists a symbol once for each count gained since before, in ascending order. A symbol that went
// from 4 to 6 appears twice, so comparing with {3, 11, 13} also catches double counting.
std::vector<int> risen(const std::vector<int32_t> &before)
{
    std::vector<int32_t> after = counters();
    std::vector<int> symbols;
    for (size_t s = 0; s < after.size(); s++)
        for (int32_t k = before[s]; k < after[s]; k++)
            symbols.push_back(static_cast<int>(s));
    return symbols;
}

// Q's successor with setTimeButton selected by Buttons.
SgStep setTimeButtonInput(SystemState *q)
{
    std::vector<SgStep> inputs = sgAll(q);
    // The position rests on the order in which the inputs are offered; the check below fails if
    // that order moves. The chosen step passes to the caller, which frees it.
    SgStep chosen = inputs[4];
    EXPECT_EQ(sgSelected(chosen.state, &ButtonsProcess), &Sig_setTimeButton);
    for (size_t i = 0; i < inputs.size(); i++)
        if (i != 4)
            sgFreeStep(inputs[i]);
    return chosen;
}

}  // namespace

TEST(SuccessorRestart, SymbolSequenceStopsBeforeTheNextstate)
{
    sgStart();
    SystemState *q = sgIdleState();
    SgStep input = setTimeButtonInput(q);
    // Set after the input step is made, so the mode applies to the two steps below.
    xTransitionMode = xSymbolSequenceMode;
    std::vector<int32_t> before = counters();

    SgStep first = sgOnly(input.state);
    ProcessInstance *buttons = sgInstance(first.state, &ButtonsProcess);
    EXPECT_EQ(buttons->restartSymbol, 11);
    EXPECT_EQ(buttons->inTransition, 1);
    EXPECT_EQ(sgReady(first.state).front(), buttons->self);
    // The suspending step already counted 11, the symbol it stopped at.
    EXPECT_EQ(risen(before), (std::vector<int>{3, 11, 13}));

    // A second baseline: against middle the second step must add nothing, against before the total
    // must still be one each.
    std::vector<int32_t> middle = counters();
    SgStep second = sgOnly(first.state);
    buttons = sgInstance(second.state, &ButtonsProcess);
    EXPECT_EQ(second.self, buttons->self);
    EXPECT_EQ(buttons->restartSymbol, 0);
    EXPECT_EQ(buttons->inTransition, 0);
    EXPECT_TRUE(risen(middle).empty());
    EXPECT_EQ(risen(before), (std::vector<int>{3, 11, 13}));
    sgFreeStep(second);
    sgFreeStep(first);
    sgFreeStep(input);
}

TEST(SuccessorRestart, SdlRunsTheWholeTransition)
{
    sgStart();
    SystemState *q = sgIdleState();
    SgStep input = setTimeButtonInput(q);
    std::vector<int32_t> before = counters();
    // One step now does what took two above, with the same symbols counted.
    SgStep step = sgOnly(input.state);
    ProcessInstance *buttons = sgInstance(step.state, &ButtonsProcess);
    EXPECT_EQ(buttons->restartSymbol, 0);
    EXPECT_EQ(buttons->inTransition, 0);
    EXPECT_EQ(risen(before), (std::vector<int>{3, 11, 13}));
    sgFreeStep(step);
    sgFreeStep(input);
}
