// Receivers and paths over FX's routes and channels: via lists, cycles,
// several paths to one instance.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/instance.h"
#include "tests/kernel/output_steps.h"

namespace {

xChannelIdNode extraRoute;

std::vector<IdNode *> pathOf(IdNode **path, int32_t length)
{
    return std::vector<IdNode *>(path, path + length + 1);
}

}  // namespace

TEST(Route, PathToAnInstance)
{
    heBuild();
    SignalRecord *signal = fxSignal(&fx.a, 3, 1);
    xPath path;
    int32_t length = -1;
    EXPECT_EQ(xFindPath(signal, nullptr, path, &length), 1);
    EXPECT_EQ(pathOf(path, length), (std::vector<IdNode *>{&fx.P, &fx.rPQ, &fx.Q}));
    signal->receiver = xEnvPId;
    EXPECT_EQ(xFindPath(signal, nullptr, path, &length), -1);
    SignalRecord *b = fxSignal(&fx.b, xEnvPId, 1);
    EXPECT_EQ(xFindPath(b, nullptr, path, &length), 1);
    EXPECT_EQ(pathOf(path, length), (std::vector<IdNode *>{&fx.P, &fx.rPch, &fx.chOut, xEnvProcessNode}));
    xReleaseSignal(&b);
    // Within one process no path is needed.
    signal->receiver = 1;
    EXPECT_EQ(xFindPath(signal, nullptr, path, &length), 1);
    EXPECT_EQ(length, 0);
    signal->receiver = xStoppedPId;
    EXPECT_EQ(xFindPath(signal, nullptr, path, &length), 1);
    xReleaseSignal(&signal);
}

TEST(Route, RepeatedSearchGivesTheSamePathUntilTheRoutesChange)
{
    heBuild();
    SignalRecord *signal = fxSignal(&fx.a, 3, 1);
    xPath path;
    int32_t length = -1;
    const std::vector<IdNode *> expected{&fx.P, &fx.rPQ, &fx.Q};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(xFindPath(signal, nullptr, path, &length), 1);
        EXPECT_EQ(pathOf(path, length), expected);
    }
    // rPQ no longer carries a.
    IdNode *carriesNothing[] = {nullptr};
    IdNode **carried = fx.rPQ.signalSet;
    fx.rPQ.signalSet = carriesNothing;
    xForgetPaths();
    EXPECT_EQ(xFindPath(signal, nullptr, path, &length), -1);
    EXPECT_EQ(length, 0);
    // The fixture outlives the test: it must not keep this frame's array.
    fx.rPQ.signalSet = carried;
    xForgetPaths();
    xReleaseSignal(&signal);
}

TEST(Route, ReceiversByPath)
{
    heBuild();
    SignalRecord *signal = fxSignal(&fx.b, xUndefinedPId, 1);
    xPath path;
    int32_t length = -1;
    // P itself, Q:1, Q:2 and the environment; the sender comes first.
    EXPECT_EQ(xFindReceiverByPath(signal, nullptr, path, &length), 4);
    EXPECT_EQ(signal->receiver, 1);
    EXPECT_EQ(length, 0);
    // A via list leaves the sender out and starts the path.
    IdNode *via[] = {&fx.rPch, nullptr};
    EXPECT_EQ(xFindReceiverByPath(signal, via, path, &length), 1);
    EXPECT_EQ(signal->receiver, xEnvPId);
    EXPECT_EQ(pathOf(path, length), (std::vector<IdNode *>{&fx.P, &fx.rPch, &fx.chOut, xEnvProcessNode}));
    // An entry that does not carry the signal leads nowhere.
    SignalRecord *a = fxSignal(&fx.a, xUndefinedPId, 1);
    EXPECT_EQ(xFindReceiverByPath(a, via, path, &length), 0);
    EXPECT_EQ(a->receiver, xNullPId);
    xReleaseSignal(&a);
    xReleaseSignal(&signal);
}

