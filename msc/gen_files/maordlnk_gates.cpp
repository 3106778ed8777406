// Gate units: MSC frames, actual gates of MSC references, gates of inline
// branches and the external gates of inline expression nodes.
#include <string>

#include "msc/gen_files/mabldtab_internal.h"
#include "msc/gen_files/mscops.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/utils/names.h"

namespace {

// Next gate number, shared by all owners and contexts. It is never reset, so numbering runs on
// from one MSC to the next.
int gGateNumbers = 1;

void Report(int code, const MscPosition *pos, const void *info = nullptr) { msc_ReportSemError(code, pos, info); }

// What a syntax gate kind gives: its unit kind, its implicit-name prefix
// (null for order gates) and where it keeps name, message, destination and
// external part (-1: none).
struct GateKind {
    int unitKind;
    const char *prefix;
    int name, message, dest, external, inner; // inner: the DefIn/OutGate of an inline message gate
};

// The unit kind depends on the side a gate is seen from: a frame's in gate becomes a message-out
// unit, while the actual in gate of a reference becomes a message-in unit. Order-out units have a
// destination slot and order-in units have none, which is why LinkGateOrder handles only the
// former. For kDefInGate the name is in slot 2, the message in 3 and the destination in 4. A kind
// not listed gets the last row.
GateKind Descriptor(int kind) {
    switch (kind) {
    case kDefInGate: return {kMsgOutGateUnit, "in_", 2, 3, 4, -1, -1};
    case kDefOutGate: return {kMsgInGateUnit, "out_", 2, 3, 4, -1, -1};
    case kDefOrderInGate: return {kOrderOutGateUnit, nullptr, 2, -1, 3, -1, -1};
    case kDefOrderOutGate: return {kOrderInGateUnit, nullptr, 2, -1, -1, -1, -1};
    case kActualInGate: return {kMsgInGateUnit, "in_", 2, 3, 4, -1, -1};
    case kActualOutGate: return {kMsgOutGateUnit, "out_", 2, 3, 4, -1, -1};
    case kActualOrderInGate: return {kOrderInGateUnit, nullptr, 2, -1, -1, -1, -1};
    case kActualOrderOutGate: return {kOrderOutGateUnit, nullptr, 2, -1, 3, -1, -1};
    case kInlineInGate: return {kMsgOutGateUnit, "in_", -1, -1, -1, 2, 3};
    case kInlineOutGate: return {kMsgInGateUnit, "out_", -1, -1, -1, 2, 3};
    case kInlineOrderInGate: return {kOrderOutGateUnit, nullptr, 3, -1, 4, 2, -1};
    default: return {kOrderInGateUnit, nullptr, 3, -1, -1, 2, -1}; // InlineOrderOutGate
    }
}

// The fields of one syntax gate, read through its descriptor.
struct GateParts {
    GateKind d;
    NamePair given, implicit, name;
    MscNode *message, *dest, *external;
};

MscNode *Slot(MscNode *n, int slot) { return slot < 0 ? nullptr : n->f(slot).node; }

// An inline message gate holds only its external part itself. Name, message and destination come
// from the wrapped gate, read with that gate's descriptor, while unit kind and prefix stay those
// of the outer gate. For kInlineInGate the wrapped gate is in slot 3; if it is a kDefInGate, its
// name is then read from slot 2.
GateParts Parts(MscNode *s) {
    GateParts g{};
    g.d = Descriptor(s->kind);
    MscNode *inner = g.d.inner < 0 ? s : s->f(g.d.inner).node;
    if (g.d.inner >= 0 && !msc_IsType(inner, kDefMsgGate)) inner = nullptr; // only after a syntax error
    GateKind in = inner && inner != s ? Descriptor(inner->kind) : g.d;
    g.given = inner && in.name >= 0 ? inner->f(in.name).name : msc_NoName;
    g.message = inner ? Slot(inner, in.message) : nullptr;
    g.dest = inner ? Slot(inner, in.dest) : nullptr;
    g.external = Slot(s, g.d.external);
    if (g.external && !msc_IsType(g.external, kExternal)) g.external = nullptr;
    g.implicit = g.d.prefix ? msc_ImplicitGateName(g.d.prefix, g.message) : msc_NoName;
    // A given name wins. An unnamed in gate for the message Req becomes in_Req, while an unnamed
    // order gate keeps msc_NoName, since it has no prefix.
    g.name = g.given.norm == msc_NoName.norm ? g.implicit : g.given;
    return g;
}

MscNode *NewGate(MscBuild &b, MscNode *owner, int kind, NamePair name, MscNode *msg, MscNode *dest, int context,
                 MscNode *where, const MscPosition &pos) {
    MscNode *g = msc_MakeNode(kind);
    g->f(fGateUnit_next).node = msc_End(kNoGateUnit);
    msc_SetPos(g, fGateUnit_pos, pos);
    g->f(fGateUnit_name).name = name;
    g->f(fGateUnit_message).node = msg;
    g->f(fGateUnit_link).node = msc_End(kNoMsgLink);
    g->f(fGateUnit_external).num = context;
    g->f(fGateUnit_orders).node = msc_End(kNoOrderLink);
    auto *a = static_cast<MscGateData *>(msc_TakeAttribute(9, sizeof(MscGateData)));
    a->number = gGateNumbers++;
    a->message = msg;
    a->dest = dest;
    a->destPos = dest ? msc_Pos(dest) : nullptr;
    a->owner = owner;
    a->where = where;
    g->f(fGateUnit_data).node = reinterpret_cast<MscNode *>(a);
    MscGateList &list = msc_GateList(b, owner);
    list.gates.push_back(g);
    // emplace keeps an earlier entry, so among gates of one name the index leads to the oldest,
    // while gates holds them all.
    list.byName.emplace(name.norm, g);
    return g;
}

MscNode *MakeFromSyntax(MscBuild &b, MscNode *owner, MscNode *s, const GateParts &p, int context, MscNode *where) {
    MscNode *g = NewGate(b, owner, p.d.unitKind, p.name, p.message, p.dest, context, where, *msc_Pos(s));
    MscGateData *a = msc_GateData(g);
    a->syntax = s;
    a->external = p.external;
    // This compares names and does not ask whether one was written: a gate spelled out as in_Req
    // for the message Req also counts as implicitly named.
    if (p.d.prefix && p.name.norm == p.implicit.norm) a->flags |= kGateImplicitName;
    return g;
}

// Two absent parts are equal; an absent and a present one are not.
bool Same(MscNode *a, MscNode *b) { return (!a && !b) || (a && b && msc_IsEqual(a, b)); }

// The first difference of a gate from the one recorded under its name.
int Difference(MscNode *old, int kind, MscNode *msg, MscNode *dest, MscNode *external) {
    // The result is 40 for the kind, 41 for the message, 42 for the destination, 43 for the
    // external part and 0 for no difference; later parts are not looked at once one differs.
    MscGateData *a = msc_GateData(old);
    if (old->kind != kind) return 40;
    if (!Same(a->message, msg)) return 41;
    if (!Same(a->dest, dest)) return 42;
    if (!external) return 0;
    // This is more than a test: if all else agrees and the recorded gate has no external part yet,
    // it takes over the new one.
    if (!a->external) {
        a->external = external;
        return 0;
    }
    return Same(a->external, external) ? 0 : 43;
}

// Node gates without a destination lead to the environment.
MscNode *EnvDestination() { return msc_NewNormalDest(msc_NewEnvAddress(msc_NoName)); }

} // namespace

