// Every constructor stores its arguments in the order of its kind's layout,
// with mark 0; null and unset words stay zero.
#include <gtest/gtest.h>

#include <vector>

#include "msc/gen_files/msctree.h"
#include "msc/msclib.h"

namespace {

// Arguments are drawn from one counter, so that each has a value of its own,
// in field order; they are checked in the order they were drawn.
struct Args {
    // One slot for each argument drawn since the last Check, which compares them and then empties
    // the list.
    std::vector<MscSlot> slots;
    std::vector<int> lines;
    // Starts at 1, so that no drawn number equals the zero of an unset field. It runs on from case
    // to case and is not reset by Check.
    int next = 1;
} A;

// Draws a node argument. Check compares the pointer, so a fresh node is enough and its kind plays
// no part. The counter is not needed here, since the address already tells the nodes apart.
MscNode *N() {
    MscNode *n = msc_MakeNode(kNoEvent);
    MscSlot s{};
    s.node = n;
    A.slots.push_back(s);
    return n;
}
// Draws a name that is made up from the counter, not interned, because it is just compared. With
// the counter at 1 the pair is {1, 1001}: the halves differ, so a constructor that swapped them
// would be noticed.
NamePair M() {
    MscSlot s{};
    s.name = {A.next, A.next + 1000};
    ++A.next;
    A.slots.push_back(s);
    return s.name;
}
// Draws a text argument. The content is the same each time, and it is the copy's address that
// makes it distinct: EXPECT_EQ on two char pointers compares addresses. The constructor therefore
// has to store the pointer it is given, not a copy of the text.
char *S() {
    MscSlot s{};
    s.text = msc_StrDup("t");
    A.slots.push_back(s);
    return s.text;
}
// Draws a number argument straight from the counter.
int32_t I() {
    MscSlot s{};
    s.num = A.next++;
    A.slots.push_back(s);
    return s.num;
}
// Draws a position whose line carries the counter value, with its other members left zero.
MscPosition P() {
    MscPosition p{};
    p.line = A.next++;
    MscSlot s{};
    // The slot keeps the line as a number and not the position itself, because the node's field is
    // a pointer to a position whose address is not known here.
    s.num = p.line;
    A.slots.push_back(s);
    return p;
}

// Compares a new node with the arguments drawn for it. It must run right after the draws of one
// case, since it takes the slots from the first one on and leaves the list empty for the next
// case.
void Check(MscNode *n, int kind) {
    // The cases share the expectations below, so without the kind's name a failure would not tell
    // which constructor it belongs to.
    SCOPED_TRACE(msc_KindName(kind));
    EXPECT_EQ(n->kind, kind);
    EXPECT_EQ(n->mark, 0);
    // One letter for each field of the kind, ended by a zero. The letter says which member of the
    // slot is in use.
    const char *d = msc_KindFields(kind);
    // Counts drawn arguments, while i counts fields. The two part at the first field that takes no
    // argument: for kSubstRefExpr four arguments are drawn, so arg must end at 4 however many
    // fields there are.
    size_t arg = 0;
    for (int i = 0; d[i]; ++i) {
        MscSlot &f = n->f(i);
        switch (d[i]) {
        // These four letters are all node pointers and are compared alike. Using at() matters here
        // and below: if the layout asks for more arguments than were drawn, it throws and the test
        // fails instead of reading past the list.
        case 'x': case 'n': case 't': case 'a': EXPECT_EQ(f.node, A.slots.at(arg++).node) << i; break;
        case 'm': EXPECT_EQ(f.name, A.slots.at(arg++).name) << i; break;
        case 's': EXPECT_EQ(f.text, A.slots.at(arg++).text) << i; break;
        case 'i': EXPECT_EQ(f.num, A.slots.at(arg++).num) << i; break;
        // The positions are compared by line, which is the number that P put in the slot.
        case 'p': EXPECT_EQ(f.pos->line, A.slots.at(arg++).num) << i; break;
        // A field with any other letter takes no argument and has to be null.
        default: EXPECT_EQ(f.node, nullptr) << i; break;
        }
    }
    // Finds the opposite mismatch: an argument that was drawn but that no field of the layout
    // took. For kinds without arguments both sides are 0.
    EXPECT_EQ(arg, A.slots.size());
    // Without this, the next case would compare its first field with an argument of this one.
    A.slots.clear();
}

// One block for each kind, so that the names a0, a1 and so on can be used again. A new kind needs
// its own block, with the draws in the order of its fields.
TEST(MscConstructors, All) {
    // Comes before the first draw, because N, S and the constructors all call into the library.
    msc_InitLibrary();
    {
        // The draws are statements of their own for a reason: C++ leaves the order in which call
        // arguments are evaluated open, so P(), M() and N() written inside the call could fill the
        // slots in another order than the fields.
        auto a0 = P(); auto a1 = M(); auto a2 = N(); auto a3 = N();
        Check(msc_NewMscDocument(a0, a1, a2, a3), kMscDocument);
    }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewRelated(a0, a1), kRelated); }
    { auto a0 = S(); auto a1 = N(); Check(msc_NewQualifier(a0, a1), kQualifier); }
    { Check(msc_NewNoSDLEntity(), kNoSDLEntity); }
    { auto a0 = N(); auto a1 = I(); auto a2 = M(); Check(msc_NewSDLEntity(a0, a1, a2), kSDLEntity); }
    { Check(msc_NewNoInstDef(), kNoInstDef); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N();
        Check(msc_NewInstDef(a0, a1, a2, a3), kInstDef);
    }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewDefaultKind(a0, a1), kDefaultKind); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewSystemKind(a0, a1), kSystemKind); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewBlockKind(a0, a1), kBlockKind); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewProcessKind(a0, a1), kProcessKind); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewServiceKind(a0, a1), kServiceKind); }
    { auto a0 = N(); auto a1 = M(); auto a2 = M(); Check(msc_NewNamedKind(a0, a1, a2), kNamedKind); }
    { auto a0 = M(); Check(msc_NewDecomposition(a0), kDecomposition); }
    { Check(msc_NewNoGateDef(), kNoGateDef); }
    {
        // The in and out gates take the same five arguments, so a constructor that set the other's
        // kind would be caught by the kind comparison alone.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N();
        Check(msc_NewDefInGate(a0, a1, a2, a3, a4), kDefInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N();
        Check(msc_NewDefOutGate(a0, a1, a2, a3, a4), kDefOutGate);
    }
    {
        // The order in gate has one node more than the order out gate below. The actual order
        // gates further down have it the other way round.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N();
        Check(msc_NewDefOrderInGate(a0, a1, a2, a3), kDefOrderInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M();
        Check(msc_NewDefOrderOutGate(a0, a1, a2), kDefOrderOutGate);
    }
    { auto a0 = N(); Check(msc_NewNormalDest(a0), kNormalDest); }
    { auto a0 = N(); Check(msc_NewLostDest(a0), kLostDest); }
    { auto a0 = N(); Check(msc_NewFoundDest(a0), kFoundDest); }
    { auto a0 = M(); Check(msc_NewInstAddress(a0), kInstAddress); }
    { auto a0 = M(); Check(msc_NewEnvAddress(a0), kEnvAddress); }
    { auto a0 = M(); auto a1 = M(); Check(msc_NewMscRefAddress(a0, a1), kMscRefAddress); }
    { auto a0 = M(); auto a1 = M(); Check(msc_NewInlineExprAddress(a0, a1), kInlineExprAddress); }
    { auto a0 = M(); Check(msc_NewEventDest(a0), kEventDest); }
    { auto a0 = M(); Check(msc_NewEnvDest(a0), kEnvDest); }
    { auto a0 = M(); auto a1 = M(); Check(msc_NewMscRefDest(a0, a1), kMscRefDest); }
    { auto a0 = M(); auto a1 = M(); Check(msc_NewInlineExprDest(a0, a1), kInlineExprDest); }
    { Check(msc_NewNoMsc(), kNoMsc); }
    {
        // The names jump from a4 to a7. Nothing is drawn for the places between, so those fields
        // must carry a letter that Check sends to its default case, which expects null.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N(); auto a7 = N();
        Check(msc_NewEventOrientedMsc(a0, a1, a2, a3, a4, a7), kEventOrientedMsc);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N(); auto a7 = N();
        Check(msc_NewInstanceOrientedMsc(a0, a1, a2, a3, a4, a7), kInstanceOrientedMsc);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N(); auto a7 = N();
        Check(msc_NewMscAsExpr(a0, a1, a2, a3, a4, a7), kMscAsExpr);
    }
    { auto a0 = N(); auto a1 = P(); auto a2 = S(); Check(msc_NewTextDef(a0, a1, a2), kTextDef); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N();
        Check(msc_NewEventDef(a0, a1, a2, a3), kEventDef);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N();
        Check(msc_NewGlobalCondition(a0, a1, a2), kGlobalCondition);
    }
    {
        // Three nodes in a row have the same type, so the compiler would accept them in a wrong
        // order. Their distinct addresses are what shows a swap.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N(); auto a5 = N();
        Check(msc_NewOldInstance(a0, a1, a2, a3, a4, a5), kOldInstance);
    }
    { Check(msc_NewAll(), kAll); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewNameItem(a0, a1), kNameItem); }
    { Check(msc_NewNoEvent(), kNoEvent); }
    {
        // The four message kinds have one signature of eight arguments and differ in kind alone.
        // The last four are all nodes, which makes a swap easy to write and invisible to the
        // compiler.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N(); auto a7 = N();
        Check(msc_NewMsgInput(a0, a1, a2, a3, a4, a5, a6, a7), kMsgInput);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N(); auto a7 = N();
        Check(msc_NewMsgOutput(a0, a1, a2, a3, a4, a5, a6, a7), kMsgOutput);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N(); auto a7 = N();
        Check(msc_NewMsgFound(a0, a1, a2, a3, a4, a5, a6, a7), kMsgFound);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N(); auto a7 = N();
        Check(msc_NewMsgLost(a0, a1, a2, a3, a4, a5, a6, a7), kMsgLost);
    }
    {
        // The sixth argument is a name here, while set, reset and timeout below have a node in
        // that place.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = M(); auto a6 = N();
        Check(msc_NewCreate(a0, a1, a2, a3, a4, a5, a6), kCreate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N();
        Check(msc_NewSet(a0, a1, a2, a3, a4, a5, a6), kSet);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N();
        Check(msc_NewReset(a0, a1, a2, a3, a4, a5, a6), kReset);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = N(); auto a6 = N();
        Check(msc_NewTimeout(a0, a1, a2, a3, a4, a5, a6), kTimeout);
    }
    {
        // The last argument is a text, compared by address, so the action must keep the very
        // string it was given.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N(); auto a5 = S();
        Check(msc_NewAction(a0, a1, a2, a3, a4, a5), kAction);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = N();
        Check(msc_NewInstanceHead(a0, a1, a2, a3, a4), kInstanceHead);
    }
    { auto a0 = N(); auto a1 = P(); auto a2 = N(); Check(msc_NewConcurrent(a0, a1, a2), kConcurrent); }
    { auto a0 = N(); auto a1 = P(); auto a2 = N(); Check(msc_NewEndConcurrent(a0, a1, a2), kEndConcurrent); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = N();
        Check(msc_NewCondition(a0, a1, a2, a3, a4), kCondition);
    }
    {
        // The name comes fifth, after two nodes, and not third as in the gate and MSC definitions.
        // The inline expressions below share this order.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N(); auto a6 = N();
        Check(msc_NewMscReference(a0, a1, a2, a3, a4, a5, a6), kMscReference);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N();
        Check(msc_NewInlineExcExpr(a0, a1, a2, a3, a4, a5), kInlineExcExpr);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N();
        Check(msc_NewInlineOptExpr(a0, a1, a2, a3, a4, a5), kInlineOptExpr);
    }
    {
        // The loop takes one node more than the other inline expressions, which end at a5.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N(); auto a6 = N();
        Check(msc_NewInlineLoopExpr(a0, a1, a2, a3, a4, a5, a6), kInlineLoopExpr);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N();
        Check(msc_NewInlineAltExpr(a0, a1, a2, a3, a4, a5), kInlineAltExpr);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N(); auto a4 = M(); auto a5 = N();
        Check(msc_NewInlineParExpr(a0, a1, a2, a3, a4, a5), kInlineParExpr);
    }
    { auto a0 = N(); auto a1 = P(); auto a2 = N(); Check(msc_NewEndInstance(a0, a1, a2), kEndInstance); }
    { auto a0 = N(); auto a1 = P(); auto a2 = N(); Check(msc_NewStop(a0, a1, a2), kStop); }
    { auto a0 = N(); Check(msc_NewBefore(a0), kBefore); }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewEventName(a0, a1), kEventName); }
    { auto a0 = N(); Check(msc_NewShared(a0), kShared); }
    { auto a0 = M(); auto a1 = M(); auto a2 = N(); Check(msc_NewMsgIdent(a0, a1, a2), kMsgIdent); }
    { Check(msc_NewNoInlineBranch(), kNoInlineBranch); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N();
        Check(msc_NewMscBodyBranch(a0, a1, a2, a3), kMscBodyBranch);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N();
        Check(msc_NewEventListBranch(a0, a1, a2, a3), kEventListBranch);
    }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewLoopBoundary(a0, a1), kLoopBoundary); }
    { Check(msc_NewInfRange(), kInfRange); }
    { auto a0 = M(); Check(msc_NewNameRange(a0), kNameRange); }
    { auto a0 = P(); auto a1 = I(); Check(msc_NewEmptyRefExpr(a0, a1), kEmptyRefExpr); }
    {
        // A position and a number lead here, as in the other reference expressions. The places a2,
        // a4 and a5 have no draw, so whatever fields stand there must be null.
        auto a0 = P(); auto a1 = I(); auto a3 = M(); auto a6 = N();
        Check(msc_NewSubstRefExpr(a0, a1, a3, a6), kSubstRefExpr);
    }
    {
        // The alternative, parallel and sequence expressions take two operands of the same type.
        // Swapped operands would change the meaning of a sequence, and the distinct nodes make
        // that visible.
        auto a0 = P(); auto a1 = I(); auto a3 = N(); auto a4 = N();
        Check(msc_NewAltRefExpr(a0, a1, a3, a4), kAltRefExpr);
    }
    {
        auto a0 = P(); auto a1 = I(); auto a3 = N(); auto a4 = N();
        Check(msc_NewParRefExpr(a0, a1, a3, a4), kParRefExpr);
    }
    {
        auto a0 = P(); auto a1 = I(); auto a3 = N(); auto a4 = N();
        Check(msc_NewSeqRefExpr(a0, a1, a3, a4), kSeqRefExpr);
    }
    { auto a0 = P(); auto a1 = I(); auto a3 = N(); Check(msc_NewExcRefExpr(a0, a1, a3), kExcRefExpr); }
    { auto a0 = P(); auto a1 = I(); auto a3 = N(); Check(msc_NewOptRefExpr(a0, a1, a3), kOptRefExpr); }
    {
        auto a0 = P(); auto a1 = I(); auto a3 = N(); auto a4 = N();
        Check(msc_NewLoopRefExpr(a0, a1, a3, a4), kLoopRefExpr);
    }
    { Check(msc_NewNoSubst(), kNoSubst); }
    {
        // The replace kinds for message, MSC, timer and unknown take three nodes. The instance one
        // has two names after its first node.
        auto a0 = N(); auto a1 = N(); auto a2 = N();
        Check(msc_NewReplaceMessage(a0, a1, a2), kReplaceMessage);
    }
    { auto a0 = N(); auto a1 = M(); auto a2 = M(); Check(msc_NewReplaceInst(a0, a1, a2), kReplaceInst); }
    { auto a0 = N(); auto a1 = N(); auto a2 = N(); Check(msc_NewReplaceMsc(a0, a1, a2), kReplaceMsc); }
    { auto a0 = N(); auto a1 = N(); auto a2 = N(); Check(msc_NewReplaceTimer(a0, a1, a2), kReplaceTimer); }
    {
        auto a0 = N(); auto a1 = N(); auto a2 = N();
        Check(msc_NewReplaceUnknown(a0, a1, a2), kReplaceUnknown);
    }
    { Check(msc_NewUnknownEmpty(), kUnknownEmpty); }
    { auto a1 = N(); auto a2 = N(); auto a3 = N(); Check(msc_NewUnknownName(a1, a2, a3), kUnknownName); }
    {
        // Two names in a row: the second pair is one higher in both halves, as with {5, 1005} and
        // {6, 1006}, so an exchange fails on both fields.
        auto a0 = M(); auto a1 = M(); auto a2 = N(); auto a3 = N();
        Check(msc_NewTimerIdent(a0, a1, a2, a3), kTimerIdent);
    }
    { Check(msc_NewMscEmpty(), kMscEmpty); }
    { auto a0 = M(); Check(msc_NewMscName(a0), kMscName); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N();
        Check(msc_NewInlineInGate(a0, a1, a2, a3), kInlineInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = N();
        Check(msc_NewInlineOutGate(a0, a1, a2, a3), kInlineOutGate);
    }
    {
        // As with the defined gates, the in side has the extra node at its end and the out side
        // stops at the name.
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M(); auto a4 = N();
        Check(msc_NewInlineOrderInGate(a0, a1, a2, a3, a4), kInlineOrderInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = N(); auto a3 = M();
        Check(msc_NewInlineOrderOutGate(a0, a1, a2, a3), kInlineOrderOutGate);
    }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewExternalIn(a0, a1), kExternalIn); }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewExternalOut(a0, a1), kExternalOut); }
    { auto a0 = N(); Check(msc_NewExternalOrderOut(a0), kExternalOrderOut); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N();
        Check(msc_NewActualInGate(a0, a1, a2, a3, a4), kActualInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N(); auto a4 = N();
        Check(msc_NewActualOutGate(a0, a1, a2, a3, a4), kActualOutGate);
    }
    {
        // Here the in gate is the short one and the out gate has the extra node, the reverse of
        // the defined and inline order gates. Copying a block from those would draw the wrong
        // arguments.
        auto a0 = N(); auto a1 = P(); auto a2 = M();
        Check(msc_NewActualOrderInGate(a0, a1, a2), kActualOrderInGate);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a3 = N();
        Check(msc_NewActualOrderOutGate(a0, a1, a2, a3), kActualOrderOutGate);
    }
    { auto a0 = P(); auto a1 = N(); auto a2 = N(); Check(msc_NewMscExpression(a0, a1, a2), kMscExpression); }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = S();
        Check(msc_NewMscExprTextDef(a0, a1, a2), kMscExprTextDef);
    }
    { auto a0 = N(); auto a1 = P(); auto a2 = M(); Check(msc_NewEnd(a0, a1, a2), kEnd); }
    {
        // The node kinds draw nothing for a3 and a5, so both must be null after construction.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N(); auto a6 = N();
        Check(msc_NewNodeMscRefExpr(a0, a1, a2, a4, a6), kNodeMscRefExpr);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N();
        Check(msc_NewNodeEmpty(a0, a1, a2, a4), kNodeEmpty);
    }
    {
        // The last argument is a name, while the reference, parallel and condition nodes have a
        // node in the same place.
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N(); auto a6 = M();
        Check(msc_NewNodeMscName(a0, a1, a2, a4, a6), kNodeMscName);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N(); auto a6 = N();
        Check(msc_NewNodeParExpr(a0, a1, a2, a4, a6), kNodeParExpr);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N(); auto a6 = N();
        Check(msc_NewNodeCondition(a0, a1, a2, a4, a6), kNodeCondition);
    }
    {
        auto a0 = N(); auto a1 = P(); auto a2 = M(); auto a4 = N();
        Check(msc_NewNodeConnect(a0, a1, a2, a4), kNodeConnect);
    }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewParExpr(a0, a1), kParExpr); }
    { auto a0 = N(); auto a1 = M(); Check(msc_NewParamName(a0, a1), kParamName); }
    { auto a0 = N(); auto a1 = S(); Check(msc_NewParamString(a0, a1), kParamString); }
    {
        auto a0 = M(); auto a1 = N(); auto a2 = N();
        Check(msc_NewMscDocumentUnit(a0, a1, a2), kMscDocumentUnit);
    }
    { auto a0 = N(); auto a1 = N(); Check(msc_NewHmscNodeRef(a0, a1), kHmscNodeRef); }
    { auto a0 = S(); Check(msc_NewKrvMscTrace(a0), kKrvMscTrace); }
    {
        // Four numbers in a row, drawn as n to n+3, so each one fits a single field and no
        // exchange goes unseen.
        auto a0 = I(); auto a1 = I(); auto a2 = I(); auto a3 = I();
        Check(msc_NewKrvNow(a0, a1, a2, a3), kKrvNow);
    }
    { auto a0 = N(); Check(msc_NewKrvMscPar(a0), kKrvMscPar); }
}

} // namespace
