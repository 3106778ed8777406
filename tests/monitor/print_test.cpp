// Signal parameters in the four layouts and the trace header of an
// instance.
#include <gtest/gtest.h>

#include <string>

#include "kernel/instance.h"
#include "monitor/print.h"
#include "tests/kernel/output_steps.h"

namespace {

// Checks the text that the print module produces for signal parameters and for the trace header of
// an instance. The helpers empty ResultBuffer, let the print function append to it and return a
// copy, so one expectation never sees the text of another. The tests build the FX fixture, change
// fields of an instance or signal by hand and compare the whole text after each change. Pointers
// to signals, frames and services are taken out of the instance again before their targets go
// away.
std::string params(SignalRecord *signal, const char *prefix)
{
    xResetResult();
    xPrintSignalParams(signal, prefix);
    return ResultBuffer;
}

// The parameters are written straight into the signal's data at the offsets of their nodes, which
// gives "3, true" in the long layout. The caller must release the signal.
SignalRecord *startUpR()
{
    SignalRecord *s = xGetSignal(&fx.startR, 2, 2);
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_n.offset)) = 3;
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_f.offset)) = 1;
    return s;
}

std::string header(ProcessInstance *inst)
{
    xResetResult();
    xPrintInstanceHeader(inst, "*     ");
    return ResultBuffer;
}

}  // namespace

// The prefix selects the layout: "\1" gives a bracketed list, "\2" separates the values by spaces,
// and other text is put before "Parameter(s) : ". A signal without parameters and a null signal
// give no text in any of the four.
TEST(Print, SignalParamLayouts)
{
    heBuild(false);
    SignalRecord *b = fxSignal(&fx.b, 2, 1, 7);
    SignalRecord *r = startUpR();
    EXPECT_EQ(params(b, "\1"), "(7)");
    EXPECT_EQ(params(r, "\1"), "(3,true)");
    EXPECT_EQ(params(b, "\2"), "7");
    EXPECT_EQ(params(r, "\2"), "3 true");
    EXPECT_EQ(params(r, "*     "), "*     Parameter(s) : 3, true\n");
    EXPECT_EQ(hePrinted([&] { xPrintSignalParams(r, ""); }), "Parameter(s) : 3, true\n");
    SignalRecord *a = fxSignal(&fx.a, 2, 1);
    for (const char *prefix : {"", "\1", "\2", "*     "}) {
        EXPECT_EQ(params(a, prefix), "");
        EXPECT_EQ(params(nullptr, prefix), "");
    }
    xReleaseSignal(&a);
    xReleaseSignal(&b);
    xReleaseSignal(&r);
}

TEST(Print, HeaderOfAnInstance)
{
    heBuild();
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     State  : idle \n");
    SignalRecord *b = fxSignal(&fx.b, 2, 1, 4);
    q->signal = b;
    // This flag turns the blank after the state name into a star.
    q->inTransition = 1;
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     State  : idle*\n*     Input  : b\n*     Sender : P:1\n");
    SignalRecord *cont = xGetSignal(xContSignalNode, 2, 2);
    cont->prio = 70;
    q->signal = cont;
    q->inTransition = 0;
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     State  : idle \n*     Input  : cont signal Prio 70\n");
    // In the start state the input lines wait for an awaited reply.
    q->state = 0;
    q->signal = b;
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     State  : start state \n");
    q->awaitedReply = &fx.a;
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     State  : start state \n*     Input  : b\n*     Sender : P:1\n");
    q->awaitedReply = nullptr;
    q->signal = nullptr;
    xReleaseSignal(&b);
    xReleaseSignal(&cont);
}

TEST(Print, HeaderInAProcedureAndInAService)
{
    heBuild();
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);

    static xStateIdNode wait;
    wait.kind = xStateEC;
    wait.name = "wait";
    // The state number is an index into this table, so 0 is the start state and 1 is wait; the
    // null entry ends it.
    static xStateIdNode *table[] = {xStartStateNode, &wait, nullptr};
    static xPrdIdNode proc;
    proc.kind = xProcedureEC;
    proc.name = "proc";
    proc.stateList = table;
    ProcedureFrame frame{};
    frame.procedureNode = &proc;
    frame.state = 1;
    // A running procedure puts a star on the process state although inTransition is 0; the
    // procedure's own state stays unmarked.
    q->activePrd = &frame;
    EXPECT_EQ(header(q), "*     PId    : Q:1 in procedure proc:1\n*     State  : idle*, wait \n");
    q->activePrd = nullptr;

    static xSrvIdNode service;
    service.kind = xServiceEC;
    service.name = "S1";
    service.stateList = table;
    ServiceInstance instance{};
    instance.serviceNode = &service;
    instance.state = 1;
    instance.inTransition = 1;
    q->activeSrv = &instance;
    EXPECT_EQ(header(q), "*     PId    : Q:1\n*     Service: S1\n*     State  : wait*\n");
    instance.activePrd = &frame;
    frame.state = 0;
    EXPECT_EQ(header(q), "*     PId    : Q:1 in procedure proc:1\n*     Service: S1\n"
                         "*     State  : wait*, start state*\n");
    // The service and the frame are locals of this test, so the instance must not keep pointing to
    // them.
    q->activeSrv = nullptr;
}
