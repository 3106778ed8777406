/*
 * Drives the verification state machine over small MSCs built by hand and checks the state trees,
 * bindings and messages it produces. Most tests add instances and events to the root MSC, call
 * start() to create the state, feed it environment outputs with envOutput, and read the tree back
 * through waiting and basicsOf. Instances must exist before start(), and their order of creation
 * is the index used for the state's instances. Others build instance or path states directly,
 * without a start state.
 */
#include "tests/mscinput/machine_fixture.h"

#include <cstdlib>

#include "kernel/exitprog.h"

#include "tests/support/forkrun.h"

namespace {

TEST_F(MachineTest, LoopWithoutUpperBoundRepeatsWhileFollowed)
{
    MSCInstance *a = instance("A", &fx.P);
    MSCDiagram *sub = nullptr;
    expression(a, "loop <1,inf> S", &sub);
    start();
    // The sub-MSC holds a single output, so one waiting node means one pass of the loop body is
    // open.
    EXPECT_EQ(waiting(0), 1);
    // The round is the number of the pass that each output opens: the first output finishes pass 1
    // and starts pass 2.
    for (int round = 2; round <= 4; round++) {
        ASSERT_EQ(envOutput(&fx.a, 0), 1);
        // The body again, and beside it the way out of the loop, ended.
        EXPECT_EQ(waiting(0), 1);
        int ended = 0;
        for (MSCInstState *b : basicsOf(0))
            ended += b->ended;
        // There is one way out in each round, not one for every pass finished so far.
        EXPECT_EQ(ended, 1);
    }
    // Counts 1, 2, 3, 4 stand nested around the body.
    int deepest = 0;
    // Each step inwards overwrites the count, so the innermost loop's value remains: 1 at the
    // start plus three outputs gives 4.
    for (MSCInstState *n = state()->instances[0]->tree; n && n->kind == xMscLoop; n = n->body)
        deepest = n->loopCount;
    EXPECT_EQ(deepest, 4);
}

TEST_F(MachineTest, LoopBounds)
{
    struct Row {
        const char *text;
        int waitingAtStart;
        int altsAtRoot;
        int followed;   // outputs the MSC takes before it can only be finished
    };
    // A lower bound of 0 gives two alternatives at the start, entering the loop or passing it by;
    // with <2,2> there is no choice and two outputs are needed. With <0,0> the body can still be
    // followed once. With <3,1>, where the lower bound exceeds the upper, nothing waits and the
    // MSC is verified without any output.
    const Row rows[] = {
        {"loop <0,0> S", 1, 2, 1},
        {"loop <3,1> S", 0, 0, 0},
        {"loop <2,2> S", 1, 0, 2},
        {"loop <0,2> S", 1, 2, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // Each row needs a new root and state. The fixture set up by the framework is torn down
        // first, and the last row's is left for the framework to tear down.
        TearDown();
        SetUp();
        MSCInstance *a = instance("A", &fx.P);
        MSCDiagram *sub = nullptr;
        expression(a, row.text, &sub);
        start();
        EXPECT_EQ(waiting(0), row.waitingAtStart);
        EXPECT_EQ(state()->paths->altCount, row.altsAtRoot);
        int taken = 0;
        // The cap of 5 ends the test if a loop never finishes; the rows expect 2 outputs at most.
        while (waiting(0) > 0 && taken < 5) {
            ASSERT_EQ(envOutput(&fx.a, 0), 1);
            taken++;
        }
        EXPECT_EQ(taken, row.followed);
        EXPECT_EQ(xMSCVerified(state()), 1);
        // One output more than the loop allows violates the MSC.
        EXPECT_EQ(envOutput(&fx.a, 0), 0);
    }
}

TEST_F(MachineTest, HmscStartWithTwoSuccessorsMakesOneSharedChoice)
{
    MSCInstance *a = instance("A", &fx.P);
    MSCInstance *b = instance("B", &fx.Q);
    MSCDiagram *h = xMSCNewDiagram(1, "H", "f.mpr");
    // Makes a node and enters it in H's node list. Kind 0 is used for the start, 1 for the end and
    // 4 for a reference to another MSC.
    auto node = [&](int32_t kind) {
        auto *n = static_cast<HMSCNode *>(xAllocBlock(sizeof(HMSCNode)));
        n->kind = kind;
        n->diagram = h;
        xListAppend(xAsList(&h->nodes), n);
        return n;
    };
    HMSCNode *startNode = node(0), *end = node(1);
    h->startNode = startNode;
    for (const char *name : {"D1", "D2"}) {
        HMSCNode *ref = node(4);
        ref->referenced = xMSCNewDiagram(0, name, "f.mpr");
        ref->referenced->refNode = ref;
        event(axis(ref->referenced, a), xMscEvOut, &fx.a);
        // B has an axis without events in both sub-MSCs, so it takes part in the choice although
        // it does nothing.
        axis(ref->referenced, b);
        xListAppend(xAsList(&startNode->successors), ref);
        xListAppend(xAsList(&ref->successors), end);
    }
    // The root event names the HMSC.
    MSCEvent *refEvent = event(a, xMscEvReference);
    refEvent->referenced = h;
    h->refEvent = refEvent;
    MSCEvent *shared = event(b, xMscEvReference);
    // B's event does not name the HMSC itself but points to A's event, which makes the two a
    // single shared reference.
    shared->master = refEvent;
    start();
    MSCPathState *rootPath = state()->paths;
    ASSERT_EQ(rootPath->kind, xMscPathAlt);
    ASSERT_EQ(rootPath->altCount, 2);
    for (int i = 0; i < 2; i++) {
        MSCInstState *tree = state()->instances[i]->tree;
        ASSERT_EQ(tree->kind, xMscAlt);
        ASSERT_EQ(xListLength(xAsList(&tree->branches)[0]), 2);
        // The pointers themselves must match: both instances hang their branches on the same path
        // states, so deselecting an alternative rules it out for A and B alike.
        EXPECT_EQ(tree->branches[0]->path, rootPath->alts[0]);
        EXPECT_EQ(tree->branches[1]->path, rootPath->alts[1]);
    }
    EXPECT_EQ(xMSCPathChoiceCount(rootPath), 2);
}

TEST_F(MachineTest, SelfReferenceStopsAtTheNestingLimit)
{
    instance("A", &fx.P);
    MSCDiagram *h = xMSCNewDiagram(1, "H", "f.mpr");
    auto *startNode = static_cast<HMSCNode *>(xAllocBlock(sizeof(HMSCNode)));
    auto *ref = static_cast<HMSCNode *>(xAllocBlock(sizeof(HMSCNode)));
    startNode->diagram = ref->diagram = h;
    ref->kind = 4;
    // H refers to itself, so following its nodes would never come to an end without a limit.
    ref->referenced = h;
    xListAppend(xAsList(&startNode->successors), ref);
    xListAppend(xAsList(&h->nodes), startNode);
    xListAppend(xAsList(&h->nodes), ref);
    h->startNode = startNode;
    MSCOperatorNode *x = xMSCNewOperatorNode(xMscOpReference, nullptr, nullptr);
    x->referenced = h;
    MSCInstState *node = xMSCNewInstState(xMscBasic, xMSCNewPathState());
    xMSCEnterDiagram(h, node, 0);
    // Reaching the limit rules out the path instead of failing, and the nesting depth must be back
    // at 0 so that the next entry starts afresh.
    EXPECT_EQ(node->path->deselected, 1);
    EXPECT_EQ(xMSCNestingDepth, 0);
    // The path is freed separately, so its pointer is saved before the node that holds it goes.
    MSCPathState *path = node->path;
    xMSCFreeInstState(&node);
    xMSCFreePathState(&path);
    // The cycle is cut before the release.
    ref->referenced = nullptr;
    x->referenced = nullptr;
    xMSCReleaseOperatorTree(&x);
    xMSCReleaseDiagram(&h);
}

TEST_F(MachineTest, ProcessInstancesBindInNameOrder)
{
    // Q has two instances: the shorter or lower name takes the first.
    instance("Q10", &fx.Q);
    instance("q9", &fx.Q);
    instance("P", &fx.P);
    instance("Q11", &fx.Q);
    instance("E", xEnvProcessNode);
    instance("Ch", &fx.chIn);
    std::string printed = captured([&] { start(); });
    ASSERT_NE(state(), nullptr);
    // Collects the process ids bound to instance i. The list may be null, which means unbound, and
    // otherwise ends at a null entry; the ids are stored directly in the pointer slots.
    auto bound = [&](int i) {
        std::vector<PId> pids;
        for (int j = 0; state()->instances[i]->pids && state()->instances[i]->pids[j]; j++)
            pids.push_back(static_cast<PId>(reinterpret_cast<intptr_t>(state()->instances[i]->pids[j])));
        return pids;
    };
    PId q1 = fxInstance(2)->self, q2 = fxInstance(3)->self;
    // q9 was added after Q10 but has the shorter name, so it takes the first Q process and Q10 the
    // second.
    EXPECT_EQ(bound(1), std::vector<PId>{q1});
    EXPECT_EQ(bound(0), std::vector<PId>{q2});
    EXPECT_EQ(bound(2), std::vector<PId>{fxInstance(1)->self});
    // The third Q instance of the MSC finds none and stays unbound.
    EXPECT_TRUE(bound(3).empty());
    EXPECT_EQ(printed, "Error in MSC file, no matching static process instance Q11:Q\n");
    // The environment instance and the channel instance are both bound to the environment's
    // process id.
    EXPECT_EQ(bound(4), std::vector<PId>{xEnvPId});
    EXPECT_EQ(bound(5), std::vector<PId>{xEnvPId});
}

TEST_F(MachineTest, SystemAndBlockBindEveryProcessInside)
{
    instance("S", &fx.system);
    instance("B", &fx.block);
    start();
    // The three are the one process of P and the two of Q.
    EXPECT_EQ(xListLength(state()->instances[0]->pids), 3);
    EXPECT_EQ(xListLength(state()->instances[1]->pids), 3);
}

TEST_F(MachineTest, UnknownEntityStoresNoState)
{
    instance("V", &fx.P_v);
    std::string printed = captured([&] { start(); });
    EXPECT_EQ(printed, "*** Unknown entity class in xMSCAddStartState: 7\n");
    EXPECT_EQ(state(), nullptr);
}

TEST_F(MachineTest, UpdateLimitWarnsOnce)
{
    // Runs in a child process, so the environment variable and the lowered limit do not reach the
    // other tests, and the output can be compared as a whole.
    ForkResult result = RunInChild([&] {
        setenv("KRVVALInstStateCount", "5", 1);
        // Cleared after setenv so that the limit is taken from the variable again.
        xMSCInstStateLimitValue = 0;
        MSCInstState *node = xMSCNewInstState(xMscBasic, xMSCNewPathState());
        node->ended = 1;
        for (int round = 0; round < 2; round++) {
            // The count starts over, so the second round passes the limit of 5 as well. The
            // expected output still holds one warning, printed at the sixth call of the first
            // round.
            xMSCInstStateUpdateCount = 0;
            for (int k = 0; k < 8; k++)
                xMSCUpdateState_InstState(nullptr, node, 0);
        }
        xExitProgram(0);
    });
    const std::string warning = "\nDEBUG: Break because 6 calls of xMSCUpdateState_InstState\n"
                                "DEBUG: to avoid infinite loop\n\n"
                                "DEBUG: Limit can be increased by setting environment variable "
                                "KRVVALInstStateCount\n\n";
    EXPECT_EQ(result.out, warning);
}

TEST_F(MachineTest, LimitTextThatIsNoPositiveNumberKeepsTheDefault)
{
    EXPECT_EQ(xMSCParseInstStateLimit("5"), 5);
    // Trailing letters and a value too large for 32 bits are rejected as a whole: "12x" does not
    // count as 12.
    for (const char *text : {"0", "-3", "abc", "12x", "", "99999999999"})
        EXPECT_EQ(xMSCParseInstStateLimit(text), 2000) << text;
    EXPECT_EQ(xMSCParseInstStateLimit(nullptr), 2000);
}

TEST_F(MachineTest, PathChoices)
{
    MSCPathState *rootPath = xMSCNewPathState();
    rootPath->kind = xMscPathAlt;
    rootPath->altCount = 2;
    rootPath->alts = static_cast<MSCPathState **>(xAllocBlock(2 * sizeof(MSCPathState *)));
    rootPath->alts[0] = xMSCNewPathState();
    rootPath->alts[1] = xMSCNewPathState();
    EXPECT_EQ(xMSCPathChoiceCount(rootPath), 2);
    // Choices are numbered from 1, so 2 keeps alts[1] and deselects alts[0]. That leaves one way
    // through, and the count drops from 2 to 1.
    xMSCSelectPathChoice(rootPath, 2);
    EXPECT_EQ(rootPath->alts[0]->deselected, 1);
    EXPECT_EQ(rootPath->alts[1]->deselected, 0);
    EXPECT_EQ(xMSCPathChoiceCount(rootPath), 1);
    // Choices are counted through alternatives only; a parallel path still selected below the root
    // is reported as an internal error.
    rootPath->alts[1]->kind = xMscPathPar;
    EXPECT_EQ(captured([&] { xMSCPathChoiceCount(rootPath); }),
              "\nINTERNAL ERROR: Parallel path choice in CountPathChoices\n");
    xMSCFreePathState(&rootPath);
}

}  // namespace
