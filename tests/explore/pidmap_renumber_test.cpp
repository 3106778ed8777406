/*
 * Creates process instances inside and at the end of the instance order and checks that stored
 * PIds follow the shift. The fixture has P:1, Q:1 and Q:2 at PIds 1 to 3; a new R takes 2, so the
 * old 2 and 3 become 3 and 4 in variables, signals, timers, queues, lists and trace events. The
 * allocating cases work on a state from xCopySystemState that shares records with its source, so
 * they also check that shared data is copied before it is changed. The other cases call the
 * substitution directly, with a table indexed by old PId.
 */
#include <gtest/gtest.h>
#include <cstddef>

#include "explore/pidmap.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "monitor/trace_events.h"
#include "tests/support/fx_fixture.h"

namespace {

// The event takes over the caller's share of the signal and joins the global xTransitionEvents,
// where the renumbering has to find it.
TraceEvent *newEvent(int32_t kind, int32_t value, SignalRecord *signal)
{
    auto *e = static_cast<TraceEvent *>(xAllocBlock(sizeof(TraceEvent)));
    e->kind = kind;
    e->value = value;
    e->signalShare = signal;
    xListAppend(reinterpret_cast<PtrList *>(&xTransitionEvents), e);
    return e;
}

// The queue starts with one holder and takes over the caller's share of s.
ChannelQueue *queueWith(SignalRecord *s)
{
    auto *q = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    q->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&q->signals), s);
    return q;
}

}  // namespace

