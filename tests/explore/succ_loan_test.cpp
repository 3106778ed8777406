// An internal step borrows its parent's record of the signal it consumes:
// whatever the transition does, the parent keeps its port as it was and the
// successor holds no record of the parent's.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "explore/successors.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "tests/kernel/output_steps.h"

namespace {

std::vector<SignalRecord *> port(ProcessInstance *inst)
{
    std::vector<SignalRecord *> r;
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) r.push_back(s);
    return r;
}

// FX with Q:1 in the state that saves a, a and b in its port and b
// selected: the lent record lies between a and the port head.
SystemState *prepare(SignalRecord **a, SignalRecord **b)
{
    heBuild();
    SystemState *parent = heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    q->state = FX_SAVE_A;
    *a = fxSignal(&fx.a, 2, 1);
    *b = fxSignal(&fx.b, 2, 1, 42);
    xInsertInInputPort(q, *a);
    xInsertInInputPort(q, *b);
    q->signal = *b;
    xSetRestartPoint(q, &fx.Q, 10);
    xScheduleInstance(q);
    return parent;
}

struct Step {
    SystemState *state = nullptr;
    SuccessorIterator *it = nullptr;
    TraceEvent **events = nullptr;
    ReportRecord **reports = nullptr;
    char **mscLines = nullptr;
};

// The first successor as the bit-state search makes it.
Step firstSuccessor(SystemState *parent)
{
    int32_t runMode = xRunMode;
    xRunMode = 2;
    Step step;
    step.state = xFirstSuccessor(parent, &step.it, &step.events, &step.reports, &step.mscLines);
    xRunMode = runMode;
    return step;
}

// The lists handed out stay the step's own until the next step frees them.
void freeStep(Step &step)
{
    xFreeSystemState(step.state);
    xFreeSuccessorIterator(&step.it);
    heResetStep();
}

SignalRecord *startOfR(PId creator)
{
    SignalRecord *s = xGetSignal(&fx.startR, xUndefinedPId, creator);
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_n.offset)) = 3;
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_f.offset)) = 1;
    return s;
}

// A signal record's bytes apart from its share count.
std::vector<char> contents(SignalRecord *s)
{
    // Byte by byte: the parameters lie past the header struct, which a range
    // copy would be warned about.
    const char *base = reinterpret_cast<const char *>(s);
    std::vector<char> v;
    for (size_t i = 0; i < (size_t)s->signalNode->varSize; i++)
        if (i < offsetof(SignalRecord, shareCount) || i >= offsetof(SignalRecord, channel)) v.push_back(base[i]);
    return v;
}

struct LoanRow {
    const char *name;
    bool creates;     // a create inside the transition renumbers Q's PIds
    bool nextstate;   // else the step ends inside the transition
};

}  // namespace

TEST(SignalLoan, ParentKeepsItsPortWhateverTheTransitionDoes)
{
    const LoanRow rows[] = {
        {"nextstate", false, true},
        {"step ends inside the transition", false, false},
        {"create, then nextstate", true, true},
        {"create, then the step ends inside", true, false},
    };
    // The first enumeration makes the tables that the search keeps.
    SignalRecord *a, *b;
    Step warm = firstSuccessor(prepare(&a, &b));
    freeStep(warm);

    for (const LoanRow &row : rows) {
        SCOPED_TRACE(row.name);
        SystemState *parent = prepare(&a, &b);
        ProcessInstance *q = fxInstance(2);
        const std::vector<SignalRecord *> before = port(q);
        ASSERT_EQ(before, (std::vector<SignalRecord *>{a, b}));
        const std::vector<char> bContents = contents(b);
        int64_t blocks = xOutstandingKernelBlocks();

        fxBehaviour[FX_Q] = [row](ProcessInstance *inst) {
            if (row.creates) xCreateInstance(startOfR(inst->self), &fx.R, inst->creationArg);
            if (row.nextstate) xNextState(inst, FX_IDLE);
        };
        Step step = firstSuccessor(parent);
        fxBehaviour[FX_Q] = nullptr;
        ASSERT_NE(step.state, nullptr);
        EXPECT_EQ(xLoan.signal, nullptr);

        // The parent: the same records in the same places, b selected and as it was.
        EXPECT_EQ(port(q), before);
        EXPECT_EQ(q->signal, b);
        EXPECT_EQ(contents(b), bContents);

        // The successor: a copy of a in the port, selected after a nextstate
        // to idle; else b held as a copy of its own, unlinked.
        PId self = row.creates ? 3 : 2;
        ProcessInstance *c = step.state->instances[self];
        ASSERT_NE(c, q);
        ASSERT_EQ(c->processNode, &fx.Q);
        std::vector<SignalRecord *> left = port(c);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NE(left[0], a);
        EXPECT_EQ(left[0]->signalNode, &fx.a);
        ASSERT_NE(c->signal, nullptr);
        if (row.nextstate) {
            EXPECT_EQ(c->signal, left[0]);
        } else {
            EXPECT_NE(c->signal, b);
            EXPECT_EQ(c->signal->links.next, nullptr);
            EXPECT_EQ(c->signal->signalNode, &fx.b);
            EXPECT_EQ(*reinterpret_cast<int32_t *>(xDataAt(c->signal, fx.b_param.offset)), 42);
            EXPECT_EQ(c->signal->receiver, self);   // renumbered in the copy alone
        }

        freeStep(step);
        EXPECT_EQ(b->shareCount, 1);
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
        xCurrentSystemState = parent;
    }
}

