// Where a step ends inside a transition and how the transition resumes:
// each cause ends the step once, at the right symbol, and the resumed
// transition neither repeats an output nor breaks again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/coverage.h"
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "mscinput/msc.h"
#include "tests/kernel/output_steps.h"

namespace {

// Symbols of P's transitions: 10 input, 11 output, 12 nextstate, 13 a task
// (kind 4, or 10 when `decisionAt13`), 14 create.
bool decisionAt13 = false;
// Indexed by symbol number minus 10, so the order has to follow the numbers.
const char *const refs[] = {"s10", "s11", "s12", "s13", "s14"};

// Gives the reference text of a symbol and writes its kind. Numbers outside 10 to 14 return from
// the default case, which keeps the array index within 0 to 4. The flag for symbol 13 is read on
// each call.
const char *pSymbols(int32_t symbol, int32_t *kind)
{
    switch (symbol) {
    case 10: *kind = 1; break;
    case 11: *kind = 7; break;
    case 12: *kind = 26; break;
    case 13: *kind = decisionAt13 ? 10 : 4; break;
    case 14: *kind = 8; break;
    default: *kind = 36; return "";
    }
    return refs[symbol - 10];
}

// Counts how often the code of an output or create symbol has run. After a break and a resume it
// must be 1; a resumed transition that started from the top would make it 2.
int outputs = 0;

// input a; 11: output a TO Q:1; [13: task]; 12: nextstate idle.
void outputThenNextstate(ProcessInstance *inst, bool withTask)
{
    // A fresh transition enters at 10. A resumed one jumps to the symbol where the step ended, so
    // what stands before that label does not run twice.
    switch (inst->restartSymbol) {
    case 10:
        xSymbolHook(10);
        // A result other than zero means that the step ends before symbol 11. The function has to
        // return at once, without running any code of that symbol.
        if (xTransitionStep(inst, 11)) return;
        [[fallthrough]];
    case 11:
        outputs++;
        xOutput(fxSignal(&fx.a, 2, inst->self), 100, nullptr);
        // The label for 13 stands inside this block, after the call that can end the step. A
        // transition resumed at 13 therefore goes on from there and does not break at the same
        // place again.
        if (withTask) {
            if (xTransitionStep(inst, 13)) return;
            [[fallthrough]];
        case 13:;
        }
        if (xTransitionStep(inst, 12)) return;
        [[fallthrough]];
    case 12:
        xSymbolHook(-1);
        xNextState(inst, FX_IDLE);
        return;
    }
}

// input a; 11: output; then symbol 13 eight times; 12: nextstate.
void loopingTransition(ProcessInstance *inst)
{
    // The loop counter is a variable of the process instance, not a local one, so it survives the
    // return in the middle of the loop. Its address is fetched on each entry.
    int32_t *loops = fxIntVar(inst, &fx.P_x);
    switch (inst->restartSymbol) {
    case 10:
        xSymbolHook(10);
        if (xTransitionStep(inst, 11)) return;
        [[fallthrough]];
    case 11:
        outputs++;
        xOutput(fxSignal(&fx.a, 2, inst->self), 100, nullptr);
        // The label inside the loop body lets a resumed transition finish the pass it was stopped
        // in and then go on looping with the stored count.
        while (*loops < 8) {
            if (xTransitionStep(inst, 13)) return;
            [[fallthrough]];
        case 13:
            ++*loops;
        }
        if (xTransitionStep(inst, 12)) return;
        [[fallthrough]];
    case 12:
        xSymbolHook(-1);
        xNextState(inst, FX_IDLE);
        return;
    }
}

// input a; 14: create R(3, true); 12: nextstate.
void createThenNextstate(ProcessInstance *inst)
{
    switch (inst->restartSymbol) {
    case 10:
        xSymbolHook(10);
        if (xTransitionStep(inst, 14)) return;
        [[fallthrough]];
    // The braces end the scope of startUp; C++ does not allow the jump to case 12 to pass its
    // initialisation within the same scope.
    case 14: {
        // The receiver is the null PId, as the instance that is to receive the signal does not
        // exist yet.
        SignalRecord *startUp = xGetSignal(&fx.startR, xNullPId, inst->self);
        *reinterpret_cast<int32_t *>(xDataAt(startUp, fx.R_n.offset)) = 3;
        *reinterpret_cast<int32_t *>(xDataAt(startUp, fx.R_f.offset)) = 1;
        outputs++;
        xCreateInstance(startUp, &fx.R, 1);
        // After the create, the instance is taken from the current system state again, and the
        // pointer passed in is no longer used.
        inst = xCurrentSystemState->instances[1];
        if (xTransitionStep(inst, 12)) return;
        [[fallthrough]];
    }
    case 12:
        xSymbolHook(-1);
        xNextState(inst, FX_IDLE);
        return;
    }
}

// P:1 has selected a from the environment; P's symbols have kinds.
void prepare(std::function<void(ProcessInstance *)> behaviour)
{
    // The symbol table and the behaviour are in place before the environment step sends a to P:1.
    // The output counter is cleared last, so it covers only the steps the test runs itself.
    heBuild();
    xNewCoverageCount = 0;
    fx.P.symbolRef = pSymbols;
    fxBehaviour[FX_P] = behaviour;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    outputs = 0;
}

int32_t counter(int32_t symbol)
{
    return fx.P.coverageArray[symbol];
}

struct Expect {
    int32_t stopAt;                 // restart symbol after the first step
    // Kinds of the trace events in each step, in order. A step that starts a transition opens with
    // 26, one that resumes it with 27. The 21 belongs to the nextstate and so appears in the step
    // that runs symbol 12.
    std::vector<int> firstKinds;
    std::vector<int> secondKinds;
};

// Expects prepare and the settings that cause the break to be done already. The first step must
// stop in mid-transition with the state unchanged; the second must finish and leave restart
// symbol, flag and signal cleared.
void runTwoSteps(const Expect &expect)
{
    fxStep(1);
    ProcessInstance *p = fxInstance(1);
    EXPECT_EQ(p->restartSymbol, expect.stopAt);
    EXPECT_EQ(p->inTransition, 1);
    EXPECT_EQ(p->state, FX_IDLE);
    EXPECT_EQ(heEventKinds(), expect.firstKinds);
    EXPECT_EQ(heReadyList()[0], 1);   // still ready, its signal held

    fxStep(1);
    // Looked up afresh, since a pointer from before the step need not belong to the state the step
    // leaves.
    p = fxInstance(1);
    EXPECT_EQ(heEventKinds(), expect.secondKinds);
    ASSERT_FALSE(heEvents().empty());
    // A search backwards from position 0 can match only at the start, so this compares a prefix.
    // The star after idle marks a transition that is under way.
    EXPECT_EQ(std::string(heEvents()[0]->text).rfind("*** Transition CONTINUE\n*     PId    : P:1\n"
                                                     "*     State  : idle*\n*     Input  : a\n", 0),
              0u)
        << heEvents()[0]->text;
    EXPECT_EQ(p->inTransition, 0);
    EXPECT_EQ(p->restartSymbol, 0);
    EXPECT_EQ(p->signal, nullptr);
    EXPECT_EQ(outputs, 1);
}

}  // namespace

