// The units builder: documents, MSC units, instances and the event walk.
#include "msc/gen_files/mabldtab.h"

#include <cstdio>
#include <cstdlib>

#include "msc/gen_files/mabldtab_internal.h"
#include "msc/gen_files/mscops.h"
#include "msc/sema/maemptynode.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/sema/masrchtab.h"
#include "msc/utils/internal.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

// When nonzero, an MSC whose name was already built in the same list is reported and skipped. At 0
// both are built.
int ANO_checkDuplicateMsc = 0;
// When nonzero, the units of a shared event keep their separate ids. At 0 msc_ChainSharedIds gives
// them the id of the first unit.
int ANO_noSharedChaining = 0;

namespace {

constexpr const char *kModule = "gen_files/mabldtab";

// The counters are set to 1 by msc_InitUnitsBuilder and not by msc_BuildDocumentUnits, so
// numbering runs on from one document to the next. Id 0 is left for the accessors to return when
// the node is of another kind.
int gAxisIds, gSharedIds, gEventIds, gBranchIds;
// Indexed by the syntax kind of an inline expression, giving the kind of its shared node. Filled
// by msc_InitUnitsBuilder, which must run before the first inline expression is built.
int gInlineNodeKind[kMscKindCount];

// Syntax events keep next, position and time in their first three slots,
// orderable ones their label in the fourth, shareable ones their shared
// clause there.
enum { fEv_next = 0, fEv_pos = 1, fEv_time = 2, fEv_label = 3, fEv_shared = 3, fEv_name = 4 };

const MscPosition *PosOf(MscNode *n) { return msc_Pos(n); }

void Report(int code, const MscPosition *pos, const void *info = nullptr) { msc_ReportSemError(code, pos, info); }

MscNode *NewAxis(int kind, MscNode *instance, MscNode *owner) {
    MscNode *axis = msc_MakeNode(kind);
    axis->f(fInstanceAxis_next).node = msc_End(kNoInstanceAxis);
    axis->f(fInstanceAxis_instance).node = instance;
    axis->f(fInstanceAxis_events).node = msc_End(kNoEventUnit);
    axis->f(fAxis_owner).node = owner;
    // Only the id is set here. Append and OneEvent rely on tail and openCoregion being null in a
    // fresh attribute.
    auto *a = static_cast<MscAxisAttr *>(msc_TakeAttribute(6, sizeof(MscAxisAttr)));
    a->id = gAxisIds++;
    axis->f(fAxis_attr).node = reinterpret_cast<MscNode *>(a);
    return axis;
}

// Position and next are written through the condition node's slot numbers for conditions,
// references and inline expressions alike, so these node kinds must keep the two slots in the same
// place.
MscNode *NewSharedNode(int kind, MscNode *syntax, MscBuild &b) {
    MscNode *node = msc_MakeNode(kind);
    node->f(fConditionNode_next).node = msc_End(kNoSharedNode);
    msc_SetPos(node, fConditionNode_pos, *PosOf(syntax));
    auto *a = static_cast<MscIdAttr *>(msc_TakeAttribute(7, sizeof(MscIdAttr)));
    a->id = gSharedIds++;
    node->f(fSharedNode_attr).node = reinterpret_cast<MscNode *>(a);
    // Collected here whatever the kind, so that msc_ChainSharedIds can go through one list.
    b.sharedNodes.push_back(node);
    return node;
}

MscNode *Link(const std::vector<MscNode *> &items, int next, int end) { return msc_LinkList(items, next, end); }

// Pushing at the front needs no tail pointer but leaves the list in reverse order; BuildMsc turns
// the labelled events round once the walk is over.
void PushFront(MscNode *unit, int listSlot, MscNode *node, int nextSlot) {
    node->f(nextSlot).node = unit->f(listSlot).node;
    unit->f(listSlot).node = node;
}

// ---- Instances ----

MscNode *MakeInstance(MscBuild &b, NamePair name) {
    // Returns the axis and not the instance node. A name seen before gives back its existing axis,
    // so callers may ask for the same name repeatedly without creating a second instance.
    auto it = b.top.byName.find(name.norm);
    if (it != b.top.byName.end()) return it->second;
    MscNode *inst = msc_MakeNode(kInstanceNode);
    inst->f(fInstanceNode_unit).node = b.unit;
    inst->f(fInstanceNode_name).name = name;
    inst->f(fInstanceNode_kind).node = msc_End(kNoInstKind);
    inst->f(fInstanceNode_decomposition).node = msc_End(kNoDecomposition);
    inst->f(fInstanceNode_attr).node =
        reinterpret_cast<MscNode *>(msc_TakeAttribute(5, sizeof(MscInstanceAttr)));
    MscNode *axis = NewAxis(kMscAxis, inst, b.unit);
    b.top.axes.push_back(axis);
    b.top.byName.emplace(name.norm, axis);
    return axis;
}

void CheckKind(MscNode *inst, MscNode *kind, const MscPosition *pos, int slot, int flag, int code) {
    // A null or empty kind means that nothing was stated here, which neither defines the value nor
    // contradicts an earlier one.
    if (!kind || kind->kind == kNoInstKind || kind->kind == kNoDecomposition) return;
    MscInstanceAttr *a = msc_InstanceAttr(inst);
    // A reference to the pointer, so the assignment below stores the position in the instance
    // attribute itself.
    const MscPosition *&recorded = flag == kInstKindDefined ? a->kindPos : a->decompositionPos;
    int &flags = inst->f(fInstanceNode_flags).num;
    // The first definition wins and its position is kept. If an instance is given kind A, then A
    // again, then B, the second passes, and the third gives report 16 at B and report 11 at the
    // first A, while A stays recorded.
    if (!(flags & flag)) {
        flags |= flag;
        inst->f(slot).node = kind;
        recorded = pos;
        return;
    }
    if (msc_IsEqual(inst->f(slot).node, kind)) return;
    NamePair name = inst->f(fInstanceNode_name).name;
    Report(code, pos, &name);
    Report(11, recorded);
}

void CheckKinds(MscNode *axis, MscNode *kind, MscNode *decomposition, const MscPosition *pos) {
    MscNode *inst = axis->f(fInstanceAxis_instance).node;
    CheckKind(inst, kind, pos, fInstanceNode_kind, kInstKindDefined, 16);
    CheckKind(inst, decomposition, pos, fInstanceNode_decomposition, kInstDecompositionDefined, 17);
}

// Instances named by the statements, in first-occurrence order; inline
// bodies are searched through a stack of statement lists, not recursion.
void CollectInstances(MscBuild &b, MscNode *stats) {
    // A statement list is read to its end before the bodies found in it are taken from the stack.
    // Each name goes through MakeInstance, so repeated names add nothing.
    std::vector<MscNode *> pending{stats};
    while (!pending.empty()) {
        MscNode *s = pending.back();
        pending.pop_back();
        std::vector<MscNode *> inner;
        for (; msc_IsType(s, kStat); s = s->f(fStat_next).node) {
            if (s->kind == kOldInstance) {
                MakeInstance(b, s->f(fOldInstance_name).name);
                continue;
            }
            if (s->kind != kEventDef) continue;
            for (MscNode *n = s->f(fEventDef_instances).node; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node)
                MakeInstance(b, n->f(fNameItem_name).name);
            for (MscNode *e = s->f(fEventDef_events).node; msc_IsType(e, kEvent); e = e->f(fEv_next).node) {
                if (!msc_IsType(e, kInlineExpr)) continue;
                // Only branches with a statement body are searched. An event list branch has no
                // instance names in front of its events; they apply to the axes of the enclosing
                // expression.
                for (MscNode *br = e->f(fInlineAltExpr_branches).node; msc_IsType(br, kInlineBranch);
                     br = br->f(fMscBodyBranch_next).node)
                    if (br->kind == kMscBodyBranch) inner.push_back(br->f(fMscBodyBranch_body).node);
            }
        }
        // Later lists are searched after earlier ones: keep text order.
        for (size_t i = inner.size(); i-- > 0;) pending.push_back(inner[i]);
    }
}

void BuildInstances(MscBuild &b, MscNode *msc) {
    MscNode *decls = msc->f(fEventOrientedMsc_instances).node;
    // Explicit declarations decide the set of instances alone. The statements are then not
    // searched, and a name used there without a declaration gives report 14 in Lookup.
    if (msc_IsType(decls, kInstDef)) {
        for (MscNode *d = decls; msc_IsType(d, kInstDef); d = d->f(fInstDef_next).node) {
            NamePair name = d->f(fInstDef_name).name;
            if (b.top.byName.count(name.norm)) {
                // A repeated declaration is reported and dropped, so its kind is not compared with
                // that of the first one.
                Report(8, PosOf(d), &name);
                continue;
            }
            MscNode *axis = MakeInstance(b, name);
            CheckKinds(axis, d->f(fInstDef_kind).node, nullptr, PosOf(d));
        }
    } else if (b.unit->kind == kMscAsEventsUnit) {
        CollectInstances(b, msc->f(fEventOrientedMsc_body).node);
        // Only an event-oriented MSC is required to have an instance. An MSC expression without
        // declarations simply gets an empty axis list.
        if (b.top.axes.empty()) {
            NamePair name = msc->f(fEventOrientedMsc_name).name;
            Report(9, PosOf(msc), &name);
        }
    }
    // The axes are linked only now, when the set is complete. For an empty set this stores the end
    // node.
    b.unit->f(fMscAsEventsUnit_axes).node = Link(b.top.axes, fInstanceAxis_next, kNoInstanceAxis);
    std::vector<MscNode *> names;
    for (MscNode *axis : b.top.axes) names.push_back(msc_NewNameItem(nullptr, msc_InstanceName(axis)));
    auto *attr = static_cast<MscNamesAttr *>(msc_TakeAttribute(1, sizeof(MscNamesAttr)));
    attr->names = Link(names, fNameItem_next, kNoNameItem);
    b.unit->f(fMscUnit_names).node = reinterpret_cast<MscNode *>(attr);
    b.top.owner = b.unit;
}

// ---- Event units ----

bool IsShareable(MscNode *e) { return msc_IsType(e, kShareableEvent); }
// Valid only after IsShareable: the same slot holds the label in an orderable event.
bool HasSharedClause(MscNode *e) { return msc_IsType(e->f(fEv_shared).node, kShared); }

// Aborts on a kind without a unit. The end of a coregion is such a kind, so OneEvent must deal
// with it before it calls MakeUnit. A new event kind needs a case here as well.
int UnitKind(int kind) {
    switch (kind) {
    case kMsgInput: case kMsgFound: return kMsgInputUnit;
    case kMsgOutput: case kMsgLost: return kMsgOutputUnit;
    case kCreate: return kCreateUnit;
    case kSet: return kSetUnit;
    case kReset: return kResetUnit;
    case kTimeout: return kTimeoutUnit;
    case kAction: return kActionUnit;
    case kInstanceHead: return kInstanceHeadUnit;
    case kConcurrent: return kCoregionUnit;
    case kCondition: return kConditionUnit;
    case kMscReference: return kMscReferenceUnit;
    case kInlineExcExpr: case kInlineOptExpr: case kInlineLoopExpr: case kInlineAltExpr: case kInlineParExpr:
        return kInlineExprUnit;
    case kEndInstance: return kInstanceEndUnit;
    case kStop: return kStopUnit;
    default:
        fprintf(stderr, "Don't know how to handle event: %s\n", msc_KindName(kind));
        abort();
    }
}

// The unit of kind for syntax node e (an event, or the OldInstance whose
// head it stands for).
MscNode *MakeUnitKind(int kind, MscNode *e) {
    MscNode *u = msc_MakeNode(kind);
    u->f(fEventUnit_next).node = msc_End(kNoEventUnit);
    msc_SetPos(u, fEventUnit_pos, *PosOf(e));
    u->f(fEventUnit_syntax).node = e;
    auto *a = static_cast<MscEventAttr *>(msc_TakeAttribute(8, sizeof(MscEventAttr)));
    a->id = gEventIds++;
    u->f(fEventUnit_order).node = reinterpret_cast<MscNode *>(a);
    // An OldInstance is a statement and not an event, so its slots must not be read as a time.
    MscNode *time = msc_IsType(e, kEvent) ? e->f(fEv_time).node : nullptr;
    u->f(fEventUnit_time).node = time ? time : msc_End(kNoAbsTime);
    // Orderable units carry a label, a link in the list of labelled events and their order links.
    // The detail slot depends on the kind: the text of an action, an empty message node for input
    // and output, and an empty timer node for the others except create, which gets none here.
    if (msc_IsKindType(kind, kOrderableEventUnit)) {
        u->f(fEventUnit_label).name = e->f(fEv_label).name;
        u->f(fEventUnit_nextLabelled).node = msc_End(kNoEventUnit);
        u->f(fEventUnit_orderLinks).node = msc_End(kNoOrderLink);
        if (kind == kActionUnit) u->f(fEventUnit_detail).text = e->f(fAction_text).text;
        else if (kind == kMsgInputUnit || kind == kMsgOutputUnit) u->f(fEventUnit_detail).node = msc_End(kNoMsgNode);
        else if (kind != kCreateUnit) u->f(fEventUnit_detail).node = msc_End(kNoTimerNode);
    } else if (kind == kCoregionUnit) {
        u->f(fCoregionUnit_events).node = msc_End(kNoEventUnit);
    }
    return u;
}

MscNode *MakeUnit(MscNode *e) { return MakeUnitKind(UnitKind(e->kind), e); }

// Appends to the axis, or to its open coregion.
void Append(MscNode *axis, MscNode *u) {
    // While a coregion is open, the unit goes to the coregion's own axis and that axis's tail
    // moves, not the outer one. The tail saves walking the list at every append.
    MscAxisAttr *a = msc_AxisAttr(axis);
    if (a->openCoregion) {
        axis = a->openCoregion;
        a = msc_AxisAttr(axis);
    }
    u->f(fEventUnit_axis).node = axis;
    if (a->tail) a->tail->f(fEventUnit_next).node = u;
    else axis->f(fInstanceAxis_events).node = u;
    a->tail = u;
}

void Prepend(MscNode *axis, MscNode *u) {
    MscAxisAttr *a = msc_AxisAttr(axis);
    u->f(fEventUnit_axis).node = axis;
    u->f(fEventUnit_next).node = axis->f(fInstanceAxis_events).node;
    axis->f(fInstanceAxis_events).node = u;
    // The tail changes only on an empty axis. Without this, the next Append would find no tail and
    // overwrite the list head, losing the prepended unit.
    if (!a->tail) a->tail = u;
}

void RegisterLabel(MscBuild &b, MscNode *u) {
    NamePair label = u->f(fEventUnit_label).name;
    if (label.norm == msc_NoName.norm) return;
    // The first unit with a label keeps it. A later one is reported, with 11 pointing at the
    // first, and stays out of the label map and the list of labelled events, though OneEvent still
    // appends it to its axis.
    auto it = b.labels.find(label.norm);
    if (it != b.labels.end()) {
        Report(55, msc_Pos(u), &label);
        Report(11, msc_Pos(it->second));
        return;
    }
    b.labels.emplace(label.norm, u);
    PushFront(b.unit, fMscAsEventsUnit_events, u, fEventUnit_nextLabelled);
}

// Declared early because the walk is recursive: statements apply events, an inline event builds
// its branches, and a branch body is walked as statements again.
void WalkStats(MscBuild &b, MscScope &scope, MscNode *stats);
void ApplyEvents(MscBuild &b, const std::vector<MscNode *> &chain, MscNode *events, bool multi);

void ReportOpenCoregions(const std::vector<MscNode *> &axes) {
    for (MscNode *axis : axes) {
        MscAxisAttr *a = msc_AxisAttr(axis);
        if (!a->openCoregion) continue;
        // The position is that of the unit that opened the coregion, as there is no closing event
        // to point at. The coregion is then closed, but its events are not handed to the unit as a
        // proper end would do.
        Report(19, msc_Pos(a->openCoregion->f(fCoregionAxis_unit).node));
        a->openCoregion = nullptr;
    }
}

// Branch axes for the units of one inline event; axes of one instance are
// linked from branch to branch.
void BuildBranches(MscBuild &b, MscNode *node, MscNode *e, const std::vector<MscNode *> &units, bool shared) {
    // Needs at least one unit. Each branch that is built gets one new axis per unit. For two units
    // and three branches that makes six axes, and from each unit branchAxes leads to its axis in
    // the first branch and nextBranch to those in the second and third.
    std::vector<MscNode *> previous(units.size(), nullptr), branchUnits;
    for (MscNode *br = e->f(fInlineAltExpr_branches).node; msc_IsType(br, kInlineBranch);
         br = br->f(fMscBodyBranch_next).node) {
        // Without a shared node, as for an event with a shared clause, no branch units are made
        // here, and the first unit serves as owner of the axes.
        MscNode *bu = node ? msc_NewBranchUnit(b, node, br) : nullptr;
        if (bu) branchUnits.push_back(bu);
        // An empty branch reads as a body; it is an empty event list here.
        if (shared && br->kind == kMscBodyBranch && msc_IsType(br->f(fMscBodyBranch_body).node, kStat)) {
            // The branch is skipped before any axis is made for it, so the chain from branch to
            // branch passes over it.
            Report(30, PosOf(br->f(fMscBodyBranch_body).node));
            continue;
        }
        MscScope scope;
        scope.owner = bu ? bu : units[0];
        for (size_t i = 0; i < units.size(); ++i) {
            MscNode *outer = units[i]->f(fEventUnit_axis).node;
            MscNode *inst = outer->f(fInstanceAxis_instance).node;
            MscNode *axis = NewAxis(kInlineAxis, inst, scope.owner);
            axis->f(fInlineAxis_unit).node = units[i];
            axis->f(fInlineAxis_nextBranch).node = msc_End(kNoInstanceAxis);
            MscEventAttr *ua = msc_EventAttr(units[i]);
            if (previous[i]) previous[i]->f(fInlineAxis_nextBranch).node = axis;
            else ua->branchAxes = axis;
            previous[i] = axis;
            scope.axes.push_back(axis);
            // The branch has its own name map, so statements in its body land on the branch axes
            // and not on the outer ones. An instance that the expression does not cover is unknown
            // inside it and gives report 14.
            scope.byName.emplace(inst->f(fInstanceNode_name).name.norm, axis);
        }
        if (bu) {
            bu->f(fInlineBranchUnit_axes).node = Link(scope.axes, fInstanceAxis_next, kNoInstanceAxis);
            msc_BuildGates(b, bu, br->f(fMscBodyBranch_gates).node, kGateBranch, bu, false);
        }
        // A body names the instances itself. An event list applies to the axes of the branch
        // together, so with more than one axis an event that is not shared at once gives report
        // 29.
        if (br->kind == kMscBodyBranch) WalkStats(b, scope, br->f(fMscBodyBranch_body).node);
        else ApplyEvents(b, scope.axes, br->f(fEventListBranch_body).node, scope.axes.size() > 1);
        ReportOpenCoregions(scope.axes);
    }
    // Skipped branches are not in this list only when no branch unit was made for them; the list
    // keeps the order of the branches.
    if (node) node->f(fInlineExprNode_branches).node = Link(branchUnits, fInlineBranchUnit_next, kNoInlineBranchUnit);
}

// A shareable event without a shared clause: one node now, one unit per axis.
void SharedAtOnce(MscBuild &b, const std::vector<MscNode *> &chain, MscNode *e) {
    // The instances are known here, so the units are joined to their node immediately and count as
    // matched. A unit is appended to each axis of the chain, in chain order.
    MscNode *node = msc_NewSharedNodeFor(b, e);
    std::vector<MscNode *> units;
    MscEventAttr *previous = nullptr;
    for (MscNode *axis : chain) {
        MscNode *u = MakeUnit(e);
        msc_JoinSharedNode(node, u, &previous);
        Append(axis, u);
        units.push_back(u);
    }
    if (msc_IsType(e, kInlineExpr)) BuildBranches(b, node, e, units, false);
    // The gates belong to whatever encloses the reference, which is the owner of the first unit's
    // axis: the MSC unit or an inline branch. The chain must therefore not be empty.
    if (e->kind == kMscReference)
        msc_JoinNodeGates(b, node, e->f(fMscReference_gates).node, kGateActual,
                          units[0]->f(fEventUnit_axis).node->f(fAxis_owner).node);
}

// The shared instance list of a unit: its own instance, then the clause's
// names (or every instance for all); unknown names give 14.
MscNode *SharedInstances(MscBuild &b, MscNode *axis, MscNode *e) {
    // The unit's own instance comes first and is not filtered out of the rest. With instances A, B
    // and C, an event on B shared by all gives B, A, B, C.
    std::vector<MscNode *> names{msc_NewNameItem(nullptr, msc_InstanceName(axis))};
    MscNode *list = e->f(fEv_shared).node->f(fShared_instances).node;
    if (msc_IsType(list, kAll)) {
        for (MscNode *a : b.top.axes) names.push_back(msc_NewNameItem(nullptr, msc_InstanceName(a)));
    } else {
        for (MscNode *n = list; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node) {
            NamePair name = n->f(fNameItem_name).name;
            // An unknown name is reported but stays in the list.
            if (!b.top.byName.count(name.norm)) Report(14, PosOf(e), &name);
            names.push_back(msc_NewNameItem(nullptr, name));
        }
    }
    return Link(names, fNameItem_next, kNoNameItem);
}

void OneEvent(MscBuild &b, MscNode *axis, MscNode *e) {
    MscNode *inst = axis->f(fInstanceAxis_instance).node;
    int &flags = inst->f(fInstanceNode_flags).num;
    MscAxisAttr *aa = msc_AxisAttr(axis);
    // The end of a coregion makes no unit. It hands the events gathered on the coregion axis to
    // the coregion unit and closes it, so that later events go to the outer axis again.
    if (e->kind == kEndConcurrent) {
        if (!aa->openCoregion) {
            Report(18, PosOf(e));
            return;
        }
        MscNode *co = aa->openCoregion;
        co->f(fCoregionAxis_unit).node->f(fCoregionUnit_events).node = co->f(fInstanceAxis_events).node;
        aa->openCoregion = nullptr;
        return;
    }
    // Only orderable events may stand in a coregion. Others are reported and dropped, and the
    // coregion stays open.
    if (aa->openCoregion && !msc_IsType(e, kOrderableEvent)) {
        Report(20, PosOf(e));
        return;
    }
    // A stop has already ended the instance, so the end that follows it is dropped without a
    // report.
    if (e->kind == kEndInstance && (flags & kInstStops)) return;
    MscNode *u = MakeUnit(e);
    switch (e->kind) {
    case kInstanceHead: {
        MscInstanceAttr *ia = msc_InstanceAttr(inst);
        // The first head is the one recorded. A later head still has its kind and decomposition
        // compared with what the instance already has.
        if (!ia->head) ia->head = u;
        CheckKinds(axis, e->f(fInstanceHead_kind).node, e->f(fInstanceHead_decomposition).node, PosOf(e));
        break;
    }
    case kStop: flags |= kInstStops; break;
    case kConcurrent: {
        MscNode *co = NewAxis(kCoregionAxis, inst, axis->f(fAxis_owner).node);
        co->f(fCoregionAxis_unit).node = u;
        // Appended before openCoregion is set. In the other order Append would put the unit on its
        // own coregion axis.
        Append(axis, u);
        aa->openCoregion = co;
        return;
    }
    default: break;
    }
    // With a shared clause only this instance's unit exists yet. The list is stored so that the
    // units can be brought together by the matching stage in BuildMsc, after the walk.
    if (IsShareable(e)) msc_EventAttr(u)->sharedInstances = SharedInstances(b, axis, e);
    if (msc_IsType(u, kOrderableEventUnit)) RegisterLabel(b, u);
    Append(axis, u);
    // No shared node is passed, as the unit is not joined to one yet. The branch axes hang from
    // the unit alone.
    if (msc_IsType(e, kInlineExpr)) BuildBranches(b, nullptr, e, {u}, true);
}

void ApplyEvent(MscBuild &b, const std::vector<MscNode *> &chain, MscNode *e, bool multi) {
    // Three cases: a shareable event without a clause is shared by the whole chain, another event
    // on several instances gives report 29, and the rest goes to the one axis. The chain must not
    // be empty.
    if (IsShareable(e) && !HasSharedClause(e)) SharedAtOnce(b, chain, e);
    else if (multi) Report(29, PosOf(e));
    else OneEvent(b, chain[0], e);
}

void ApplyEvents(MscBuild &b, const std::vector<MscNode *> &chain, MscNode *events, bool multi) {
    // The chain is empty when none of the named instances was found or the scope has no axes.
    if (chain.empty()) return;
    for (MscNode *e = events; msc_IsType(e, kEvent); e = e->f(fEv_next).node) ApplyEvent(b, chain, e, multi);
}

MscNode *Lookup(MscScope &scope, NamePair name, const MscPosition *pos) {
    auto it = scope.byName.find(name.norm);
    if (it != scope.byName.end()) return it->second;
    Report(14, pos, &name);
    return nullptr;
}

void WalkStats(MscBuild &b, MscScope &scope, MscNode *stats) {
    for (MscNode *s = stats; msc_IsType(s, kStat); s = s->f(fStat_next).node) {
        switch (s->kind) {
        case kTextDef: {
            MscNode *t = msc_MakeNode(kTextUnit);
            msc_SetPos(t, fTextUnit_pos, *PosOf(s));
            t->f(fTextUnit_text).text = s->f(fTextDef_text).text;
            // Texts are pushed at the front and put back in text order at the end of BuildMsc.
            t->f(fTextUnit_next).node = b.texts;
            b.texts = t;
            break;
        }
        case kEventDef: {
            MscNode *names = s->f(fEventDef_instances).node;
            std::vector<MscNode *> chain;
            bool multi = msc_IsType(names, kAll);
            if (multi) chain = scope.axes;
            // Counts the names written, not those found. For "A, X" with X unknown the chain holds
            // A alone, but count is 2 and the events are still treated as standing on several
            // instances.
            int count = 0;
            for (MscNode *n = names; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node, ++count)
                if (MscNode *axis = Lookup(scope, n->f(fNameItem_name).name, PosOf(s))) chain.push_back(axis);
            ApplyEvents(b, chain, s->f(fEventDef_events).node, multi || count > 1);
            break;
        }
        case kGlobalCondition: {
            MscNode *c = s->f(fGlobalCondition_condition).node;
            // Passed as standing on several instances whatever the number of axes, so a condition
            // with its own shared clause gives report 29.
            if (msc_IsType(c, kEvent) && !scope.axes.empty()) ApplyEvent(b, scope.axes, c, true);
            break;
        }
        case kOldInstance: {
            MscNode *axis = Lookup(scope, s->f(fOldInstance_name).name, PosOf(s));
            if (!axis) break;
            MscNode *inst = axis->f(fInstanceAxis_instance).node;
            MscInstanceAttr *ia = msc_InstanceAttr(inst);
            // An instance may be described in several sections. Only the first makes a head, while
            // the kind and decomposition of each section are checked against those recorded.
            if (!ia->head) {
                // The head goes first even when a global condition came before.
                MscNode *u = MakeUnitKind(kInstanceHeadUnit, s);
                ia->head = u;
                Prepend(axis, u);
            }
            CheckKinds(axis, s->f(fOldInstance_kind).node, s->f(fOldInstance_decomposition).node, PosOf(s));
            ApplyEvents(b, {axis}, s->f(fOldInstance_events).node, false);
            break;
        }
        default: break;
        }
    }
}

// Runs a stage; an Error in it fails the unit.
template <class F> bool Stage(MscBuild &b, F fn) {
    // A stage does not run once the unit has failed, so later stages may rely on the results of
    // earlier ones. Only messages counted as Error fail the unit; others leave the count as it
    // was.
    if (b.unit->f(fMscUnit_failed).num) return false;
    int before = msc_ErrorsNow();
    fn();
    if (msc_ErrorsNow() > before) b.unit->f(fMscUnit_failed).num = 1;
    return !b.unit->f(fMscUnit_failed).num;
}

MscNode *BuildMsc(MscNode *msc) {
    msc_Assert(msc_IsType(msc, kMsc), "msc_IsType (msc, kMsc)", kModule);
    bool events = msc_IsType(msc, kMscAsEvents);
    MscNode *unit = msc_MakeNode(events ? kMscAsEventsUnit : kMscAsExprUnit);
    // The slots are reached through the event unit's numbers even for an expression unit, so both
    // kinds must agree on the slots set before the kinds are told apart.
    MscSlot *f = &unit->f(0);
    f[fMscAsEventsUnit_next].node = msc_End(kNoMscUnit);
    f[fMscAsEventsUnit_name].name = msc->f(fEventOrientedMsc_name).name;
    msc_SetPos(unit, fMscAsEventsUnit_pos, *PosOf(msc));
    f[fMscUnit_texts].node = msc_End(kNoTextUnit);
    f[fMscAsEventsUnit_gates].node = msc_End(kNoGateUnit);
    f[fMscAsEventsUnit_axes].node = msc_End(kNoInstanceAxis);
    f[fMscAsEventsUnit_syntax].node = msc;
    f[fMscAsEventsUnit_extra].text = msc->f(fEventOrientedMsc_traceVersion).text;
    // Links the syntax back to its unit, as the unit's syntax slot links the other way.
    msc->f(fEventOrientedMsc_unit).node = unit;
    MscBuild b;
    b.unit = unit;
    b.texts = msc_End(kNoTextUnit);
    if (events) {
        for (int s : {fMscAsEventsUnit_events})
            f[s].node = msc_End(kNoEventUnit);
        f[fMscAsEventsUnit_msgs].node = msc_End(kNoMsgNode);
        f[fMscAsEventsUnit_timers].node = msc_End(kNoTimerNode);
        for (int s : {fMscAsEventsUnit_shared1, fMscAsEventsUnit_shared2, fMscAsEventsUnit_shared3})
            f[s].node = msc_End(kNoSharedNode);
        f[fMscAsEventsUnit_orders].node = msc_End(kNoOrderItem);
    } else {
        f[fMscAsExprUnit_expr].node = msc->f(fMscAsExpr_body).node;
    }
    Stage(b, [&] { msc_BuildGates(b, unit, msc->f(fEventOrientedMsc_gates).node, kGateFrame, unit, true); });
    // Must come before the walk, which finds axes by name in the map filled here and does not
    // create instances itself.
    Stage(b, [&] { BuildInstances(b, msc); });
    if (events) {
        Stage(b, [&] {
            WalkStats(b, b.top, msc->f(fEventOrientedMsc_body).node);
            ReportOpenCoregions(b.top.axes);
        });
        // Done outside a stage, so the labelled events are turned round even when the walk has
        // failed.
        f[fMscAsEventsUnit_events].node = msc_ReverseLabelledEvents(f[fMscAsEventsUnit_events].node);
        // The following steps build on each other: the order of events on the axes is checked,
        // shared events are matched, the unit is checked, and the order links are made last.
        Stage(b, [&] { msc_CheckEventOrder(f[fMscAsEventsUnit_axes].node); });
        Stage(b, [&] { msc_MatchSharedEvents(b); });
        // Called outside Stage, so an Error counted in it does not by itself mark the unit as
        // failed.
        if (!f[fMscUnit_failed].num) msc_CheckMscUnit(b);
        Stage(b, [&] { msc_LinkOrders(b); });
        // Linked for a failed unit as well, so these lists are well formed whatever happened
        // before.
        f[fMscAsEventsUnit_shared1].node = Link(b.conditions, fConditionNode_next, kNoSharedNode);
        f[fMscAsEventsUnit_shared2].node = Link(b.inlineNodes, fInlineExprNode_next, kNoSharedNode);
        f[fMscAsEventsUnit_shared3].node = Link(b.references, fMscReferenceNode_next, kNoSharedNode);
        if (!f[fMscUnit_failed].num && !ANO_noSharedChaining) msc_ChainSharedIds(b);
    } else {
        Stage(b, [&] { msc_CheckExpression(b); });
        MscNode *expr = msc->f(fMscAsExpr_body).node;
        if (msc_IsType(expr, kMscExpression))
            for (MscNode *i = expr->f(fMscExpression_items).node; msc_IsType(i, kMscExprItem);
                 i = i->f(fMscExprItem_next).node) {
                // The texts in an expression are items among others and are gathered into the same
                // list as the text statements of an event-oriented MSC.
                if (i->kind != kMscExprTextDef) continue;
                MscNode *t = msc_MakeNode(kTextUnit);
                msc_SetPos(t, fTextUnit_pos, *PosOf(i));
                t->f(fTextUnit_text).text = i->f(fMscExprTextDef_text).text;
                t->f(fTextUnit_next).node = b.texts;
                b.texts = t;
            }
    }
    f[fMscUnit_texts].node = msc_ReverseChain(b.texts, kTextUnit, fTextUnit_next, kNoTextUnit);
    msc_LinkGateLists(b);
    return unit;
}

MscNode *BuildMscList(MscNode *list) {
    msc_Assert(msc_IsType(list, kMscList), "msc_IsType (mscList, kMscList)", kModule);
    MscNode *units = msc_End(kNoMscUnit);
    msc_ResetMessageCounters();
    for (MscNode *m = list; msc_IsType(m, kMsc); m = m->f(fMsc_next).node) {
        MscNode *earlier = nullptr;
        NamePair name = m->f(fEventOrientedMsc_name).name;
        // The search covers the units built so far in this list, so the first MSC with a name is
        // built and the later ones are skipped. Report 11 points at the first.
        if (ANO_checkDuplicateMsc && msc_SearchMscUnit(units, name, &earlier)) {
            Report(10, PosOf(m), &name);
            Report(11, msc_Pos(earlier));
            continue;
        }
        MscNode *unit = BuildMsc(m);
        // A failed unit stays in the list too. Units are pushed at the front and the chain is
        // reversed on return.
        unit->f(fMscAsEventsUnit_next).node = units;
        units = unit;
    }
    return msc_ReverseChain(units, kMscUnit, fMscAsEventsUnit_next, kNoMscUnit);
}

} // namespace