namespace {

std::vector<PId> entries(const PId *list)
{
    std::vector<PId> r;
    for (const PId *p = list; p && *p; p++) r.push_back(*p);
    return r;
}

// FX with Q:1 idle, b alone in its port and selected.
SystemState *prepareAlone()
{
    heBuild();
    SystemState *parent = heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    SignalRecord *b = fxSignal(&fx.b, 2, 1, 42);
    xInsertInInputPort(q, b);
    q->signal = b;
    xSetRestartPoint(q, &fx.Q, 10);
    xScheduleInstance(q);
    return parent;
}

struct NextstateRow {
    const char *name;
    bool output;   // the transition's output to Q:2 schedules it after Q:1
    int32_t next;
};

}  // namespace

// The common nextstate after a borrowed signal has a way of its own; a
// nextstate traced goes the general way. Both leave the same successor,
// ready list and waiting list, and every share of the lists comes back.
TEST(SignalLoan, NextstateAfterABorrowedSignalLeavesWhatTheGeneralWayLeaves)
{
    const NextstateRow rows[] = {
        {"alone ready", false, FX_IDLE},
        {"beside the receiver of its output", true, FX_IDLE},
        {"into a state that waits for its conditions", true, FX_ENABLING},
    };
    Step warm = firstSuccessor(prepareAlone());
    freeStep(warm);
    for (const NextstateRow &row : rows) {
        SCOPED_TRACE(row.name);
        PId *single = &xSingleLists.words[3][1], *pair = &xSingleLists.pairs[2][3][1];
        Step steps[2];
        SystemState *parents[2];
        for (int traced = 0; traced < 2; traced++) {
            parents[traced] = prepareAlone();
            fxBehaviour[FX_Q] = [row](ProcessInstance *inst) {
                inst->inTransition = 1;   // as the step of a symbol marks it
                if (row.output) xOutput(fxSignal(&fx.a, 3, inst->self), 100, nullptr);
                xNextState(inst, row.next);
            };
            int32_t shares = xPIdListShares(single), pairShares = xPIdListShares(pair);
            xTraceFlags[21] = (unsigned char)traced;
            steps[traced] = firstSuccessor(parents[traced]);
            xTraceFlags[21] = 0;
            fxBehaviour[FX_Q] = nullptr;
            ASSERT_NE(steps[traced].state, nullptr);
            EXPECT_EQ(xLoan.signal, nullptr);
            // The successor's hold on the table's list is counted, and the
            // pair it held for a while is given back.
            EXPECT_EQ(xPIdListShares(single), shares + (steps[traced].state->readyList == single ? 1 : 0));
            EXPECT_EQ(xPIdListShares(pair), pairShares);
        }
        SystemState *quick = steps[0].state, *general = steps[1].state;
        EXPECT_TRUE(xEqSystemState(quick, general));
        EXPECT_EQ(entries(quick->readyList), entries(general->readyList));
        EXPECT_EQ(xIsTableList(quick->readyList), xIsTableList(general->readyList));
        EXPECT_EQ(entries(quick->waitingList), entries(general->waitingList));
        EXPECT_EQ(entries(quick->readyList), row.output ? std::vector<PId>{3} : std::vector<PId>{});
        ProcessInstance *q = quick->instances[2];
        EXPECT_EQ(q->state, row.next);
        EXPECT_EQ(q->signal, nullptr);
        EXPECT_EQ(xPortFirst(q), nullptr);
        for (Step &step : steps) freeStep(step);
        xCurrentSystemState = parents[1];
    }
}
