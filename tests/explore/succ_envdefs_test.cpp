// The signal definitions of the environment and the inputs made from them.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "explore/optionlists.h"
#include "explore/testvalues.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// The lambda captures nothing, so it can be passed as a plain function pointer, and the vector
// travels through the context argument. Visiting order is kept, so comparing the result with
// sgButtons() checks the order as well as the members.
std::vector<xSignalIdNode *> envSignals()
{
    std::vector<xSignalIdNode *> signals;
    xForEachEnvSignal([](xSignalIdNode *s, void *c) { static_cast<std::vector<xSignalIdNode *> *>(c)->push_back(s); },
                      &signals);
    return signals;
}

void expectOneDefinitionPerButton()
{
    EXPECT_EQ(xCountSignalDefinitions(), 8);
    for (xSignalIdNode *b : sgButtons()) {
        ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(b->signalDefs)), 1) << b->name;
        EXPECT_EQ(b->signalDefs[0]->sender, xEnvPId);
        EXPECT_EQ(b->signalDefs[0]->signalNode, b);
        EXPECT_EQ(b->modified, 0);
    }
    // Signals the environment does not send have a null list, not an empty one.
    for (xSignalIdNode *other : {&Sig_showTime, &Sig_increaseHour, &Sig_displayTime, &Sig_alarmOn})
        EXPECT_EQ(other->signalDefs, nullptr) << other->name;
}

}  // namespace

TEST(SuccessorEnvDefinitions, EightButtonSignalsEachWithOneDefinition)
{
    sgStart();
    EXPECT_EQ(envSignals(), sgButtons());
    expectOneDefinitionPerButton();
    // Setting the default options again must stay silent and must not add a second definition to a
    // button.
    std::string printed = sgOutput([] { xDefaultModelOptions(); });
    EXPECT_EQ(printed, "");
    expectOneDefinitionPerButton();
}

TEST(SuccessorEnvDefinitions, ClearAndCount)
{
    sgStart();
    // Clearing one button leaves 8 - 1 = 7 definitions and marks the signal as modified; updating
    // it makes the definition again and takes the mark back.
    xClearSignalDefinitions(&Sig_hourButton);
    EXPECT_EQ(Sig_hourButton.signalDefs, nullptr);
    EXPECT_EQ(Sig_hourButton.modified, 1);
    EXPECT_EQ(xCountSignalDefinitions(), 7);
    xUpdateSignalDefinitions(&Sig_hourButton);
    EXPECT_EQ(xCountSignalDefinitions(), 8);
    EXPECT_EQ(Sig_hourButton.modified, 0);
    xClearAllSignalDefinitions(1);
    EXPECT_EQ(xCountSignalDefinitions(), 0);
    for (xSignalIdNode *b : sgButtons())
        EXPECT_EQ(b->modified, 1);
    xUpdateAllSignalDefinitions();
    expectOneDefinitionPerButton();
}

// More definitions than any packed position could count: every (signal,
// definition) pair comes exactly once.
TEST(SuccessorEnvDefinitions, ManyDefinitionsEachOfferedOnce)
{
    sgStart();
    SystemState *q = sgIdleState();
    // The button already has one definition, so it ends with 1100; the seven other buttons add one
    // each, which gives the 1107 expected below.
    for (int i = 0; i < 1099; i++)
        xListAppend(xAsList(&Sig_hourButton.signalDefs), xGetSignal(&Sig_hourButton, xNullPId, xEnvPId));
    std::set<std::pair<IdNode *, SignalRecord *>> seen;
    int count = 0;
    SuccessorIterator *it = nullptr;
    SgStep step{};
    step.state = xFirstSuccessor(q, &it, &step.events, &step.reports, &step.mscLines);
    while (step.state) {
        count++;
        // A fatal check, so an enumeration that repeats itself ends the test instead of looping
        // on.
        ASSERT_LE(count, 1107);
        // Definitions are told apart by address, so the many with equal contents count separately.
        // The global describes the step just made and must be read before the next one.
        EXPECT_TRUE(seen.insert({xEnvInputSignal->signalNode, xEnvInputSignal}).second);
        sgFreeStep(step);
        step = SgStep{};
        step.state = xNextSuccessor(q, &it, &step.events, &step.reports, &step.mscLines);
    }
    EXPECT_EQ(count, 1107);
    EXPECT_EQ(seen.size(), 1107u);
    xFreeSystemState(q);
}