// Gives null for a node that is no gate unit. The data sits in a node slot as a cast pointer and
// is not itself a tree node.
MscGateData *msc_GateData(MscNode *gate) {
    return msc_IsType(gate, kGateUnit) ? reinterpret_cast<MscGateData *>(gate->f(fGateUnit_data).node) : nullptr;
}

// Makes the list on first use and notes the owner once in gateOwners, which sets the order in
// which later passes walk the owners. Indexing b.gateLists directly for a new owner would skip
// that note, and msc_LinkGateLists would pass its gates by.
MscGateList &msc_GateList(MscBuild &b, MscNode *owner) {
    auto it = b.gateLists.find(owner);
    if (it != b.gateLists.end()) return it->second;
    b.gateOwners.push_back(owner);
    return b.gateLists[owner];
}

// A message that is not a kMsgIdent adds nothing, so the name is then the bare prefix, such as
// in_.
NamePair msc_ImplicitGateName(const char *prefix, MscNode *msg) {
    std::string text = prefix;
    if (msc_IsType(msg, kMsgIdent)) text += msc_NameText(msg->f(fMsgIdent_name).name);
    return msc_InternName(text.data(), text.size());
}

// With check set, a repeated name is reported with 13, and with 11 at the earlier gate, and the
// newcomer is dropped. The exception is an implicit name on the MSC's frame, where both gates stay
// and are flagged as sharing it. With check off, repeats are added without a report.
void msc_BuildGates(MscBuild &b, MscNode *owner, MscNode *syntaxGates, int context, MscNode *where, bool check) {
    MscGateList &list = msc_GateList(b, owner);
    for (MscNode *s = syntaxGates; msc_IsType(s, kGateDef) || msc_IsType(s, kInlineGate) || msc_IsType(s, kMscRefGate);
         s = s->f(0).node) {
        GateParts p = Parts(s);
        // The lookup has to come before MakeFromSyntax, which enters the new gate in the same
        // index.
        auto it = list.byName.find(p.name.norm);
        bool shared = false;
        if (check && it != list.byName.end()) {
            if (p.name.norm != p.implicit.norm || context != kGateFrame) {
                Report(13, msc_Pos(s), &p.name);
                Report(11, msc_Pos(it->second));
                continue;
            }
            shared = true;
            msc_GateData(it->second)->flags |= kGateSharedImplicitName;
        }
        MscNode *g = MakeFromSyntax(b, owner, s, p, context, where);
        if (shared) msc_GateData(g)->flags |= kGateSharedImplicitName;
    }
}

