/*
 * Checks what a state copy does to pointers: Refs into registered areas, an ORef into the
 * instance's own record, and Refs that no entry covers. The rewrite tests plant raw pointers in a
 * root state, call xCopySystemState and look at the result, often on both sides, since the root
 * has to keep its old pointers while the copy gets its own. The table-driven test at the end
 * copies nothing and asks xDescribeRefHolder who holds a given area.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "explore/refcheck.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/runtime.h"
#include "kernel/textbuf.h"
#include "tests/explore/refcheck_world.h"

using dv::Node;

namespace {

char *bytes(void *p) { return static_cast<char *>(p); }

}  // namespace

TEST(ReferenceRewrite, InteriorRefPointsAtTheSameOffsetOfTheCopiedArea)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    auto *pair = static_cast<dv::Pair *>(xAllocBlock(sizeof(dv::Pair)));
    rw::registerArea(pair, &dv::RefPairSort);
    ProcessInstance *inst = rw::instanceOf(root);
    rw::var<dv::Pair *>(inst, rw::world.p) = pair;
    // v points 8 bytes into the area that p points to, so a lookup by start address alone would
    // miss it.
    rw::var<char *>(inst, rw::world.v) = bytes(pair) + 8;

    SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
    void *mine = copy->areas[0]->area;
    EXPECT_NE(mine, pair);
    ProcessInstance *copied = rw::instanceOf(copy);
    // No PId is named for touching, yet the instance cannot stay shared: p and v must differ
    // between the two states.
    EXPECT_NE(copied, inst);
    EXPECT_EQ(rw::var<void *>(copied, rw::world.p), mine);
    EXPECT_EQ(rw::var<char *>(copied, rw::world.v), bytes(mine) + 8);
    EXPECT_EQ(copy->areas[0]->referenced, 1);
    EXPECT_EQ(rw::var<char *>(inst, rw::world.v), bytes(pair) + 8);
    EXPECT_TRUE(rw::reportTexts().empty());
    xFreeSystemState(copy);
}

TEST(ReferenceRewrite, RefsInsideAreasFollowTheCopiedAreas)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    Node *b = rw::newNode(2);
    Node *a = rw::newNode(1, b);
    rw::registerArea(a, &dv::RefNodeSort);
    rw::registerArea(b, &dv::RefNodeSort);
    // Only a is held by a variable; b is reached through a->next, which must not lead back into
    // the root's area after the copy.
    rw::var<Node *>(rw::instanceOf(root), rw::world.v) = a;
    SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
    auto *a2 = static_cast<Node *>(copy->areas[0]->area);
    auto *b2 = static_cast<Node *>(copy->areas[1]->area);
    EXPECT_EQ(rw::var<Node *>(rw::instanceOf(copy), rw::world.v), a2);
    EXPECT_EQ(a2->next, b2);
    EXPECT_EQ(b2->x, 2);
    EXPECT_EQ(a->next, b);
    EXPECT_TRUE(rw::reportTexts().empty());
}

TEST(ReferenceRewrite, UnreferencedAreaWithASortIsReportedByTheCopy)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    rw::registerArea(rw::newNode(1), &dv::RefNodeSort);
    SystemState *copy = xCopySystemState(root, xUndefinedPId, -1, -1);
    EXPECT_EQ(rw::reportTexts(), std::vector<std::string>{"No reference to dynamically allocated memory of sort: Node\n"});
    xFreeSystemState(copy);
}

// A dangling Ref held by a synthesized variable is the generated code's own
// business; held by an ordinary variable it is reported.
TEST(ReferenceRewrite, DanglingRefIsReportedOnlyForAnOrdinaryHolder)
{
    xContainsRef = 1;
    SystemState *root = rw::newRootState();
    // The node is not registered, so no entry of the state covers its address, though the block
    // itself exists.
    Node *dangling = rw::newNode(1);
    rw::var<Node *>(rw::instanceOf(root), rw::world.s) = dangling;
    SystemState *quiet = xCopySystemState(root, xUndefinedPId, -1, -1);
    EXPECT_TRUE(rw::reportTexts().empty());
    EXPECT_EQ(rw::var<Node *>(rw::instanceOf(quiet), rw::world.s), dangling);

    rw::var<Node *>(rw::instanceOf(root), rw::world.s) = nullptr;
    rw::var<Node *>(rw::instanceOf(root), rw::world.v) = dangling;
    SystemState *loud = xCopySystemState(root, xUndefinedPId, -1, -1);
    EXPECT_EQ(rw::reportTexts(),
              std::vector<std::string>{"Referenced data area not found:\nVariable v in process P\n"});
    xFreeSystemState(loud);
    xFreeSystemState(quiet);
}

// An ORef into the instance's own record follows the record when a touch
// copies it.
TEST(ReferenceRewrite, ORefIntoItsOwnRecordFollowsTheTouchedCopy)
{
    xContainsORef = 1;
    SystemState *root = rw::newRootState();
    ProcessInstance *inst = rw::instanceOf(root);
    rw::var<char *>(inst, rw::world.r) = xDataAt(inst, rw::world.o.offset);
    // PId 1 is the instance of P, which is thereby copied. r held the address of slot o, 24 bytes
    // past the header, and must now hold that slot's address in the new record.
    SystemState *copy = xCopySystemState(root, 1, -1, -1);
    ProcessInstance *copied = rw::instanceOf(copy);
    ASSERT_NE(copied, inst);
    EXPECT_EQ(rw::var<char *>(copied, rw::world.r), xDataAt(copied, rw::world.o.offset));
    EXPECT_EQ(rw::var<char *>(inst, rw::world.r), xDataAt(inst, rw::world.o.offset));
    EXPECT_TRUE(rw::reportTexts().empty());
    xFreeSystemState(copy);
}

namespace {

// One way of holding an area: place stores the pointer somewhere, text is the description
// expected, and holder is the node expected back, null unless a variable holds the area.
struct HolderCase {
    const char *name;
    std::function<void(SystemState *s, Node *area)> place;
    const char *text;
    xVarIdNode *holder;
};

SignalRecord *sigWith(Node *area)
{
    SignalRecord *sig = xGetSignal(&rw::world.sig, 1, 1);
    *reinterpret_cast<Node **>(xDataAt(sig, rw::world.sigParam.offset)) = area;
    return sig;
}

// Only addresses of world's members are taken here, so the table can be built before newRootState
// fills them in. The AnotherArea row ignores its state argument, because registerArea works on the
// current state.
const HolderCase kHolders[] = {
    {"Variable", [](SystemState *s, Node *n) { rw::var<Node *>(rw::instanceOf(s), rw::world.w) = n; },
     "Variable w in process P", &rw::world.w},
    {"SignalInThePort",
     [](SystemState *s, Node *n) { xInsertByPriority(&rw::instanceOf(s)->inputPort, sigWith(n)); },
     "Signal sig in process P", nullptr},
    {"Timer", [](SystemState *s, Node *n) { xListAppend(reinterpret_cast<PtrList *>(&s->timers), sigWith(n)); },
     "Signal sig in timer queue", nullptr},
    {"AnotherArea",
     [](SystemState *, Node *n) { rw::registerArea(rw::newNode(0, n), &dv::RefNodeSort); },
     "Reference from Node in dynamically allocated memory", nullptr},
    {"SynthesizedOnly", [](SystemState *s, Node *n) { rw::var<Node *>(rw::instanceOf(s), rw::world.s) = n; },
     "Variable s in process P", &rw::world.s},
    {"SynthesizedGivesWayToALaterHolder",
     [](SystemState *s, Node *n) {
         // s is set first and would be the answer by itself, as the row above shows, but the timer
         // still wins: a synthesized holder is only the fallback.
         rw::var<Node *>(rw::instanceOf(s), rw::world.s) = n;
         xListAppend(reinterpret_cast<PtrList *>(&s->timers), sigWith(n));
     },
     "Signal sig in timer queue", nullptr},
};

class HolderText : public testing::TestWithParam<HolderCase> {};

}  // namespace

TEST_P(HolderText, Case)
{
    const HolderCase &c = GetParam();
    SystemState *s = rw::newRootState();
    Node *area = rw::newNode(1);
    // The area itself gets no entry; the search goes by the address passed in.
    c.place(s, area);
    TextBuffer text = xTextBufferNew(100);
    IdNode *holder = xDescribeRefHolder(s, area, text);
    xTextBufferTerminate(text);
    EXPECT_EQ(std::string(xTextBufferText(text)), c.text);
    EXPECT_EQ(holder, c.holder);
    xTextBufferFree(&text);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HolderText, testing::ValuesIn(kHolders),
                         [](const testing::TestParamInfo<HolderCase> &info) { return std::string(info.param.name); });
