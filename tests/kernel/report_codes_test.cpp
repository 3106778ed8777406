// Report texts and identity codes, one row per raiser and sender case. The
// codes were worked out by hand from the mix rule and FX's node numbers
// (a 2, b 3, P 6, T 9, R 12, Q 17, ch outward 32).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "mscinput/msc.h"
#include "tests/kernel/output_steps.h"

namespace {

xPrdIdNode fxProcedure;

// P:1 idle with nothing selected is the executing instance.
void pIdle()
{
    heCopyState(1);
    xExecutingInstance = fxInstance(1);
}

// P:1 has selected a from the environment (restart symbol 10).
void pWithSelectedA()
{
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    heCopyState(1);
    xExecutingInstance = fxInstance(1);
}

// P:1 runs in a procedure frame: procedure node 77, state 3, symbol 4.
void pInFrame()
{
    pIdle();
    fxProcedure.kind = xProcedureEC;
    fxProcedure.name = "proc";
    fxProcedure.nodeNumber = 77;
    fxProcedure.varSize = xFrameHeaderSize;
    auto *frame = static_cast<ProcedureFrame *>(xAllocBlock(xFrameHeaderSize));
    frame->procedureNode = &fxProcedure;
    frame->state = 3;
    frame->restartSymbol = 4;
    fxInstance(1)->activePrd = frame;
}

// Q:1 in the state that mentions neither signal is the executing instance.
void qInNone()
{
    heCopyState(2);
    fxInstance(2)->state = FX_NONE;
    xExecutingInstance = fxInstance(2);
}

void envRunning()
{
    heCopyState();
    xExecutingInstance = xCurrentSystemState->instances[0];
}

// The text of the one report an implicit consumption of a raises, or "none".
std::string consumptionReport(PId receiver, PId sender)
{
    heResetStep();
    SignalRecord *s = fxSignal(&fx.a, receiver, sender);
    xImplicitConsumption(s, 0);
    xReleaseSignal(&s);
    std::vector<ReportRecord *> reports = heReports();
    return reports.size() == 1 ? std::string(reports[0]->text) : std::string("none");
}

void ruleText(void *)
{
    xAppendToResult("rule1234xyz");
}

struct Row {
    const char *name;
    std::function<void()> setup;
    std::function<void()> raise;
    int32_t kind;
    const char *text;
    uint32_t code;
};

const Row rows[] = {
    {"EnvOutputToNull", envRunning,
     [] { xOutput(fxSignal(&fx.a, xNullPId, xEnvPId), 100, nullptr); }, xOutputReport,
     "Error in SDL Output of signal a\nSignal sent to NULL\nSender: env\n", 0x88888888u},
    {"InstanceOutputToInvalid", pIdle,
     [] { xOutput(fxSignal(&fx.a, 99, 1), 100, nullptr); }, xOutputReport,
     "Error in SDL Output of signal a\nNo valid receiver found\nSender: P:1\nReceiver: Not valid PId\n",
     0x0000332Du},
    {"InstanceWithSelectedSignal", pWithSelectedA,
     [] { xOutput(fxSignal(&fx.b, xNullPId, 1), 100, nullptr); }, xOutputReport,
     "Error in SDL Output of signal b\nSignal sent to NULL\nSender: P:1\n", 0x00006674u},
    {"InstanceInFrame", pInFrame,
     [] { xOutput(fxSignal(&fx.a, 99, 1), 100, nullptr); }, xOutputReport,
     "Error in SDL Output of signal a\nNo valid receiver found\nSender: P:1\nReceiver: Not valid PId\n",
     0x0000643Du},
    {"ChannelOutputError", pIdle,
     [] {
         SignalRecord *s = fxSignal(&fx.b, xEnvPId, 1);
         xChannelOutputError(2, &fx.chOut, s);
         xReleaseSignal(&s);
     },
     xMaxQueueLengthReport,
     "Error in channel output. Max channel queue length exceeded.\nChannel: ch\nSignal : b\n"
     "Sender : P:1\nReceiver: env\n",
     0x40402236u},
    {"ImplicitOnArrivalFromEnv", envRunning,
     [] {
         SignalRecord *s = fxSignal(&fx.a, 2, xEnvPId);
         xImplicitConsumption(s, 0);
         xReleaseSignal(&s);
     },
     xImplSigConsReport, "Warning: Implicit signal consumption of signal a\nSender: env\nReceiver: Q:1\n",
     0xCCCCCCFAu},
    {"ImplicitOnArrivalFromInstance", pIdle,
     [] {
         xTouchSystemState(xCurrentSystemState, 2, -1, -1);
         fxInstance(2)->state = FX_NONE;
         xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
     },
     xImplSigConsReport, "Warning: Implicit signal consumption of signal a\nSender: P:1\nReceiver: Q:1\n",
     0x00005542u},
    {"ImplicitTimer", pIdle,
     [] {
         SignalRecord *t = xGetSignal(&fx.T, 1, 1);
         xImplicitConsumption(t, 1);
         xReleaseSignal(&t);
     },
     xImplSigConsReport, "Warning: Implicit signal consumption of signal T\nSender: P:1\nReceiver: P:1\n",
     0x8888846Fu},
    {"ImplicitAtNextstate", qInNone,
     [] {
         SignalRecord *s = fxSignal(&fx.a, 2, 1);
         xImplicitConsumption(s, 2);
         xReleaseSignal(&s);
     },
     xImplSigConsReport, "Warning: Implicit signal consumption of signal a\nSender: P:1\nReceiver: Q:1\n",
     0x00005420u},
    {"CreateByInstance", [] { heCopyState(2); xExecutingInstance = fxInstance(2); },
     [] { xCreateError(&fx.R); }, xCreateReport,
     "Warning in SDL Create: Processtype R\n"
     "Unsuccessful create. Number of instances has reached maximum number.\n",
     0x88888468u},
    {"CreateByEnvironment", envRunning, [] { xCreateError(&fx.R); }, xCreateReport,
     "Warning in SDL Create: Processtype R\n"
     "Unsuccessful create. Number of instances has reached maximum number.\n",
     0x3333333Eu},
    {"MaxTransitionLengthWithoutInstance", [] { heCopyState(); xExecutingInstance = nullptr; },
     [] { xMaxTransitionLengthError(); }, xMaxTransLenReport, "Max transition length exceeded\n",
     0x3BBBBBBBu},
    {"MaxTransitionLengthOfInstance", pIdle, [] { xMaxTransitionLengthError(); }, xMaxTransLenReport,
     "Max transition length exceeded\n", 0xCCCCC01Cu},
    {"RefError", pIdle, [] { xReportRefError("abcdefgh!"); }, xRefErrorReport, "abcdefgh!",
     0x6C6D2A2Fu},
    {"UserRule", [] { pIdle(); xPrintRuleHook = ruleText; }, [] { xReportUserRule(nullptr); },
     xUserRuleReport, "User-defined rule satisfied\n", 0xBAAF89C3u},
};

class ReportRow : public testing::TestWithParam<Row> {};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

}  // namespace

