#include <gtest/gtest.h>

#include "explore/refcheck.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/runtime.h"
#include "tests/explore/refcheck_world.h"

using dv::Node;

// B is referenced only from inside A, and B's entry comes first: the first
// pass cannot see A's pointer yet, the second finds it.
TEST(ReferenceCheck, SortOfAnAreaReferencedOnlyFromAnotherAreaIsLearned)
{
    SystemState *s = rw::newRootState();
    Node *b = rw::newNode(2);
    Node *a = rw::newNode(1, b);
    rw::registerArea(b, nullptr);
    rw::registerArea(a, nullptr);
    rw::var<Node *>(rw::instanceOf(s), rw::world.v) = a;
    xCheckDynamicRefs(s);
    EXPECT_EQ(s->areas[0]->sort, &dv::RefNodeSort);
    EXPECT_EQ(s->areas[1]->sort, &dv::RefNodeSort);
    EXPECT_TRUE(rw::reportTexts().empty());
}

TEST(ReferenceCheck, UnreferencedAreaIsReportedAndSortedEntriesAreNotExamined)
{
    SystemState *s = rw::newRootState();
    rw::registerArea(rw::newNode(1), nullptr);
    rw::registerArea(rw::newNode(2), &dv::RefNodeSort);   // confirmed by the copy pass instead
    xCheckDynamicRefs(s);
    EXPECT_EQ(rw::reportTexts(), std::vector<std::string>{"No reference to dynamically allocated memory\n"});
    EXPECT_EQ(s->areas[0]->sort, nullptr);
}

TEST(ReferenceCheck, AreaHeldByASignalInThePortLearnsTheParameterSort)
{
    SystemState *s = rw::newRootState();
    Node *n = rw::newNode(1);
    rw::registerArea(n, nullptr);
    SignalRecord *sig = xGetSignal(&rw::world.sig, 1, 1);
    *reinterpret_cast<Node **>(xDataAt(sig, rw::world.sigParam.offset)) = n;
    xInsertByPriority(&rw::instanceOf(s)->inputPort, sig);
    xCheckDynamicRefs(s);
    EXPECT_EQ(s->areas[0]->sort, &dv::RefNodeSort);
    EXPECT_TRUE(rw::reportTexts().empty());
}

// A copy empties the entry of an area whose sort is unknown; the emptied
// entry never matches a null pointer and survives further copies.
TEST(ReferenceCheck, EmptiedEntryGoesThroughCopyCheckAndCopy)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    rw::registerArea(rw::newNode(1), nullptr);
    SystemState *first = xCopySystemState(root, xUndefinedPId, -1, -1);
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(first->areas)), 1);
    EXPECT_EQ(first->areas[0]->area, nullptr);
    xCheckDynamicRefs(first);
    EXPECT_EQ(first->areas[0]->sort, nullptr);
    SystemState *second = xCopySystemState(first, xUndefinedPId, -1, -1);
    EXPECT_EQ(second->areas[0]->area, nullptr);
    EXPECT_TRUE(rw::reportTexts().empty());
    xFreeSystemState(second);
    xFreeSystemState(first);
    xCheckDynamicRefs(root);
    EXPECT_EQ(rw::reportTexts(), std::vector<std::string>{"No reference to dynamically allocated memory\n"});
}