// Whether Q:1 accepts the output or consumes it implicitly, the step ends.
void symbolSequenceBreak(int32_t qState)
{
    prepare([](ProcessInstance *inst) { outputThenNextstate(inst, false); });
    xTransitionMode = xSymbolSequenceMode;
    // The copy is made before Q's state is written, so the change goes into the copied state.
    heCopyState(2);
    fxInstance(2)->state = qState;
    // In its idle state Q accepts the signal, shown by kind 4; in the other state the signal is
    // consumed, shown by kind 3. The step ends before symbol 12 in both cases.
    runTwoSteps({12, qState == FX_IDLE ? std::vector<int>{26, 0, 4} : std::vector<int>{26, 0, 3},
                 {27, 21}});
    // Symbol 12 is reached twice, once when the step ends before it and once on resuming, but it
    // is counted once.
    for (int32_t s : {10, 11, 12}) EXPECT_EQ(counter(s), 1) << s;
    EXPECT_EQ(xNewCoverageCount, 3);
    // Taking the number of newly covered symbols also clears it, so a second call gives 0.
    EXPECT_EQ(xTakeNewCoverage(), 3);
    EXPECT_EQ(xTakeNewCoverage(), 0);
}

TEST(StepBreak, SymbolSequenceEndsAfterAnAcceptedOutput)
{
    symbolSequenceBreak(FX_IDLE);
}

TEST(StepBreak, SymbolSequenceEndsAfterAnImplicitlyConsumedOutput)
{
    symbolSequenceBreak(FX_NONE);
    ASSERT_EQ(heReports().size(), 0u);   // the report belonged to the first step
}

TEST(StepBreak, NextstateReferenceIsThePreviousSymbol)
{
    prepare([](ProcessInstance *inst) { outputThenNextstate(inst, false); });
    fxStep(1);
    std::vector<TraceEvent *> events = heEvents();
    ASSERT_EQ(heEventKinds(), (std::vector<int>{26, 0, 4, 21}));
    EXPECT_STREQ(events[0]->reference, "s10");
    EXPECT_STREQ(events[1]->reference, "s11");
    // The event of kind 4 carries no symbol reference, so its place in the expectation is null and
    // not the text of the output symbol.
    EXPECT_EQ(events[2]->reference, nullptr);
    EXPECT_STREQ(events[3]->reference, "s12");
    EXPECT_STREQ(xCurrentSymbolRef, " ");
}

