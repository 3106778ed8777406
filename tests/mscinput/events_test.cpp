/*
 * Checks how one traced event is judged against an event of an MSC, and how that verdict moves the
 * verification state. A verdict of 0 is a contradiction, 1 a match and 2 neutral. The fixture lays
 * out four instances, and their creation order gives the indexes used throughout. The direct
 * checks judge loose events; the later tests swap in a hand-built state tree, send an event
 * through the update and then inspect the tree together with its path states.
 */
#include "tests/mscinput/machine_fixture.h"

namespace {

// Stores the integers themselves in the list's pointer slots, so an entry must never be
// dereferenced. In the table below, 1 makes the parameter count in the comparison and 2 leaves it
// out.
PtrList presence(std::initializer_list<int> entries)
{
    PtrList list = nullptr;
    for (int e : entries)
        xListAppend(&list, reinterpret_cast<void *>(static_cast<intptr_t>(e)));
    return list;
}

class EventsTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // Instance 0 stands for P, 1 for the block (P and both Q), 2 for the
        // outward channel, 3 for the environment.
        p = instance("P", &fx.P);
        blk = instance("B", &fx.block);
        ch = instance("Ch", &fx.chOut);
        env = instance("env_0", xEnvProcessNode);
        // Comes after all four instances exist, because tests index state()->instances with 0 to
        // 3.
        start();
    }
    SignalRecord *signal(xSignalIdNode *node, PId receiver, PId sender, int32_t value = 0)
    {
        SignalRecord *s = fxSignal(node, receiver, sender, value);
        signals.push_back(s);
        return s;
    }
    // An event of the MSC (not on any axis: only its fields are read).
    MSCEvent *mscEvent(MSCInstance *owner, int32_t kind, xSignalIdNode *node, int32_t value = 0,
                       PtrList given = nullptr)
    {
        MSCEvent *e = event(owner, kind);
        // A stop has no signal, so its node is null and no record is made. Otherwise the record
        // carries just the signal type and parameter; both process ids stay null.
        if (node)
            e->signal = fxSignal(node, xNullPId, xNullPId, value);
        e->presence = given;
        return e;
    }
    int satisfies(int32_t kind, SignalRecord *s, MSCEvent *m, int index, IdNode *channel = nullptr, int32_t value = 0)
    {
        // Zeroing leaves the fields not set here, such as text, null.
        TraceEvent e = {};
        e.kind = kind;
        e.signal = s;
        e.channel = channel;
        e.value = value;
        return xMSCSatisfiesEvent(&e, m, state(), index);
    }
    MSCInstance *p, *blk, *ch, *env;
};