MscNode *msc_End(int kind) { return msc_EmptyNode(kind); }

// Built from the back, so each item can point at a finished rest. The next slot of every item is
// overwritten, so an item must not be in another list through the same slot. No items give just
// the end node.
MscNode *msc_LinkList(const std::vector<MscNode *> &items, int next, int end) {
    MscNode *head = msc_End(end);
    for (size_t i = items.size(); i-- > 0;) {
        items[i]->f(next).node = head;
        head = items[i];
    }
    return head;
}

// Callers must pass a shareable event. Kinds other than condition and reference are taken for
// inline expressions and looked up in gInlineNodeKind.
MscNode *msc_NewSharedNodeFor(MscBuild &b, MscNode *e) {
    switch (e->kind) {
    case kCondition: {
        MscNode *node = NewSharedNode(kConditionNode, e, b);
        node->f(fConditionNode_names).node = e->f(fCondition_names).node;
        b.conditions.push_back(node);
        return node;
    }
    case kMscReference: {
        MscNode *node = NewSharedNode(kMscReferenceNode, e, b);
        node->f(fMscReferenceNode_name).name = e->f(fMscReference_name).name;
        node->f(fMscReferenceNode_expr).node = e->f(fMscReference_expr).node;
        node->f(fMscReferenceNode_gates).node = msc_End(kNoGateUnit);
        b.references.push_back(node);
        return node;
    }
    default: {
        MscNode *node = NewSharedNode(gInlineNodeKind[e->kind], e, b);
        node->f(fInlineExprNode_name).name = e->f(fInlineAltExpr_name).name;
        node->f(fInlineExprNode_gates).node = msc_End(kNoGateUnit);
        node->f(fInlineExprNode_branches).node = msc_End(kNoInlineBranchUnit);
        // Only a loop node has this slot filled, from the boundary of the loop.
        if (e->kind == kInlineLoopExpr) node->f(fLoopExprNode_boundary).node = e->f(fInlineLoopExpr_boundary).node;
        b.inlineNodes.push_back(node);
        return node;
    }
    }
}

