// Words of shared instance and timer records copied from the state a
// successor came from: the hash is the one of the state written whole, and a
// record changed in place is written again once the words are forgotten.
#include <gtest/gtest.h>

#include <cstring>

#include "explore/serial.h"
#include "explore/state.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// xWideHashSystemStateFrom into a wiped buffer: one that still held the
// words of an earlier state could hide a copy that falls short.
uint64_t hashFrom(SystemState *state, const xStateWords *words)
{
    if (xStateBuffer) memset(xStateBuffer, 0x5A, (size_t)xMaxStateSize);
    return xWideHashSystemStateFrom(state, words);
}

xStateWords *keptWordsOf(SystemState *state)
{
    xStateWords *words = xNewStateWords();
    xWideHashSystemStateFrom(state, nullptr);
    xKeepStateWords(words);
    return words;
}

// Every successor down to `depth` steps below the state, hashed from the
// words of the state it came from and written whole.
void compareBelow(SystemState *state, int depth, int *compared, int *withTimers)
{
    xStateWords *words = keptWordsOf(state);
    std::vector<SgStep> steps = sgAll(state);
    for (SgStep &step : steps) {
        EXPECT_EQ(hashFrom(step.state, words), xWideHashSystemState(step.state));
        (*compared)++;
        if (step.state->timers && step.state->timers[0]) (*withTimers)++;
        if (depth > 1) compareBelow(step.state, depth - 1, compared, withTimers);
    }
    sgFree(steps);
    xFreeStateWords(&words);
    EXPECT_EQ(words, nullptr);
}

}  // namespace

TEST(StateWordReuse, SuccessorsHashAsWrittenWhole)
{
    sgStart();
    SystemState *idle = sgIdleState();
    int compared = 0, withTimers = 0;
    compareBelow(idle, 11, &compared, &withTimers);
    EXPECT_GT(compared, 1000);
    EXPECT_GT(withTimers, 10);
    xFreeSystemState(idle);
}

TEST(StateWordReuse, RecordChangedInPlaceIsWrittenAgainOnceForgotten)
{
    sgStart();
    SystemState *idle = sgIdleState();
    xStateWords *words = keptWordsOf(idle);
    uint64_t before = xWideHashSystemState(idle);
    // As a command would change the current state: in place, no copy.
    sgInstance(idle, &MemoryProcess)->state += 1;
    SystemState *copy = xCopySystemState(idle, xUndefinedPId, -1, -1);
    xForgetStateWords(words);
    uint64_t after = xWideHashSystemStateFrom(copy, words);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, xWideHashSystemState(copy));
    xFreeSystemState(copy);
    sgInstance(idle, &MemoryProcess)->state -= 1;
    xFreeStateWords(&words);
    xFreeSystemState(idle);
}

TEST(StateWordReuse, KeptWordsFollowAChangeOfTheMaximumStateSize)
{
    sgStart();
    SystemState *idle = sgIdleState();
    std::vector<SgStep> steps = sgAll(idle);
    xWideHashSystemState(idle);
    int32_t idleSize = (int32_t)(xStateBufferPos - xStateBuffer);
    xStateWords *words = xNewStateWords();
    // A room just large enough for the idle state (its successors need more),
    // rooms whose words change hands with the state buffer, and one above
    // those, whose words are copied out.
    for (int32_t max : {idleSize + 4, 100000, 300000, 100000}) {
        xSetMaxStateSize(max);
        xWideHashSystemStateFrom(idle, nullptr);
        xKeepStateWords(words);
        if (max == idleSize + 4) continue;
        for (SgStep &step : steps)
            EXPECT_EQ(hashFrom(step.state, words), xWideHashSystemState(step.state)) << max;
        uint32_t h1, h2, k1, k2;
        xHashSystemState(idle, &h1, &h2);
        ASSERT_TRUE(xHashKeptWords(words, &k1, &k2));
        EXPECT_EQ(k1, h1);
        EXPECT_EQ(k2, h2);
    }
    sgFree(steps);
    xFreeStateWords(&words);
    xFreeSystemState(idle);
}

// More instance slots than a list of records first has room for, reused in
// one run and in runs cut short by slots that hold other records.
TEST(StateWordReuse, ManySlotsHashAsWrittenWhole)
{
    sgStart();
    SystemState *idle = sgIdleState();
    ProcessInstance **own = idle->instances;
    std::vector<ProcessInstance *> slots{own[0]};
    for (int round = 0; round < 20; round++)
        for (ProcessInstance **inst = own + 1; *inst; inst++) slots.push_back(*inst);
    slots.push_back(nullptr);
    ASSERT_GT(slots.size(), 64u);
    idle->instances = slots.data();
    xStateWords *words = keptWordsOf(idle);
    EXPECT_EQ(hashFrom(idle, words), xWideHashSystemState(idle));
    // A slot in every three, and the last, now hold the record of the slot
    // before them.
    std::vector<ProcessInstance *> moved = slots;
    for (size_t i = 2; i + 1 < moved.size(); i += 3) moved[i] = moved[i - 1];
    moved[moved.size() - 2] = moved[moved.size() - 3];
    idle->instances = moved.data();
    EXPECT_EQ(hashFrom(idle, words), xWideHashSystemState(idle));
    idle->instances = own;
    xFreeStateWords(&words);
    xFreeSystemState(idle);
}
