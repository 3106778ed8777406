/*
 * Builds root states, copies them and frees both sides, to pin down who owns an area and when it
 * goes. An Own area is listed through one shared, counted entry, while a Ref area is duplicated
 * for each state. newRootState makes its state current and areas are registered in the current
 * state, so the root has to exist before its area does. Leaks show up in the count of outstanding
 * kernel blocks.
 */
#include <gtest/gtest.h>

#include "explore/refcheck.h"
#include "explore/state.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/runtime.h"
#include "tests/explore/refcheck_world.h"

namespace {

int entries(SystemState *s) { return xListLength(reinterpret_cast<PtrList>(s->areas)); }

// The entry lands in the current state, whatever root is passed, so call this while root is still
// current. Variable o then holds the same pointer as the entry.
int32_t *ownArea(SystemState *root, int32_t value)
{
    auto *area = static_cast<int32_t *>(xAllocBlock(sizeof(int32_t)));
    *area = value;
    rw::registerArea(area, &dv::OwnIntSort);
    rw::var<int32_t *>(rw::instanceOf(root), rw::world.o) = area;
    return area;
}

}  // namespace

// Two states share the instance and the Own entry; the area goes with the
// last state that lists it, whichever is freed first.
TEST(SharedAreas, OwnEntryIsFreedWithTheLastStateThatListsIt)
{
    for (int rootFirst = 0; rootFirst < 2; rootFirst++) {
        xContainsOwn = 1;
        SystemState *root = rw::newRootState();
        int64_t before = xOutstandingKernelBlocks();
        int32_t *area = ownArea(root, 7);
        SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
        ASSERT_EQ(copy->areas[0], root->areas[0]);
        EXPECT_EQ(root->areas[0]->shareCount, 2);
        xCurrentSystemState = copy;
        SystemState *first = rootFirst ? root : copy;
        SystemState *last = rootFirst ? copy : root;
        xFreeSystemState(first);
        ASSERT_EQ(entries(last), 1);
        EXPECT_EQ(last->areas[0]->shareCount, 1);
        EXPECT_EQ(*area, 7);
        EXPECT_EQ(rw::var<int32_t *>(rw::instanceOf(last), rw::world.o), area);
        xFreeSystemState(last);
        // The baseline was taken with the root in place, so three of its blocks are missing here;
        // area, entry and copy came later and must leave nothing behind.
        EXPECT_EQ(xOutstandingKernelBlocks(), before - 3);
        EXPECT_TRUE(rw::reportTexts().empty());
    }
}

TEST(SharedAreas, FreeingAStateForgetsItAsCopySourceAndTarget)
{
    SystemState *root = rw::newRootState();
    SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
    ASSERT_EQ(xCopySourceState, root);
    ASSERT_EQ(xCopyTargetState, copy);
    xFreeSystemState(copy);
    EXPECT_EQ(xCopyTargetState, nullptr);
    EXPECT_EQ(xCopySourceState, root);
    xFreeSystemState(root);
    EXPECT_EQ(xCopySourceState, nullptr);
    // An Own copy with no target state keeps the pointer.
    int32_t value = 3, *p = &value, *q = nullptr;
    // q must end up as the very address of value, a local and no kernel block; a duplicate would
    // have another address.
    xCopyValue(&p, &q, &dv::OwnIntSort);
    EXPECT_EQ(q, &value);
}

// A Ref area gets a private deep copy per state: its text is not shared,
// and each state frees its own.
TEST(SharedAreas, RefAreaIsCopiedDeeplyAndFreedWithItsState)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    int64_t before = xOutstandingKernelBlocks();
    auto *rec = static_cast<dv::PIdRec *>(xAllocBlock(sizeof(dv::PIdRec)));
    rec->name = dv::text("abc");
    rw::registerArea(rec, &dv::RefPIdRecSort);
    rw::var<dv::PIdRec *>(rw::instanceOf(root), rw::world.v) = rec;
    SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
    auto *mine = static_cast<dv::PIdRec *>(copy->areas[0]->area);
    ASSERT_NE(mine, rec);
    EXPECT_NE(mine->name, rec->name);
    // name + 1 steps over the one character kept in front of the text.
    EXPECT_STREQ(mine->name + 1, "abc");
    EXPECT_TRUE(rw::reportTexts().empty());
    xFreeSystemState(copy);
    EXPECT_STREQ(rec->name + 1, "abc");
    xCurrentSystemState = root;
    xFreeSystemState(root);
    EXPECT_EQ(xOutstandingKernelBlocks(), before - 3);
}
