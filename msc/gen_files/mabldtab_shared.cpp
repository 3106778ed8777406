// Event order per instance, and the matching of shared events written with
// a shared clause.
#include <algorithm>

#include "msc/gen_files/mabldtab_internal.h"
#include "msc/gen_files/mscops.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/sema/masrchtab.h"
#include "msc/utils/internal.h"

namespace {

constexpr const char *kModule = "gen_files/mabldtab";

// ---- Event order ----

constexpr int kAny = -1;
// The first row whose class and context both fit wins, so specific rows must stand above general
// ones. In this table a nonzero code goes with next state 6 and the reverse, so an instance gets
// at most one order finding.
struct OrderRow {
    int cls, context, next, code;
};
// Rows per state 1..6, tried in order; each state's list ends in a row
// that fits anything.
const OrderRow kState1[] = {{kEventHead, kAny, 2, 0}, {kEventEndOfList, kAny, 1, 0}, {kAny, kAny, 6, 21}};
// After the head. At the end of a list, context 0 gives 24 and context 2 stays in 2; another
// context leads to 5. An end or stop fits in contexts 0 and 1, but in a branch entered in state 2
// it falls through to 25. Example at the top: head, other, end runs 1, 2, 2, 3 with no finding;
// without the end unit, the end of the list gives 24.
const OrderRow kState2[] = {{kEventHead, kAny, 6, 22}, {kEventEndOfList, 0, 6, 24}, {kEventEndOfList, 2, 2, 0},
                            {kEventEndOfList, kAny, 5, 0}, {kEventOther, kAny, 2, 0}, {kEventEnd, 1, 3, 0},
                            {kEventEnd, 0, 3, 0}, {kEventStop, 1, 4, 0}, {kEventStop, 0, 4, 0},
                            {kAny, kAny, 6, 25}};
// After the instance end, lists may still close, which lets enclosing branches unwind, but a
// further event is 26.
const OrderRow kState3[] = {{kEventEndOfList, kAny, 3, 0}, {kAny, kAny, 6, 26}};
// After a stop, an end unit is still accepted and leads to state 3.
const OrderRow kState4[] = {{kEventEndOfList, kAny, 4, 0}, {kEventEnd, kAny, 3, 0}, {kAny, kAny, 6, 26}};
// Reached when a branch entered before the head contains the head and then runs out. Example: a
// branch holding a lone head goes 1, 2, then 5 at its end; a plain event after the inline unit
// then gives 23.
const OrderRow kState5[] = {{kEventEndOfList, 0, 6, 23}, {kEventEndOfList, kAny, 5, 0}, {kEventEnd, kAny, 6, 25},
                            {kAny, kAny, 6, 23}};
const OrderRow kState6[] = {{kAny, kAny, 6, 0}};
// Indexed by state; slot 0 is a filler because states start at 1.
const OrderRow *const kStates[] = {nullptr, kState1, kState2, kState3, kState4, kState5, kState6};

// Inline units do not get here: CheckAxis descends into them before it classifies.
int EventClass(MscNode *u) {
    switch (u->kind) {
    case kInstanceHeadUnit: return kEventHead;
    case kInstanceEndUnit: return kEventEnd;
    case kStopUnit: return kEventStop;
    default: return kEventOther;
    }
}

// The axis is the top one even for events inside branches, so the finding names the instance and
// takes its position from the event.
void OrderReport(int code, const MscPosition *pos, MscNode *axis) {
    if (!code) return;
    NamePair name = msc_InstanceName(axis);
    msc_ReportSemError(code, pos, &name);
}

// One instance: its own list, with the branch axes of inline units walked
// in place through an explicit stack (nesting is bounded by the input).
void CheckAxis(MscNode *axis) {
    struct Frame {
        MscNode *event;  // next unit of this list
        MscNode *branch; // the InlineAxis being walked, null at the top
        int context;
    };
    // Context 0 marks the top frame alone, since a branch is entered with a state of 1 or more.
    std::vector<Frame> stack{{axis->f(fInstanceAxis_events).node, nullptr, 0}};
    MscNode *last = nullptr;
    for (MscNode *e = axis->f(fInstanceAxis_events).node; msc_IsType(e, kEventUnit); e = e->f(fEventUnit_next).node)
        last = e;
    // State 6 ends the walk at once, leaving the rest of the instance unchecked after its first
    // finding.
    int state = 1;
    while (!stack.empty() && state != 6) {
        Frame &f = stack.back();
        if (!msc_IsType(f.event, kEventUnit)) {
            int code = 0;
            state = msc_EventOrderStep(state, kEventEndOfList, f.context, &code);
            // Findings at the end of a list need context 0, so they concern the top list, and its
            // last unit is the right position. It is not null because msc_CheckEventOrder skips
            // empty lists.
            if (code) OrderReport(code, msc_Pos(last), axis);
            MscNode *next = f.branch ? f.branch->f(fInlineAxis_nextBranch).node : nullptr;
            if (msc_IsType(next, kInlineAxis)) {
                // The next branch reuses the frame. It starts in the state the previous branch
                // ended in, not in the state before the inline unit, and takes that state as its
                // context.
                f.branch = next;
                f.event = next->f(fInstanceAxis_events).node;
                f.context = state;
            } else {
                stack.pop_back();
            }
            continue;
        }
        MscNode *e = f.event;
        // The frame must be advanced before the push below: push_back may move the stack's storage
        // and leave f dangling, and the walk resumes here once the branches are done.
        f.event = e->f(fEventUnit_next).node;
        if (e->kind == kInlineExprUnit) {
            // The inline unit takes no step itself; its branches' events and list ends do. Without
            // branch axes it leaves the state as it was.
            MscEventAttr *a = msc_EventAttr(e);
            if (msc_IsType(a->branchAxes, kInlineAxis))
                stack.push_back({a->branchAxes->f(fInstanceAxis_events).node, a->branchAxes, state});
            continue;
        }
        int code = 0;
        state = msc_EventOrderStep(state, EventClass(e), stack.back().context, &code);
        if (code) OrderReport(code, msc_Pos(e), axis);
    }
}

// ---- Shared matching ----

enum { kProgressed = 0, kFinished = 1, kWaiting = 2, kFailed = 3 };

// A unit without a shared clause, or one already joined through a partner's axis, counts as
// nothing to match.
bool Unmatched(MscNode *u) {
    MscEventAttr *a = msc_EventAttr(u);
    return msc_IsType(u, kSharedUnit) && a->sharedInstances && !a->matched;
}

// The first difference between a unit and the node made from another, as
// a code, or 0.
int Difference(MscNode *node, MscNode *u) {
    MscNode *e = u->f(fEventUnit_syntax).node;
    switch (node->kind) {
    case kConditionNode:
        return msc_IsEqualNameList(node->f(fConditionNode_names).node, e->f(fCondition_names).node) ? 0 : 34;
    case kMscReferenceNode:
        if (node->f(fMscReferenceNode_name).name.norm != e->f(fMscReference_name).name.norm) return 35;
        return msc_IsEqual(node->f(fMscReferenceNode_expr).node, e->f(fMscReference_expr).node) ? 0 : 36;
    default: break;
    }
    if (node->f(fInlineExprNode_name).name.norm != e->f(fInlineAltExpr_name).name.norm) return 37;
    if (node->kind == kLoopExprNode &&
        !msc_IsEqual(node->f(fLoopExprNode_boundary).node, e->f(fInlineLoopExpr_boundary).node))
        return 38;
    // Equal counts let JoinBranches pair branches by position. Example: a node made with three
    // branches against a unit with two branch axes gives 39.
    int branches = 0, axes = 0;
    for (MscNode *b = node->f(fInlineExprNode_branches).node; msc_IsType(b, kInlineBranchUnit);
         b = b->f(fInlineBranchUnit_next).node)
        ++branches;
    for (MscNode *a = msc_EventAttr(u)->branchAxes; msc_IsType(a, kInlineAxis); a = a->f(fInlineAxis_nextBranch).node)
        ++axes;
    return branches == axes ? 0 : 39;
}

// Joins a matched inline unit's branch axes to the node's branch units.
void JoinBranches(MscNode *node, MscNode *u, std::vector<std::vector<MscNode *>> &branchAxes) {
    // Runs once per joined unit. Axis i of the unit goes to slot i, so each slot collects one axis
    // per instance, in the order in which the units join.
    MscNode *a = msc_EventAttr(u)->branchAxes;
    size_t i = 0;
    for (MscNode *b = node->f(fInlineExprNode_branches).node; msc_IsType(b, kInlineBranchUnit) && msc_IsType(a, kInlineAxis);
         b = b->f(fInlineBranchUnit_next).node, a = a->f(fInlineAxis_nextBranch).node, ++i) {
        // Needed before the branch itself is matched: JoinGates reads the owner of a unit's axis
        // as the context of a reference's gates.
        a->f(fAxis_owner).node = b;
        // Coregions took the owner of their axis when they were made.
        for (MscNode *e = a->f(fInstanceAxis_events).node; msc_IsType(e, kEventUnit); e = e->f(fEventUnit_next).node)
            if (e->kind == kCoregionUnit && msc_IsType(e->f(fCoregionUnit_events).node, kEventUnit))
                e->f(fCoregionUnit_events).node->f(fEventUnit_axis).node->f(fAxis_owner).node = b;
        branchAxes[i].push_back(a);
    }
}

// The gates a matched unit brings to its node: a reference's actual gates,
// or an inline expression's gates branch by branch.
void JoinGates(MscBuild &b, MscNode *node, MscNode *u) {
    MscNode *e = u->f(fEventUnit_syntax).node;
    if (node->kind == kConditionNode) return;
    if (node->kind == kMscReferenceNode) {
        MscNode *where = u->f(fEventUnit_axis).node->f(fAxis_owner).node;
        msc_JoinNodeGates(b, node, e->f(fMscReference_gates).node, kGateActual, where);
        return;
    }
    MscNode *bu = node->f(fInlineExprNode_branches).node;
    for (MscNode *br = e->f(fInlineAltExpr_branches).node; msc_IsType(br, kInlineBranch) && msc_IsType(bu, kInlineBranchUnit);
         br = br->f(fMscBodyBranch_next).node, bu = bu->f(fInlineBranchUnit_next).node)
        msc_JoinNodeGates(b, bu, br->f(fMscBodyBranch_gates).node, kGateBranch, bu);
}

// The branch units come from the syntax of u alone; partners add their axes and gates later. The
// node enters the builder's family list at once, before the partners are compared.
MscNode *NodeFrom(MscBuild &b, MscNode *u) {
    MscNode *e = u->f(fEventUnit_syntax).node;
    MscNode *node = msc_NewSharedNodeFor(b, e);
    if (msc_IsType(node, kInlineExprNode)) {
        std::vector<MscNode *> units;
        for (MscNode *br = e->f(fInlineAltExpr_branches).node; msc_IsType(br, kInlineBranch);
             br = br->f(fMscBodyBranch_next).node)
            units.push_back(msc_NewBranchUnit(b, node, br));
        node->f(fInlineExprNode_branches).node = msc_LinkList(units, fInlineBranchUnit_next, kNoInlineBranchUnit);
    }
    return node;
}

// Matches the shared units over one set of axes (the MSC's, or one
// branch's). Sweeps are bounded: each either matches a unit or ends.
void MatchAxes(MscBuild &b, const std::vector<MscNode *> &axes) {
    // Normalized instance name to position in axes; emplace keeps the first position if a name
    // repeats.
    std::unordered_map<int32_t, size_t> index;
    for (size_t i = 0; i < axes.size(); ++i) index.emplace(msc_InstanceName(axes[i]).norm, i);
    std::vector<MscNode *> cursor(axes.size());
    // An axis is in the current chain when its seen value equals stamp. Raising stamp starts a new
    // chain without clearing the array, and as it is raised before use, the initial 0 never
    // matches.
    std::vector<int> state(axes.size()), seen(axes.size(), 0);
    int stamp = 0;
    for (size_t i = 0; i < axes.size(); ++i) cursor[i] = axes[i]->f(fInstanceAxis_events).node;
    for (;;) {
        // These describe the latest attempt of the sweep and are reset with each sweep.
        int pending = 0;
        const MscPosition *pos1 = nullptr, *pos2 = nullptr;
        bool allFinished = true, progressed = false, failed = false;
        for (size_t i = 0; i < axes.size(); ++i) {
            int &st = state[i];
            st = kFinished;
            for (;;) {
                // Passing over units that need no match also counts as progress, so an axis is
                // finished only in a sweep that finds its cursor already at the end.
                while (msc_IsType(cursor[i], kEventUnit) && !Unmatched(cursor[i])) {
                    cursor[i] = cursor[i]->f(fEventUnit_next).node;
                    st = kProgressed;
                }
                if (!msc_IsType(cursor[i], kEventUnit)) break;
                MscNode *u = cursor[i];
                pos1 = msc_Pos(u);
                pos2 = nullptr;
                pending = 32;
                MscNode *names = msc_EventAttr(u)->sharedInstances;
                std::vector<size_t> chain;
                bool can = true;
                ++stamp;
                // Names without an axis in this set, and repeated names, are left out of the
                // chain.
                for (MscNode *n = names; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node) {
                    auto it = index.find(n->f(fNameItem_name).name.norm);
                    if (it == index.end() || seen[it->second] == stamp) continue;
                    seen[it->second] = stamp;
                    chain.push_back(it->second);
                }
                // A match needs every partner's cursor to stand at a unit of the same kind with an
                // equal name list. Example: A has a condition then a reference, both shared with
                // B, and B has them the other way round. Neither cursor can move, and the sweep
                // ends with 32 at B's reference.
                for (size_t j : chain) {
                    MscNode *p = cursor[j];
                    if (!msc_IsType(p, kEventUnit) || !Unmatched(p) || p->kind != u->kind ||
                        !msc_IsEqualNameList(msc_EventAttr(p)->sharedInstances, names)) {
                        can = false;
                        break;
                    }
                    if (j != i) pos2 = msc_Pos(p);
                }
                if (!can) {
                    // An axis that moved earlier in this sweep stays progressed, which earns
                    // another sweep in which its partners may have caught up.
                    if (st == kFinished) st = kWaiting;
                    break;
                }
                // Axis order, whatever order the clause names them in; the chain of shared units
                // and the branch axis lists both follow it.
                std::sort(chain.begin(), chain.end());
                MscNode *node = NodeFrom(b, u);
                int code = 0;
                // All partners are compared before one is joined, so after a difference the
                // cursors and matched marks are unchanged.
                for (size_t j : chain)
                    if ((code = Difference(node, cursor[j])) != 0) break;
                if (code) {
                    pending = code;
                    st = kFailed;
                    break;
                }
                // Stays 0 for conditions and references, which turns the linking loop below into a
                // no-op.
                size_t branchCount = 0;
                for (MscNode *x = node->f(fInlineExprNode_branches).node;
                     msc_IsType(node, kInlineExprNode) && msc_IsType(x, kInlineBranchUnit);
                     x = x->f(fInlineBranchUnit_next).node)
                    ++branchCount;
                std::vector<std::vector<MscNode *>> branchAxes(branchCount);
                MscEventAttr *previous = nullptr;
                for (size_t j : chain) {
                    MscNode *p = cursor[j];
                    msc_JoinSharedNode(node, p, &previous);
                    if (msc_IsType(node, kInlineExprNode)) JoinBranches(node, p, branchAxes);
                    // Partners' cursors move too, so their own turn starts after this match.
                    cursor[j] = p->f(fEventUnit_next).node;
                    JoinGates(b, node, p);
                }
                // Linking waits until all units have joined, because each list needs the axes of
                // the whole chain.
                size_t k = 0;
                for (MscNode *x = node->f(fInlineExprNode_branches).node; k < branchCount;
                     x = x->f(fInlineBranchUnit_next).node, ++k)
                    x->f(fInlineBranchUnit_axes).node = msc_LinkList(branchAxes[k], fInstanceAxis_next, kNoInstanceAxis);
                st = kProgressed;
            }
            if (st != kFinished) allFinished = false;
            if (st == kProgressed) progressed = true;
            if (st == kFailed) failed = true;
        }
        if (allFinished) return;
        // Without progress, some axis is waiting and a further sweep would repeat this one.
        if (!progressed || failed) {
            msc_Assert(pending != 0 && pos1 != nullptr, "err != ERR_NONE && pos1 != NULL", kModule);
            msc_ReportSemError(pending, pos1, nullptr);
            // Marks a partner that did fit in the latest attempt; absent when none was reached.
            if (pos2) msc_ReportSemError(33, pos2, nullptr);
            return;
        }
    }
}

std::vector<MscNode *> BranchAxes(MscNode *branch) {
    std::vector<MscNode *> out;
    for (MscNode *a = branch->f(fInlineBranchUnit_axes).node; msc_IsType(a, kInstanceAxis);
         a = a->f(fInstanceAxis_next).node)
        out.push_back(a);
    return out;
}

} // namespace