TEST(Renumbering, InsertBeforeMovesEveryPIdOfTheMovedInstances)
{
    fxBuild();  // [env, P:1, Q:1 (2), Q:2 (3)]
    SystemState *root = xCurrentSystemState;
    ProcessInstance *q1 = fxInstance(2), *q2 = fxInstance(3);
    *fxIntVar(q1, &fx.Q_v) = 3;
    q1->sender = 3;
    q1->parent = 1;
    // A negative PId names no instance and is not shifted. This one still changes to 2 later,
    // because Q:1 is the creator and gets R as its offspring.
    q1->offspring = -1;
    *fxIntVar(q2, &fx.Q_v) = -2;
    q2->sender = 2;
    q2->parent = -3;
    xInsertInInputPort(q1, fxSignal(&fx.b, 2, 3, 9));
    SignalRecord *timer = xGetSignal(&fx.T, 2, 2);
    xListAppend(reinterpret_cast<PtrList *>(&root->timers), timer);
    root->channelQueues = static_cast<ChannelQueue **>(xAllocBlock(2 * sizeof(ChannelQueue *)));
    // Index 0 is left without a queue, so the renumbering has to pass over an empty entry.
    root->channelQueues[1] = queueWith(fxSignal(&fx.b, -2, 3, 1));
    root->waitingList = xNewPIdList(1);
    root->waitingList[0] = 3;
    // The list has room for one PId plus the xNullPId that ends it.
    root->waitingList[1] = xNullPId;

    SystemState *s = xCopySystemState(root, -3, -1, -1);
    xCurrentSystemState = s;
    ProcessInstance *p = s->instances[1];
    // Taken after the copy, so it already includes the share held by s.
    int32_t pCount = p->shareCount;
    TraceEvent *created = newEvent(13, 3, nullptr);
    TraceEvent *withSignal = newEvent(4, 0, fxSignal(&fx.a, 3, 2));

    SignalRecord *startUp = xGetSignal(&fx.startR, xUndefinedPId, 2);
    // The creator is passed by its PId before the insertion, 2. R then takes that number and the
    // creator moves to 3, which is why R's parent and the sender of startUp are 3.
    PId r = xAllocInstance(&fx.R, 2, startUp);
    EXPECT_EQ(r, 2);
    ProcessInstance *R = s->instances[2];
    EXPECT_EQ(R->processNode, &fx.R);
    EXPECT_EQ(R->self, 2);
    EXPECT_EQ(R->parent, 3);
    EXPECT_EQ(startUp->sender, 3);
    EXPECT_EQ(startUp->receiver, xUndefinedPId);

    ProcessInstance *n1 = s->instances[3], *n2 = s->instances[4];
    EXPECT_EQ(n1->self, 3);
    EXPECT_EQ(n2->self, 4);
    // The variable held 3, the old PId of Q:2, and follows it to 4. In n2 the -2 stays, although
    // n2 itself has moved.
    EXPECT_EQ(*fxIntVar(n1, &fx.Q_v), 4);
    EXPECT_EQ(n1->sender, 4);
    EXPECT_EQ(n1->parent, 1);
    EXPECT_EQ(n1->offspring, 2);  // the creator's new offspring
    EXPECT_EQ(*fxIntVar(n2, &fx.Q_v), -2);
    EXPECT_EQ(n2->sender, 3);
    EXPECT_EQ(n2->parent, -3);
    SignalRecord *portSignal = xPortFirst(n1);
    EXPECT_EQ(portSignal->receiver, 3);  // the start-up signal of Q:1
    EXPECT_EQ(xPortNext(n1, portSignal)->sender, 4);
    EXPECT_EQ(s->timers[0]->sender, 3);
    EXPECT_EQ(s->timers[0]->receiver, 3);
    EXPECT_EQ(s->channelQueues[1]->signals[0]->sender, 4);
    EXPECT_EQ(s->channelQueues[1]->signals[0]->receiver, -2);
    // The old entries 1, 2, 3 become 1, 3, 4; the new instance is not among them.
    EXPECT_EQ(s->readyList[0], 1);
    EXPECT_EQ(s->readyList[1], 3);
    EXPECT_EQ(s->readyList[2], 4);
    EXPECT_EQ(s->waitingList[0], 4);
    EXPECT_EQ(created->value, 4);
    EXPECT_EQ(withSignal->signalShare->receiver, 4);
    EXPECT_EQ(withSignal->signalShare->sender, 3);

    // The source state is untouched; P held no changed PId and stays shared.
    EXPECT_EQ(root->instances[2]->self, 2);
    EXPECT_EQ(root->waitingList[0], 3);
    EXPECT_EQ(root->readyList[1], 2);
    EXPECT_EQ(*fxIntVar(root->instances[2], &fx.Q_v), 3);
    EXPECT_EQ(root->timers[0]->sender, 2);
    EXPECT_EQ(root->channelQueues[1]->signals[0]->sender, 3);
    // The same record with the same count: P was neither copied nor released on the way.
    EXPECT_EQ(s->instances[1], p);
    EXPECT_EQ(p->shareCount, pCount);
    // The new instance and the moved ones are private to the current state.
    EXPECT_EQ(xInstanceTouchedCount, 5);
    EXPECT_TRUE(xInstanceTouched[2]);
    xReleaseSignal(&startUp);
}

TEST(Renumbering, HighestOrderAppendsAndChangesNothing)
{
    fxBuild();
    SystemState *s = xCopySystemState(xCurrentSystemState, -3, -1, -1);
    xCurrentSystemState = s;
    ProcessInstance *before[4];
    for (int i = 0; i < 4; i++) before[i] = s->instances[i];
    SignalRecord *startUp = xGetSignal(&fx.startQ, xUndefinedPId, 2);
    // A further Q goes behind the existing ones and gets 4, so no old PId shifts. Of the records
    // compared here, just the creator's is replaced, because its offspring is written.
    EXPECT_EQ(xAllocInstance(&fx.Q, 2, startUp), 4);
    for (int i = 0; i < 2; i++) EXPECT_EQ(s->instances[i], before[i]);
    EXPECT_EQ(s->instances[3], before[3]);
    EXPECT_NE(s->instances[2], before[2]);  // its Offspring was set
    EXPECT_EQ(s->instances[2]->offspring, 4);
    EXPECT_EQ(startUp->sender, 2);
    xReleaseSignal(&startUp);
}

