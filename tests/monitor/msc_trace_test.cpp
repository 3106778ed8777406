// The MSC trace lines the kernel's actions write, on FX: P:1, Q:1 and Q:2
// (numbered P_1, Q_2, Q_3 by the trace start), the environment, channel ch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/options.h"
#include "kernel/sorts.h"
#include "monitor/msc_trace.h"
#include "tests/kernel/output_steps.h"

namespace {

std::vector<std::string> takeLines(char ***list)
{
    std::vector<std::string> lines;
    for (int i = 0; *list && (*list)[i]; i++) lines.push_back((*list)[i]);
    xListFreeAll(xAsList(list), [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
    *list = nullptr;
    return lines;
}

std::vector<std::string> lines() { return takeLines(&MscTraceLines); }

// FX idle, its trace opened, the next step's lists empty, P:1 running.
void start(PId running = 1)
{
    heBuild();
    char **opening = xMscTraceStart();
    takeLines(&opening);
    takeLines(&MscTraceLines);
    heCopyState(running);
    xExecutingInstance = fxInstance(running);
    xCurrentSymbolRef = "#SDTREF(x)";
}

SignalRecord *startUpR(PId creator)
{
    SignalRecord *s = xGetSignal(&fx.startR, xNullPId, creator);
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_n.offset)) = 0;
    *reinterpret_cast<int32_t *>(xDataAt(s, fx.R_f.offset)) = 0;
    return s;
}

// Numbers grow over every trace of a run; each test is a run of its own.
class MscTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        xMscInstanceCounter = xMscSignalCounter = 0;
        xDefaultStateSpaceOptions();
    }
};

}  // namespace

TEST_F(MscTrace, OpeningLines)
{
    heBuild();
    char **opening = xMscTraceStart();
    std::vector<std::string> got = takeLines(&opening);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[2], "env_0 : instancehead;\n");
    EXPECT_EQ(got[3], "P_1 : instancehead P;\n");
    EXPECT_EQ(got[4], "Q_2 : instancehead Q;\n");
    EXPECT_EQ(got[5], "Q_3 : instancehead Q;\n");
    EXPECT_EQ(MscTraceLines, nullptr);
    // A trace made again numbers afresh; with channels the environment is
    // its channels.
    xSetMscTraceChannels(1);
    opening = xMscTraceStart();
    got = takeLines(&opening);
    xSetMscTraceChannels(0);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[2], "ch : instancehead;\n");
    EXPECT_EQ(got[3], "P_4 : instancehead P;\n");
}

TEST_F(MscTrace, OutputsAndConsumptions)
{
    start();
    // No receiver: written as sent to the sender itself.
    SignalRecord *lost = fxSignal(&fx.a, xNullPId, 1);
    xMscOutput(lost, 0);
    // Forwarded over a route and a channel: one "out" only.
    xOutput(fxSignal(&fx.b, xEnvPId, 1, 7), 100, nullptr);
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "P_1 : out a,1 to P_1; /* #KRVSTATUS(LOST) #SDTREF(x) */\n");
    EXPECT_EQ(got[1], "P_1 : out b,2(7) to env_0; /* #SDTREF(x) */\n");
    EXPECT_EQ(got[2], "env_0 : in b,2(7) from P_1;\n");
    xReleaseSignal(&lost);

    // The environment's own output names no symbol.
    heEnvStep(fxSignal(&fx.a, 1, xEnvPId));
    got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "env_0 : out a,3 to P_1; /* */\n");
}

TEST_F(MscTrace, TimerSetTwice)
{
    start();
    SignalRecord *t1 = xGetSignal(&fx.T, 1, 1);
    xSetTimer(5, 0, t1);
    SignalRecord *t2 = xGetSignal(&fx.T, 1, 1);
    xSetTimer(7, 0, t2);
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "P_1 : set T,1 (5.0000); /* #SDTREF(x) */\n");
    EXPECT_EQ(got[1], "P_1 : reset T,1; /* #KRVSTATUS(IMPLICIT_RESET) #SDTREF(x) */\n");
    EXPECT_EQ(got[2], "P_1 : set T,2 (7.0000); /* #SDTREF(x) */\n");
}

