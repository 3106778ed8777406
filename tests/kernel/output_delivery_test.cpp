// Delivery of an output into an input port: selection, queueing, loss and
// implicit consumption, with the reports and the ready list they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

// Selected and Queued both leave the signal in the port; they differ in whether it becomes the
// receiver's chosen signal. Lost and Implicit both drop it and differ in the report.
enum Outcome { Selected, Queued, Lost, Implicit };

struct Row {
    const char *name;
    int32_t state;          // Q:1's state
    int32_t selectedPrio;   // a b already selected in Q:1, 0 for none
    int portFill;           // further b signals waiting
    bool selfSend;          // Q:1 sends to itself, else P:1 sends
    int32_t prio;           // priority of the new a (b when newB)
    bool newB;
    int32_t enablingAnswer;
    Outcome outcome;
    int32_t reportKind;     // -1 none
    // The length also steers the set-up: two entries make the test put Q:2 on the ready list
    // first.
    std::vector<PId> ready; // ready list afterwards
};

// Lets GoogleTest print the row's name instead of its bytes.
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// Q:2 has priority 70 where the order matters. In BetterPriorityTakesTheSelection Q:1 starts
// behind it at 100, and the new signal's 50 moves it ahead: 2, 3. In EqualPriorityWaits 100 does
// not beat 100, so the list stays 3, 2. FullPortCountsTheSelectedOne has one selected and two
// waiting signals, three in all, so even a better priority does not get in.
const Row rows[] = {
    {"AcceptedIsSelected", FX_IDLE, 0, 0, false, 100, false, 1, Selected, -1, {2}},
    {"SavedIsQueued", FX_SAVE_A, 0, 0, false, 100, false, 1, Queued, -1, {}},
    {"UnmentionedIsConsumed", FX_NONE, 0, 0, false, 100, false, 1, Implicit, xImplSigConsReport, {}},
    {"SentToItselfIsQueued", FX_NONE, 0, 0, true, 100, false, 1, Queued, -1, {}},
    {"FullPortLosesIt", FX_IDLE, 0, 3, false, 100, false, 1, Lost, xMaxQueueLengthReport, {}},
    {"FullPortCountsTheSelectedOne", FX_IDLE, 100, 2, false, 50, false, 1, Lost, xMaxQueueLengthReport, {2}},
    {"BetterPriorityTakesTheSelection", FX_IDLE, 100, 0, false, 50, false, 1, Selected, -1, {2, 3}},
    {"EqualPriorityWaits", FX_IDLE, 100, 0, false, 100, false, 1, Queued, -1, {3, 2}},
    {"WorsePriorityWaits", FX_IDLE, 50, 0, false, 100, false, 1, Queued, -1, {2, 3}},
    {"PriorityInputIsSelected", FX_PRIO, 0, 0, false, 100, true, 1, Selected, -1, {2}},
    {"EnablingConditionFalse", FX_ENABLING, 0, 0, false, 100, false, 0, Implicit, xImplSigConsReport, {}},
    {"EnablingConditionTrue", FX_ENABLING, 0, 0, false, 100, false, 1, Selected, -1, {2}},
    {"EnablingConditionSaves", FX_ENABLING, 0, 0, false, 100, false, 2, Queued, -1, {}},
};

class DeliveryRow : public testing::TestWithParam<Row> {};

// Looks for the very record and not for its type, because the port may hold other signals of the
// same type.
bool inPort(PId pid, SignalRecord *signal)
{
    for (SignalRecord *s : hePort(pid))
        if (s == signal) return true;
    return false;
}

}  // namespace