TEST(Renumbering, SignalSubstitutionLeavesSpecialPIds)
{
    fxBuild();
    // The index is the old PId and the entry the new one: 2 becomes 3 and 3 becomes 4. Zero and
    // negative PIds must be kept without a lookup, as -1 would read in front of the table.
    int32_t map[4] = {0, 1, 3, 4};
    for (PId special : {0, -1, -2, -3}) {
        SignalRecord *s = fxSignal(&fx.a, special, 2);
        xSubstPIdInSignal(map, 4, s);
        EXPECT_EQ(s->receiver, special);
        EXPECT_EQ(s->sender, 3);
        xReleaseSignal(&s);
    }
    EXPECT_TRUE(xContainPIds(&xPidSortNode));
    EXPECT_FALSE(xContainPIds(&xIntegerSortNode));
}

TEST(Renumbering, PIdsInsideStructuredValues)
{
    fxBuild();
    struct Pair {
        int32_t count;
        PId who;
        PId others[2];
    };
    static xArrayTypeInfo pidArray = {{xArray_Type, 0, 8, nullptr, "Pids", nullptr, nullptr},
                                      &xPidTypeInfo, 2, &xIntegerTypeInfo, 0};
    static const xStructComponent components[] = {
        {&xIntegerTypeInfo, "count", offsetof(Pair, count), nullptr},
        {&xPidTypeInfo, "who", offsetof(Pair, who), nullptr},
        {&pidArray, "others", offsetof(Pair, others), nullptr},
    };
    static xStructTypeInfo pairType = {{xStruct_Type, 0, sizeof(Pair), nullptr, "Pair", nullptr, nullptr},
                                       components, 3};
    static xSortIdNode sort{};
    sort.kind = xSortEC;
    sort.name = "Pair";
    sort.sortSize = sizeof(Pair);
    sort.sortClass = xStruct_Sort;
    sort.typeInfo = &pairType;
    EXPECT_TRUE(xContainPIds(&sort));
    // count holds the same 2 as who, so a substitution that ignored the component types would turn
    // it into 3. who goes from 2 to 3, and the array {3, -2} becomes {4, -2}.
    Pair v{2, 2, {3, -2}};
    int32_t map[4] = {0, 1, 3, 4};
    xSubstPIdInValue(map, 4, &v, &sort);
    EXPECT_EQ(v.count, 2);
    EXPECT_EQ(v.who, 3);
    EXPECT_EQ(v.others[0], 4);
    EXPECT_EQ(v.others[1], -2);
}

TEST(Renumbering, SharedOwnAreaIsMadePrivateFirst)
{
    fxBuild();
    static xSortIdNode ownPId{};
    ownPId.kind = xSortEC;
    ownPId.name = "OwnPId";
    ownPId.sortSize = sizeof(void *);
    ownPId.sortClass = xOwn_Sort;
    ownPId.parentSort = &xPidSortNode;
    xContainsOwn = 1;
    SystemState *root = xCurrentSystemState;
    auto *entry = static_cast<UserArea *>(xAllocBlock(sizeof(UserArea)));
    entry->sort = &ownPId;
    entry->area = xAllocBlock(sizeof(PId));
    *static_cast<PId *>(entry->area) = 2;
    entry->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&root->areas), entry);

    SystemState *s = xCopySystemState(root, -3, -1, -1);
    ASSERT_EQ(s->areas[0], entry);
    // Both states now hold the one entry, so writing the new PId through it would change root as
    // well.
    EXPECT_EQ(entry->shareCount, 2);
    xCurrentSystemState = s;
    SignalRecord *startUp = xGetSignal(&fx.startR, xUndefinedPId, 2);
    xAllocInstance(&fx.R, 2, startUp);
    // s gets an entry of its own with the 2 changed to 3, while root keeps the old value and
    // becomes the only holder of the old entry.
    EXPECT_NE(s->areas[0], entry);
    EXPECT_EQ(*static_cast<PId *>(s->areas[0]->area), 3);
    EXPECT_EQ(*static_cast<PId *>(entry->area), 2);
    EXPECT_EQ(entry->shareCount, 1);
    xReleaseSignal(&startUp);
}