TEST_F(MscTrace, CreateAndFailedCreate)
{
    start(2);
    xCreateInstance(startUpR(2), &fx.R, 1);
    std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "R_4 : instancehead R; /* #KRVSTATUS(DYNAMIC) */\n");
    EXPECT_EQ(got[1], "Q_2 : create R_4 (0, false); /* #SDTREF(x) */\n");
    // R takes its place before the Qs: start again for the failed create.
    start(2);
    xMaxInstances = 0;
    xCreateInstance(startUpR(2), &fx.R, 1);
    got = lines();
    ASSERT_EQ(got.size(), 1u);
    // Numbers only grow: the new trace numbered Q:1 after the first one.
    EXPECT_EQ(got[0], "Q_6 : action 'Create R failed'; /* #SDTREF(x) */\n");
}

TEST_F(MscTrace, DecisionAndTaskTexts)
{
    start();
    xMscTraceActions = 1;
    auto text = [](int length, char c = 'x') { return xMakeCharstring(std::string(length - 2, c).c_str(), 'V'); };
    char *fifty = text(50), *fiftyOne = text(51), *quoted = xMakeCharstring("it's", 'V');
    ProcessInstance *p = fxInstance(1);
    xMscDecision(p, &fifty, &xCharstringTypeInfo);
    xMscDecision(p, &fiftyOne, &xCharstringTypeInfo);
    xMscTask(p, "v := ", &quoted, &xCharstringTypeInfo);
    xMscTask(p, "v := ", &fiftyOne, &xCharstringTypeInfo);
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 4u);
    // The value text's own quotes are doubled too.
    EXPECT_EQ(got[0], "P_1 : action 'decision ''" + std::string(48, 'x') + "'''; /* #SDTREF(x) */\n");
    EXPECT_EQ(got[1], "P_1 : action 'decision ...'; /* #SDTREF(x) */\n");
    EXPECT_EQ(got[2], "P_1 : action 'task\nv := ''it''''s'''; /* #SDTREF(x) */\n");
    EXPECT_EQ(got[3], "P_1 : action 'task\nv :=  ...'; /* #SDTREF(x) */\n");
    xMscTraceActions = 0;
    xMscDecision(p, &fifty, &xCharstringTypeInfo);
    EXPECT_TRUE(lines().empty());
    for (char *s : {fifty, fiftyOne, quoted}) xGenericFree(&s, &xCharstringTypeInfo);
}

TEST_F(MscTrace, NoInputLineForStartUpOrContinuousTriggers)
{
    start();
    ProcessInstance *p = fxInstance(1);
    SignalRecord *startUp = xGetSignal(&fx.startP, 1, xNullPId);
    SignalRecord *cont = xGetSignal(xContSignalNode, 1, 1);
    SignalRecord *held = p->signal;
    for (SignalRecord *s : {startUp, cont}) {
        p->signal = s;
        xMscConsumeInput(p);
    }
    SignalRecord *a = fxSignal(&fx.a, 1, xEnvPId);
    a->mscNumber = 9;
    p->signal = a;
    xMscConsumeInput(p);
    p->signal = held;
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "P_1 : in a,9 from env_0; /* #SDTREF(x) */\n");
    for (SignalRecord *s : {startUp, cont, a}) xReleaseSignal(&s);
}

TEST_F(MscTrace, NothingWhileSuppressed)
{
    start();
    xMscTraceSuppression = 1;
    xOutput(fxSignal(&fx.a, 2, 1), 100, nullptr);
    xMscCondition(fxInstance(1));
    xMscTraceActions = 1;
    int32_t yes = 1;
    xMscDecision(fxInstance(1), &yes, &xBooleanTypeInfo);
    xMscTraceSuppression = 0;
    EXPECT_TRUE(lines().empty());
    xMscCondition(fxInstance(1));
    EXPECT_EQ(lines(), (std::vector<std::string>{"P_1 : condition idle; /*  */\n"}));
}

TEST_F(MscTrace, CountersGoOnAtOneAfterTheLargest)
{
    start();
    xMscSignalCounter = INT32_MAX - 1;
    SignalRecord *a = fxSignal(&fx.a, 2, 1), *b = fxSignal(&fx.a, 2, 1);
    xMscOutput(a, 1);
    xMscOutput(b, 1);
    EXPECT_EQ(a->mscNumber, INT32_MAX);
    EXPECT_EQ(b->mscNumber, 1);
    lines();
    xReleaseSignal(&a);
    xReleaseSignal(&b);
}