// With the transition mode left as heBuild sets it, the same behaviour that breaks at 12 in symbol
// sequence mode runs through, and its events come in one step.
TEST(StepBreak, SdlModeRunsTheWholeTransition)
{
    prepare([](ProcessInstance *inst) { outputThenNextstate(inst, false); });
    fxStep(1);
    EXPECT_EQ(fxInstance(1)->inTransition, 0);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{26, 0, 4, 21}));
}

TEST(StepBreak, OutputToTheEnvironmentDoesNotEndTheStep)
{
    prepare([](ProcessInstance *inst) {
        xSymbolHook(10);
        xTransitionStep(inst, 11);
        xOutput(fxSignal(&fx.b, xEnvPId, inst->self, 1), 100, nullptr);
        // The result is 0 even in symbol sequence mode, so the nextstate runs in the same step as
        // the output.
        EXPECT_EQ(xTransitionStep(inst, 12), 0);
        xSymbolHook(-1);
        xNextState(inst, FX_IDLE);
    });
    xTransitionMode = xSymbolSequenceMode;
    fxStep(1);
    EXPECT_EQ(fxInstance(1)->inTransition, 0);
}

TEST(StepBreak, EnteringADelayingChannelEndsTheStep)
{
    prepare([](ProcessInstance *inst) {
        xSymbolHook(10);
        xTransitionStep(inst, 11);
        xOutput(fxSignal(&fx.b, xEnvPId, inst->self, 1), 100, nullptr);
        EXPECT_EQ(xTransitionStep(inst, 12), 1);
    });
    xTransitionMode = xSymbolSequenceMode;
    // With this flag set the signal is queued in the channel, and the same output to the
    // environment now ends the step.
    fx.chOut.queueFlag = 1;
    fxStep(1);
    EXPECT_EQ(fxInstance(1)->restartSymbol, 12);
    // The request to break is cleared again when the step ends, so it cannot stop the next one.
    EXPECT_EQ(xBreakTransition, 0);
}

TEST(StepBreak, BreakAfterCreate)
{
    prepare(createThenNextstate);
    xBreakAfterCreate = 1;
    // The create is reported in the first step and only the nextstate is left for the second. No
    // special transition mode is needed for this break.
    runTwoSteps({12, {26, 13}, {27, 21}});
    for (int32_t s : {10, 12, 14}) EXPECT_EQ(counter(s), 1) << s;
    EXPECT_EQ(xInstanceCount(xCurrentSystemState), 5);
}

TEST(StepBreak, SymbolOfKindTenEndsTheStepBeforeIt)
{
    decisionAt13 = true;
    prepare([](ProcessInstance *inst) { outputThenNextstate(inst, true); });
    // The step ends at 13 itself, and the resumed transition enters at that label, inside the
    // block for the optional task.
    runTwoSteps({13, {26, 0, 4}, {27, 21}});
    for (int32_t s : {10, 11, 12, 13}) EXPECT_EQ(counter(s), 1) << s;
}

TEST(StepBreak, OutputWhileAnMscIsVerified)
{
    prepare([](ProcessInstance *inst) { outputThenNextstate(inst, false); });
    xMscActive = 1;
    xMscSearchMode = 1;
    // The step ends before the output, which the resumed transition runs.
    runTwoSteps({11, {26}, {27, 0, 4, 21}});
    xMscActive = 0;
    for (int32_t s : {10, 11, 12}) EXPECT_EQ(counter(s), 1) << s;
}

// Five calls of xTransitionStep pass: one for symbol 11 and four for 13. The sixth, again for 13,
// ends the step, so the loop counter stands at 4.
TEST(StepBreak, MaxTransitionLengthResumesWithoutRepeating)
{
    prepare(loopingTransition);
    xMaxTransitionLength = 5;
    fxStep(1);
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_EQ(heReports()[0]->kind, xMaxTransLenReport);
    EXPECT_STREQ(heReports()[0]->text, "Max transition length exceeded\n");
    EXPECT_EQ(fxInstance(1)->restartSymbol, 13);
    EXPECT_EQ(fxInstance(1)->inTransition, 1);
    EXPECT_EQ(*fxIntVar(fxInstance(1), &fx.P_x), 4);

    // The resumed step finishes the fifth pass without a new call, then makes three calls for 13
    // and one for 12. That is within the limit of 5, so the transition ends without a second
    // report.
    fxStep(1);
    EXPECT_TRUE(heReports().empty());
    EXPECT_EQ(heEventKinds(), (std::vector<int>{27, 21}));
    EXPECT_EQ(*fxIntVar(fxInstance(1), &fx.P_x), 8);
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(hePort(2).size(), 1u);
    EXPECT_EQ(counter(11), 1);
    // The pass that was interrupted is counted once, which gives 8 for eight passes.
    EXPECT_EQ(counter(13), 8);
}
