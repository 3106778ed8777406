// Variable modes: a field marked Skip is left out of state equality and of
// the hash alike, and counts again once set back to Compare.
#include <gtest/gtest.h>

#include <string>

#include "explore/serial.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

bool sameHashes(SystemState *a, SystemState *b)
{
    uint32_t a1, a2, b1, b2;
    xHashSystemState(a, &a1, &a2);
    xHashSystemState(b, &b1, &b2);
    return a1 == b1 && a2 == b2;
}

TEST(VariableMode, SkipActsOnEqualityAndHash)
{
    sgStart();
    SystemState *idle = sgIdleState();
    PId control = sgInstance(idle, &ControlProcess)->self;
    SystemState *other = xCopySystemState(idle, control, -1, -1);
    ProcessInstance *changed = other->instances[control];
    changed->sender = control == 1 ? 2 : 1;

    xVarIdNode *alarmOnNow = nullptr;
    for (IdNode *n = ControlProcess.first; n; n = n->suc)
        if (n->kind == xVariableEC && std::string(n->name) == "alarmOnNow")
            alarmOnNow = static_cast<xVarIdNode *>(n);
    ASSERT_NE(alarmOnNow, nullptr);

    EXPECT_FALSE(xEqSystemState(idle, other));
    EXPECT_FALSE(sameHashes(idle, other));
    ControlProcess.skipSender = 1;
    EXPECT_TRUE(xEqSystemState(idle, other));
    EXPECT_TRUE(sameHashes(idle, other));

    // The variable too, with the sender still skipped.
    int32_t *value = reinterpret_cast<int32_t *>(xDataAt(changed, alarmOnNow->offset));
    *value = !*value;
    EXPECT_FALSE(xEqSystemState(idle, other));
    EXPECT_FALSE(sameHashes(idle, other));
    alarmOnNow->skip = 1;
    xVariableModesChanged();
    EXPECT_TRUE(xEqSystemState(idle, other));
    EXPECT_TRUE(sameHashes(idle, other));

    ControlProcess.skipSender = 0;
    alarmOnNow->skip = 0;
    xVariableModesChanged();
    EXPECT_FALSE(xEqSystemState(idle, other));
    EXPECT_FALSE(sameHashes(idle, other));
    xFreeSystemState(other);
    xFreeSystemState(idle);
}

}  // namespace
