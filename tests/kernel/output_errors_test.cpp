// Output errors: what is reported, with which text, and where the signal
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

// P:1 is executing in a fresh copy of the state.
void pRunning()
{
    heBuild();
    // The copy also empties the pending reports and trace events, so reports counted later come
    // from the test's own output and not from the start transitions.
    heCopyState(1);
    xExecutingInstance = fxInstance(1);
}

// Checks that exactly one report is pending and that it has this kind, then gives its text for the
// caller to compare.
std::string onlyReport(int32_t kind)
{
    std::vector<ReportRecord *> reports = heReports();
    EXPECT_EQ(reports.size(), 1u);
    // EXPECT_EQ does not end the function, so without this return an empty list would be read at
    // index 0.
    if (reports.size() != 1) return "";
    EXPECT_EQ(reports[0]->kind, kind);
    return reports[0]->text;
}

}  // namespace

TEST(OutputErrors, ToAProcessWithTwoInstances)
{
    pRunning();
    SignalRecord *signal = xGetSignal(&fx.a, xUndefinedPId, 1);
    // The search itself makes the report: Q has two instances, so the receiver is ambiguous, yet a
    // PId still comes back.
    signal->receiver = xFindReceiver(&fx.Q, fxInstance(1), signal);
    EXPECT_EQ(onlyReport(xOutputReport),
              "Error in SDL Output of signal a\nSeveral possible receivers found\nSender: P:1\n"
              "Receiver: Undefined PId\n");
    // The first instance, Q:1, is chosen despite the report.
    EXPECT_EQ(signal->receiver, 2);
    xOutput(signal, 100, nullptr);
    EXPECT_EQ(fxInstance(2)->signal, signal);
    // xOutput finds the receiver already filled in and adds no second report.
    EXPECT_EQ(heReports().size(), 1u);
}

TEST(OutputErrors, ToAProcessWithoutInstances)
{
    pRunning();
    SignalRecord *signal = xGetSignal(&fx.a, xUndefinedPId, 1);
    // Unlike the ambiguous case, finding no instance is silent here: the caller gets xNullPId and
    // no report.
    EXPECT_EQ(xFindReceiver(&fx.R, fxInstance(1), signal), xNullPId);
    EXPECT_TRUE(heReports().empty());
    // This signal is never output, so the test has to release it itself.
    xReleaseSignal(&signal);
}

TEST(OutputErrors, Receivers)
{
    // PIds past the instances (99) and below the special values (-4) give the same text. The last
    // row leaves the receiver undefined, so xOutput has to search, and its text has no receiver
    // line.
    struct Case {
        PId receiver;
        PId sender;
        xSignalIdNode *signal;
        int32_t kind;
        const char *text;
    } cases[] = {
        {99, 1, &fx.a, xOutputReport,
         "Error in SDL Output of signal a\nNo valid receiver found\nSender: P:1\nReceiver: Not valid PId\n"},
        {-4, 1, &fx.a, xOutputReport,
         "Error in SDL Output of signal a\nNo valid receiver found\nSender: P:1\nReceiver: Not valid PId\n"},
        {xNullPId, 1, &fx.a, xOutputReport, "Error in SDL Output of signal a\nSignal sent to NULL\nSender: P:1\n"},
        {xStoppedPId, 1, &fx.a, xOutputReport,
         "Error in SDL Output of signal a\nSignal sent to stopped process instance\nSender: P:1\n"
         "Receiver: Stopped PId\n"},
        {xEnvPId, 1, &fx.a, xOutputReport,
         "Error in SDL Output of signal a\nNo path to receiver\nSender: P:1\nReceiver: env\n"},
        {xUndefinedPId, xEnvPId, &fx.b, xOutputReport,
         "Error in SDL Output of signal b\nNo possible receiver found\nSender: env\n"},
    };
    for (const Case &c : cases) {
        // Each row starts from a new build, so the one report expected is its own.
        pRunning();
        size_t ports = hePort(1).size() + hePort(2).size() + hePort(3).size();
        xOutput(fxSignal(c.signal, c.receiver, c.sender, 1), 100, nullptr);
        EXPECT_EQ(onlyReport(c.kind), c.text) << c.receiver;
        // An unchanged total over the three ports shows that the signal was not queued at another
        // instance either.
        EXPECT_EQ(hePort(1).size() + hePort(2).size() + hePort(3).size(), ports);
    }
}

TEST(OutputErrors, FullPortLosesTheSignal)
{
    pRunning();
    // Three signals fill the port, so a would be the fourth.
    for (int i = 0; i < 3; i++) fxPutInPort(2, fxSignal(&fx.b, 2, 1));
    xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
    EXPECT_EQ(onlyReport(xMaxQueueLengthReport),
              "Error in SDL Output of signal a\nMax input port length exceeded.\nSender: P:1\nReceiver: Q:1\n");
    EXPECT_EQ(hePort(2).size(), 3u);
    // The lost signal is not selected for input either.
    EXPECT_EQ(fxInstance(2)->signal, nullptr);
}

TEST(OutputErrors, StartUpSignalDoesNotCountInThePort)
{
    pRunning();
    // With the start-up signal the port holds three entries, as many as in the full port above,
    // but only the two b count. So a still fits and the port ends with four.
    fxPutInPort(2, xGetSignal(&fx.startQ, 2, xNullPId));
    for (int i = 0; i < 2; i++) fxPutInPort(2, fxSignal(&fx.b, 2, 1));
    xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
    EXPECT_TRUE(heReports().empty());
    EXPECT_EQ(hePort(2).size(), 4u);
}

TEST(OutputErrors, WithoutToOnlyTheSenderAccepts)
{
    pRunning();
    // Nothing but the sender itself is reachable for a.
    fx.rPQ.signalSet[0] = &fx.b;
    SignalRecord *signal = fxSignal(&fx.a, xUndefinedPId, 1);
    xOutput(signal, 100, nullptr);
    EXPECT_TRUE(heReports().empty());
    // The undefined receiver has been filled in by xOutput with the sender's own PId.
    EXPECT_EQ(signal->receiver, 1);
    std::vector<SignalRecord *> port = hePort(1);
    // ASSERT ends the test here, so an empty port is not read below.
    ASSERT_EQ(port.size(), 1u);
    EXPECT_EQ(port[0], signal);
    // P is idle with nothing selected, so the signal is selected at once.
    EXPECT_EQ(fxInstance(1)->signal, signal);
}
