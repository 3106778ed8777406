// Delaying channels: signals wait in the channel's queue until a channel
// output moves them on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

// P:1 sends b(n) to the environment through the delaying outward channel.
void queueB(int32_t n)
{
    xOutput(fxSignal(&fx.b, xEnvPId, 1, n), 100, nullptr);
}

// The delay is switched on before anything is sent. The instance is looked up after heCopyState,
// so that the executing instance is the one in the copied state.
void pRunningWithDelay()
{
    heBuild();
    fx.chOut.queueFlag = 1;
    heCopyState(1);
    xExecutingInstance = fxInstance(1);
}

}  // namespace

TEST(OutputChannel, SignalWaitsInTheQueue)
{
    pRunningWithDelay();
    queueB(7);
    EXPECT_EQ(heQueueLength(&fx.chOut), 1);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{0, 5}));
    EXPECT_STREQ(heEvents()[1]->text, "*     Signal b received by ch\n");
    // Entering the queue does not count as progress; the counter goes up in the next test, once
    // the channel output has delivered the signal.
    EXPECT_EQ(xTransitionProgress, 0);
    EXPECT_TRUE(heReports().empty());
}

TEST(OutputChannel, ChannelOutputDeliversToTheEnvironment)
{
    pRunningWithDelay();
    queueB(7);
    // The channel step makes another state current, so the old one is kept here to check that its
    // queue was not emptied along with the new one.
    SystemState *before = xCurrentSystemState;
    EXPECT_EQ(heChannelStep(&fx.chOut), 1);
    EXPECT_EQ(heQueueLength(&fx.chOut), 0);
    // A queue that has run empty is stored as a null pointer, not as a record without signals.
    EXPECT_EQ(xCurrentSystemState->channelQueues[fx.chOut.channelNumber], nullptr);
    // The state it was copied from keeps its queue.
    EXPECT_EQ(xListLength(reinterpret_cast<PtrList>(before->channelQueues[1]->signals)), 1);
    ASSERT_EQ(heEventKinds(), (std::vector<int>{1, 6}));
    EXPECT_STREQ(heEvents()[0]->text, "*** CHANNEL OUTPUT\n*   Channel  : ch\n*   Signal   : b\n"
                                      "*   Sender   : P:1\n*   Receiver : env\n*     Parameter(s) : 7\n");
    EXPECT_STREQ(heEvents()[1]->text, "*     Signal b received by env\n");
    EXPECT_EQ(heEvents()[1]->channel, &fx.chOut);
    EXPECT_EQ(xTransitionProgress, 1);
    EXPECT_EQ(heLabels(), "o(b(7),\"\")");
    // The queue is empty now, and 0 reports that there was nothing to move.
    EXPECT_EQ(heChannelStep(&fx.chOut), 0);
}

// Three waiting signals are within the limit, so the fourth is the first to be reported. The
// report does not cost the signal: the queue length goes on to 4.
TEST(OutputChannel, FourthSignalExceedsTheQueueAndStays)
{
    pRunningWithDelay();
    for (int i = 0; i < 3; i++) queueB(i);
    EXPECT_TRUE(heReports().empty());
    queueB(3);
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_EQ(heReports()[0]->kind, xMaxQueueLengthReport);
    EXPECT_STREQ(heReports()[0]->text,
                 "Error in SDL Output of signal b\nMax channel queue length exceeded.\nSender: P:1\nReceiver: env\n");
    EXPECT_EQ(heQueueLength(&fx.chOut), 4);
}

TEST(OutputChannel, BrokenPath)
{
    pRunningWithDelay();
    queueB(1);
    // A path whose first entry is already the terminator. It is put in place after the signal has
    // been queued, so the failure arises in the channel output and not in the send.
    IdNode *nowhere[] = {nullptr};
    fx.chOut.toId = nowhere;
    // Starts at a value the step is not expected to return, so the 0 checked below must come from
    // the call.
    int moved = -1;
    std::string printed = hePrinted([&] { moved = heChannelStep(&fx.chOut); });
    EXPECT_EQ(printed, "\nINTERNAL ERROR: ChannelOutput: xGetNextInPath returned NULL\n\n");
    // On this failure the step reports no move, leaves the signal in the queue and records no
    // event.
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(heQueueLength(&fx.chOut), 1);
    EXPECT_TRUE(heEvents().empty());
}