TEST_P(ReportRow, TextKindAndCode)
{
    const Row &row = GetParam();
    heBuild();
    row.setup();
    heResetStep();
    row.raise();
    std::vector<ReportRecord *> reports = heReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->kind, row.kind);
    EXPECT_STREQ(reports[0]->text, row.text);
    EXPECT_EQ(reports[0]->code, row.code) << std::hex << reports[0]->code;
    EXPECT_EQ(xWorstReportAction, xReportActions[row.kind]);
}

INSTANTIATE_TEST_SUITE_P(Raisers, ReportRow, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row> &info) { return info.param.name; });

TEST(ReportCodes, MixStep)
{
    EXPECT_EQ(xHashMix(0x80000000u, 0), 0x11111DDEu);
    EXPECT_EQ(xHashMix(0xFFFFFFFFu, 5), 0xEEEEE225u);
    EXPECT_EQ(xHashMix(1, 1), 3u);
}

TEST(ReportCodes, GivenNodeNumbers)
{
    heBuild();
    envRunning();
    fx.a.nodeNumber = 40;
    xOutput(fxSignal(&fx.a, 99, xEnvPId), 100, nullptr);
    fx.a.nodeNumber = 20;
    fx.Q.nodeNumber = 5;
    SignalRecord *s = fxSignal(&fx.a, 2, xEnvPId);
    xImplicitConsumption(s, 0);
    xReleaseSignal(&s);
    std::vector<ReportRecord *> reports = heReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]->code, 0x888888D9u);
    EXPECT_EQ((int32_t)reports[0]->code, -2004317991);
    EXPECT_EQ(reports[1]->code, 0xCCCCCC62u);
    EXPECT_EQ((int32_t)reports[1]->code, -858993566);
}

