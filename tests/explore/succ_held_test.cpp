// While a search holds the environment's offers, each receiver's are worked
// out once: what commands change between two holds must show in the next,
// as it shows in a walk that holds nothing.
#include <gtest/gtest.h>

#include <functional>

#include "explore/bitstate.h"
#include "explore/options.h"
#include "kernel/lists.h"
#include "model/nodes.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

// The successors of the state, and those of its first successor.
std::vector<SgStep> twoLevels(SystemState *state)
{
    std::vector<SgStep> steps = sgAll(state);
    if (!steps.empty()) {
        std::vector<SgStep> below = sgAll(steps[0].state);
        steps.insert(steps.end(), below.begin(), below.end());
    }
    return steps;
}

// The same states, with the same selected signal and first event.
bool sameSteps(std::vector<SgStep> &a, std::vector<SgStep> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); k++) {
        if (!xEqSystemState(a[k].state, b[k].state) ||
            sgSelected(a[k].state, &ButtonsProcess) != sgSelected(b[k].state, &ButtonsProcess) ||
            sgFirstText(a[k].events) != sgFirstText(b[k].events))
            return false;
    }
    return true;
}

struct Change {
    const char *name;
    std::function<void()> make;
    std::function<void()> undo;
};

}  // namespace

TEST(HeldOffers, ANewHoldSeesWhatCommandsChanged)
{
    SignalRecord *second = nullptr;
    const Change changes[] = {
        {"a button disabled", [] { Sig_intensityButton.disabled = 1; }, [] { Sig_intensityButton.disabled = 0; }},
        {"the channel from the environment disabled", [] { ChFromEnv.disabled = 1; },
         [] { ChFromEnv.disabled = 0; }},
        {"the route to Buttons disabled", [] { UToB_ToButtons.disabled = 1; }, [] { UToB_ToButtons.disabled = 0; }},
        {"a second definition of a button",
         [&] {
             second = xCopySignal(Sig_mintueButton.signalDefs[0]);
             xListAppend(xAsList(&Sig_mintueButton.signalDefs), second);
         },
         [&] { xListRemove(xAsList(&Sig_mintueButton.signalDefs), second); }},
        // Inputs then wait in the channel: states with a queue are walked
        // the general way.
        {"a delaying channel", [] { ChFromEnv.queueFlag = 1; }, [] { ChFromEnv.queueFlag = 0; }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        sgStart();
        xSetPriorities(1, 2, 2, 2, 2);
        SystemState *q = sgIdleState();
        std::vector<SgStep> before = twoLevels(q);
        xHoldEnvOffers();
        std::vector<SgStep> heldBefore = twoLevels(q);
        EXPECT_TRUE(sameSteps(heldBefore, before));

        change.make();
        xHoldEnvOffers();
        std::vector<SgStep> held = twoLevels(q);
        xReleaseEnvOffers();
        std::vector<SgStep> walked = twoLevels(q);
        EXPECT_TRUE(sameSteps(held, walked));
        EXPECT_FALSE(sameSteps(held, before));

        change.undo();
        xHoldEnvOffers();
        std::vector<SgStep> after = twoLevels(q);
        EXPECT_TRUE(sameSteps(after, before));
        xReleaseEnvOffers();
        for (auto *steps : {&before, &heldBefore, &held, &walked, &after})
            sgFree(*steps);
    }
}

namespace {

int64_t fakeNow = 0;
int64_t clockTicks() { return fakeNow += 2001; }

void disableButtons(int32_t disabled)
{
    for (xSignalIdNode *button : sgButtons())
        button->disabled = disabled;
}

}  // namespace

// The bit-state search holds the offers from its start and again after each
// poll that ran, where commands may run. With every button disabled at the
// poll at 2000 states, or between a break there and Continue, the search
// only finishes the steps under way: it ends before its next poll, where
// offers still held from before would take it on through the whole space.
TEST(HeldOffers, TheBitStateSearchHoldsAnewWhereCommandsRan)
{
    sgStart();
    xUserBreakTerminal = 0;
    xSetBitStateDepth(30);
    xBitStateClock = clockTicks;
    xBitStatePollHook = [] {
        if (xBitStateGenerated == 2000) disableButtons(1);
    };
    sgOutput([] { xBitStateExploration(0); });
    EXPECT_TRUE(xBitStateFinished());
    EXPECT_LT(xBitStateGenerated, 4000);
    xClearBitStateExploration();
    disableButtons(0);

    xBitStatePollHook = [] {
        if (xBitStateGenerated == 2000) xBitStateBreakFlag = 1;
    };
    sgOutput([] { xBitStateExploration(0); });
    ASSERT_FALSE(xBitStateFinished());
    disableButtons(1);
    xBitStatePollHook = nullptr;
    sgOutput([] { xBitStateExploration(1); });
    EXPECT_TRUE(xBitStateFinished());
    EXPECT_LT(xBitStateGenerated, 4000);
    xClearBitStateExploration();
    disableButtons(0);
}
