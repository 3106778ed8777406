// State-dump lines, process lists, channel queues, the scope and the
// instance levels, on the FX fixture with hand-made frames and services.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "explore/rootstate.h"
#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/writer.h"
#include "monitor/print.h"
#include "monitor/printstate.h"
#include "monitor/scope.h"
#include "tests/kernel/output_steps.h"

namespace {

// Compares the state dump, the process list, the channel queue listing and the scope printout with
// complete expected texts. Fmt builds expected lines with the column widths of the listings, while
// Written and hePrinted collect what the code under test produces. Each test starts with heBuild,
// and those that change queues, timers or memory areas do so in xCurrentSystemState. Frames,
// services and areas are linked in by hand, so they have to be unlinked before the test returns.
template <class... Args>
std::string Fmt(const char *format, Args... args)
{
    // A longer result would be cut at 511 characters, so this helper suits single lines, not whole
    // dumps.
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string Written(void (*write)(ProcessInstance *), ProcessInstance *instance)
{
    xResetResult();
    write(instance);
    return ResultBuffer;
}

// The expiry is whole seconds with no fraction, so 5 is shown as 5.0000. The timer is in no list
// until AddTimer puts it there.
SignalRecord *Timer(PId receiver, PId sender, int32_t seconds)
{
    SignalRecord *timer = xGetSignal(&fx.T, receiver, sender);
    *xTimerExpiry(timer) = xMakeTime(seconds, 0);
    return timer;
}

void AddTimer(SignalRecord *timer)
{
    // The timer joins the list of whichever state is current at the time of the call, so a test
    // that copies the state has to do that first.
    xListAppend(xAsList(&xCurrentSystemState->timers), timer);
}

// A procedure "proc" with the states start and wait, a local k and an
// IN/OUT parameter io.
struct Procedure {
    xPrdIdNode node{};
    xStateIdNode wait{};
    // Indexed by the state number of a frame; the third entry stays null and ends the table.
    xStateIdNode *states[3] = {};
    xVarIdNode k{}, io{};
    // The procedure is hung under the process Q, and its two variables under the procedure. Their
    // kind, name and parent are filled in before xInsertIdNode because the node is entered by what
    // it already holds.
    Procedure()
    {
        wait.kind = xStateEC;
        wait.name = "wait";
        states[0] = xStartStateNode;
        states[1] = &wait;
        node.kind = xProcedureEC;
        node.name = "proc";
        node.stateList = states;
        node.parent = &fx.Q;
        xInsertIdNode(&node);
        init(&k, xVariableEC, "k", xFrameHeaderSize);
        // k takes the first 8 bytes after the frame header, of which it uses 4, so that the
        // pointer behind io starts at a multiple of 8 from there.
        init(&io, xFormalParEC, "io", xFrameHeaderSize + 8);
        io.isINOUT = 1;
    }
    void init(xVarIdNode *v, int32_t kind, const char *name, int32_t offset)
    {
        v->kind = kind;
        v->name = name;
        v->parent = &node;
        v->typeNode = &xIntegerSortNode;
        v->typeInfo = xIntegerSortNode.typeInfo;
        v->offset = offset;
        xInsertIdNode(v);
    }
    // Builds a frame with room for both variables after the header. io is stored as a pointer to
    // the caller's integer, not as a value, so that integer must outlive each use of the frame
    // that prints it. Linking callingFrame is left to the caller.
    ProcedureFrame *Frame(int32_t k, int32_t *io, int32_t state)
    {
        auto *frame = static_cast<ProcedureFrame *>(xAllocBlock(xFrameHeaderSize + 16));
        frame->procedureNode = &node;
        frame->state = state;
        *reinterpret_cast<int32_t *>(xDataAt(frame, xFrameHeaderSize)) = k;
        *reinterpret_cast<int32_t **>(xDataAt(frame, xFrameHeaderSize + 8)) = io;
        return frame;
    }
};

}  // namespace

TEST(PrintStateFixture, InstanceLine)
{
    heBuild();
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    fxPutInPort(2, fxSignal(&fx.a, 2, 1));
    fxPutInPort(2, fxSignal(&fx.b, 2, 1, 7));
    AddTimer(Timer(2, 2, 5));
    AddTimer(Timer(1, 1, 9));   // P's: not on Q's line
    EXPECT_EQ(Written(xWriteInstanceLine, q),
              "Q:1 State:idle(0) Parent:null Offspring:null Sender:null v:null "
              "Input port:[ a b(7) ] Timers:{ T 5.0000 }\n");

    Procedure proc;
    int32_t io = 9;
    ProcedureFrame *outer = proc.Frame(1, &io, 1);
    ProcedureFrame *inner = proc.Frame(4, &io, 0);
    // The chain runs from the active procedure outwards, and the dump follows it in that order:
    // first k:4 in the start state, then k:1 in wait. Both frames show io:9 because they point to
    // the same integer.
    inner->callingFrame = outer;
    q->activePrd = inner;
    // The number in brackets after the state name is restartSymbol, which is why idle(0) becomes
    // idle(3).
    q->restartSymbol = 3;
    EXPECT_EQ(Written(xWriteInstanceLine, q),
              "Q:1 State:idle(3) Parent:null Offspring:null Sender:null v:null "
              "Input port:[ a b(7) ] Timers:{ T 5.0000 }\n"
              "Procedure proc:State: start state k:4 io:9 \n"
              "Procedure proc:State: wait k:1 io:9 \n");
    // The frames refer to the nodes inside proc, which ends with this test, so the instance has to
    // let go of them.
    q->activePrd = nullptr;
}

// The dump has a fixed order: instances, channel queues, external timers, then the dynamic memory
// list. The expected text is compared as a whole, so a block that moves or gains a blank fails
// here.
TEST(PrintStateFixture, WholeStateBlocks)
{
    heBuild();
    heCopyState(-1, 1);
    // Both directions of the channel are flagged as queued, and each gets a line, even the one
    // whose queue is empty.
    fx.chIn.queueFlag = 1;
    fx.chOut.queueFlag = 1;
    xAppendToChannelQueue(&xCurrentSystemState->channelQueues[1], fxSignal(&fx.b, -2, 1, 1));
    xAppendToChannelQueue(&xCurrentSystemState->channelQueues[1], fxSignal(&fx.b, -2, 1, 2));
    // The receiver is P:1, but the sender is the environment, so the timer is listed as external
    // and P's own timer list stays empty. External timers are shown by name without their time.
    AddTimer(Timer(1, xEnvPId, 3));
    static xSortIdNode refInt;
    refInt.kind = xSortEC;
    refInt.name = "RefInt";
    // A reference sort with Integer as its parent tells the dump how to read the area, giving
    // (RefInt)=5. The area without a sort can show no more than (?)=? for the same memory.
    refInt.sortClass = xRef_Sort;
    refInt.parentSort = &xIntegerSortNode;
    auto *value = static_cast<int32_t *>(xAllocBlock(4));
    *value = 5;
    UserArea unsorted{nullptr, value, 0, 1}, sorted{&refInt, value, 0, 1};
    xListAppend(xAsList(&xCurrentSystemState->areas), &unsorted);
    xListAppend(xAsList(&xCurrentSystemState->areas), &sorted);

    char address[32];
    // The address differs from run to run, so the expected text is built from the pointer itself,
    // in hexadecimal without a 0x prefix.
    std::snprintf(address, sizeof address, "%" PRIxPTR, (uintptr_t)value);
    std::string expected =
        "P:1 State:idle(0) Parent:null Offspring:null Sender:null v:null x:0 Input port:[ ] "
        "Timers:{ }\n"
        "Q:1 State:idle(0) Parent:null Offspring:null Sender:null v:null Input port:[ ] "
        "Timers:{ }\n"
        "Q:2 State:idle(0) Parent:null Offspring:null Sender:null v:null Input port:[ ] "
        "Timers:{ }\n"
        "ch -> rPch: [ ]\n"
        "ch -> env: [ b(1), b(2) ]\n"
        "External timers:{ T }\n"
        "Dynamic memory list:{\n"
        "  [0] " + std::string(address) + "(?)=?\n"
        "  [1] " + std::string(address) + "(RefInt)=5\n"
        "}\n";
    FILE *file = std::tmpfile();
    SystemState *state = xCurrentSystemState;
    // A different state is made current so that the dump must use the one passed in. Afterwards
    // the current state has to be the root state again.
    xCurrentSystemState = xRootState;
    xPrintSystemState(state, file);
    EXPECT_EQ(xCurrentSystemState, xRootState);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += (char)c;
    std::fclose(file);
    EXPECT_EQ(text, expected);
    // Through the monitor output, after what was captured before.
    xCurrentSystemState = state;
    EXPECT_EQ(hePrinted([&] {
                  xPrintString("before\n");
                  xPrintSystemState(state, nullptr);
              }),
              "before\n" + expected);
    // The list refers to two areas that are locals of this test. It is freed and its head cleared
    // so that nothing walks it after they are gone.
    xListFree(xAsList(&xCurrentSystemState->areas));
    xCurrentSystemState->areas = nullptr;
}

// With no external timer and no user area the blocks leave out even their headings. A channel
// queue line is different: a null queue is still written as an empty pair of brackets.
TEST(PrintStateFixture, NothingToAddWritesEmptyBlocks)
{
    heBuild();
    xResetResult();
    xWriteExternalTimers();
    xWriteUserAreas();
    EXPECT_STREQ(ResultBuffer, "");
    xWriteChannelQueueLine(nullptr);
    EXPECT_STREQ(ResultBuffer, "[ ]\n");
}

// The Signals column counts the input port, and the last column names the signal being handled, or
// "-" if there is none. That is why Q:1 still shows 1 once cont is set as its current signal.
TEST(PrintStateFixture, ProcessListLines)
{
    heBuild();
    heCopyState(2);
    ProcessInstance *q = fxInstance(2);
    fxPutInPort(2, fxSignal(&fx.b, 2, 1, 7));
    EXPECT_EQ(hePrinted([] {
                  xPrintProcessListHeader();
                  xListAllInstances();
              }),
              Fmt("%-27s%-21s%-9sSignal instance\n", "PId", "State", "Signals") +
                  Fmt("%-27s%-21s%-9d%s\n", "P:1", "idle", 0, "-") +
                  Fmt("%-27s%-21s%-9d%s\n", "Q:1", "idle", 1, "-") +
                  Fmt("%-27s%-21s%-9d%s\n", "Q:2", "idle", 0, "-"));

    SignalRecord *cont = xGetSignal(xContSignalNode, 2, 2);
    cont->prio = 70;
    q->signal = cont;
    Procedure proc;
    // The null io is fine here because the list shows the name and state of a procedure but not
    // its variables.
    ProcedureFrame *frame = proc.Frame(0, nullptr, 1);
    q->activePrd = frame;
    EXPECT_EQ(hePrinted([&] { xPrintInstanceListLine(q, "      "); }),
              Fmt("%-27s%-21s%-9d%s Prio 70\n", "Q:1", "idle*", 1, "cont signal") +
                  Fmt("%s   %-24s%s%c\n", "      ", "proc:1", "wait", ' '));
    // The process is marked with a star in both cases because it has an active procedure. This
    // flag changes just the mark of the procedure, from a blank to a star.
    q->inTransition = 1;
    EXPECT_EQ(hePrinted([&] { xPrintInstanceListLine(q, ""); }),
              Fmt("%-27s%-21s%-9d%s Prio 70\n", "Q:1", "idle*", 1, "cont signal") +
                  Fmt("%s   %-24s%s%c\n", "", "proc:1", "wait", '*'));

    static xSrvIdNode serviceNode;
    serviceNode.kind = xServiceEC;
    serviceNode.name = "S1";
    serviceNode.stateList = proc.states;
    ServiceInstance service{};
    service.serviceNode = &serviceNode;
    service.state = 1;
    service.activePrd = frame;
    q->activeSrv = &service;
    q->services = &service;
    // With a service active the process state is shown as "-", and the procedure moves one level
    // in, under its service. The service gets the star for its active procedure, while the
    // procedure takes its mark from the service's flag, which is 0 although the process flag is
    // still 1.
    q->activePrd = nullptr;
    q->signal = nullptr;
    EXPECT_EQ(hePrinted([&] { xPrintInstanceListLine(q, "  "); }),
              Fmt("%-27s%-21s%-9d%s\n", "Q:1", "-", 1, "-") +
                  Fmt("%s   %-24s%s\n", "  ", "S1", "wait*") +
                  Fmt("%s     %-24s%s%c\n", "  ", "proc:1", "wait", ' '));  // the service is not marked
    q->activeSrv = nullptr;
    q->services = nullptr;
    q->inTransition = 0;
    xReleaseSignal(&cont);
}

TEST(PrintStateFixture, ChannelQueue)
{
    heBuild();
    EXPECT_EQ(hePrinted([] { xPrintChannelQueue(&fx.chOut); }),
              "ch -> env \nThe channel queue is empty\n");
    heCopyState(-1, 1);
    xAppendToChannelQueue(&xCurrentSystemState->channelQueues[1], fxSignal(&fx.b, -2, 1, 1));
    SignalRecord *late = fxSignal(&fx.b, -2, 3, 2);
    // The lower number does not move the signal: it stays entry 2, in the order of appending. The
    // first signal, whose priority is left alone, shows 100.
    late->prio = 90;
    xAppendToChannelQueue(&xCurrentSystemState->channelQueues[1], late);
    EXPECT_EQ(hePrinted([] { xPrintChannelQueue(&fx.chOut); }),
              "ch -> env \n" +
              Fmt("%-8s%-21s%-27sPriority\n", "Entry", "Signal name", "Sender") +
                  Fmt(" %-7d%-21s%-27s%d\n", 1, "b", "P:1", 100) +
                  Fmt(" %-7d%-21s%-27s%d\n", 2, "b", "Q:2", 90));
}

// The scope printout shows what the scope variables select, whereas the instance levels follow the
// active procedures and services of the scoped instance. Here the frame in scope is the outer one,
// so the scope says proc:1 while the levels begin with proc:2.
TEST(PrintStateFixture, ScopeAndInstanceLevels)
{
    heBuild();
    EXPECT_EQ(hePrinted([] { xPrintScope(1); }), "No scope is set\n");
    EXPECT_EQ(hePrinted([] { xPrintInstanceState(); }), "No scope is set\n");
    // PIds number the instances through all processes: 1 is P:1, 2 is Q:1 and 3 is Q:2.
    ProcessInstance *q = fxInstance(3);
    xScopeInstance = q;
    EXPECT_EQ(hePrinted([] { xPrintScope(0); }), "");
    EXPECT_EQ(hePrinted([] { xPrintScope(1); }), "Process scope : Q:2\n");
    EXPECT_EQ(hePrinted([] { xPrintInstanceState(); }),
              "Parent    : null\nOffspring : null\nSender    : null\n\n" +
                  Fmt("PId       %-27s in state %s%c\n", "Q:2", "idle", ' '));

    Procedure proc;
    ProcedureFrame *outer = proc.Frame(0, nullptr, 1);
    ProcedureFrame *inner = proc.Frame(0, nullptr, 0);
    inner->callingFrame = outer;
    // The levels go from the innermost procedure to the process. A level that waits for a called
    // procedure gets a star, so proc:1 and Q:2 are marked, and proc:2 is not because inTransition
    // is 0.
    q->activePrd = inner;
    q->parent = 1;
    xScopeFrame = outer;
    EXPECT_EQ(hePrinted([] { xPrintScope(1); }),
              "Process scope : Q:2\nProcedure scope : proc:1\n");
    EXPECT_EQ(hePrinted([] { xPrintInstanceState(); }),
              "Parent    : P:1\nOffspring : null\nSender    : null\n\n" +
                  Fmt("Procedure %-27s in state %s%c\n", "proc:2", "start state", ' ') +
                  Fmt("Procedure %-27s in state %s%c\n", "proc:1", "wait", '*') +
                  Fmt("PId       %-27s in state %s%c\n", "Q:2", "idle", '*'));

    static xSrvIdNode serviceNode;
    serviceNode.kind = xServiceEC;
    serviceNode.name = "S1";
    serviceNode.stateList = proc.states;
    ServiceInstance first{}, second{};
    first.serviceNode = &serviceNode;
    first.state = 1;
    // This flag now also puts a star on the innermost procedure. The second service has no
    // procedure and no flag, so its line ends in a blank.
    first.inTransition = 1;
    first.activePrd = inner;
    first.next = &second;
    second.serviceNode = &serviceNode;
    q->services = &first;
    q->activeSrv = &first;
    q->activePrd = nullptr;
    xScopeService = &first;
    EXPECT_EQ(hePrinted([] { xPrintScope(1); }),
              "Process scope : Q:2\nService scope : S1\nProcedure scope : proc:1\n");
    EXPECT_EQ(hePrinted([] { xPrintInstanceState(); }),
              "Parent    : P:1\nOffspring : null\nSender    : null\n\n" +
                  Fmt("Service %-27s in state %s%c\n", "S1", "wait", '*') +
                  Fmt("  Procedure %-27s in state %s%c\n", "proc:2", "start state", '*') +
                  Fmt("  Procedure %-27s in state %s%c\n", "proc:1", "wait", '*') +
                  Fmt("Service %-27s in state %s%c\n", "S1", "start state", ' '));
    q->services = nullptr;
    q->activeSrv = nullptr;
}

// Parameters are counted from 1. Number 0, a number beyond the last parameter and a null signal
// all give null, while a found parameter gives a string that the caller frees with xFreeString.
TEST(PrintStateFixture, SignalParamText)
{
    heBuild();
    SignalRecord *b = fxSignal(&fx.b, 2, 1, 7);
    SignalRecord *r = xGetSignal(&fx.startR, 2, 2);
    *reinterpret_cast<int32_t *>(xDataAt(r, fx.R_f.offset)) = 1;
    char *text = xSignalParamText(0, b, 1);
    EXPECT_STREQ(text, "7");
    xFreeString(&text);
    text = xSignalParamText(1, r, 2);
    EXPECT_STREQ(text, "TRUE");
    xFreeString(&text);
    // The call with 1 as its first argument wrote the value as TRUE, yet the notation setting must
    // still be 0 afterwards.
    EXPECT_EQ(xValueNotationAsn1(), 0);
    EXPECT_EQ(xSignalParamText(0, r, 3), nullptr);
    EXPECT_EQ(xSignalParamText(0, b, 0), nullptr);
    EXPECT_EQ(xSignalParamText(0, nullptr, 1), nullptr);
    xReleaseSignal(&b);
    xReleaseSignal(&r);
}

TEST(PrintStateFixture, StartUpParametersLeaveInheritedOnesOut)
{
    heBuild(false);
    // R becomes a process of a type that has a formal parameter of its own.
    static xPrsIdNode type;
    static xVarIdNode inherited;
    type.kind = xProcessTypeEC;
    type.name = "RT";
    type.parent = &fx.block;
    xInsertIdNode(&type);
    inherited.kind = xFormalParEC;
    inherited.name = "m";
    inherited.parent = &type;
    inherited.typeNode = &xIntegerSortNode;
    inherited.offset = xInstanceHeaderSize;
    xInsertIdNode(&inherited);
    // R now has three formal parameters counting m from its type, but the printout must hold just
    // its own two. The second was never set and shows as false.
    fx.R.super = &type;
    SignalRecord *r = xGetSignal(&fx.startR, 2, 2);
    *reinterpret_cast<int32_t *>(xDataAt(r, fx.R_n.offset)) = 3;
    xResetResult();
    xPrintSignalParams(r, "\1");
    EXPECT_STREQ(ResultBuffer, "(3,false)");
    // The fixture is shared between tests, so R has to lose its type again.
    fx.R.super = nullptr;
    xReleaseSignal(&r);
}