// Merges the gates of one unit into the list of its node, which several units may share. The first
// unit to name a gate creates it, and later units are compared with it. The separate map mine is
// needed to catch a repeat within one unit: looked up in list alone, an equal second gate would
// pass as another unit's and go unreported.
void msc_JoinNodeGates(MscBuild &b, MscNode *owner, MscNode *syntaxGates, int context, MscNode *where) {
    MscGateList &list = msc_GateList(b, owner);
    std::unordered_map<int32_t, MscNode *> mine; // this unit's gates by name
    for (MscNode *s = syntaxGates; msc_IsType(s, kInlineGate) || msc_IsType(s, kMscRefGate); s = s->f(0).node) {
        GateParts p = Parts(s);
        auto own = mine.find(p.name.norm);
        if (own != mine.end()) {
            Report(13, msc_Pos(s), &p.name);
            Report(11, msc_Pos(own->second));
            continue;
        }
        mine.emplace(p.name.norm, s);
        // Only message gates have a prefix, so an order gate without a destination keeps null
        // here.
        MscNode *dest = p.d.prefix && !p.dest ? EnvDestination() : p.dest;
        auto it = list.byName.find(p.name.norm);
        if (it == list.byName.end()) {
            MscNode *g = MakeFromSyntax(b, owner, s, p, context, where);
            // MakeFromSyntax recorded the destination as written, which may be null. Without this
            // line a second unit that also gives none would compare its environment destination
            // with null and fail with 42.
            msc_GateData(g)->dest = dest;
            continue;
        }
        if (int code = Difference(it->second, p.d.unitKind, p.message, dest, p.external)) {
            Report(code, msc_Pos(s), &p.name);
            Report(11, msc_Pos(it->second));
        }
    }
}

// Returns the node's gate of this name and makes it if there is none. Null means that a conflict
// was found and already reported, so the caller has nothing to link to.
MscNode *msc_ExternalGate(MscBuild &b, MscNode *node, int kind, NamePair name, MscNode *msg, MscNode *dest,
                          MscNode *external, const MscPosition &pos) {
    MscGateList &list = msc_GateList(b, node);
    if (!dest && (kind == kMsgInGateUnit || kind == kMsgOutGateUnit)) dest = EnvDestination();
    auto it = list.byName.find(name.norm);
    if (it == list.byName.end()) {
        MscNode *g = NewGate(b, node, kind, name, msg, dest, kGateExternal, msc_NodeContext(node), pos);
        msc_GateData(g)->external = external;
        return g;
    }
    if (int code = Difference(it->second, kind, msg, dest, external)) {
        Report(code, &pos, &name);
        Report(11, msc_Pos(it->second));
        return nullptr;
    }
    return it->second;
}

// Gives each branch gate with an external part a counterpart on the expression node and links the
// two as peers. Gates that already have a peer are skipped, so a repeated call does not process
// them again.
void msc_MakeExternalGates(MscBuild &b, MscNode *branch) {
    MscNode *node = branch->f(fInlineBranchUnit_node).node;
    std::vector<MscNode *> gates = msc_GateList(b, branch).gates; // the list grows by implicit gates later
    for (MscNode *g : gates) {
        MscGateData *a = msc_GateData(g);
        MscNode *ext = a->external;
        if (!ext || a->peer) continue;
        NamePair name = g->f(fGateUnit_name).name;
        MscNode *msg = a->message, *dest = nullptr;
        int kind = kOrderInGateUnit;
        switch (ext->kind) {
        case kExternalIn: case kExternalOut:
            // Both external kinds are read through the fExternalIn slots, so their layouts must
            // agree. After a 54 the work goes on, with the external part's message used for the
            // outer gate.
            if (!Same(ext->f(fExternalIn_message).node, msg)) Report(54, msc_Pos(g), &name);
            msg = ext->f(fExternalIn_message).node;
            dest = ext->f(fExternalIn_address).node;
            // The direction flips at the border: a gate that is message-out inside the branch is
            // message-in on the node, and the reverse.
            kind = g->kind == kMsgOutGateUnit ? kMsgInGateUnit : kMsgOutGateUnit;
            break;
        case kExternalOrderOut:
            dest = ext->f(fExternalOrderOut_dest).node;
            kind = kOrderOutGateUnit;
            break;
        default: break; // ExternalOrderIn: the branch's order-out gate is reached from outside
        }
        // The external part's address is wrapped as a destination, as a
        // frame gate's is, so that the two compare alike.
        if (dest && msc_IsType(dest, kAddress)) dest = msc_NewNormalDest(dest);
        MscNode *outer = msc_ExternalGate(b, node, kind, name, msg, dest, ext, *msc_Pos(g));
        if (!outer) continue;
        a->peer = outer;
        msc_GateData(outer)->peer = g;
    }
}