TEST(ReportCodes, LogLevelOffKeepsTheWorstAction)
{
    heBuild();
    envRunning();
    xReportLogLevels[xOutputReport] = xLogOff;
    xReportActions[xOutputReport] = xReportPrune;
    xOutput(fxSignal(&fx.a, xNullPId, xEnvPId), 100, nullptr);
    EXPECT_EQ(xWorstReportAction, 1);
    EXPECT_EQ(xPendingReports, nullptr);
    // The worst action only grows within a step.
    xReport(xDeadlockReport, "Deadlock\n", 0xF0F0F0F0u);
    EXPECT_EQ(xWorstReportAction, 1);
}

TEST(ReportCodes, FreeReport)
{
    heBuild();
    heCopyState();
    xReport(xDeadlockReport, "Deadlock\n", 0xF0F0F0F0u);
    ReportRecord *report = xPendingReports[0];
    xListAppend(&report->path, reinterpret_cast<void *>(1));
    xFreeReport(&xPendingReports[0]);
    EXPECT_EQ(xPendingReports[0], nullptr);
    // With its only slot null the list no longer tells its length: it is
    // released with the one it had, so that the next step's reset finds none.
    xFreeBlock(reinterpret_cast<void **>(&xPendingReports), 2 * sizeof(void *));
}

TEST(ReportCodes, EmptyMscSequenceAddsNothing)
{
    heBuild();
    heCopyState();
    MSCVerifState fakeMsc = {nullptr, nullptr};
    xCurrentSystemState->msc = &fakeMsc;
    xMscActive = 1;
    xResetResult();
    xAppendToResult("held");
    xReport(xDeadlockReport, "Deadlock\n", 0xF0F0F0F0u);
    xMscActive = 0;
    xCurrentSystemState->msc = nullptr;
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_STREQ(heReports()[0]->text, "Deadlock\n");
    // Building the sequence used the ResultBuffer.
    EXPECT_STREQ(ResultBuffer, "MSC sequence:\n");
}

// The same signal between the same PId values is met again and again, and
// its text is remembered: it must still follow what the PIds name.
TEST(ReportCodes, ConsumptionTextFollowsWhatThePIdsName)
{
    heBuild();
    envRunning();
    const std::string head = "Warning: Implicit signal consumption of signal a\n";
    EXPECT_EQ(consumptionReport(3, 2), head + "Sender: Q:1\nReceiver: Q:2\n");
    EXPECT_EQ(consumptionReport(3, 2), head + "Sender: Q:1\nReceiver: Q:2\n");

    // A second P instance takes PId 2; the Q instances move up a slot.
    heCopyState();
    xCreateInstance(xGetSignal(&fx.startP, xNullPId, xNullPId), &fx.P, 1);
    ASSERT_EQ(xCurrentSystemState->instances[2]->processNode, &fx.P);
    EXPECT_EQ(consumptionReport(3, 2), head + "Sender: P:2\nReceiver: Q:1\n");
    EXPECT_EQ(consumptionReport(4, 2), head + "Sender: P:2\nReceiver: Q:2\n");

    xDisablePIdCompare();
    std::string ignored = consumptionReport(4, 2);
    xEnablePIdCompare();
    EXPECT_EQ(ignored, head + "Sender: #\nReceiver: #\n");
    EXPECT_EQ(consumptionReport(4, 2), head + "Sender: P:2\nReceiver: Q:2\n");
    EXPECT_EQ(consumptionReport(xNullPId, 2), head + "Sender: P:2\n");
}

// A PId that keeps its value and its process while an instance is made
// below it names another ordinal: its remembered text must not be reused.
TEST(ReportCodes, ConsumptionTextFollowsTheOrdinalOfAMovedSlot)
{
    heBuild();
    envRunning();
    const std::string head = "Warning: Implicit signal consumption of signal a\n";
    EXPECT_EQ(consumptionReport(3, 1), head + "Sender: P:1\nReceiver: Q:2\n");

    // PId 3 is still a Q instance, now the first of its process.
    heCopyState();
    xCreateInstance(xGetSignal(&fx.startP, xNullPId, xNullPId), &fx.P, 1);
    ASSERT_EQ(xCurrentSystemState->instances[3]->processNode, &fx.Q);
    EXPECT_EQ(consumptionReport(3, 1), head + "Sender: P:1\nReceiver: Q:1\n");
}