TEST(Route, OutputAlongAViaList)
{
    heBuild();
    heCopyState(1);
    IdNode *via[] = {&fx.rPch, nullptr};
    xOutput(fxSignal(&fx.b, xUndefinedPId, 1, 5), 100, via);
    EXPECT_TRUE(heReports().empty());
    ASSERT_EQ(heEventKinds(), (std::vector<int>{0, 6}));
    EXPECT_STREQ(heEvents()[0]->text, "*   OUTPUT of b. Receiver: env\n*     Parameter(s) : 5\n");
    EXPECT_EQ(heEvents()[1]->channel, &fx.chOut);
    EXPECT_EQ(xTransitionProgress, 1);
}

TEST(Route, SeveralReceiversWithoutTo)
{
    heBuild();
    heCopyState(1);
    xOutput(fxSignal(&fx.b, xUndefinedPId, 1, 5), 100, nullptr);
    ASSERT_EQ(heReports().size(), 1u);
    EXPECT_STREQ(heReports()[0]->text,
                 "Error in SDL Output of signal b\nSeveral possible receivers found\nSender: P:1\nReceiver: P:1\n");
    EXPECT_EQ(hePort(1).size(), 1u);
}

TEST(Route, CycleEndsWithTheAcyclicResult)
{
    heBuild();
    SignalRecord *signal = fxSignal(&fx.a, 2, 1);
    xPath path;
    int32_t length = -1;
    ASSERT_EQ(xFindPath(signal, nullptr, path, &length), 1);
    std::vector<IdNode *> acyclic = pathOf(path, length);
    signal->receiver = xUndefinedPId;
    int acyclicCount = xFindReceiverByPath(signal, nullptr, path, &length);

    // rPQ and rQP now lead into each other as well.
    IdNode *pq[] = {&fx.rQP, &fx.Q, nullptr};
    IdNode *qp[] = {&fx.rPQ, &fx.P, nullptr};
    fx.rPQ.toId = pq;
    fx.rQP.toId = qp;
    xForgetPaths();
    signal->receiver = 2;
    ASSERT_EQ(xFindPath(signal, nullptr, path, &length), 1);
    EXPECT_EQ(pathOf(path, length), acyclic);
    signal->receiver = xUndefinedPId;
    EXPECT_EQ(xFindReceiverByPath(signal, nullptr, path, &length), acyclicCount);
    EXPECT_EQ(acyclicCount, 3);
    xReleaseSignal(&signal);
}

TEST(Route, TwoPathsToOneInstanceCountOnce)
{
    heBuild();
    extraRoute.kind = xSignalrouteEC;
    extraRoute.name = "extra";
    IdNode *carriesA[] = {&fx.a, nullptr};
    IdNode *toP[] = {&fx.P, nullptr};
    extraRoute.signalSet = carriesA;
    extraRoute.toId = toP;
    IdNode *inward[] = {&fx.rchP, &extraRoute, nullptr};
    fx.chIn.toId = inward;
    heEnvStep(fxSignal(&fx.a, xUndefinedPId, xEnvPId));
    EXPECT_TRUE(heReports().empty());
    EXPECT_EQ(fxInstance(1)->signal->signalNode, &fx.a);
    EXPECT_EQ(heEvents()[0]->channel, &fx.chIn);
}

TEST(Route, ReceiversWithoutToFollowTheInstancesOfTheMoment)
{
    heBuild();
    SignalRecord *signal = fxSignal(&fx.a, xUndefinedPId, xEnvPId);
    xPath path;
    int32_t length = -1;
    const std::vector<IdNode *> expected{xEnvProcessNode, &fx.chIn, &fx.rchP, &fx.P};
    // The routes are searched once; the second search gives the same.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(xFindReceiverByPath(signal, nullptr, path, &length), 1);
        EXPECT_EQ(signal->receiver, 1);
        EXPECT_EQ(pathOf(path, length), expected);
    }
    // With no instance of P left, the same routes lead to no receiver.
    ProcessInstance *p1 = fxInstance(1);
    p1->processNode = &fx.Q;
    EXPECT_EQ(xFindReceiverByPath(signal, nullptr, path, &length), 0);
    EXPECT_EQ(signal->receiver, xNullPId);
    EXPECT_EQ(length, 0);
    p1->processNode = &fx.P;
    EXPECT_EQ(xFindReceiverByPath(signal, nullptr, path, &length), 1);
    EXPECT_EQ(signal->receiver, 1);
    xReleaseSignal(&signal);
}
