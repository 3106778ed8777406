// Symbol kinds of the generated processes and the resumption of a
// transition that the kernel ended before its nextstate.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "explore/options.h"
#include "fixture.h"
#include "kernel/step.h"
#include "model/nodes.h"
#include "mscinput/msc.h"

namespace {

// Checks which kind each symbol of the four generated processes has, then runs transitions that
// are cut short and taken up again. A restart test gives an instance of the idle state a signal
// with yWithInput and passes each state that yRunInstance returns to the next call, so
// restartSymbol and inTransition carry the resume point from copy to copy. The coverage counters
// belong to the process nodes and not to the states, so the tests compare snapshots taken around
// the steps. The mode and limit globals outlive a test and have to be put back after use.
constexpr PId kButtons = 1;

// Symbol numbers by kind, as the process graphs number them.
struct KindTable {
    const char *process;
    xSymbolRefFunc symbolRef;
    // The symbols are numbered from 0 without gaps, so a process has highest + 1 of them.
    int highest;
    std::map<int32_t, std::vector<int>> symbols;   // kind -> symbols
};

// Both ends are included: range(1, 8) gives eight numbers.
std::vector<int> range(int from, int to)
{
    std::vector<int> list;
    for (int i = from; i <= to; i++)
        list.push_back(i);
    return list;
}

std::vector<int> join(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// kNoSymbol is what a symbol function reports for a number outside its process; it is distinct
// from the -1 used below for "nothing written".
constexpr int32_t kStart = 0, kInput = 1, kTask = 4, kOutput = 7, kDecision = 9, kSet = 13,
                  kNextstate = 26, kNoSymbol = 36;

TEST(ModelSymbolKinds, EverySymbolHasItsKindAndOthersHaveNone)
{
    // Together the lists of a process must name each number from 0 to highest once. Buttons has 1
    // start, 8 inputs, 8 outputs and 2 nextstates, which makes 19 symbols, 0 to 18.
    const KindTable tables[] = {
        {"Buttons", ButtonsSymbolRef, 18,
         {{kStart, {0}}, {kInput, range(1, 8)}, {kOutput, join({10}, range(12, 18))},
          {kNextstate, {9, 11}}}},
        {"Memory", MemorySymbolRef, 31,
         {{kStart, {0}}, {kInput, range(1, 6)}, {kTask, {16, 17, 21, 22, 26, 27}},
          {kOutput, {11, 18, 23, 28, 30}}, {kDecision, {8, 9, 15, 20, 25}},
          {kNextstate, {7, 10, 12, 13, 14, 19, 24, 29, 31}}}},
        {"Control", ControlSymbolRef, 63,
         {{kStart, {0}},
          {kInput, range(1, 12)},
          {kTask, {23, 24, 28, 29, 31, 32, 36, 37, 41, 42, 44, 45, 50, 55, 56, 60, 61}},
          {kOutput, {14, 16, 18, 19, 25, 33, 38, 47, 48, 51, 57, 62}},
          {kDecision, {22, 27, 30, 35, 40, 43, 53}},
          {kSet, {20, 46, 54}},
          {kNextstate, {13, 15, 17, 21, 26, 34, 39, 49, 52, 58, 59, 63}}}},
        {"Display", DisplaySymbolRef, 14,
         {{kStart, {0}}, {kInput, range(1, 6)}, {kOutput, join({8}, range(10, 14))},
          {kNextstate, {7, 9}}}},
    };
    int total = 0;
    for (const KindTable &table : tables) {
        SCOPED_TRACE(table.process);
        std::vector<int32_t> expected(table.highest + 1, -1);
        for (const auto &entry : table.symbols)
            for (int s : entry.second) {
                // Without this check a symbol listed under two kinds would silently keep the later
                // one.
                EXPECT_EQ(expected[s], -1) << "symbol " << s << " listed twice";
                expected[s] = entry.first;
            }
        for (int s = 0; s <= table.highest; s++) {
            int32_t kind = -1;
            EXPECT_STREQ(table.symbolRef(s, &kind), "");
            EXPECT_EQ(kind, expected[s]) << "symbol " << s;
            total++;
        }
        // One below the range, one above it and one far beyond; for Buttons these are -1, 19 and
        // 1000.
        for (int s : {-1, table.highest + 1, 1000}) {
            int32_t kind = -1;
            EXPECT_STREQ(table.symbolRef(s, &kind), "");
            EXPECT_EQ(kind, kNoSymbol) << "symbol " << s;
        }
    }
    // 19 + 32 + 64 + 15 symbols; a wrong highest in the table shows up here.
    EXPECT_EQ(total, 130);
}

class ModelRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        yStartModel();
        idle = yIdleState();
    }
    void TearDown() override
    {
        // Done here and not at the end of the test, because a failing ASSERT leaves the test early
        // and the mode would stay on for the next one.
        xTransitionMode = xSDLTransitionMode;
        yFreeStates();
    }
    SystemState *idle = nullptr;
};

