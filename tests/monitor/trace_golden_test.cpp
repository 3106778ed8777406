// The trace of a scripted run, byte for byte: kinds, texts, channels and
// transition labels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

using Expected = std::vector<std::pair<int, std::string>>;

void expectEvents(const Expected &expected)
{
    std::vector<TraceEvent *> events = heEvents();
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(events[i]->kind, expected[i].first) << "event " << i;
        EXPECT_EQ(std::string(events[i]->text), expected[i].second) << "event " << i;
    }
}

// P's input transition: output b(7) to the environment, set T to now + 60,
// back to idle.
void pOutputsAndSets(ProcessInstance *inst)
{
    xSymbolHook(inst->restartSymbol);
    if (xTransitionStep(inst, 11)) return;
    xOutput(fxSignal(&fx.b, xEnvPId, inst->self, 7), 100, nullptr);
    if (xTransitionStep(inst, 12)) return;
    xSetTimer(60, 0, xGetSignal(&fx.T, inst->self, inst->self));
    if (xTransitionStep(inst, 13)) return;
    xSymbolHook(-1);
    xNextState(inst, FX_IDLE);
}

}  // namespace

TEST(TraceGolden, ScriptedRun)
{
    heBuild(false);
    // Start transition of P (P:1 is first in the ready list).
    ASSERT_EQ(xCurrentSystemState->readyList[0], 1);
    fxStep(1);
    expectEvents({{25, "*** Transition START\n*     PId    : P:1\n*     State  : start state \n"},
                  {21, "*** NEXTSTATE  idle\n"}});
    EXPECT_EQ(heLabels(), "x");
    fxRunStartTransitions();

    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    expectEvents({{2, "*** OUTPUT from ENV.\n*     Signal   : a\n*     Receiver : P:1\n"},
                  {4, "*     Signal a received by P:1\n"}});
    EXPECT_EQ(heEvents()[0]->channel, &fx.chIn);
    EXPECT_EQ(heEvents()[1]->channel, nullptr);
    EXPECT_EQ(heLabels(), "i(a,\"\")");

    fxBehaviour[FX_P] = pOutputsAndSets;
    fxStep(1);
    expectEvents({{26, "*** Transition START\n*     PId    : P:1\n*     State  : idle \n"
                       "*     Input  : a\n*     Sender : env\n"},
                  {0, "*   OUTPUT of b. Receiver: env\n*     Parameter(s) : 7\n"},
                  {6, "*     Signal b received by env\n"},
                  {15, "*   SET on timer T at 60.0000\n"},
                  {21, "*** NEXTSTATE  idle\n"}});
    EXPECT_EQ(heEvents()[2]->channel, &fx.chOut);
    // The environment is no receiver instance: only the share is kept.
    EXPECT_EQ(heEvents()[2]->signal, nullptr);
    EXPECT_NE(heEvents()[2]->signalShare, nullptr);
    EXPECT_EQ(heLabels(), "o(b(7),\"\")");
}
