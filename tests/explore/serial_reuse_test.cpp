// Words of shared instance records copied from the state a successor came
// from: the hash is the one of the state written whole, also two steps on,
// and a record changed in place is written again once the words are forgotten.
#include <gtest/gtest.h>

#include "explore/serial.h"
#include "explore/state.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

xStateWords *keptWordsOf(SystemState *state)
{
    xStateWords *words = xNewStateWords();
    xWideHashSystemStateFrom(state, nullptr);
    xKeepStateWords(words);
    return words;
}

}  // namespace

TEST(StateWordReuse, SuccessorsHashAsWrittenWhole)
{
    sgStart();
    SystemState *idle = sgIdleState();
    xStateWords *idleWords = keptWordsOf(idle);
    std::vector<SgStep> steps = sgAll(idle);
    ASSERT_GT(steps.size(), 2u);
    int checked = 0;
    for (SgStep &step : steps) {
        uint64_t copied = xWideHashSystemStateFrom(step.state, idleWords);
        EXPECT_EQ(copied, xWideHashSystemState(step.state));
        // One step further, from the words of the successor itself.
        xStateWords *stepWords = keptWordsOf(step.state);
        std::vector<SgStep> next = sgAll(step.state);
        for (SgStep &n : next) {
            EXPECT_EQ(xWideHashSystemStateFrom(n.state, stepWords), xWideHashSystemState(n.state));
            checked++;
        }
        sgFree(next);
        xFreeStateWords(&stepWords);
    }
    EXPECT_GT(checked, 0);
    sgFree(steps);
    xFreeStateWords(&idleWords);
    EXPECT_EQ(idleWords, nullptr);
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