// The caller starts with a null cursor and passes the same one for the units of a node. The first
// unit becomes firstUnit, and each later one is hung from nextShared of the unit before, so
// joining u1, u2 and u3 gives the chain u1, u2, u3.
void msc_JoinSharedNode(MscNode *node, MscNode *u, MscEventAttr **previous) {
    u->f(fSharedUnit_shared).node = node;
    MscEventAttr *a = msc_EventAttr(u);
    a->matched = 1;
    if (*previous) (*previous)->nextShared = u;
    else reinterpret_cast<MscIdAttr *>(node->f(fSharedNode_attr).node)->firstUnit = u;
    *previous = a;
}

MscNode *msc_NewBranchUnit(MscBuild &b, MscNode *node, MscNode *branch) {
    MscNode *bu = msc_MakeNode(kInlineBranchUnit);
    bu->f(fInlineBranchUnit_next).node = msc_End(kNoInlineBranchUnit);
    msc_SetPos(bu, fInlineBranchUnit_pos, *PosOf(branch));
    bu->f(fInlineBranchUnit_node).node = node;
    bu->f(fInlineBranchUnit_axes).node = msc_End(kNoInstanceAxis);
    bu->f(fInlineBranchUnit_gates).node = msc_End(kNoGateUnit);
    auto *a = static_cast<MscIdAttr *>(msc_TakeAttribute(7, sizeof(MscIdAttr)));
    a->id = gBranchIds++;
    bu->f(fInlineBranchUnit_attr).node = reinterpret_cast<MscNode *>(a);
    // Also recorded in the build state, apart from the shared node, whose own branch list is
    // linked by BuildBranches once the last branch is made.
    b.branches.push_back(bu);
    return bu;
}