// Makes a new unit even if the name is taken. On the frame, the old and the new gate are then both
// flagged as sharing the name; in other contexts they are not.
MscNode *msc_NewImplicitGate(MscBuild &b, MscNode *owner, int kind, NamePair name, MscNode *msg, int context,
                             MscNode *where, const MscPosition &pos) {
    MscGateList &list = msc_GateList(b, owner);
    // Looked up before NewGate adds the gate, since a later search would find the new gate itself
    // and flag every name as shared.
    auto it = list.byName.find(name.norm);
    MscNode *g = NewGate(b, owner, kind, name, msg, nullptr, context, where, pos);
    MscGateData *a = msc_GateData(g);
    a->flags |= kGateImplicitName;
    if (it != list.byName.end() && context == kGateFrame) {
        a->flags |= kGateSharedImplicitName;
        msc_GateData(it->second)->flags |= kGateSharedImplicitName;
    }
    return g;
}

// Chains each owner's vector and hangs it on the owner. Run it once the gates are complete,
// because a gate added afterwards is not in the chain. An owner of none of the three tested kinds
// is treated as the MSC unit.
void msc_LinkGateLists(MscBuild &b) {
    for (MscNode *owner : b.gateOwners) {
        int slot = fMscAsEventsUnit_gates;
        if (msc_IsType(owner, kMscReferenceNode)) slot = fMscReferenceNode_gates;
        else if (msc_IsType(owner, kInlineExprNode)) slot = fInlineExprNode_gates;
        else if (msc_IsType(owner, kInlineBranchUnit)) slot = fInlineBranchUnit_gates;
        owner->f(slot).node = msc_LinkList(b.gateLists[owner].gates, fGateUnit_next, kNoGateUnit);
    }
}

// The context is taken from the node's first unit alone; a node without units gives null.
MscNode *msc_NodeContext(MscNode *node) {
    MscNode *first = reinterpret_cast<MscIdAttr *>(node->f(fSharedNode_attr).node)->firstUnit;
    return first ? first->f(fEventUnit_axis).node->f(fAxis_owner).node : nullptr;
}

namespace {

// The oldest node of the name among nodes (slot: its name) whose units lie
// in where (null: anywhere). The index is made on first use, as names are
// given late; the vectors are in the order the nodes were made.
MscNode *FindNode(MscNodeIndex &index, const std::vector<MscNode *> &nodes, int slot, NamePair name, MscNode *where) {
    // The index is filled once, so a node added or renamed after the first lookup is not found.
    // Names and first units must be in place by then. Since emplace keeps the first entry, the
    // oldest node wins among equal names.
    if (!index.made) {
        index.made = true;
        for (MscNode *n : nodes) {
            int32_t norm = n->f(slot).name.norm;
            index.byName.emplace(norm, n);
            index.byContext.emplace(std::make_pair(norm, msc_NodeContext(n)), n);
        }
    }
    if (!where) {
        auto it = index.byName.find(name.norm);
        return it == index.byName.end() ? nullptr : it->second;
    }
    auto it = index.byContext.find(std::make_pair(name.norm, where));
    return it == index.byContext.end() ? nullptr : it->second;
}

} // namespace

// References and inline expressions have separate indexes, so one name may serve for both without
// a clash.
MscNode *msc_FindReference(MscBuild &b, NamePair label, MscNode *where) {
    return FindNode(b.referenceIndex, b.references, fMscReferenceNode_name, label, where);
}

MscNode *msc_FindInlineNode(MscBuild &b, NamePair name, MscNode *where) {
    return FindNode(b.inlineIndex, b.inlineNodes, fInlineExprNode_name, name, where);
}
