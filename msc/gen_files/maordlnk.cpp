// Creates and timers, order links and the labels of MSC expressions.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "msc/gen_files/mabldtab_internal.h"
#include "msc/gen_files/mscops.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/sema/masrchtab.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

namespace {

// Next timer id. It holds 0 until msc_ResetMessageCounters sets it to 1, and grows by one for each
// timer node made.
int gTimerIds;

void Report(int code, const MscPosition *pos, const void *info = nullptr) { msc_ReportSemError(code, pos, info); }

// ---- Creates and timers ----

// Every event list of the MSC: axes, coregions and inline branch axes.
template <class Visit> void EachEvent(MscNode *axes, Visit visit) {
    // A stack of lists still to visit, so nested lists need no recursion. With axes A and B the
    // reversal puts A on top; a coregion in A is pushed while A is walked, so its events come
    // after the rest of A but before B. Several lists pushed during one walk come out last pushed
    // first.
    std::vector<MscNode *> lists;
    for (MscNode *a = axes; msc_IsType(a, kInstanceAxis); a = a->f(fInstanceAxis_next).node)
        lists.push_back(a->f(fInstanceAxis_events).node);
    std::reverse(lists.begin(), lists.end());
    while (!lists.empty()) {
        MscNode *u = lists.back();
        lists.pop_back();
        for (; msc_IsType(u, kEventUnit); u = u->f(fEventUnit_next).node) {
            visit(u);
            if (u->kind == kCoregionUnit) lists.push_back(u->f(fCoregionUnit_events).node);
            if (u->kind == kInlineExprUnit)
                for (MscNode *a = msc_EventAttr(u)->branchAxes; msc_IsType(a, kInlineAxis);
                     a = a->f(fInlineAxis_nextBranch).node)
                    lists.push_back(a->f(fInstanceAxis_events).node);
        }
    }
}

// The MSC unit has an index by norm, while a branch's axes are searched one by one. Null means
// that this very context has no such instance; enclosing contexts are not tried.
MscNode *AxisIn(MscBuild &b, MscNode *owner, NamePair name) {
    if (owner == b.unit) {
        auto it = b.top.byName.find(name.norm);
        return it == b.top.byName.end() ? nullptr : it->second;
    }
    for (MscNode *a = owner->f(fInlineBranchUnit_axes).node; msc_IsType(a, kInstanceAxis);
         a = a->f(fInstanceAxis_next).node)
        if (msc_InstanceName(a).norm == name.norm) return a;
    return nullptr;
}

// Ties a create event to the head event of the instance it names, in both directions: the create's
// detail points to the head, the head's partner to the create. A failure is reported before
// anything is written, so of two creates for one instance the first stands and the second gets
// code 27.
void LinkCreate(MscBuild &b, MscNode *u) {
    NamePair name = u->f(fEventUnit_syntax).node->f(fCreate_instance).name;
    MscNode *owner = u->f(fEventUnit_axis).node->f(fAxis_owner).node;
    MscNode *axis = AxisIn(b, owner, name);
    if (!axis) return Report(14, msc_Pos(u), &name);
    MscNode *inst = axis->f(fInstanceAxis_instance).node;
    int &flags = inst->f(fInstanceNode_flags).num;
    if (flags & kInstCreated) return Report(27, msc_Pos(u), &name);
    MscNode *head = msc_InstanceAttr(inst)->head;
    // Finding an axis here is not enough: the instance's head event must lie in the same context
    // as the create, or the link would lead into another branch or out to the MSC.
    if (!head || head->f(fEventUnit_axis).node->f(fAxis_owner).node != owner) return Report(28, msc_Pos(u), &name);
    u->f(fEventUnit_detail).node = head;
    msc_EventAttr(head)->partner = u;
    flags |= kInstCreated;
}

// Timers match by both names and the instance node, so equal names on two instances stay separate
// timers.
struct TimerKey {
    int32_t name, instName;
    MscNode *instance;
    bool operator==(const TimerKey &o) const {
        return name == o.name && instName == o.instName && instance == o.instance;
    }
};
struct TimerKeyHash {
    size_t operator()(const TimerKey &k) const {
        return (reinterpret_cast<size_t>(k.instance) * 31u + (uint32_t)k.name) * 1000003u ^ (uint32_t)k.instName;
    }
};
// One timer node with the set that opened it and the event that answered it. set is null when a
// non-set event opened the entry, and second is null while no answer has come. marked turns true
// once a further non-set event finds second already filled.
struct Timer {
    MscNode *node, *set, *second;
    bool marked;
};

// Gives each timer event its timer node as detail and pairs sets with their answers. For a set, a
// timeout and a reset with one key, the set opens entry 0, the timeout becomes its second, and the
// reset finds that filled, marks entry 0 and opens entry 1 without a set. Neither entry is then
// paired, though all three events keep their detail nodes.
void LinkTimers(MscBuild &b) {
    std::vector<Timer> timers;
    std::unordered_map<TimerKey, size_t, TimerKeyHash> latest;
    EachEvent(b.unit->f(fMscAsEventsUnit_axes).node, [&](MscNode *u) {
        if (!msc_IsType(u, kTimerEventUnit)) return;
        MscNode *t = u->f(fEventUnit_syntax).node->f(fSet_timer).node;
        if (!msc_IsType(t, kTimerIdent)) return;
        MscNode *inst = u->f(fEventUnit_axis).node->f(fInstanceAxis_instance).node;
        TimerKey key{t->f(fTimerIdent_name).name.norm, t->f(fTimerIdent_instance).name.norm, inst};
        auto it = latest.find(key);
        bool open = u->kind == kSetUnit || it == latest.end() || timers[it->second].second;
        if (open) {
            if (u->kind != kSetUnit && it != latest.end()) timers[it->second].marked = true;
            MscNode *node = msc_MakeNode(kTimerNode);
            node->f(0).node = msc_End(kNoTimerNode);
            node->f(1).name = t->f(fTimerIdent_name).name;
            node->f(2).name = t->f(fTimerIdent_instance).name;
            node->f(3).node = inst;
            auto *a = static_cast<MscIdAttr *>(msc_TakeAttribute(7, sizeof(MscIdAttr)));
            a->id = gTimerIds++;
            node->f(4).node = reinterpret_cast<MscNode *>(a);
            timers.push_back({node, u->kind == kSetUnit ? u : nullptr, u->kind == kSetUnit ? nullptr : u, false});
            // Only the newest entry of a key can still be answered. Older ones stay in timers, so
            // their nodes reach the unit's list too.
            latest[key] = timers.size() - 1;
        } else {
            timers[it->second].second = u;
        }
        u->f(fEventUnit_detail).node = timers[latest[key]].node;
    });
    std::vector<MscNode *> nodes;
    for (Timer &t : timers) {
        nodes.push_back(t.node);
        if (!t.set || !t.second || t.marked) continue;
        msc_EventAttr(t.set)->partner = t.second;
        msc_EventAttr(t.second)->partner = t.set;
    }
    b.unit->f(fMscAsEventsUnit_timers).node = msc_LinkList(nodes, 0, kNoTimerNode);
}

// ---- Order links ----

// The gates of a context: a branch's own, or the MSC's frame gates.
const MscGateList *GatesOf(MscBuild &b, MscNode *owner) {
    // A plain find, so asking about a context without gates neither creates a list nor adds an
    // owner, as msc_GateList would.
    auto it = b.gateLists.find(owner);
    return it == b.gateLists.end() ? nullptr : &it->second;
}

// One destination in the context owner (the MSC unit or a branch); 0 or
// the code of the failure.
int Resolve(MscBuild &b, MscNode *owner, MscNode *dest, MscNode **link, NamePair *gateName) {
    // An event label counts only if its event lies in the owner's context; a label in another
    // branch gives 56, just like an unknown one. gateName is left as the caller set it.
    if (msc_IsType(dest, kEventDest)) {
        auto it = b.labels.find(dest->f(fEventDest_event).name.norm);
        if (it == b.labels.end() || it->second->f(fEventUnit_axis).node->f(fAxis_owner).node != owner) return 56;
        MscNode *l = msc_MakeNode(kEventOrderLink);
        l->f(fEventOrderLink_event).node = it->second;
        *link = l;
        return 0;
    }
    int via = kViaEnv;
    NamePair node = msc_NoName;
    const MscGateList *gates = nullptr;
    if (msc_IsType(dest, kEnvDest)) {
        *gateName = dest->f(fEnvDest_gate).name;
        gates = GatesOf(b, owner);
    } else if (msc_IsType(dest, kMscRefDest) || msc_IsType(dest, kInlineExprDest)) {
        bool ref = msc_IsType(dest, kMscRefDest);
        via = ref ? kViaReference : kViaInline;
        node = dest->f(ref ? (int)fMscRefDest_name : (int)fInlineExprDest_name).name;
        *gateName = dest->f(ref ? (int)fMscRefDest_gate : (int)fInlineExprDest_gate).name;
        // The lookup is limited to nodes in owner. If no node is found, or the node has no gate
        // list, gates stays null and the result is 56.
        MscNode *n = ref ? msc_FindReference(b, node, owner) : msc_FindInlineNode(b, node, owner);
        if (n) gates = GatesOf(b, n);
    } else {
        return 56;
    }
    if (!gates) return 56;
    auto g = gates->byName.find(gateName->norm);
    if (g == gates->byName.end()) return 56;
    // The order arrives at this gate, so it must be an order-in unit; another kind under that name
    // gives 57. gateName is filled by then, so the caller can report it.
    if (g->second->kind != kOrderInGateUnit) return 57;
    MscNode *l = msc_MakeNode(kGateOrderLink);
    l->f(fGateOrderLink_via).num = via;
    l->f(fGateOrderLink_name).name = node;
    l->f(fGateOrderLink_gate).name = *gateName;
    *link = l;
    return 0;
}

// An order-out gate's destination, resolved where the gate's inside lies:
// a frame gate in the MSC, a branch gate in its branch, an actual or
// external gate in the context of its node.
void LinkGateOrder(MscBuild &b, MscNode *g) {
    MscGateData *a = msc_GateData(g);
    // A tree read after a syntax error may lack the destination.
    if (g->kind != kOrderOutGateUnit || !a || !msc_IsType(a->dest, kOrderDest)) return;
    int context = g->f(fGateUnit_external).num;
    MscNode *owner = context == kGateFrame || context == kGateBranch ? a->owner : a->where;
    MscNode *link = nullptr;
    NamePair name = g->f(fGateUnit_name).name, gate = msc_NoName;
    int code = Resolve(b, owner, a->dest, &link, &gate);
    // Code 57 concerns the destination gate, so that one is named; for 56 it is the gate holding
    // the destination.
    if (code) Report(code, msc_Pos(g), code == 57 ? &gate : &name);
    else g->f(fGateUnit_orders).node = link;
}

// Links the orders of events first, then those of gates. Labels and gate lists must be filled
// beforehand, because Resolve only looks them up.
void LinkOrders(MscBuild &b) {
    EachEvent(b.unit->f(fMscAsEventsUnit_axes).node, [&](MscNode *u) {
        if (!msc_IsType(u, kOrderableEventUnit)) return;
        MscNode *before = u->f(fEventUnit_syntax).node->f(fMsgInput_before).node;
        if (!msc_IsType(before, kBefore)) return;
        MscNode *owner = u->f(fEventUnit_axis).node->f(fAxis_owner).node;
        // Links keep the order of the names. A destination that fails is reported and left out,
        // and the others are still linked.
        std::vector<MscNode *> links;
        for (MscNode *n = before->f(fBefore_dests).node; msc_IsType(n, kEventName); n = n->f(fEventName_next).node) {
            MscNode *link = nullptr;
            NamePair gate = msc_NoName;
            int code = Resolve(b, owner, n->f(fEventName_dest).node, &link, &gate);
            if (code) Report(code, msc_Pos(u), &gate);
            else links.push_back(link);
        }
        // The list can mix event and gate links, so both kinds need their next pointer in the same
        // slot.
        u->f(fEventUnit_orderLinks).node = msc_LinkList(links, fEventOrderLink_next, kNoOrderLink);
    });
    // The MSC's gates, then every node's and branch's, in the order made.
    for (MscNode *owner : std::vector<MscNode *>(b.gateOwners))
        for (MscNode *g : b.gateLists[owner].gates) LinkGateOrder(b, g);
}

// ---- MSC expressions ----

using LabelMap = std::unordered_map<int32_t, MscNode *>;

MscNode *NodeRefs(const std::vector<MscNode *> &nodes) {
    std::vector<MscNode *> refs;
    for (MscNode *n : nodes) refs.push_back(msc_NewHmscNodeRef(nullptr, n));
    return msc_LinkList(refs, fHmscNodeRef_next, kNoHmscNodeRef);
}

// Names of a connection list resolved against the local labels, then the
// enclosing ones (a label found only there joins the local list).
MscNode *Connect(MscNode *names, LabelMap &local, const LabelMap *outer, const MscPosition *pos) {
    std::vector<MscNode *> found;
    for (MscNode *n = names; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node) {
        NamePair name = n->f(fNameItem_name).name;
        auto it = local.find(name.norm);
        if (it == local.end() && outer) {
            auto o = outer->find(name.norm);
            // The copied entry makes later lookups of this name local. It does not put the outer
            // node among the expression's own nodeRefs, which are built from a separate vector.
            if (o != outer->end()) it = local.emplace(name.norm, o->second).first;
        }
        if (it == local.end()) Report(59, pos, &name);
        else found.push_back(it->second);
    }
    return NodeRefs(found);
}

// Collects all labels first and resolves connections afterwards, so a node may name a successor
// that stands later in the list. Parallel sub-expressions recurse with this expression's labels as
// their outer ones. With labels 1, 2, 1 the third node is reported with 58 and the first with 11;
// only the first two get references, and the third node's successors are not resolved.
void ExpressionLabels(MscBuild &b, MscNode *expr, const LabelMap *outer) {
    if (!msc_IsType(expr, kMscExpression)) return;
    LabelMap labels;
    std::vector<MscNode *> nodes;
    for (MscNode *i = expr->f(fMscExpression_items).node; msc_IsType(i, kMscExprItem); i = i->f(fMscExprItem_next).node) {
        if (!msc_IsType(i, kMscExprNode)) continue;
        NamePair label = i->f(fNodeEmpty_label).name;
        auto it = labels.find(label.norm);
        if (it != labels.end()) {
            Report(58, msc_Pos(i), &label);
            Report(11, msc_Pos(it->second));
            continue;
        }
        labels.emplace(label.norm, i);
        nodes.push_back(i);
    }
    expr->f(fMscExpression_nodeRefs).node = NodeRefs(nodes);
    // Errors in the start list are placed at the first node, or at the expression itself if it has
    // no nodes.
    MscNode *first = nodes.empty() ? nullptr : nodes[0];
    expr->f(fMscExpression_startRefs).node =
        Connect(expr->f(fMscExpression_starts).node, labels, outer, first ? msc_Pos(first) : msc_Pos(expr));
    for (MscNode *n : nodes) {
        if (n->kind != kEnd) n->f(fNodeEmpty_succRefs).node = Connect(n->f(fNodeEmpty_succs).node, labels, outer, msc_Pos(n));
        if (n->kind == kNodeParExpr)
            for (MscNode *p = n->f(fNodeParExpr_parExprs).node; msc_IsType(p, kParExpr); p = p->f(fParExpr_next).node)
                ExpressionLabels(b, p->f(fParExpr_expr).node, &labels);
    }
}

} // namespace

// Restarts timer ids at 1 together with the message ids. Gate numbers have a counter of their own,
// which this leaves alone.
void msc_ResetMessageCounters() {
    msc_ResetMessageIds();
    gTimerIds = 1;
}

void msc_LinkCreatesAndTimers(MscBuild &b) {
    EachEvent(b.unit->f(fMscAsEventsUnit_axes).node, [&](MscNode *u) {
        if (u->kind == kCreateUnit) LinkCreate(b, u);
    });
    LinkTimers(b);
}

void msc_LinkOrders(MscBuild &b) { LinkOrders(b); }

// The outermost expression has no enclosing labels, so a name missing among its own nodes gives 59
// at once.
void msc_CheckExpression(MscBuild &b) { ExpressionLabels(b, b.unit->f(fMscAsExprUnit_expr).node, nullptr); }