int msc_EventOrderStep(int state, int cls, int context, int *code) {
    *code = 0;
    // Out-of-range states finish without a finding and keep the table lookup in bounds.
    if (state < 1 || state > 6) return 6;
    // Needs no end test, because each state's last row fits anything.
    for (const OrderRow *r = kStates[state];; ++r) {
        if ((r->cls == kAny || r->cls == cls) && (r->context == kAny || r->context == context)) {
            *code = r->code;
            return r->next;
        }
    }
}

void msc_CheckEventOrder(MscNode *axes) {
    // Axes of other kinds are passed over; branch axes are walked from the inline unit that holds
    // them.
    for (MscNode *a = axes; msc_IsType(a, kInstanceAxis); a = a->f(fInstanceAxis_next).node)
        if (a->kind == kMscAxis && msc_IsType(a->f(fInstanceAxis_events).node, kEventUnit)) CheckAxis(a);
}

void msc_MatchSharedEvents(MscBuild &b) {
    // Compared with the count at entry, so errors reported by earlier passes do not stop the
    // matching.
    int before = msc_ErrorsNow();
    // The top goes first because matching a shared inline unit is what fills its branches' axis
    // lists, which the loop below reads.
    MatchAxes(b, b.top.axes);
    // Inline nodes made while their parents' branches are matched are
    // appended, so the index walk reaches them too.
    for (size_t i = 0; i < b.inlineNodes.size() && msc_ErrorsNow() == before; ++i)
        for (MscNode *br = b.inlineNodes[i]->f(fInlineExprNode_branches).node; msc_IsType(br, kInlineBranchUnit);
             br = br->f(fInlineBranchUnit_next).node) {
            // This may append to b.inlineNodes; br points to a node and not into the vector, so it
            // survives the growth.
            MatchAxes(b, BranchAxes(br));
            if (msc_ErrorsNow() != before) return;
        }
}