TEST_F(ModelRestart, SymbolSequenceEndsTheStepAfterTheOutputAndResumesAtTheNextstate)
{
    xTransitionMode = xSymbolSequenceMode;
    SystemState *ready = yWithInput(idle, kButtons, &Sig_setTimeButton, xEnvPId);
    std::vector<int32_t> before = yCoverage(&ButtonsProcess);

    SystemState *first = yRunInstance(ready, kButtons);
    ProcessInstance *buttons = yInstance(first, kButtons);
    // The input 3 and the output 13 have run; 11 is the nextstate still to be performed.
    EXPECT_EQ(buttons->restartSymbol, 11);
    EXPECT_EQ(buttons->inTransition, 1);
    std::vector<PId> readyList = yReadyList(first);
    ASSERT_FALSE(readyList.empty());
    EXPECT_EQ(readyList[0], kButtons);
    // The nextstate is counted by the step that stops in front of it, so the resumed step below
    // must add nothing.
    EXPECT_EQ(yCounted(before, yCoverage(&ButtonsProcess)), (std::vector<int>{3, 11, 13}));
    EXPECT_EQ(yEventTexts(0).size(), 1u);   // the output ran once

    std::vector<int32_t> middle = yCoverage(&ButtonsProcess);
    SystemState *second = yRunInstance(first, kButtons);
    buttons = yInstance(second, kButtons);
    EXPECT_EQ(buttons->restartSymbol, 0);
    EXPECT_EQ(buttons->inTransition, 0);
    EXPECT_EQ(buttons->state, 1);
    EXPECT_EQ(yCounted(middle, yCoverage(&ButtonsProcess)), (std::vector<int>{}));
    EXPECT_TRUE(yEventTexts(0).empty());   // no second output
    for (PId pid : yReadyList(second))
        EXPECT_NE(pid, kButtons);
}

TEST_F(ModelRestart, SdlModeRunsTheWholeTransitionInOneStep)
{
    SystemState *ready = yWithInput(idle, kButtons, &Sig_setTimeButton, xEnvPId);
    std::vector<int32_t> before = yCoverage(&ButtonsProcess);
    SystemState *after = yRunInstance(ready, kButtons);
    EXPECT_EQ(yCounted(before, yCoverage(&ButtonsProcess)), (std::vector<int>{3, 11, 13}));
    EXPECT_EQ(yInstance(after, kButtons)->restartSymbol, 0);
    EXPECT_EQ(yInstance(after, kButtons)->inTransition, 0);
    EXPECT_EQ(yReadyList(after), (std::vector<PId>{3}));   // Control got setTime
}

// Under MSC verification every output ends the step before it; resuming
// must perform the output instead of stopping before it again.
TEST_F(ModelRestart, MscVerificationStopsBeforeTheOutputAndResumesWithIt)
{
    xMscActive = 1;
    xMscSearchMode = 1;
    SystemState *ready = yWithInput(idle, kButtons, &Sig_setTimeButton, xEnvPId);
    std::vector<int32_t> before = yCoverage(&ButtonsProcess);

    SystemState *first = yRunInstance(ready, kButtons);
    // The step stops at the output 13 itself here, one symbol earlier than in the symbol sequence
    // mode.
    EXPECT_EQ(yInstance(first, kButtons)->restartSymbol, 13);
    EXPECT_EQ(yInstance(first, kButtons)->inTransition, 1);
    EXPECT_EQ(yEventTexts(0).size(), 0u);
    EXPECT_EQ(yCounted(before, yCoverage(&ButtonsProcess)), (std::vector<int>{3, 13}));

    SystemState *second = yRunInstance(first, kButtons);
    EXPECT_EQ(yEventTexts(0).size(), 1u);
    EXPECT_EQ(yInstance(second, kButtons)->restartSymbol, 0);
    EXPECT_EQ(yInstance(second, kButtons)->state, 1);
    // Measured from the first snapshot across both steps. Had the resumption counted the output
    // again, the list would hold -1013 in place of 13.
    EXPECT_EQ(yCounted(before, yCoverage(&ButtonsProcess)), (std::vector<int>{3, 11, 13}));
    ProcessInstance *control = yInstance(second, 3);
    ASSERT_NE(control->signal, nullptr);
    EXPECT_EQ(control->signal->signalNode, &Sig_setTime);
    xMscActive = 0;
    xMscSearchMode = 0;
}

// A transition ended at any symbol resumes there and counts it only once.
TEST_F(ModelRestart, ResumingAtEachSymbolOfALongTransitionCountsEverySymbolOnce)
{
    xMaxTransitionLength = 1;   // end the step at every further symbol
    // 23:59 takes the longest way through the timer transition: 42 clears the minute, 43 finds the
    // last hour and 44 clears it.
    SystemState *given = yCopy(idle, 3);
    yVar(yInstance(given, 3), &Control_TimeHour) = 23;
    yVar(yInstance(given, 3), &Control_TimeMinute) = 59;
    SystemState *state = yWithInput(given, 3, &Control_timer_timeout, 3);
    std::vector<int32_t> before = yCoverage(&ControlProcess);
    int steps = 0;
    // inTransition falls to 0 when the nextstate has run; the bound of 20 ends the loop if that
    // never happens.
    do {
        state = yRunInstance(state, 3);
        steps++;
    } while (yInstance(state, 3)->inTransition && steps < 20);
    xMaxTransitionLength = 1000;
    EXPECT_EQ(yCounted(before, yCoverage(&ControlProcess)),
              (std::vector<int>{9, 40, 42, 43, 44, 46, 47, 48, 49}));
    // Starting over after 42 had cleared the minute would take the other branch at 40 and leave
    // the minute at 1.
    EXPECT_EQ(yVar(yInstance(state, 3), &Control_TimeHour), 0);
    EXPECT_EQ(yVar(yInstance(state, 3), &Control_TimeMinute), 0);
    EXPECT_EQ(yInstance(state, 3)->state, 1);
    // Proves that the limit did cut the transition; in a single step nothing would have been
    // resumed.
    EXPECT_GT(steps, 1);
}

} // namespace
