// Messages: naming of shared nodes, collection of message ends with their
// matching, joins through implicit gates, and completion.
#include <deque>
#include <string>

#include "host/msckit.h"
#include "msc/gen_files/mabldtab_internal.h"
#include "msc/gen_files/mscops.h"
#include "msc/sema/masemattr.h"
#include "msc/sema/masemerr.h"
#include "msc/utils/names.h"

int ANO_undefinedMsgTarget = 2;

namespace {

int gMsgIds;

void Report(int code, const MscPosition *pos, const void *info = nullptr) { msc_ReportSemError(code, pos, info); }

// ---- Naming ----

// base_N for the first N from *counter whose text was never interned.
NamePair FreshName(const char *base, int *counter) {
    for (;;) {
        std::string text = std::string(base) + "_" + std::to_string((*counter)++);
        xMkIntern(text.data(), text.size());
        if (xMkLastWasNew()) return msc_InternName(text.data(), text.size());
    }
}

void NameNodes(MscBuild &b) {
    int inl = 0, ref = 0;
    for (MscNode *n : b.inlineNodes)
        if (n->f(fInlineExprNode_name).name.norm == msc_NoName.norm) n->f(fInlineExprNode_name).name = FreshName("inl", &inl);
    for (MscNode *n : b.references)
        if (n->f(fMscReferenceNode_name).name.norm == msc_NoName.norm)
            n->f(fMscReferenceNode_name).name = FreshName("ref", &ref);
}

// ---- Ends ----

// Who an end is, or whom its address names: an instance, or a gate of the
// environment (the frame, or inside a branch the branch's gates), of an MSC
// reference or of an inline expression.
enum { kTagNone = 0, kTagInstance, kTagEnv, kTagRef, kTagInline };
struct Ident {
    int32_t tag, via, name;
};

// The index key: a pair (source, target) of idents, or one gate ident
// (pair 0) that an event names or a gate offers.
struct EndKey {
    int32_t name, label;
    const void *context;
    int32_t pair;
    Ident a, b;
    bool operator==(const EndKey &o) const {
        return name == o.name && label == o.label && context == o.context && pair == o.pair && Same(a, o.a) &&
               Same(b, o.b);
    }
    static bool Same(const Ident &x, const Ident &y) { return x.tag == y.tag && x.via == y.via && x.name == y.name; }
};
struct EndKeyHash {
    size_t operator()(const EndKey &k) const {
        size_t h = reinterpret_cast<size_t>(k.context);
        for (int32_t v : {k.name, k.label, k.pair, k.a.tag, k.a.via, k.a.name, k.b.tag, k.b.via, k.b.name})
            h = h * 1000003u ^ (uint32_t)v;
        return h;
    }
};

struct End {
    MscNode *unit;   // event or gate unit
    MscNode *syntax; // the syntax event of an event end
    MscNode *msg;    // MsgIdent
    MscNode *addr;   // the address of the other side, or null
    bool source, lost, found;
    bool outward; // faces its context's environment through no named gate
    const void *context;
    Ident own, other; // other.tag 0: the address names nothing that pairs
};

struct Msg {
    MscNode *node;
    End ends[2]; // [0] source, [1] target
    bool open[2];
};

struct MsgPass {
    MscBuild &b;
    std::vector<Msg> msgs;
    // Nodes whose target (0) or source (1) is open, oldest first.
    std::unordered_map<EndKey, std::deque<size_t>, EndKeyHash> waiting[2];
};

// The ident an address names, seen from an end that sends (source) or
// receives: env and no gate name the frame's gate where the message leaves
// or enters ("out_"/"in_"), a reference or inline expression the gate where
// it enters or leaves that ("in_"/"out_").
Ident AddressIdent(MscNode *addr, bool source, MscNode *msg) {
    if (msc_IsType(addr, kInstAddress)) return {kTagInstance, 0, addr->f(fInstAddress_instance).name.norm};
    int tag = kTagNone;
    int32_t via = 0;
    NamePair gate = msc_NoName;
    if (msc_IsType(addr, kEnvAddress)) {
        tag = kTagEnv;
        gate = addr->f(fEnvAddress_gate).name;
    } else if (msc_IsType(addr, kMscRefAddress)) {
        tag = kTagRef;
        via = addr->f(fMscRefAddress_name).name.norm;
        gate = addr->f(fMscRefAddress_gate).name;
    } else if (msc_IsType(addr, kInlineExprAddress)) {
        tag = kTagInline;
        via = addr->f(fInlineExprAddress_name).name.norm;
        gate = addr->f(fInlineExprAddress_gate).name;
    } else {
        return {kTagNone, 0, 0};
    }
    if (gate.norm == msc_NoName.norm) {
        bool leaves = tag == kTagEnv ? source : !source;
        gate = msc_ImplicitGateName(leaves ? "out_" : "in_", msg);
    }
    return {tag, via, gate.norm};
}

bool NoGateName(MscNode *addr) {
    if (msc_IsType(addr, kEnvAddress)) return addr->f(fEnvAddress_gate).name.norm == msc_NoName.norm;
    if (msc_IsType(addr, kMscRefAddress)) return addr->f(fMscRefAddress_gate).name.norm == msc_NoName.norm;
    return false;
}

const void *ContextOf(MscNode *unit) { return unit->f(fEventUnit_axis).node->f(fAxis_owner).node; }

End EventEnd(MscNode *u) {
    End e{};
    e.unit = u;
    e.syntax = u->f(fEventUnit_syntax).node;
    e.source = u->kind == kMsgOutputUnit;
    e.msg = e.syntax->f(fMsgInput_message).node;
    e.addr = e.syntax->f(fMsgInput_address).node;
    e.lost = e.syntax->kind == kMsgLost;
    e.found = e.syntax->kind == kMsgFound;
    e.context = ContextOf(u);
    e.own = {kTagInstance, 0, msc_InstanceName(u->f(fEventUnit_axis).node).norm};
    if (!e.lost && !e.found) e.other = AddressIdent(e.addr, e.source, e.msg);
    e.outward = !e.lost && !e.found && NoGateName(e.addr);
    return e;
}

Ident GateIdent(MscNode *g) {
    MscGateData *a = msc_GateData(g);
    int32_t name = g->f(fGateUnit_name).name.norm;
    switch (g->f(fGateUnit_external).num) {
    case kGateActual: return {kTagRef, a->owner->f(fMscReferenceNode_name).name.norm, name};
    case kGateExternal: return {kTagInline, a->owner->f(fInlineExprNode_name).name.norm, name};
    default: return {kTagEnv, 0, name};
    }
}

const void *GateContext(MscNode *g) {
    MscGateData *a = msc_GateData(g);
    int context = g->f(fGateUnit_external).num;
    return context == kGateFrame || context == kGateBranch ? a->owner : a->where;
}

End GateEnd(MscNode *g) {
    End e{};
    MscGateData *a = msc_GateData(g);
    e.unit = g;
    e.source = g->kind == kMsgOutGateUnit;
    e.msg = g->f(fGateUnit_message).node;
    MscNode *dest = a->dest;
    e.addr = msc_IsType(dest, kDestination) ? dest->f(fNormalDest_address).node : nullptr;
    e.lost = msc_IsType(dest, kLostDest);
    e.found = msc_IsType(dest, kFoundDest);
    e.context = GateContext(g);
    e.own = GateIdent(g);
    // The inside of a frame or branch gate is its destination; an actual
    // or external gate's destination lies outside its node.
    if (!e.lost && !e.found) e.other = AddressIdent(e.addr, e.source, e.msg);
    return e;
}

bool NoParams(MscNode *msg) { return !msc_IsType(msg->f(fMsgIdent_params).node, kParamItem); }

MscNode *EventLink(MscNode *peer) {
    MscNode *l = msc_MakeNode(kMsgEventLink);
    l->f(fMsgEventLink_peer).node = peer;
    return l;
}

MscNode *GateLink(int kind, int via, NamePair name, NamePair gate) {
    MscNode *l = msc_MakeNode(kind);
    l->f(fMsgGateLink_via).num = via;
    l->f(fMsgGateLink_name).name = name;
    l->f(fMsgGateLink_gate).name = gate;
    return l;
}

// The link a node keeps to one of its ends.
MscNode *LinkTo(const End &e) {
    if (msc_IsType(e.unit, kEventUnit)) return EventLink(e.unit);
    MscGateData *a = msc_GateData(e.unit);
    NamePair gate = e.unit->f(fGateUnit_name).name;
    switch (e.unit->f(fGateUnit_external).num) {
    case kGateActual: return GateLink(kMsgGateLink, kViaReference, a->owner->f(fMscReferenceNode_name).name, gate);
    case kGateExternal: return GateLink(kMsgGateLink, kViaInline, a->owner->f(fInlineExprNode_name).name, gate);
    default: return GateLink(kMsgGateLink, kViaEnv, msc_NoName, gate);
    }
}

void Attach(MsgPass &p, size_t i, const End &e) {
    Msg &m = p.msgs[i];
    int side = e.source ? 0 : 1;
    m.ends[side] = e;
    m.open[side] = false;
    m.node->f(side == 0 ? fMsgNode_source : fMsgNode_target).node = LinkTo(e);
    if (side == 0) m.node->f(fMsgNode_message).node = e.msg;
    if (msc_IsType(e.unit, kEventUnit)) e.unit->f(fEventUnit_detail).node = m.node;
    else msc_GateData(e.unit)->msg = m.node;
    auto *a = reinterpret_cast<MscMsgAttr *>(m.node->f(fMsgNode_attr).node);
    (side == 0 ? a->source : a->target) = e.unit;
    // A gate shows where its message goes: the end at the other side.
    const End &other = m.ends[1 - side];
    if (m.open[1 - side]) return;
    if (msc_IsType(e.unit, kGateUnit)) e.unit->f(fGateUnit_link).node = LinkTo(other);
    if (msc_IsType(other.unit, kGateUnit)) other.unit->f(fGateUnit_link).node = LinkTo(e);
}

size_t NewMsg(MsgPass &p, const End &e) {
    MscNode *node = msc_MakeNode(kMsgNode);
    node->f(fMsgNode_next).node = msc_End(kNoMsgNode);
    node->f(fMsgNode_source).node = msc_End(kNoMsgLink);
    node->f(fMsgNode_target).node = msc_End(kNoMsgLink);
    node->f(fMsgNode_message).node = e.msg;
    node->f(fMsgNode_status).node = msc_End(kNoSpecComment);
    auto *a = static_cast<MscMsgAttr *>(msc_TakeAttribute(7, sizeof(MscMsgAttr)));
    a->id = gMsgIds++;
    node->f(fMsgNode_attr).node = reinterpret_cast<MscNode *>(a);
    p.msgs.push_back({node, {}, {true, true}});
    size_t i = p.msgs.size() - 1;
    Attach(p, i, e);
    return i;
}

// Index keys. Events pair with events by the pair of instances, and with
// a gate that their address names; gates whose destination names another
// gate pair with it by the pair of idents.
enum { kKeyPair = 1, kKeyEventNamesGate = 2, kKeyGateOffers = 3 };

// At most two keys an end looks under and two it waits under.
struct Keys {
    EndKey k[2];
    int n = 0;
    void push_back(const EndKey &key) { k[n++] = key; }
    const EndKey *begin() const { return k; }
    const EndKey *end() const { return k + n; }
};

// The keys an end looks under and the keys it waits under.
void KeysOf(const End &e, Keys &look, Keys &wait) {
    NamePair name = e.msg->f(fMsgIdent_name).name;
    EndKey base{name.norm, e.msg->f(fMsgIdent_instance).name.norm, e.context, 0, {}, {}};
    auto key = [&](int kind, Ident a, Ident b) {
        EndKey k = base;
        k.pair = kind;
        k.a = a;
        k.b = b;
        return k;
    };
    if (e.lost || e.found) return;
    bool gate = msc_IsType(e.unit, kGateUnit);
    if (gate) {
        look.push_back(key(kKeyEventNamesGate, e.own, {}));
        wait.push_back(key(kKeyGateOffers, e.own, {}));
    }
    bool instance = e.other.tag == kTagInstance;
    if (e.other.tag != kTagNone && instance != gate) {
        EndKey k = key(kKeyPair, e.source ? e.own : e.other, e.source ? e.other : e.own);
        look.push_back(k);
        wait.push_back(k);
    } else if (!gate && e.other.tag != kTagNone) {
        look.push_back(key(kKeyGateOffers, e.other, {}));
        wait.push_back(key(kKeyEventNamesGate, e.other, {}));
    }
}

bool FrameGate(MscNode *unit) { return msc_IsType(unit, kGateUnit) && unit->f(fGateUnit_external).num == kGateFrame; }

void Collect(MsgPass &p, End e) {
    if (!msc_IsType(e.msg, kMsgIdent)) return; // only after a syntax error
    NamePair name = e.msg->f(fMsgIdent_name).name;
    Keys look, wait;
    KeysOf(e, look, wait);
    int side = e.source ? 0 : 1, otherSide = 1 - side;
    auto &open = p.waiting[e.source ? 1 : 0]; // nodes whose side of e is open
    auto fits = [&](size_t i) {
        const Msg &m = p.msgs[i];
        MscNode *other = m.ends[otherSide].msg;
        MscNode *target = e.source ? other : e.msg, *source = e.source ? e.msg : other;
        return NoParams(target) || msc_IsEqual(target->f(fMsgIdent_params).node, source->f(fMsgIdent_params).node);
    };
    // The oldest fitting node over the end's keys; a further fitting one
    // (not at a frame gate) makes the end ambiguous, reported once.
    size_t best = SIZE_MAX;
    bool ambiguous = false;
    decltype(open.begin()) hits[2];
    int hitCount = 0;
    for (const EndKey &k : look) {
        auto found = open.find(k);
        if (found == open.end()) continue;
        hits[hitCount++] = found;
        std::deque<size_t> &bucket = found->second;
        // Nodes matched under another key of theirs leave lazily.
        while (!bucket.empty() && !p.msgs[bucket.front()].open[side]) bucket.pop_front();
        for (size_t i : bucket) {
            if (!p.msgs[i].open[side] || i == best || !fits(i)) continue;
            size_t later = i;
            if (best == SIZE_MAX || i < best) std::swap(later, best);
            if (later != SIZE_MAX && !FrameGate(p.msgs[later].ends[otherSide].unit)) ambiguous = true;
            if (ambiguous) break;
        }
    }
    // The matched node leaves its buckets; empty ones go, so that the index
    // stays as small as the open ends.
    for (int h = 0; h < hitCount; ++h) {
        std::deque<size_t> &bucket = hits[h]->second;
        if (best != SIZE_MAX) {
            if (!bucket.empty() && bucket.front() == best) bucket.pop_front();
            else
                for (auto it = bucket.begin(); it != bucket.end(); ++it)
                    if (*it == best) {
                        bucket.erase(it);
                        break;
                    }
        }
        if (bucket.empty()) open.erase(hits[h]);
    }
    if (best == SIZE_MAX) {
        size_t i = NewMsg(p, e);
        for (const EndKey &k : wait) p.waiting[e.source ? 0 : 1][k].push_back(i);
        return;
    }
    if (ambiguous) Report(e.source ? 45 : 44, msc_Pos(e.unit), &name);
    Msg &m = p.msgs[best];
    MscNode *target = e.source ? m.ends[1].msg : e.msg, *source = e.source ? e.msg : m.ends[0].msg;
    if (NoParams(target) && !NoParams(source)) Report(71, msc_Pos(e.source ? m.ends[1].unit : e.unit), &name);
    Attach(p, best, e);
}

void CollectAxisEnds(MsgPass &p, MscNode *events) {
    std::vector<MscNode *> lists{events};
    while (!lists.empty()) {
        MscNode *u = lists.back();
        lists.pop_back();
        for (; msc_IsType(u, kEventUnit); u = u->f(fEventUnit_next).node) {
            if (u->kind == kMsgOutputUnit || u->kind == kMsgInputUnit) Collect(p, EventEnd(u));
            if (u->kind == kCoregionUnit) {
                // The rest of this list comes after the coregion's events.
                lists.push_back(u->f(fEventUnit_next).node);
                lists.push_back(u->f(fCoregionUnit_events).node);
                break;
            }
        }
    }
}

void CollectGates(MsgPass &p, MscNode *owner) {
    auto it = p.b.gateLists.find(owner);
    if (it == p.b.gateLists.end()) return;
    std::vector<MscNode *> gates = it->second.gates; // joins may add gates later
    for (MscNode *g : gates)
        if (msc_IsType(g, kMsgGateUnit)) Collect(p, GateEnd(g));
}

void CollectEnds(MsgPass &p) {
    MscBuild &b = p.b;
    CollectGates(p, b.unit);
    for (MscNode *a : b.top.axes) CollectAxisEnds(p, a->f(fInstanceAxis_events).node);
    for (size_t i = 0; i < b.inlineNodes.size(); ++i) {
        MscNode *node = b.inlineNodes[i];
        for (MscNode *br = node->f(fInlineExprNode_branches).node; msc_IsType(br, kInlineBranchUnit);
             br = br->f(fInlineBranchUnit_next).node) {
            msc_MakeExternalGates(b, br);
            for (MscNode *a = br->f(fInlineBranchUnit_axes).node; msc_IsType(a, kInstanceAxis);
                 a = a->f(fInstanceAxis_next).node)
                CollectAxisEnds(p, a->f(fInstanceAxis_events).node);
            CollectGates(p, br);
        }
        CollectGates(p, node);
    }
    for (MscNode *node : b.references) CollectGates(p, node);
}

// ---- Joins through implicit gates ----

// The first gate of a name in owner's list when it is of the kind and
// still without message, or null.
MscNode *FreeGate(MscBuild &b, MscNode *owner, NamePair name, int kind) {
    MscGateList &list = msc_GateList(b, owner);
    auto it = list.byName.find(name.norm);
    if (it == list.byName.end()) return nullptr;
    MscNode *g = it->second;
    return g->kind == kind && !msc_GateData(g)->msg ? g : nullptr;
}

End GateSide(MscNode *g, bool outward) {
    End e = GateEnd(g);
    e.outward = outward;
    return e;
}

// One message whose linked end e faces an environment or a reference
// without a gate name; true when it was joined.
bool Join(MsgPass &p, size_t i) {
    MscBuild &b = p.b;
    End e = p.msgs[i].ends[p.msgs[i].open[0] ? 1 : 0];
    if (e.lost || e.found || !msc_IsType(e.msg, kMsgIdent)) return false;
    bool event = msc_IsType(e.unit, kEventUnit);
    bool viaRef = event && msc_IsType(e.addr, kMscRefAddress) && NoGateName(e.addr);
    if (!e.outward && !viaRef) return false;
    int gateKind = e.source ? kMsgInGateUnit : kMsgOutGateUnit; // the gate takes the open side
    const MscPosition &pos = *msc_Pos(e.unit);
    if (viaRef) {
        if (e.context != b.unit) return false;
        MscNode *node = msc_FindReference(b, e.addr->f(fMscRefAddress_name).name, nullptr);
        if (!node) return false;
        NamePair name = msc_ImplicitGateName(e.source ? "in_" : "out_", e.msg);
        MscNode *g = FreeGate(b, node, name, gateKind);
        if (!g) g = msc_NewImplicitGate(b, node, gateKind, name, e.msg, kGateActual, b.unit, pos);
        Attach(p, i, GateSide(g, false));
        return true;
    }
    NamePair name = msc_ImplicitGateName(e.source ? "out_" : "in_", e.msg);
    if (e.context == b.unit) {
        MscNode *g = FreeGate(b, b.unit, name, gateKind);
        if (!g) g = msc_NewImplicitGate(b, b.unit, gateKind, name, e.msg, kGateFrame, b.unit, pos);
        Attach(p, i, GateSide(g, false));
        return true;
    }
    auto *branch = static_cast<MscNode *>(const_cast<void *>(e.context));
    if (!msc_IsType(branch, kInlineBranchUnit)) return false;
    MscNode *node = branch->f(fInlineBranchUnit_node).node;
    // The external gate faces outward as the event does.
    int externalKind = e.source ? kMsgOutGateUnit : kMsgInGateUnit;
    MscNode *outer = msc_ExternalGate(b, node, externalKind, name, e.msg, nullptr, nullptr, pos);
    MscGateList &inside = msc_GateList(b, branch);
    auto had = inside.byName.find(name.norm);
    if (had != inside.byName.end()) {
        Report(63, msc_Pos(branch), &name);
        Attach(p, i, GateSide(had->second, false));
        return true;
    }
    MscNode *g = msc_NewImplicitGate(b, branch, gateKind, name, e.msg, kGateBranch, branch, pos);
    Attach(p, i, GateSide(g, false));
    if (!outer) return true;
    msc_GateData(g)->peer = outer;
    // An external gate already in a message continues it there.
    if (msc_GateData(outer)->msg) return true;
    if (!msc_GateData(outer)->peer) msc_GateData(outer)->peer = g;
    NewMsg(p, GateSide(outer, true));
    return true;
}

// A worklist: a join inside a branch continues its message one level out,
// and that message is joined in turn.
void JoinImplicitGates(MsgPass &p) {
    for (size_t i = 0; i < p.msgs.size(); ++i)
        if (p.msgs[i].open[0] != p.msgs[i].open[1]) Join(p, i);
}

// ---- Completion ----

MscNode *StatusOf(const End &e) {
    if (!msc_IsType(e.unit, kEventUnit)) return nullptr;
    MscNode *s = e.syntax->f(fMsgInput_status).node;
    return msc_IsType(s, kSpecComment) ? s : nullptr;
}

// The end without partner that a lost or found message has towards addr.
MscNode *Hanging(MscBuild &b, const End &e) {
    MscNode *addr = e.addr;
    const MscPosition *pos = msc_Pos(e.unit);
    bool inBranch = e.context != b.unit;
    if (msc_IsType(addr, kInstAddress)) {
        NamePair n = addr->f(fInstAddress_instance).name;
        if (inBranch) Report(51, pos);
        else if (!b.top.byName.count(n.norm)) Report(14, pos, &n);
        return GateLink(kMsgHangingLink, kViaInstance, n, msc_NoName);
    }
    if (msc_IsType(addr, kMscRefAddress) || msc_IsType(addr, kInlineExprAddress)) {
        bool ref = msc_IsType(addr, kMscRefAddress);
        NamePair n = addr->f(ref ? (int)fMscRefAddress_name : (int)fInlineExprAddress_name).name;
        NamePair gate = addr->f(ref ? (int)fMscRefAddress_gate : (int)fInlineExprAddress_gate).name;
        if (inBranch || gate.norm != msc_NoName.norm) Report(51, pos);
        else if (!(ref ? msc_FindReference(b, n, nullptr) : msc_FindInlineNode(b, n, nullptr))) Report(ref ? 69 : 70, pos, &n);
        return GateLink(kMsgHangingLink, ref ? kViaReference : kViaInline, n, gate);
    }
    NamePair gate = msc_IsType(addr, kEnvAddress) ? addr->f(fEnvAddress_gate).name : msc_NoName;
    if (gate.norm != msc_NoName.norm) Report(51, pos);
    return GateLink(kMsgHangingLink, kViaEnv, msc_NoName, gate);
}

void Complete(MsgPass &p) {
    for (Msg &m : p.msgs) {
        NamePair name = m.node->f(fMsgNode_message).node->f(fMsgIdent_name).name;
        if (!m.open[0] && !m.open[1]) {
            MscNode *s = StatusOf(m.ends[0]);
            if (!s) s = StatusOf(m.ends[1]);
            if (s) m.node->f(fMsgNode_status).node = s;
            continue;
        }
        if (m.open[1]) {
            const End &e = m.ends[0];
            if (e.lost) {
                m.node->f(fMsgNode_target).node = Hanging(p.b, e);
            } else if (ANO_undefinedMsgTarget == 1) {
                Report(48, msc_Pos(e.unit), &name);
            } else if (ANO_undefinedMsgTarget == 2) {
                Report(49, msc_Pos(e.unit), &name);
                m.node->f(fMsgNode_target).node = Hanging(p.b, e);
            }
        } else {
            const End &e = m.ends[1];
            if (e.found) m.node->f(fMsgNode_source).node = Hanging(p.b, e);
            else Report(46, msc_Pos(e.unit), &name);
        }
    }
}

} // namespace

void msc_ResetMessageIds() { gMsgIds = 1; }

void msc_CheckMscUnit(MscBuild &b) {
    MsgPass p{b, {}, {}};
    auto stage = [&](auto fn) {
        if (b.unit->f(fMscUnit_failed).num) return;
        int before = msc_ErrorsNow();
        fn();
        if (msc_ErrorsNow() > before) b.unit->f(fMscUnit_failed).num = 1;
    };
    stage([&] {
        NameNodes(b);
        CollectEnds(p);
    });
    stage([&] { JoinImplicitGates(p); });
    stage([&] { Complete(p); });
    std::vector<MscNode *> nodes;
    for (Msg &m : p.msgs) nodes.push_back(m.node);
    b.unit->f(fMscAsEventsUnit_msgs).node = msc_LinkList(nodes, fMsgNode_next, kNoMsgNode);
    stage([&] { msc_LinkCreatesAndTimers(b); });
}
