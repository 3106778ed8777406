// The spontaneous class follows the symbol table: a system that has no state
// with a spontaneous transition offers none, and one whose table gains such
// a state offers its transition at once.
#include <gtest/gtest.h>

#include "explore/successors.h"
#include "kernel/instance.h"
#include "kernel/pid.h"
#include "tests/kernel/output_steps.h"

namespace {

// The successors of the state and how many of them Q:1 made by its
// spontaneous transition; each successor and its lists are freed.
struct Count {
    int all = 0, spontaneous = 0;
};

Count successors(SystemState *state)
{
    Count count;
    SuccessorIterator *it = nullptr;
    TraceEvent **events = nullptr;
    ReportRecord **reports = nullptr;
    char **mscLines = nullptr;
    for (SystemState *next = xFirstSuccessor(state, &it, &events, &reports, &mscLines); next;
         next = xNextSuccessor(state, &it, &events, &reports, &mscLines)) {
        count.all++;
        if (xTransitionSelf == 2 && next->instances[2]->state == FX_IDLE) count.spontaneous++;
        xCurrentSystemState = next;
        heResetStep();
        xFreeSystemState(next);
    }
    xCurrentSystemState = state;
    heResetStep();
    return count;
}

}  // namespace

TEST(SpontaneousClass, FollowsTheStatesOfTheSymbolTable)
{
    // Q:1 in the state whose spontaneous transition leads to idle, first in
    // a table where that state has lost its transition: none is offered.
    heBuild();
    SystemState *state = heCopyState(2);
    fxInstance(2)->state = FX_SPONT;
    xStateIdNode &spont = fx.qStates[FX_SPONT];
    int32_t properties = spont.stateProperties;
    spont.stateProperties = 0;
    xForgetInputActions();   // the table's generation moves with every change
    Count without = successors(state);
    EXPECT_EQ(without.spontaneous, 0);

    // Once the transition is back, it is offered at once.
    spont.stateProperties = properties;
    xForgetInputActions();
    Count with = successors(state);
    EXPECT_EQ(with.spontaneous, 1);
    EXPECT_EQ(with.all, without.all + 1);

    // And lost again, it is gone again.
    spont.stateProperties = 0;
    xForgetInputActions();
    EXPECT_EQ(successors(state).all, without.all);
    spont.stateProperties = properties;
    xFreeSystemState(state);
}
