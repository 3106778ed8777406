/*
 * Checks which action, node and start symbol xFindInputAction gives for a signal and the state of
 * an instance. Each test builds FX, puts Q:1 straight into a state and looks signals up; nothing
 * is output and no transition runs. Action 1 takes the signal, 2 saves it and 0 means no input.
 * Tests that link a state to a super state undo the link before they end.
 */
#include <gtest/gtest.h>

#include "kernel/pid.h"
#include "tests/support/fx_fixture.h"

namespace {

struct Lookup {
    int action;
    // The process whose tables gave the action, which for an inherited state is not the instance's
    // own process.
    IdNode *node;
    int32_t symbol;
};

Lookup lookup(IdNode *signal, ProcessInstance *inst)
{
    // Preset to values no successful lookup gives, so a result left unset shows up.
    Lookup r{-1, nullptr, -1};
    r.action = xFindInputAction(signal, inst, &r.node, &r.symbol);
    return r;
}

// The tables are fixed once built; a test that changes them says so.
void inherit(xStateIdNode &state, xStateIdNode *super)
{
    state.super = super;
    // Lookups are remembered, so without this an answer found before the link changed could come
    // back.
    xForgetInputActions();
}

// Changes Q:1 in place, so each call replaces the state set by the one before.
ProcessInstance *qInState(int32_t state)
{
    ProcessInstance *q = fxInstance(2);
    q->state = state;
    return q;
}

}  // namespace

TEST(InputAction, StartStateTakesOnlyTheStartUpSignal)
{
    fxBuild();
    ProcessInstance *q = qInState(0);
    Lookup r = lookup(&fx.startQ, q);
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(r.node, &fx.Q);
    EXPECT_EQ(r.symbol, 0);
    // Ordinary signals are saved, not dropped, until the start transition has run.
    EXPECT_EQ(lookup(&fx.a, q).action, 2);
    EXPECT_EQ(lookup(&fx.b, q).action, 2);
}

TEST(InputAction, DecisionErrorStateSavesEverything)
{
    fxBuild();
    ProcessInstance *q = qInState(-2);
    EXPECT_EQ(lookup(&fx.a, q).action, 2);
    EXPECT_EQ(lookup(&fx.startQ, q).action, 1);  // as in the start state
}

TEST(InputAction, ActionBytes)
{
    fxBuild();
    struct Row {
        int32_t state;
        IdNode *signal;
        int action;
        int32_t symbol;
    } rows[] = {
        {FX_IDLE, &fx.a, 1, 10},  {FX_IDLE, &fx.b, 1, 11},   {FX_SAVE_A, &fx.a, 2, -1},
        {FX_SAVE_A, &fx.b, 1, 11}, {FX_NONE, &fx.a, 0, -1},  {FX_PRIO, &fx.b, 4, 11},
        {FX_PRIO, &fx.a, 1, 10},
    };
    for (const Row &row : rows) {
        Lookup r = lookup(row.signal, qInState(row.state));
        EXPECT_EQ(r.action, row.action) << row.state << " " << row.signal->name;
        // A symbol of -1 marks rows that save the signal or have no input; node and symbol are not
        // compared for them.
        if (row.symbol >= 0) {
            EXPECT_EQ(r.node, &fx.Q);
            EXPECT_EQ(r.symbol, row.symbol);
        }
    }
}

TEST(InputAction, EnablingConditionAnswers)
{
    fxBuild();
    for (int32_t answer : {0, 1, 2}) {
        // The answer changes with nothing forgotten in between, so a lookup that kept the first
        // answer, 0, would fail when 1 is expected.
        fxEnablingAnswer = answer;
        EXPECT_EQ(lookup(&fx.a, qInState(FX_ENABLING)).action, answer);
    }
}

TEST(InputAction, ByteZeroMovesOnAlongTheChain)
{
    fxBuild();
    // FX_NONE has byte 0 for b, so the search goes on to R's state, which takes b at symbol 11.
    inherit(fx.qStates[FX_NONE], &fx.rStates[1]);
    Lookup r = lookup(&fx.b, qInState(FX_NONE));
    // Unlinked before the checks, which read the copy in r; the last lookup shows that b is no
    // input again.
    inherit(fx.qStates[FX_NONE], nullptr);
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(r.node, &fx.R);
    EXPECT_EQ(r.symbol, 11);
    EXPECT_EQ(lookup(&fx.b, qInState(FX_NONE)).action, 0);
}

TEST(InputAction, SignalOutsideTheSignalSetIsNoInput)
{
    fxBuild();
    // T belongs to P's signal set only; Q must not read its tables at -1.
    EXPECT_EQ(lookup(&fx.T, qInState(FX_IDLE)).action, 0);
    // Q's own state is passed over for T, but the chain still leads to P's state, where T is
    // known.
    inherit(fx.qStates[FX_IDLE], &fx.pStates[1]);
    Lookup r = lookup(&fx.T, qInState(FX_IDLE));
    inherit(fx.qStates[FX_IDLE], nullptr);
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(r.node, &fx.P);
    EXPECT_EQ(r.symbol, 12);
}

TEST(InputAction, NoneUsesTheSpontaneousStartSymbol)
{
    fxBuild();
    Lookup r = lookup(xNoneSignalNode, qInState(FX_SPONT));
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(r.node, &fx.Q);
    EXPECT_EQ(r.symbol, 15);  // entry N of the start symbols
    EXPECT_EQ(lookup(xNoneSignalNode, qInState(FX_IDLE)).action, 0);
    inherit(fx.qStates[FX_IDLE], &fx.qStates[FX_SPONT]);
    // The spontaneous transition is found along the chain too, though the idle state has none
    // itself.
    EXPECT_EQ(lookup(xNoneSignalNode, qInState(FX_IDLE)).action, 1);
    inherit(fx.qStates[FX_IDLE], nullptr);
}