TEST_P(DeliveryRow, Outcome)
{
    const Row &row = GetParam();
    heBuild();
    heCopyState(2);
    // Written after heCopyState, so that the change goes into the copy and not into the state it
    // came from.
    fxInstance(2)->state = row.state;
    fxEnablingAnswer = row.enablingAnswer;
    if (row.ready.size() == 2) {
        // Q:2 is ready with a signal of priority 70 for the ordering rows.
        SignalRecord *other = fxSignal(&fx.a, 3, 1);
        other->prio = 70;
        fxPutInPort(3, other);
        fxInstance(3)->signal = other;
        xScheduleInstance(fxInstance(3));
    }
    // The earlier signal is in the port as well as selected, so it counts towards the port's
    // length.
    if (row.selectedPrio) {
        SignalRecord *selected = fxSignal(&fx.b, 2, 1);
        selected->prio = row.selectedPrio;
        fxPutInPort(2, selected);
        fxInstance(2)->signal = selected;
        xScheduleInstance(fxInstance(2));
    }
    for (int i = 0; i < row.portFill; i++) fxPutInPort(2, fxSignal(&fx.b, 2, 1));
    // Size and selection are noted before the output, as the queued and dropped outcomes are
    // judged by what has not changed.
    size_t before = hePort(2).size();
    SignalRecord *previous = fxInstance(2)->signal;

    // Sending to itself is set apart because Q:1 then keeps the signal in its port even in a state
    // that does not mention it, while the same signal from P:1 is consumed at once.
    PId sender = row.selfSend ? 2 : 1;
    xExecutingInstance = fxInstance(sender);
    SignalRecord *signal = fxSignal(row.newB ? &fx.b : &fx.a, 2, sender);
    xShareSignal(signal);   // kept alive to look at it afterwards
    xOutput(signal, row.prio, nullptr);

    switch (row.outcome) {
    case Selected:
        EXPECT_EQ(fxInstance(2)->signal, signal);
        EXPECT_TRUE(inPort(2, signal));
        // An ordinary signal that loses the selection is not used up; it goes back to waiting in
        // the port.
        if (previous) {
            EXPECT_TRUE(inPort(2, previous));
        }
        // The restart symbol must belong to the signal just chosen: 11 for b, 10 for a.
        EXPECT_EQ(fxInstance(2)->restartSymbol, row.newB ? 11 : 10);
        break;
    case Queued:
        EXPECT_TRUE(inPort(2, signal));
        EXPECT_EQ(fxInstance(2)->signal, previous);
        break;
    case Lost:
    case Implicit:
        EXPECT_FALSE(inPort(2, signal));
        EXPECT_EQ(hePort(2).size(), before);
        // Freed first so that a share held by a trace event cannot raise the count checked next.
        xFreeTraceEvents(&xTransitionEvents);
        EXPECT_EQ(signal->shareCount, 1);   // only our share is left
        break;
    }
    std::vector<ReportRecord *> reports = heReports();
    if (row.reportKind < 0) {
        EXPECT_TRUE(reports.empty());
    } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]->kind, row.reportKind);
        // Fixed texts are enough because each row with a report sends signal a from P:1 to Q:1.
        std::string expected = row.outcome == Lost
            ? "Error in SDL Output of signal a\nMax input port length exceeded.\nSender: P:1\nReceiver: Q:1\n"
            : "Warning: Implicit signal consumption of signal a\nSender: P:1\nReceiver: Q:1\n";
        EXPECT_EQ(std::string(reports[0]->text), expected);
    }
    EXPECT_EQ(heReadyList(), row.ready);
    // Gives back the extra share taken before the output.
    xReleaseSignal(&signal);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeliveryRow, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row> &info) { return info.param.name; });

TEST(OutputDelivery, ImplicitConsumptionIsTracedAsImmediateNull)
{
    heBuild();
    heCopyState(2);
    fxInstance(2)->state = FX_NONE;
    xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
    EXPECT_EQ(heEventKinds(), (std::vector<int>{0, 3}));
    EXPECT_STREQ(heEvents()[1]->text, "*     The signal caused an immediate null transition\n");
}

// Sender and receiver are the same instance, as in the row SentToItselfIsQueued, yet the timer is
// not queued: it is judged against the state at once. Its event kinds also differ from the 0 and 3
// of an ordinary signal.
TEST(OutputDelivery, TimerConsumedOnArrival)
{
    heBuild();
    heCopyState(2);
    fxInstance(2)->state = FX_NONE;
    // The timeout of Q:1's own timer: no output to itself, so it is consumed.
    xOutput(xGetSignal(&fx.T, 2, 2), 100, nullptr);
    EXPECT_TRUE(hePort(2).empty());
    EXPECT_EQ(heEventKinds(), (std::vector<int>{19, 20}));
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_STREQ(heReports()[0]->text, "Warning: Implicit signal consumption of signal T\nSender: Q:1\nReceiver: Q:1\n");
}

TEST(OutputDelivery, SelectionReplacesAPendingContinuousSignal)
{
    heBuild();
    heCopyState(2);
    SignalRecord *cont = xGetSignal(xContSignalNode, 2, 2);
    // Worse than the 100 of the signal sent below, so that signal takes the selection.
    cont->prio = 200;
    fxPutInPort(2, cont);
    fxInstance(2)->signal = cont;
    xScheduleInstance(fxInstance(2));
    xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
    std::vector<SignalRecord *> port = hePort(2);
    // One entry is left: a continuous signal that loses the selection is removed, unlike an
    // ordinary one, which would stay in the port.
    ASSERT_EQ(port.size(), 1u);
    EXPECT_EQ(port[0]->signalNode, &fx.a);
    EXPECT_EQ(fxInstance(2)->signal, port[0]);
    EXPECT_EQ(heReadyList(), (std::vector<PId>{2}));
}

// A receiver waiting for its conditions that selects the signal leaves the
// waiting list for the ready list, whether its input is looked up (the
// first round) or remembered (the second).
TEST(OutputDelivery, SelectionTakesTheReceiverOffTheWaitingList)
{
    heBuild();
    // Both rounds start from this one state. Building it anew for the second round could lose what
    // the first one remembered.
    SystemState *base = xCurrentSystemState;
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        xCurrentSystemState = base;
        // Clears the remembered inputs for the first round alone; the second has to find what the
        // first left behind.
        if (round == 0) xForgetInputActions();
        heCopyState(2);
        xAppendToWaitingList(fxInstance(2));
        // A second waiting instance shows that just the receiver is taken off, not the whole list.
        xAppendToWaitingList(fxInstance(3));
        xExecutingInstance = fxInstance(1);
        xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
        std::vector<PId> waiting;
        for (PId *p = xCurrentSystemState->waitingList; p && *p; p++) waiting.push_back(*p);
        EXPECT_EQ(waiting, (std::vector<PId>{3}));
        EXPECT_EQ(heReadyList(), (std::vector<PId>{2}));
        EXPECT_EQ(fxInstance(2)->restartSymbol, 10);
    }
}
