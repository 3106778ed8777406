/*
 * Checks what creating an instance does to the system state: where the new instance goes, how PIds
 * held elsewhere are renumbered, and what happens at the instance limit. Two tests make Q:1 ready
 * with readyQ1 and let createR run as its behaviour in one step; the last calls xCreateInstance
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "explore/options.h"
#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "tests/kernel/output_steps.h"

namespace {

// Q:1 gets a selected, so that its next step runs fxBehaviour[FX_Q].
void readyQ1()
{
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    SignalRecord *a = fxSignal(&fx.a, 2, 1);
    xInsertInInputPort(q, a);
    q->signal = a;
    xSetRestartPoint(q, &fx.Q, 10);
    xScheduleInstance(q);
}

SignalRecord *startOfR(PId creator, int32_t n, int32_t f)
{
    // The receiver has no PId yet; the create fills it in, and the first test finds 2 there.
    SignalRecord *s = xGetSignal(&fx.startR, xUndefinedPId, creator);
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_n.offset)) = n;
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_f.offset)) = f;
    return s;
}

// Keeps its value from one test to the next, so a test that needs another number of creates must
// set it before the step.
int createsOfR = 1;

void createR(ProcessInstance *inst)
{
    // inst->self is read again on each pass, because every successful create inserts an R before
    // the creator and raises its PId by one.
    for (int i = 0; i < createsOfR; i++) xCreateInstance(startOfR(inst->self, 3, 1), &fx.R, inst->creationArg);
    xNextState(inst, FX_IDLE);
}

}  // namespace

TEST(Create, InsertsBeforeQAndRenumbers)
{
    heBuild();
    readyQ1();
    fxInstance(3)->sender = 2;  // Q:2 remembers Q:1
    fxBehaviour[FX_Q] = createR;
    fxStep(2);
    SystemState *s = xCurrentSystemState;
    ASSERT_EQ(xInstanceCount(s), 5);
    // The new instance takes index 2, so Q:1 moves from 2 to 3 and Q:2 from 3 to 4. Stored PIds
    // follow: the parent and senders given as 2 read 3 below.
    ProcessInstance *r = s->instances[2];
    EXPECT_EQ(r->processNode, &fx.R);
    EXPECT_EQ(r->self, 2);
    EXPECT_EQ(r->parent, 3);
    EXPECT_EQ(s->instances[3]->self, 3);
    EXPECT_EQ(s->instances[3]->offspring, 2);
    EXPECT_EQ(s->instances[4]->sender, 3);
    EXPECT_EQ(*reinterpret_cast<int32_t *>(xDataAt(r->signal, fx.R_n.offset)), 3);
    EXPECT_EQ(r->signal->sender, 3);
    EXPECT_EQ(r->signal->receiver, 2);
    PId two = 2;
    EXPECT_STREQ(xWritePId(&two), "R:1");
    // R's start transition is ready.
    EXPECT_EQ(heReadyList(), (std::vector<PId>{2}));

    std::string creates;
    for (TraceEvent *e : heEvents())
        if (e->kind == 13) {
            creates += e->text;
            EXPECT_EQ(e->value, 2);
        }
    EXPECT_EQ(creates, "*   CREATE R:1\n*     Parameter(s) : 3, true\n");
}

TEST(Create, LimitRaisesAReportAndClearsOffspring)
{
    heBuild();
    xMaxInstances = 100;
    // One more than the limit. The first 100 creates succeed, giving 4 + 100 instances and moving
    // the creator to index 2 + 100; the last fails and clears the offspring set by the one before.
    createsOfR = 101;
    readyQ1();
    fxBehaviour[FX_Q] = createR;
    fxStep(2);
    SystemState *s = xCurrentSystemState;
    EXPECT_EQ(xInstanceCount(s), 104);
    ProcessInstance *creator = s->instances[102];
    EXPECT_EQ(creator->processNode, &fx.Q);
    EXPECT_EQ(creator->offspring, xNullPId);
    std::vector<ReportRecord *> reports = heReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->kind, xCreateReport);
    EXPECT_STREQ(reports[0]->text,
                 "Warning in SDL Create: Processtype R\n"
                 "Unsuccessful create. Number of instances has reached maximum number.\n");
    std::string failed;
    for (TraceEvent *e : heEvents())
        if (e->kind == 14) failed += e->text;
    EXPECT_EQ(failed, "*     Attempt to CREATE R was unsuccessful\n");
}

TEST(Create, LimitWithANullCreatorChangesNothing)
{
    heBuild();
    xMaxInstances = 2;
    heCopyState();
    // Counted before the start signal is allocated, so an equal count afterwards shows that the
    // refused create released the signal.
    int64_t blocks = xOutstandingKernelBlocks();
    xCreateInstance(xGetSignal(&fx.startQ, xUndefinedPId, xNullPId), &fx.Q, 1);
    EXPECT_EQ(xInstanceCount(xCurrentSystemState), 4);
    EXPECT_TRUE(heReports().empty());
    EXPECT_TRUE(heEvents().empty());
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}
