/*
 * Checks that a state given up with xSpareSystemState is reused for the next copy, and that the
 * result cannot be told from a plain copy. Each case builds a source and a spare that differ in
 * one way, such as instances, timers or queues. The expected share counts are worked out while the
 * spare still holds its records; then the copy is made and compared pointer by pointer. Block
 * counts at the end show that spares and their records are released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "explore/instcopy.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

// A private instance more at the end of the table.
void addInstance(SystemState *s)
{
    // The new record is held by this state alone, so its share count is set to 1 before it joins
    // the table.
    ProcessInstance *extra = xCopyInstance(s->instances[1]);
    extra->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&s->instances), extra);
}

// A signal in channel 1's queue, put there as a channel output does.
void queueSignal(SystemState *s)
{
    xResetTouchedFlags(s);
    // The touch has to come before the append: when the state shares its queue with another one,
    // the signal must go into a queue of its own.
    xTouchSystemState(s, xUndefinedPId, -1, 1);
    xAppendToChannelQueue(&s->channelQueues[1], fxSignal(&fx.b, -2, 1, 7));
}

// A state that the kernel has changed after its copy: one instance of its
// own in another state, out of the ready list.
SystemState *editedCopy(SystemState *from, PId pid)
{
    SystemState *s = xCopySystemState(from, pid, -1, -1);
    s->instances[pid]->state = FX_SAVE_A;
    // The ready-list removal acts on the current state, so s is made current for that one call and
    // the former state is put back.
    SystemState *current = xCurrentSystemState;
    xCurrentSystemState = s;
    xRemoveFromReadyList(s->instances[pid]);
    xCurrentSystemState = current;
    return s;
}

// The share counts that each record of `source` would have after a plain
// copy, with `spare` freed first.
std::map<void *, int32_t *> sharesOf(SystemState *s)
{
    // Maps each record to the address of its count and not to the value, so a map taken earlier or
    // later reads the count as it stands. Null lists and absent queues are skipped.
    std::map<void *, int32_t *> shares;
    for (int i = 1; i < xInstanceCount(s); i++) shares[s->instances[i]] = &s->instances[i]->shareCount;
    for (SignalRecord **t = s->timers; t && *t; t++) shares[*t] = &(*t)->shareCount;
    for (PId *list : {s->readyList, s->waitingList})
        if (list) shares[list] = &xPIdListShares(list);
    for (int c = 0; s->channelQueues && c < xChannelCount; c++)
        if (ChannelQueue *q = s->channelQueues[c]) shares[q] = &q->shareCount;
    return shares;
}

// Must run before the spare is given up, since it reads the spare's records.
std::map<void *, int32_t> expectedShares(SystemState *source, SystemState *spare)
{
    std::map<void *, int32_t> expected;
    std::map<void *, int32_t *> held = sharesOf(spare);
    // The spare's share goes away and the new copy adds one. An instance held by the fixture's
    // state, the root and the spare gives 3 - 1 + 1 = 3; one that the spare has replaced with its
    // own gives 2 - 0 + 1 = 3.
    for (auto [record, count] : sharesOf(source)) expected[record] = *count - (int32_t)held.count(record) + 1;
    return expected;
}

// make may hand back the root itself as the source, which the clean-up in the test has to allow
// for.
struct SpareCase {
    const char *name;
    // Makes the source and the state given up, from a copy of the root.
    std::function<void(SystemState *root, SystemState **source, SystemState **spare)> make;
};

}  // namespace

TEST(SpareStates, CopyMadeFromASpareHoldsWhatAPlainCopyHolds)
{
    const SpareCase cases[] = {
        {"the spare's parent",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             *spare = editedCopy(root, 2);
         }},
        {"the spare's grandparent",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             // The middle state is freed right away, so the spare differs from the source in two
             // instances and its direct parent is gone.
             SystemState *middle = editedCopy(root, 2);
             *spare = editedCopy(middle, 3);
             xFreeSystemState(middle);
         }},
        {"a sibling of the spare's parent",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = editedCopy(root, 1);
             *spare = editedCopy(root, 2);
         }},
        {"a source with one instance more",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = xCopySystemState(root, xUndefinedPId, -1, -1);
             addInstance(*source);
             *spare = editedCopy(root, 2);
         }},
        {"a source with one instance fewer",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             *spare = editedCopy(root, 2);
             addInstance(*spare);
         }},
        {"timers that the spare lacks",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = xCopySystemState(root, xUndefinedPId, -1, -1);
             fxAddTimers(*source, 2);
             *spare = editedCopy(root, 2);
         }},
        {"a timer of the spare's own",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             // The timers join the root before the copy, so the spare shares timer 0 and has its
             // own record for timer 1.
             fxAddTimers(root, 2);
             *spare = xCopySystemState(root, xUndefinedPId, 1, -1);
         }},
        {"a timer fewer in the source",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             fxAddTimers(root, 1);
             *spare = xCopySystemState(root, xUndefinedPId, -1, -1);
             // Added after the copy, so the spare's timer list is one longer than the source's and
             // the surplus has to go.
             fxAddTimers(*spare, 1);
         }},
        {"a queue of the spare's own",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = root;
             *spare = xCopySystemState(root, xUndefinedPId, -1, -1);
             queueSignal(*spare);
         }},
        {"a queue that the spare lacks",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = xCopySystemState(root, xUndefinedPId, -1, -1);
             queueSignal(*source);
             *spare = editedCopy(root, 2);
         }},
        {"queues of both",
         [](SystemState *root, SystemState **source, SystemState **spare) {
             *source = xCopySystemState(root, xUndefinedPId, -1, -1);
             queueSignal(*source);
             *spare = xCopySystemState(*source, xUndefinedPId, -1, -1);
             // The spare starts with the source's queue, and the second signal forces it onto its
             // own: one signal in the source, two in the spare.
             queueSignal(*spare);
         }},
    };
    for (const SpareCase &c : cases) {
        SCOPED_TRACE(c.name);
        fxBuild();
        int64_t blocks = xOutstandingKernelBlocks();
        SystemState *root = xCopySystemState(xCurrentSystemState, xUndefinedPId, -1, -1);
        SystemState *source = nullptr, *spare = nullptr;
        c.make(root, &source, &spare);
        // Taken before xSpareSystemState, because the spare's records must not be relied on
        // afterwards.
        std::map<void *, int32_t> expected = expectedShares(source, spare);

        xSpareSystemState(spare);
        SystemState *copy = xCopySystemState(source, xUndefinedPId, -1, -1);
        EXPECT_EQ(copy, spare);   // made from the spare
        EXPECT_EQ(xCopyTargetState, copy);
        EXPECT_EQ(xCopySourceState, source);
        ASSERT_EQ(xInstanceCount(copy), xInstanceCount(source));
        // Compares pointers, not contents: an unchanged instance has to be the very record of the
        // source. Slot 0 is included here.
        for (int i = 0; i < xInstanceCount(source); i++) EXPECT_EQ(copy->instances[i], source->instances[i]) << i;
        ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(copy->timers)),
                  xListLength(reinterpret_cast<PtrList>(source->timers)));
        for (int i = 0; source->timers && source->timers[i]; i++) EXPECT_EQ(copy->timers[i], source->timers[i]) << i;
        EXPECT_EQ(copy->readyList, source->readyList);
        EXPECT_EQ(copy->waitingList, source->waitingList);
        for (int ch = 0; ch < xChannelCount; ch++)
            EXPECT_EQ(copy->channelQueues[ch], source->channelQueues ? source->channelQueues[ch] : nullptr) << ch;
        // The counts are read anew from the source, so a share that the reuse forgot to drop or to
        // take shows up as a difference.
        for (auto [record, count] : sharesOf(source)) EXPECT_EQ(*count, expected[record]);
        EXPECT_TRUE(xEqSystemState(copy, source));

        // The copy is written as any other copy: its own instance only.
        xTouchSystemState(copy, 1, -1, -1);
        EXPECT_NE(copy->instances[1], source->instances[1]);
        copy->instances[1]->state = FX_NONE;
        EXPECT_FALSE(xEqSystemState(copy, source));

        xFreeSystemState(copy);
        // In several cases source and root are one state, which must be freed once.
        if (source != root) xFreeSystemState(source);
        xFreeSystemState(root);
        // Spares still being kept hold blocks, so they are released before the count is compared.
        xFreeSpareStates();
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
    }
}

TEST(SpareStates, LatestSpareIsTakenFirstAndTheRestAreFreedAtTheEnd)
{
    fxBuild();
    int64_t blocks = xOutstandingKernelBlocks();
    SystemState *root = xCopySystemState(xCurrentSystemState, xUndefinedPId, -1, -1);
    std::vector<SystemState *> given;
    for (int i = 0; i < 3; i++) given.push_back(editedCopy(root, 1 + i));
    for (SystemState *s : given) xSpareSystemState(s);
    SystemState *a = xCopySystemState(root, xUndefinedPId, -1, -1);
    SystemState *b = xCopySystemState(root, xUndefinedPId, -1, -1);
    // The spares come back in reverse order: given[2], then given[1]. given[0] is still kept and
    // goes with xFreeSpareStates below.
    EXPECT_EQ(a, given[2]);
    EXPECT_EQ(b, given[1]);
    for (SystemState *s : {a, b}) {
        // Each spare had an instance in another state and a shorter ready list; equality with the
        // root shows that both edits are undone.
        EXPECT_TRUE(xEqSystemState(s, root));
        xFreeSystemState(s);
    }
    // Far more than a search stack holds: those beyond the room are freed.
    given.clear();
    // The edited instance cycles through 1, 2 and 3, so the spares differ from the root in
    // different slots.
    for (int i = 0; i < 1000; i++) given.push_back(editedCopy(root, 1 + i % 3));
    for (SystemState *s : given) xSpareSystemState(s);
    xFreeSpareStates();
    xFreeSystemState(root);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}