NamePair msc_InstanceName(MscNode *axis) {
    return axis->f(fInstanceAxis_instance).node->f(fInstanceNode_name).name;
}

// A running count for the caller to compare before and after some work; the difference tells
// whether that work reported an Error.
int msc_ErrorsNow() { return msc_MessageCount(Error); }

void msc_ChainSharedIds(MscBuild &b) {
    for (MscNode *node : b.sharedNodes) {
        auto *na = reinterpret_cast<MscIdAttr *>(node->f(fSharedNode_attr).node);
        // A node that no unit was joined to has no id to pass on.
        if (!na->firstUnit) continue;
        // Units with ids 4, 5 and 6 on one node all end up with 4, so msc_EventId gives the same
        // number for the shared event on each of its instances.
        int id = msc_EventAttr(na->firstUnit)->id;
        for (MscNode *u = na->firstUnit; u; u = msc_EventAttr(u)->nextShared) msc_EventAttr(u)->id = id;
    }
}

void msc_InitUnitsBuilder() {
    // Calling this again restarts the numbering, so ids handed out before and after it can
    // coincide.
    gAxisIds = gSharedIds = gEventIds = gBranchIds = 1;
    const int rows[][2] = {{kInlineExcExpr, kExcExprNode}, {kInlineOptExpr, kOptExprNode},
                           {kInlineLoopExpr, kLoopExprNode}, {kInlineAltExpr, kAltExprNode},
                           {kInlineParExpr, kParExprNode}};
    // Each row covers the whole range of kinds from the syntax kind to its last subkind, so a
    // subkind maps to the same node kind.
    for (auto &r : rows)
        for (int k = r[0]; k <= msc_KindLast(r[0]); ++k) gInlineNodeKind[k] = r[1];
}