TEST_F(EventsTest, SatisfiesTable)
{
    PId q1 = fxInstance(2)->self;
    MSCEvent *outA = mscEvent(p, xMscEvOut, &fx.a);
    MSCEvent *outB7 = mscEvent(p, xMscEvOut, &fx.b, 7, presence({1}));
    MSCEvent *outB8 = mscEvent(p, xMscEvOut, &fx.b, 8, presence({1}));
    MSCEvent *outBAny = mscEvent(p, xMscEvOut, &fx.b, 0, presence({2}));
    MSCEvent *inA = mscEvent(ch, xMscEvIn, &fx.a);
    MSCEvent *stop = mscEvent(p, xMscEvStop, nullptr);
    MSCEvent *selfOut = mscEvent(blk, xMscEvOut, &fx.a);
    // The block covers both ends of a signal from P to a Q, so the partner decides: the block
    // itself gives a match, while env gives the neutral 2 rather than a contradiction.
    selfOut->partnerInstance = blk;
    MSCEvent *otherOut = mscEvent(blk, xMscEvOut, &fx.a);
    otherOut->partnerInstance = env;
    struct Row {
        const char *name;
        int kind;
        SignalRecord *signal;
        MSCEvent *m;
        int index;
        int timerLevel;
        IdNode *channel;
        int expected;
    };
    // The traced b carries 7. outB7 takes it, outB8 refuses it, and outBAny takes it although its
    // own value is 0, because its parameter is omitted.
    const Row rows[] = {
        {"output to a process of no MSC instance", 0, signal(&fx.a, 9, 1), outA, 0, 1, nullptr, 2},
        {"env output matching", 2, signal(&fx.a, 1, xEnvPId), outA, 3, 1, nullptr, 1},
        {"env output of another signal", 2, signal(&fx.b, 1, xEnvPId, 7), outA, 3, 1, nullptr, 0},
        {"given parameter equal", 2, signal(&fx.b, 1, xEnvPId, 7), outB7, 3, 1, nullptr, 1},
        {"given parameter differs", 2, signal(&fx.b, 1, xEnvPId, 7), outB8, 3, 1, nullptr, 0},
        {"omitted parameter", 2, signal(&fx.b, 1, xEnvPId, 7), outBAny, 3, 1, nullptr, 1},
        {"timer set, level 0", 15, signal(&fx.T, 1, 1), outA, 0, 0, nullptr, 2},
        {"timer set, level 1", 15, signal(&fx.T, 1, 1), outA, 0, 1, nullptr, 2},
        {"timer set, level 2", 15, signal(&fx.T, 1, 1), outA, 0, 2, nullptr, 0},
        {"message to self, partner itself", 0, signal(&fx.a, q1, 1), selfOut, 1, 1, nullptr, 1},
        {"message to self, partner another", 0, signal(&fx.a, q1, 1), otherOut, 1, 1, nullptr, 2},
        {"received by env over the channel", 6, signal(&fx.a, xEnvPId, 1), inA, 2, 1, &fx.chOut, 1},
        {"received by env over another", 6, signal(&fx.a, xEnvPId, 1), inA, 2, 1, &fx.rPQ, 0},
        {"stop at a stop", 23, nullptr, stop, 0, 1, nullptr, 1},
        {"stop of a process elsewhere", 23, nullptr, outA, 0, 1, nullptr, 0},
        {"stop of a block elsewhere", 23, nullptr, outA, 1, 1, nullptr, 2},
        {"kind the check ignores", 4, signal(&fx.a, 1, 1), outA, 0, 1, nullptr, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // This level is a global, so each row sets it, even those without a timer. A timer set
        // against outA is neutral at levels 0 and 1 and a contradiction at 2.
        xTimerCheckLevel = row.timerLevel;
        // The stop rows have no signal to write to. For the others the channel goes into the
        // record as well as into the trace event, so that the two agree.
        if (row.signal)
            row.signal->channel = static_cast<xChannelIdNode *>(row.channel);
        EXPECT_EQ(satisfies(row.kind, row.signal, row.m, row.index, row.channel), row.expected);
    }
}

TEST_F(EventsTest, OutputAndInputShareTheBoundNumber)
{
    MSCEvent *out = mscEvent(env, xMscEvOut, &fx.a);
    MSCEvent *in = mscEvent(p, xMscEvIn, &fx.a);
    out->partner = in;
    in->partner = out;
    // Both numbers start at 0, so the 41 found on the input later can only have come from matching
    // the output.
    in->signal->mscVerifyNumber = out->signal->mscVerifyNumber = 0;
    SignalRecord *sent = signal(&fx.a, 1, xEnvPId);
    sent->mscVerifyNumber = 41;
    EXPECT_EQ(satisfies(2, sent, out, 3), 1);
    EXPECT_EQ(in->signal->mscVerifyNumber, 41);
    // The input is matched by that number alone.
    EXPECT_EQ(satisfies(26, sent, in, 0), 1);
    SignalRecord *other = signal(&fx.a, 1, xEnvPId);
    other->mscVerifyNumber = 42;
    EXPECT_EQ(satisfies(26, other, in, 0), 0);
    // The number 42 still differs from 41, but a stopped sender turns the contradiction into a
    // neutral verdict.
    other->sender = xStoppedPId;
    EXPECT_EQ(satisfies(26, other, in, 0), 2);
}

// A par node with two basic parts on fresh path states.
MSCInstState *parOf(MSCVerifState *state, MSCEvent *left, MSCEvent *right)
{
    // Turns the root path state itself into the par, so callers put a fresh one in state->paths
    // first.
    MSCPathState *s = state->paths;
    s->kind = xMscPathPar;
    s->parCount = 2;
    s->parts = static_cast<MSCPathState **>(xAllocBlock(2 * sizeof(MSCPathState *)));
    MSCInstState *par = xMSCNewInstState(xMscPar, s);
    MSCEvent *events[2] = {left, right};
    for (int k = 0; k < 2; k++) {
        // Branch k of the tree and part k of the path state belong together: the branch is built
        // on parts[k] and appended in the same order. Code that splits or prunes must keep this
        // pairing.
        s->parts[k] = xMSCNewPathState();
        MSCInstState *b = xMSCNewInstState(xMscBasic, s->parts[k]);
        b->event = events[k];
        b->instance = events[k]->instance;
        xListAppend(xAsList(&par->branches), b);
    }
    return par;
}

TEST_F(EventsTest, ParTakesAnEventInOnePartOrSplits)
{
    MSCEvent *outA1 = mscEvent(env, xMscEvOut, &fx.a), *outA2 = mscEvent(env, xMscEvOut, &fx.a);
    MSCEvent *outB = mscEvent(env, xMscEvOut, &fx.b, 0, presence({2}));
    // Tree nodes point into the path states, so the tree is freed before them, and parOf then
    // builds both anew.
    xMSCFreeInstState(&state()->instances[3]->tree);
    xMSCFreePathState(&state()->paths);
    state()->paths = xMSCNewPathState();
    state()->instances[3]->tree = parOf(state(), outA1, outB);
    // b contradicts outA1 and matches outB, so just one part can take it and no alternative is
    // needed.
    EXPECT_EQ(envOutput(&fx.b, 3, 5), 1);
    MSCInstState *tree = state()->instances[3]->tree;
    // Only the part of b moved; having ended, it is pruned away.
    ASSERT_EQ(tree->kind, xMscPar);
    ASSERT_EQ(xListLength(xAsList(&tree->branches)[0]), 1);
    EXPECT_EQ(tree->branches[0]->event, outA1);

    // Both parts can take a: two alternatives, each a par on fresh ids.
    xMSCFreeInstState(&state()->instances[3]->tree);
    xMSCFreePathState(&state()->paths);
    state()->paths = xMSCNewPathState();
    state()->instances[3]->tree = parOf(state(), outA1, outA2);
    // Read after parOf has made its own path states, so an id from here on belongs to the split.
    int32_t firstNew = xMSCPathStateCounter;
    EXPECT_EQ(envOutput(&fx.a, 3), 1);
    MSCPathState *s = state()->paths;
    ASSERT_EQ(s->kind, xMscPathAlt);
    ASSERT_EQ(s->altCount, 2);
    // The root object was the par and is now the alt, so its old count of 2 must be cleared.
    EXPECT_EQ(s->parCount, 0);
    EXPECT_EQ(s->alts[0]->kind, xMscPathPar);
    EXPECT_EQ(s->alts[1]->kind, xMscPathPar);
    EXPECT_GE(s->alts[1]->id, firstNew);
    EXPECT_GE(s->alts[1]->parts[0]->id, firstNew);
    tree = state()->instances[3]->tree;
    ASSERT_EQ(tree->kind, xMscAlt);
    MSCInstState *one = tree->branches[0], *two = tree->branches[1];
    EXPECT_EQ(one->path, s->alts[0]);
    EXPECT_EQ(two->path, s->alts[1]);
    // Alternative one advanced the left part and kept the right; alternative two did the reverse.
    EXPECT_EQ(one->branches[0]->event, outA1->next);
    EXPECT_EQ(one->branches[1]->event, outA2);
    EXPECT_EQ(two->branches[0]->event, outA1);
    EXPECT_EQ(two->branches[1]->event, outA2->next);
    EXPECT_EQ(two->branches[1]->path, s->alts[1]->parts[1]);
}

TEST_F(EventsTest, EventNeutralInEveryPartLeavesTheParAsItWas)
{
    MSCEvent *outA1 = mscEvent(env, xMscEvOut, &fx.a), *outA2 = mscEvent(env, xMscEvOut, &fx.a);
    xMSCFreeInstState(&state()->instances[0]->tree);
    xMSCFreePathState(&state()->paths);
    state()->paths = xMSCNewPathState();
    state()->instances[0]->tree = parOf(state(), outA1, outA2);
    // A timer set at level 1 is neutral for both parts.
    xTimerCheckLevel = 1;
    SignalRecord *timer = signal(&fx.T, 1, 1);
    TraceEvent e = {};
    e.kind = 15;
    e.signal = timer;
    // The hint is global: 0 picks the instance whose tree was replaced, and -1 is put back
    // afterwards.
    xMSCInstanceHint = 0;
    // The update reports 1 although each part by itself is neutral, and it must print nothing. The
    // lone event in the next test reports 2 instead.
    std::string printed = captured([&] { EXPECT_EQ(xMSCUpdateStateOnEvent(&e, state()), 1); });
    xMSCInstanceHint = -1;
    EXPECT_EQ(printed, "");
    EXPECT_EQ(state()->paths->deselected, 0);
    EXPECT_EQ(state()->instances[0]->tree->branches[0]->event, outA1);
    // At level 2 both contradict: the par is deselected.
    xTimerCheckLevel = 2;
    xMSCInstanceHint = 0;
    EXPECT_EQ(xMSCUpdateStateOnEvent(&e, state()), 0);
    xMSCInstanceHint = -1;
}

TEST_F(EventsTest, ResetThatRemovedNothingIsNoEvent)
{
    MSCEvent *reset = mscEvent(p, xMscEvReset, &fx.T);
    xMSCFreeInstState(&state()->instances[0]->tree);
    state()->instances[0]->tree = xMSCNewInstState(xMscBasic, state()->paths);
    state()->instances[0]->tree->event = reset;
    state()->instances[0]->tree->instance = p;
    SignalRecord *timer = signal(&fx.T, 1, 1);
    TraceEvent e = {};
    e.kind = 18;
    e.signal = timer;
    e.text = const_cast<char *>("*     No timer removed\n");
    xMSCInstanceHint = 0;
    // Only the text differs between the two calls. The first leaves the state at reset, so the
    // second can reuse it and step to reset->next.
    EXPECT_EQ(xMSCUpdateStateOnEvent(&e, state()), 2);
    EXPECT_EQ(state()->instances[0]->tree->event, reset);
    e.text = const_cast<char *>("*     Timer of type T removed\n");
    EXPECT_EQ(xMSCUpdateStateOnEvent(&e, state()), 1);
    EXPECT_EQ(state()->instances[0]->tree->event, reset->next);
    xMSCInstanceHint = -1;
}

}  // namespace
