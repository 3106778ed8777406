/*
 * Copies process instance records, frees them again and checks that pointers inside a record lead
 * into the copy afterwards and not back to the source. Most cases build the fixture state with
 * fxBuild, take an instance from it, copy it and compare ports, selected signals or procedure
 * frames of the two. Ownership is checked by counting: xOutstandingKernelBlocks is read before the
 * copy and has to be back at that value once the copy is freed. The later cases hang hand-made
 * frames on activePrd, all described by one static procedure node, to follow IN/OUT addresses and
 * to compare frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "explore/eqstate.h"
#include "explore/instcopy.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

// A procedure with an Integer local l and two IN/OUT parameters.
struct Procedure {
    xPrdIdNode node{};
    xVarIdNode local{}, io1{}, io2{};
};

// Variables of a frame start behind its header, so the offsets in this file are all counted from
// FH.
constexpr int32_t FH = xFrameHeaderSize;

// With inout set to 1 the frame slot holds the address of an Integer that lives elsewhere; with 0
// it holds the Integer itself.
void addVar(xVarIdNode *v, int32_t kind, const char *name, IdNode *parent, int32_t offset, int inout)
{
    v->kind = kind;
    v->name = name;
    v->parent = parent;
    v->typeNode = &xIntegerSortNode;
    v->offset = offset;
    v->isINOUT = inout;
    xInsertIdNode(v);
}

// The nodes are static, so they outlive the test that first asks for them, and the flag keeps
// later calls from inserting them under fx.P again.
Procedure &procedure()
{
    static Procedure p;
    static bool made = false;
    if (!made) {
        made = true;
        p.node.kind = xProcedureEC;
        p.node.name = "proc";
        p.node.parent = &fx.P;
        // The header plus three slots of 8 bytes: l at FH, io1 at FH + 8, io2 at FH + 16. Frames
        // are allocated and freed with this size, so a further variable needs a larger one.
        p.node.varSize = FH + 24;
        xInsertIdNode(&p.node);
        addVar(&p.local, xVariableEC, "l", &p.node, FH, 0);
        addVar(&p.io1, xFormalParEC, "io1", &p.node, FH + 8, 1);
        addVar(&p.io2, xFormalParEC, "io2", &p.node, FH + 16, 1);
    }
    return p;
}

// Sets procedureNode alone and leaves links and slots to the caller. The nested-frame test expects
// a null callingFrame it never assigned, so the block has to come zeroed.
ProcedureFrame *newFrame()
{
    auto *f = static_cast<ProcedureFrame *>(xAllocBlock((uint32_t)procedure().node.varSize));
    f->procedureNode = &procedure().node;
    return f;
}

// Returns the slot by reference, so a test can set where an IN/OUT parameter points as well as
// read it.
char *&slot(ProcedureFrame *f, int32_t offset) { return *reinterpret_cast<char **>(xDataAt(f, offset)); }

}  // namespace

TEST(InstanceCopy, LinkedSelectedSignalIsTheCopyInThePort)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    ASSERT_NE(q->signal, nullptr);
    ASSERT_EQ(q->signal, xPortFirst(q));
    ProcessInstance *c = xCopyInstance(q);
    EXPECT_NE(c->signal, q->signal);
    EXPECT_EQ(c->signal, xPortFirst(c));
    // The first signal links back to the port head inside the record. If this were still q's head,
    // unlinking the signal from the copy would write into q.
    EXPECT_EQ(c->signal->links.prev, &c->inputPort);
    xFreeInstance(&c);
    EXPECT_EQ(c, nullptr);
}

TEST(InstanceCopy, UnlinkedSelectedSignalGetsASeparateCopy)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    // The signal stays selected but is no longer in the port, so the copy cannot find its
    // counterpart among the copied port signals and needs a duplicate that is linked nowhere.
    xUnlinkSignal(q->signal);
    ProcessInstance *c = xCopyInstance(q);
    EXPECT_NE(c->signal, q->signal);
    EXPECT_TRUE(xEqSignal(c->signal, q->signal));
    EXPECT_EQ(c->signal->links.next, nullptr);
    EXPECT_EQ(xPortFirst(c)->signalNode, &fx.a);
    EXPECT_EQ(xPortNext(c, xPortFirst(c)), nullptr);
    xFreeInstance(&c);
}

TEST(InstanceCopy, FreeReleasesEverySignalOnce)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 3));
    q->heldSignal = fxSignal(&fx.a, 2, 1);
    int64_t before = xOutstandingKernelBlocks();
    ProcessInstance *c = xCopyInstance(q);
    EXPECT_EQ(xOutstandingKernelBlocks(), before + 5);  // record, three port signals, held signal
    xFreeInstance(&c);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    // The same with the selected signal already out of the port.
    xUnlinkSignal(q->signal);
    // While the signal is in the port, both the list and the signal field lead to it, yet it may
    // be released only once. Here the field is the only way to it, and a free that just walked the
    // port would leave a block behind.
    c = xCopyInstance(q);
    xFreeInstance(&c);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

TEST(InstanceCopy, PortSignalHeldElsewhereOutlivesTheFreedRecordUnlinked)
{
    fxBuild();
    ProcessInstance *q = fxInstance(2);
    xInsertInInputPort(q, fxSignal(&fx.a, 2, 1));
    xInsertInInputPort(q, fxSignal(&fx.b, 2, 1, 3));
    int64_t before = xOutstandingKernelBlocks();
    ProcessInstance *c = xCopyInstance(q);
    // A share of the copy's middle signal, as a trace event keeps one.
    SignalRecord *middle = xPortNext(c, xPortFirst(c));
    ASSERT_NE(middle, nullptr);
    // The second share keeps the signal allocated: freeing c drops one and leaves a count of 1 for
    // kept.
    SignalRecord *kept = xShareSignal(middle);
    xFreeInstance(&c);
    EXPECT_EQ(kept->shareCount, 1);
    // Its neighbours and the port head belonged to the freed record, so both links have to be null
    // before kept is used again.
    EXPECT_EQ(kept->links.next, nullptr);
    EXPECT_EQ(kept->links.prev, nullptr);
    xUnlinkSignal(kept);   // no write into the freed record
    xReleaseSignal(&kept);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

// The inline free takes the common record itself and leaves every other
// one to the full free: each case ends with every block back, and a share
// kept elsewhere alive and unlinked.
TEST(InstanceCopy, PlainFreeReleasesEachKindOfRecordOnce)
{
    struct Case {
        const char *what;
        // Alters the fresh copy just before the free. A shape that sets *kept holds one share
        // back, so one block more than before must remain; otherwise the count must return
        // exactly.
        void (*shape)(ProcessInstance *c, SignalRecord **kept);
        int32_t comparePIds;
    };
    const Case cases[] = {
        {"selected signal alone in the port", [](ProcessInstance *, SignalRecord **) {}, 1},
        {"nothing in the port",
         [](ProcessInstance *c, SignalRecord **) {
             SignalRecord *s = xUnlinkSignal(c->signal);
             // The field is cleared before the release, so the later free of c does not reach a
             // signal that is already gone.
             c->signal = nullptr;
             xReleaseSignal(&s);
         },
         1},
        {"selected signal shared elsewhere",
         [](ProcessInstance *c, SignalRecord **kept) { *kept = xShareSignal(c->signal); }, 1},
        {"another signal behind the selected one",
         [](ProcessInstance *c, SignalRecord **) { xInsertInInputPort(c, fxSignal(&fx.b, 2, 1, 3)); }, 1},
        {"a held signal", [](ProcessInstance *c, SignalRecord **) { c->heldSignal = fxSignal(&fx.a, 2, 1); }, 1},
        {"selected signal out of the port", [](ProcessInstance *c, SignalRecord **) { xUnlinkSignal(c->signal); },
         1},
        {"PIds not compared", [](ProcessInstance *, SignalRecord **) {}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        fxBuild();
        ProcessInstance *q = fxInstance(2);
        ASSERT_EQ(q->signal, xPortFirst(q));
        int64_t before = xOutstandingKernelBlocks();
        int32_t compare = xComparePIds;
        ProcessInstance *c = xCopyInstance(q);
        c->shareCount = 1;
        SignalRecord *kept = nullptr;
        k.shape(c, &kept);
        // The switch is global, so it holds the case's value only around the free; the copy above
        // and the checks below run with the old one.
        xComparePIds = k.comparePIds;
        xFreePlainInstanceRecord(c);
        xComparePIds = compare;
        EXPECT_EQ(xOutstandingKernelBlocks(), before + (kept ? 1 : 0));
        if (kept) {
            EXPECT_EQ(kept->shareCount, 1);
            EXPECT_EQ(kept->links.next, nullptr);
            xReleaseSignal(&kept);
            EXPECT_EQ(xOutstandingKernelBlocks(), before);
        }
    }
}

// A record copied on write whose port holds its selected signal alone:
// the copy borrows the parent's record when an internal step asks for it
// and may have it, and else holds a copy of its own in its port.
TEST(InstanceCopy, OwnedRecordBorrowsASelectedSignalAloneInThePortOnlyWhenLent)
{
    struct Case {
        const char *what;
        // lend is the request passed in xLendNextSelected and runMode the value of xRunMode during
        // the call; a loan is expected only where both allow it.
        int32_t lend, runMode;
        bool lent;
    };
    const Case cases[] = {
        {"lent to an internal step", 1, 2, true},
        {"not asked for", 0, 2, false},
        {"not to be had in this run mode", 1, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        fxBuild();
        ProcessInstance *q = fxInstance(2);
        SignalRecord *s = q->signal;
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(xPortFirst(q), s);
        ASSERT_EQ(xPortNext(q, s), nullptr);
        int64_t before = xOutstandingKernelBlocks();
        int32_t runMode = xRunMode;
        xRunMode = k.runMode;
        xLendNextSelected = k.lend;
        // The extra share stands for a second holder of q, so xOwnInstance has to put a copy into
        // slot and not hand back q itself.
        q->shareCount++;
        ProcessInstance *slot = q;
        ProcessInstance *c = xOwnInstance(&slot);
        xRunMode = runMode;
        EXPECT_EQ(slot, c);
        // One call uses up the request whether or not it was granted, so it cannot carry over to a
        // later copy.
        EXPECT_EQ(xLendNextSelected, 0);
        EXPECT_EQ(c->shareCount, 1);
        if (k.lent) {
            EXPECT_EQ(c->signal, s);
            EXPECT_EQ(xLoan.signal, s);
            // During the loan c selects s, but s is linked in neither port. xEndLoan puts it back
            // into q's port and gives c a copy.
            EXPECT_EQ(xPortFirst(c), nullptr);
            EXPECT_EQ(xPortFirst(q), nullptr);
            xEndLoan();   // the borrower keeps a copy, the parent its record
            EXPECT_EQ(xLoan.signal, nullptr);
            EXPECT_EQ(xPortFirst(q), s);
        } else {
            EXPECT_EQ(xLoan.signal, nullptr);
            EXPECT_EQ(xPortFirst(q), s);
        }
        EXPECT_NE(c->signal, s);
        EXPECT_EQ(s->shareCount, 1);
        EXPECT_TRUE(xEqSignal(c->signal, s));
        EXPECT_EQ(c->signal->links.next != nullptr, !k.lent);   // a copy in the port, or held unlinked
        EXPECT_EQ(xPortFirst(c), k.lent ? nullptr : c->signal);
        xFreeInstance(&c);
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }
}

TEST(InstanceCopy, NestedFramesRedirectInOutParametersAndStaticLinks)
{
    fxBuild();
    ProcessInstance *p = fxInstance(1);
    ProcedureFrame *outer = newFrame(), *inner = newFrame();
    inner->callingFrame = outer;
    inner->staticLink = outer;
    p->activePrd = inner;
    *reinterpret_cast<int32_t *>(xDataAt(outer, FH)) = 41;
    // The four IN/OUT slots cover three kinds of target: a variable of another frame, a process
    // variable, and a parameter of the held signal. Each has to be matched to its own copied area.
    slot(inner, FH + 8) = xDataAt(outer, FH);           // an outer-frame local
    slot(inner, FH + 16) = xDataAt(p, fx.P_x.offset);   // a process variable
    p->heldSignal = fxSignal(&fx.b, 1, 1, 5);
    slot(outer, FH + 8) = xDataAt(p->heldSignal, fx.b_param.offset);  // a held signal
    slot(outer, FH + 16) = xDataAt(p, fx.P_v.offset);

    ProcessInstance *c = xCopyInstance(p);
    ProcedureFrame *cInner = c->activePrd, *cOuter = cInner->callingFrame;
    ASSERT_NE(cInner, inner);
    ASSERT_NE(cOuter, outer);
    EXPECT_EQ(cOuter->callingFrame, nullptr);
    EXPECT_EQ(cInner->staticLink, cOuter);
    // The address must be the same offset within the copied area. A slot copied byte for byte
    // would still point into the source's frames or record.
    EXPECT_EQ(slot(cInner, FH + 8), xDataAt(cOuter, FH));
    EXPECT_EQ(slot(cInner, FH + 16), xDataAt(c, fx.P_x.offset));
    EXPECT_EQ(slot(cOuter, FH + 8), xDataAt(c->heldSignal, fx.b_param.offset));
    EXPECT_EQ(slot(cOuter, FH + 16), xDataAt(c, fx.P_v.offset));
    EXPECT_EQ(*reinterpret_cast<int32_t *>(slot(cInner, FH + 8)), 41);
    xFreeInstance(&c);
}

TEST(InstanceCopy, UnmatchedInOutAddressIsAnInternalError)
{
    fxBuild();
    ProcessInstance *p = fxInstance(1);
    // Lies outside the record, its frames and its signals, so no copied area corresponds to it.
    static int32_t elsewhere = 3;
    ProcedureFrame *f = newFrame();
    p->activePrd = f;
    slot(f, FH + 8) = reinterpret_cast<char *>(&elsewhere);
    slot(f, FH + 16) = xDataAt(p, fx.P_x.offset);
    testing::internal::CaptureStdout();
    ProcessInstance *c = xCopyInstance(p);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\nINTERNAL ERROR: xCopyPrd: IN/OUT parameter without matching referenced data area\n\n");
    // After the message the copy goes on: the unmatched slot keeps its old address, and the record
    // is complete enough to be freed.
    EXPECT_EQ(slot(c->activePrd, FH + 8), reinterpret_cast<char *>(&elsewhere));
    xFreeInstance(&c);
}

TEST(FrameEquality, ExtraFrameDiffersAndInOutComparesTheDesignatedValues)
{
    fxBuild();
    ProcessInstance *p = fxInstance(1);
    ProcedureFrame *f = newFrame();
    p->activePrd = f;
    static int32_t x = 5, y = 5, z = 6;
    slot(f, FH + 8) = reinterpret_cast<char *>(&x);
    slot(f, FH + 16) = reinterpret_cast<char *>(&x);
    ProcedureFrame *g = newFrame();
    slot(g, FH + 8) = reinterpret_cast<char *>(&y);
    slot(g, FH + 16) = reinterpret_cast<char *>(&y);
    // x and y both hold 5 at different addresses, so equality here shows that the values are
    // compared. Pointing one slot at z makes it 5 against 6.
    EXPECT_TRUE(xEqFrame(f, g));
    slot(g, FH + 16) = reinterpret_cast<char *>(&z);
    EXPECT_FALSE(xEqFrame(f, g));
    slot(g, FH + 16) = reinterpret_cast<char *>(&y);
    ProcedureFrame *outer = newFrame();
    g->callingFrame = outer;
    // f and g are still equal by themselves; the difference is that g has a caller and f has none.
    EXPECT_FALSE(xEqFrameChain(f, g));
    g->callingFrame = nullptr;
    EXPECT_TRUE(xEqFrameChain(f, g));
    // Detached first, so p keeps no pointer to the freed frame.
    p->activePrd = nullptr;
    for (ProcedureFrame *fr : {f, g, outer}) xFreeBlock(reinterpret_cast<void **>(&fr), (uint32_t)procedure().node.varSize);
}
