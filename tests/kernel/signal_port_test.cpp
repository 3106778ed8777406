/*
 * Checks the input port as a queue ordered by priority, and the life of the signal records in it:
 * sharing, copying, comparing and releasing. Each test starts with fxBuild, makes its records with
 * fxSignal or xGetSignal, and looks at pointers and fields directly. The process nodes and the PId
 * comparison switch are global, so a test that alters them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/signal.h"
#include "tests/support/fx_fixture.h"

namespace {

// Returns the record pointers themselves, so expectations compare identity. Records with the same
// signal, parameters and priority can still be told apart.
std::vector<SignalRecord *> portOrder(ProcessInstance *inst)
{
    std::vector<SignalRecord *> order;
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) order.push_back(s);
    return order;
}

// The priority is set before the record goes into a port, because insertion finds the place by it.
SignalRecord *withPrio(int32_t prio)
{
    SignalRecord *s = fxSignal(&fx.a, 2, 1);
    s->prio = prio;
    return s;
}

}  // namespace

TEST(SignalPort, EqualPrioritiesFirstComeFirstServedBetterFirstWorseLast)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    // The port is not empty after fxBuild: the start-up signal is already there, and it counts as
    // an earlier arrival than all records inserted below.
    SignalRecord *startUp = xPortFirst(q);
    SignalRecord *s1 = withPrio(100), *s2 = withPrio(100), *s3 = withPrio(100);
    SignalRecord *s50 = withPrio(50), *s200 = withPrio(200);
    // A lower number is better. The arrivals are 100, 100, 100, 50, 200: the 50 passes the whole
    // queue, the start-up signal too, the three 100s line up behind the start-up signal in order
    // of arrival, and the 200 goes last.
    for (SignalRecord *s : {s1, s2, s3, s50, s200}) xInsertInInputPort(q, s);
    std::vector<SignalRecord *> expected = {s50, startUp, s1, s2, s3, s200};
    EXPECT_EQ(portOrder(q), expected);
    // The start-up signal is not counted.
    EXPECT_EQ(xInputPortLength(q), 5);
    // Unlinking from the middle leaves the order of the others alone and clears the record's own
    // link. The record then belongs to the test, which has to release it.
    xUnlinkSignal(s2);
    expected = {s50, startUp, s1, s3, s200};
    EXPECT_EQ(portOrder(q), expected);
    EXPECT_EQ(s2->links.next, nullptr);
    xReleaseSignal(&s2);
}

TEST(SignalPort, PortLengthLeavesOutTheStartUpSignal)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 4));
    // Three records are linked in the port here, the start-up signal and the two inserted ones,
    // but only two are counted.
    EXPECT_EQ(xInputPortLength(q), 2);
    // A null instance gives length 0, as an empty port does.
    EXPECT_EQ(xInputPortLength(nullptr), 0);
}

// Every insertion keeps the longest port of the process, an empty port's
// too; a start-up signal does not count.
TEST(SignalPort, InsertionKeepsTheLongestPortOfTheProcess)
{
    fxBuild();
    // The start transitions use up the start-up signals, so the ports of P and Q are empty, which
    // the assertions below confirm before the first insertion into each.
    fxRunStartTransitions();
    // The maxima are fields of the global process nodes, not of the instances, so the old values
    // are kept here and put back at the end.
    int32_t keptP = fx.P.maxQueueLength, keptQ = fx.Q.maxQueueLength;
    fx.P.maxQueueLength = fx.Q.maxQueueLength = 0;
    ProcessInstance *p = fxInstance(1), *q = fxInstance(3);
    ASSERT_EQ(xPortFirst(q), nullptr);
    // A start-up signal put in by hand leaves the maximum at 0. When a follows further down, Q's
    // port holds two records but the maximum becomes 1.
    xInsertInInputPort(q, xGetSignal(&fx.startQ, 3, 1));
    EXPECT_EQ(fx.Q.maxQueueLength, 0);
    ASSERT_EQ(xPortFirst(p), nullptr);
    xInsertInInputPort(p, fxSignal(&fx.a, 1, 2));
    EXPECT_EQ(fx.P.maxQueueLength, 1);
    xInsertInInputPort(p, fxSignal(&fx.b, 1, 2, 4));
    EXPECT_EQ(fx.P.maxQueueLength, 2);
    xInsertInInputPort(q, fxSignal(&fx.a, 3, 1));
    EXPECT_EQ(fx.Q.maxQueueLength, 1);
    EXPECT_EQ(fx.P.maxQueueLength, 2);
    fx.P.maxQueueLength = keptP;
    fx.Q.maxQueueLength = keptQ;
}

// A new record starts with one holder, and two shares make it three. Releases bring it to 2 and 1
// without freeing anything, and the last one gives the block back.
TEST(SignalRecords, ReleaseOfASharedRecordLowersItsCountOnly)
{
    fxBuild();
    SignalRecord *s = fxSignal(&fx.b, 2, 1, 7);
    SignalRecord *holder2 = xShareSignal(s);
    SignalRecord *holder3 = xShareSignal(s);
    EXPECT_EQ(s->shareCount, 3);
    // xReleaseSignal sets the pointer it is given to null, so a second pointer is handed over and
    // s stays usable for reading the count.
    SignalRecord *mine = s;
    xReleaseSignal(&mine);
    EXPECT_EQ(mine, nullptr);
    EXPECT_EQ(holder2, s);
    EXPECT_EQ(s->shareCount, 2);
    xReleaseSignal(&holder2);
    // Counting starts when a single holder is left, so the difference of one block is the record
    // itself.
    int64_t before = xOutstandingKernelBlocks();
    xReleaseSignal(&holder3);
    EXPECT_EQ(xOutstandingKernelBlocks(), before - 1);
}

TEST(SignalRecords, CopyIsUnlinkedAndPrivate)
{
    fxBuild();
    SignalRecord *s = fxSignal(&fx.b, 2, 1, 7);
    s->prio = 42;
    s->word7 = 5;
    s->mscNumber = 9;
    s->channel = &fx.chOut;
    // The source is put in a port first so that it is linked; the null links of the copy then show
    // that links are not taken over.
    xInsertInInputPort(fxInstance(2), s);
    SignalRecord *c = xCopySignal(s);
    EXPECT_NE(c, s);
    EXPECT_EQ(c->links.next, nullptr);
    EXPECT_EQ(c->links.prev, nullptr);
    EXPECT_EQ(c->shareCount, 1);
    EXPECT_EQ(c->prio, 42);
    EXPECT_EQ(c->word7, 5);
    EXPECT_EQ(c->mscNumber, 9);
    EXPECT_EQ(c->channel, &fx.chOut);
    EXPECT_EQ(*reinterpret_cast<int32_t *>(xDataAt(c, fx.b_param.offset)), 7);
    EXPECT_TRUE(xEqSignal(s, c));
    // Only the copy is released here; the source stays linked in Q's port.
    xReleaseSignal(&c);
}

// Records of every size, including those taken from a block given back
// with other bytes in it: a new one is zero but for its header, and a copy
// has every byte of its source but the links and the share count.
TEST(SignalRecords, EveryByteIsClearedOrCopiedWhateverTheSize)
{
    fxBuild();
    for (int32_t size : {xSignalHeaderSize, xSignalHeaderSize + 4, xSignalHeaderSize + 8,
                         xSignalHeaderSize + 12, xSignalHeaderSize + 40}) {
        SCOPED_TRACE(size);
        // The records point to this node, which lives for one round of the loop, so both are
        // released before the round ends.
        xSignalIdNode node{};
        node.kind = xSignalEC;
        node.name = "s";
        node.varSize = size;
        // Two, for the new record and its copy.
        void *dirty[2] = {xAllocBlock((uint32_t)size), xAllocBlock((uint32_t)size)};
        // Both blocks are taken before either is given back, so they are distinct and each can
        // come back, full of 0xA5, as the new record or its copy. A byte that is neither cleared
        // nor copied would then show.
        for (void *&block : dirty) {
            std::memset(block, 0xA5, (size_t)size);
            xFreeBlock(&block, (uint32_t)size);
        }

        SignalRecord *made = xGetSignal(&node, 3, 2);
        // The array must hold the largest size in the loop, the header plus 40 bytes; a larger
        // size in the list needs a larger array.
        alignas(SignalRecord) unsigned char expected[128] = {};
        auto *header = reinterpret_cast<SignalRecord *>(expected);
        header->prio = 100;
        header->receiver = 3;
        header->sender = 2;
        header->signalNode = &node;
        header->shareCount = 1;
        EXPECT_EQ(std::memcmp(made, expected, (size_t)size), 0);

        auto *bytes = reinterpret_cast<unsigned char *>(made);
        // Neighbouring bytes differ: 1, 8, 15 and so on, wrapping at 256, so byte 37 is 260 - 256
        // = 4. Values repeat only after 256 bytes, so a skipped or shifted byte is noticed.
        for (int32_t i = 0; i < size; i++) bytes[i] = (unsigned char)(i * 7 + 1);
        // The pattern has overwritten the header too, so the node pointer is made valid again
        // before the copy. The count of 2 differs from the 1 a copy must have.
        made->signalNode = &node;
        made->shareCount = 2;
        std::memcpy(expected, made, (size_t)size);
        header->links = {nullptr, nullptr};
        header->shareCount = 1;
        SignalRecord *copy = xCopySignal(made);
        EXPECT_EQ(std::memcmp(copy, expected, (size_t)size), 0);
        // With a count of 2 the release would only lower the count, and the links still hold
        // pattern bytes, so both are put right first.
        made->shareCount = 1;
        made->links = {nullptr, nullptr};
        xReleaseSignal(&made);
        xReleaseSignal(&copy);
    }
}

TEST(SignalRecords, Equality)
{
    fxBuild();
    SignalRecord *b1 = fxSignal(&fx.b, 2, 1, 7), *b2 = fxSignal(&fx.b, 2, 1, 7);
    // b3 differs from b1 only in its parameter, 8 against 7, and fromQ only in its sender, 3
    // against 1, so each comparison below tests one difference.
    SignalRecord *b3 = fxSignal(&fx.b, 2, 1, 8), *fromQ = fxSignal(&fx.b, 2, 3, 7);
    SignalRecord *a = fxSignal(&fx.a, 2, 1);
    EXPECT_TRUE(xEqSignal(b1, b2));
    EXPECT_FALSE(xEqSignal(b1, b3));
    EXPECT_FALSE(xEqSignal(b1, a));
    EXPECT_FALSE(xEqSignal(b1, fromQ));
    EXPECT_TRUE(xEqSignalParams(b1, fromQ));
    EXPECT_FALSE(xEqSignal(nullptr, a));
    EXPECT_FALSE(xEqSignal(a, nullptr));
    EXPECT_TRUE(xEqSignal(nullptr, nullptr));
    // The list names parameters by number, stored as pointer values, and ends with null. Leaving
    // out parameter 1 hides the only difference between b1 and b3.
    void *skip[] = {reinterpret_cast<void *>(intptr_t{1}), nullptr};
    EXPECT_TRUE(xEqSignalExcept(b1, b3, skip));
    // The switch is global. While it is off, a different sender no longer makes records unequal;
    // it has to be on again for later comparisons.
    xDisablePIdCompare();
    EXPECT_TRUE(xEqSignal(b1, fromQ));
    xEnablePIdCompare();

    // Timers compare expiry and parameters, never sender or receiver.
    SignalRecord *t1 = xGetSignal(&fx.T, 1, 1), *t2 = xGetSignal(&fx.T, 2, 2);
    *xTimerExpiry(t1) = TimeValue{60, 0};
    *xTimerExpiry(t2) = TimeValue{60, 0};
    EXPECT_TRUE(xEqSignal(t1, t2));
    xTimerExpiry(t2)->s = 61;
    EXPECT_FALSE(xEqSignal(t1, t2));
    // The loop variable is a copy, so only it is set to null; the named pointers must not be used
    // after this line.
    for (SignalRecord *s : {b1, b2, b3, fromQ, a, t1, t2}) xReleaseSignal(&s);
}

TEST(SignalRecords, SortAndListQueries)
{
    fxBuild();
    EXPECT_TRUE(xSignalHasSort(&fx.b, &xIntegerSortNode));
    EXPECT_FALSE(xSignalHasSort(&fx.b, &xBooleanSortNode));
    EXPECT_FALSE(xSignalHasSort(&fx.a, &xIntegerSortNode));
    // A start-up signal's parameters are its process's formal parameters.
    EXPECT_TRUE(xSignalHasSort(&fx.startR, &xBooleanSortNode));

    SignalRecord *b7 = fxSignal(&fx.b, 2, 1, 7), *b8 = fxSignal(&fx.b, 2, 1, 8);
    PtrList list = nullptr;
    // A pointer to an empty list and a null pointer in its place both count as containing nothing.
    EXPECT_FALSE(xListContainsSignal(&list, b7));
    EXPECT_FALSE(xListContainsSignal(nullptr, b7));
    xListAppend(&list, b7);
    EXPECT_TRUE(xListContainsSignal(&list, b7));
    EXPECT_FALSE(xListContainsSignal(&list, b8));
    // Freeing the list does not release the record in it, so b7 is released separately below.
    xListFree(&list);
    xReleaseSignal(&b7);
    xReleaseSignal(&b8);
}

TEST(SignalRecords, RestartPointGoesToTheInnermostLevel)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    // In this test the instance itself is the innermost level, so its own fields receive the
    // symbol, together with the pad function of the node passed in.
    xSetRestartPoint(q, &fx.Q, 11);
    EXPECT_EQ(q->restartSymbol, 11);
    EXPECT_EQ(q->restartFunc, fx.Q.pad);
}