TEST(OutputChannel, StoppedReceiver)
{
    pRunningWithDelay();
    queueB(1);
    // Changes the receiver of the queued signal directly, which gives the situation of an instance
    // that stopped while the signal was under way.
    xCurrentSystemState->channelQueues[1]->signals[0]->receiver = xStoppedPId;
    // The step counts as done although nobody receives the signal: it leaves the queue and a
    // report is made, so the channel is not blocked by it.
    EXPECT_EQ(heChannelStep(&fx.chOut), 1);
    EXPECT_EQ(heQueueLength(&fx.chOut), 0);
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_EQ(heReports()[0]->kind, xChannelOutputReport);
    EXPECT_STREQ(heReports()[0]->text, "Error in channel output. Receiver of signal has stopped.\nChannel: ch\n"
                                       "Signal : b\nSender : P:1\nReceiver: Stopped PId\n");
}

TEST(OutputChannel, InwardChannelDeliversToTheInstance)
{
    heBuild();
    fx.chIn.queueFlag = 1;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    EXPECT_EQ(heQueueLength(&fx.chIn), 1);
    // Until the channel moves the signal on, the receiver knows nothing of it. The selection and
    // the entry in the ready list come with the channel step.
    EXPECT_EQ(fxInstance(1)->signal, nullptr);
    EXPECT_EQ(heChannelStep(&fx.chIn), 1);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{1, 4}));
    ASSERT_NE(fxInstance(1)->signal, nullptr);
    EXPECT_EQ(fxInstance(1)->signal->signalNode, &fx.a);
    EXPECT_EQ(heReadyList(), (std::vector<PId>{1}));
}

// The signal enters the channel first and the port is filled afterwards, so the length is checked
// against the port as it is on arrival. The fourth signal is kept and reported, whereas a direct
// output to a full port loses its signal.
TEST(OutputChannel, FullPortTakesTheSignalAndReports)
{
    heBuild();
    fx.chIn.queueFlag = 1;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    // Three signals wait in P's port, the first of them selected.
    for (int i = 0; i < 3; i++) fxPutInPort(1, fxSignal(&fx.b, 1, 2));
    fxInstance(1)->signal = hePort(1)[0];
    EXPECT_EQ(heChannelStep(&fx.chIn), 1);
    EXPECT_EQ(hePort(1).size(), 4u);
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_EQ(heReports()[0]->kind, xMaxQueueLengthReport);
    EXPECT_STREQ(heReports()[0]->text, "Error in channel output. Max input port length exceeded.\nChannel: ch\n"
                                       "Signal : a\nSender : env\nReceiver: P:1\n");
}

TEST(OutputChannel, ImplicitConsumptionAtTheReceiver)
{
    heBuild();
    fx.chIn.queueFlag = 1;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    // Changed after the signal has entered the channel: what counts is the receiver's state when
    // the channel delivers, not when the signal was sent.
    fx.pStates[FX_IDLE].signalHandlArray[0] = 0;   // idle no longer mentions a
    EXPECT_EQ(heChannelStep(&fx.chIn), 1);
    EXPECT_EQ(heQueueLength(&fx.chIn), 0);
    EXPECT_TRUE(hePort(1).empty());
    EXPECT_EQ(heEventKinds(), (std::vector<int>{1, 3}));
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_EQ(heReports()[0]->kind, xImplSigConsReport);
    EXPECT_STREQ(heReports()[0]->text, "Error in channel output. Implicit signal consumption.\nChannel: ch\n"
                                       "Signal : a\nSender : env\nReceiver: P:1\n");
}

TEST(OutputChannel, SelectionTakenFromAContinuousSignal)
{
    heBuild();
    fx.chIn.queueFlag = 1;
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    SignalRecord *cont = xGetSignal(xContSignalNode, 1, 1);
    // A high number is a poor priority, so the arriving signal can take over the selection.
    cont->prio = 300;
    fxPutInPort(1, cont);
    fxInstance(1)->signal = cont;
    xScheduleInstance(fxInstance(1));
    EXPECT_EQ(heChannelStep(&fx.chIn), 1);
    std::vector<SignalRecord *> port = hePort(1);
    // The continuous signal is gone from the port instead of waiting behind the new selection, and
    // the instance still stands in the ready list once.
    ASSERT_EQ(port.size(), 1u);
    EXPECT_EQ(port[0]->signalNode, &fx.a);
    EXPECT_EQ(fxInstance(1)->signal, port[0]);
    EXPECT_EQ(heReadyList(), (std::vector<PId>{1}));
}