// True when building added no Error. The document unit is delivered and linked to the syntax
// either way, so a caller that gets false can still look at the units and at the failed mark in
// each. The unit argument may be null.
bool msc_BuildDocumentUnits(MscNode **unit, MscNode *doc) {
    msc_Assert(msc_IsType(doc, kMscDocument), "msc_IsType (doc, kMscDocument)", kModule);
    int before = msc_ErrorsNow();
    MscNode *units = BuildMscList(doc->f(fMscDocument_mscs).node);
    MscNode *du = msc_NewMscDocumentUnit(doc->f(fMscDocument_name).name, doc->f(fMscDocument_related).node, units);
    doc->f(fMscDocument_unit).node = du;
    if (unit) *unit = du;
    return msc_ErrorsNow() == before;
}

// Null for a node that is not an axis. The builder itself uses the result unchecked, as it passes
// only axes it has made.
MscAxisAttr *msc_AxisAttr(MscNode *axis) {
    return msc_IsType(axis, kInstanceAxis) ? reinterpret_cast<MscAxisAttr *>(axis->f(fAxis_attr).node) : nullptr;
}
MscEventAttr *msc_EventAttr(MscNode *event) {
    // The attribute sits in the slot named for the order; the order links of orderable units have
    // a slot of their own.
    return msc_IsType(event, kEventUnit) ? reinterpret_cast<MscEventAttr *>(event->f(fEventUnit_order).node) : nullptr;
}
MscInstanceAttr *msc_InstanceAttr(MscNode *instance) {
    return msc_IsType(instance, kInstanceNode)
               ? reinterpret_cast<MscInstanceAttr *>(instance->f(fInstanceNode_attr).node)
               : nullptr;
}
int msc_AxisId(MscNode *axis) {
    MscAxisAttr *a = msc_AxisAttr(axis);
    // Numbers start at 1, so 0 tells the caller that the node is not an axis. The other id
    // functions follow the same rule.
    return a ? a->id : 0;
}
int msc_EventId(MscNode *event) {
    MscEventAttr *a = msc_EventAttr(event);
    return a ? a->id : 0;
}
int msc_SharedNodeId(MscNode *node) {
    return msc_IsType(node, kSharedNode) ? reinterpret_cast<MscIdAttr *>(node->f(fSharedNode_attr).node)->id : 0;
}
int msc_BranchId(MscNode *branch) {
    return msc_IsType(branch, kInlineBranchUnit)
               ? reinterpret_cast<MscIdAttr *>(branch->f(fInlineBranchUnit_attr).node)->id
               : 0;
}
