// Frame gates, messages, creates and timers, order links and the labels of
// MSC expressions.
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

int ANO_undefinedMsgTarget = 2;

namespace {

int gMsgIds, gTimerIds;

void Report(int code, const MscPosition *pos, const void *info = nullptr) { msc_ReportSemError(code, pos, info); }

// ---- Gates ----

struct GateKind {
    int unitKind, context;
    const char *prefix; // of the implicit name; null for order gates
};

GateKind Descriptor(int kind) {
    switch (kind) {
    case kDefInGate: return {kMsgOutGateUnit, 0, "in_"};
    case kDefOutGate: return {kMsgInGateUnit, 0, "out_"};
    case kDefOrderInGate: return {kOrderOutGateUnit, 0, nullptr};
    default: return {kOrderInGateUnit, 0, nullptr};
    }
}

NamePair ImplicitName(const char *prefix, MscNode *msg) {
    std::string text = prefix;
    if (msc_IsType(msg, kMsgIdent)) text += msc_NameText(msg->f(fMsgIdent_name).name);
    return msc_InternName(text.data(), text.size());
}

MscNode *NewGateUnit(int kind, const MscPosition &pos, NamePair name, MscNode *msg, int context) {
    MscNode *g = msc_MakeNode(kind);
    g->f(fGateUnit_next).node = msc_End(kNoGateUnit);
    msc_SetPos(g, fGateUnit_pos, pos);
    g->f(fGateUnit_name).name = name;
    g->f(fGateUnit_message).node = msg;
    g->f(fGateUnit_link).node = msc_End(kNoMsgLink);
    g->f(fGateUnit_external).num = context;
    g->f(fGateUnit_orders).node = msc_End(kNoOrderLink);
    return g;
}

// ---- Messages ----

// One end of a message as the index sees it: who sends to whom.
struct EndKey {
    int32_t name, label;
    const void *context;
    int32_t srcTag, src, dstTag, dst;
    bool operator==(const EndKey &o) const { return memcmp(this, &o, sizeof *this) == 0; }
};
struct EndKeyHash {
    size_t operator()(const EndKey &k) const {
        size_t h = reinterpret_cast<size_t>(k.context);
        for (int32_t v : {k.name, k.label, k.srcTag, k.src, k.dstTag, k.dst}) h = h * 1000003u ^ (uint32_t)v;
        return h;
    }
};

enum { kTagInstance = 1, kTagGate = 2 };

struct End {
    MscNode *unit;  // event or gate unit
    MscNode *syntax;
    MscNode *msg;   // MsgIdent
    MscNode *addr;  // the address of the other side, or null
    bool source, lost, found, pairable;
    const void *context;
    EndKey key;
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

// Endpoint of an address: an instance, a gate, or nothing that pairs.
bool Endpoint(MscNode *addr, const char *prefix, MscNode *msg, int32_t *tag, int32_t *value) {
    if (msc_IsType(addr, kInstAddress)) {
        *tag = kTagInstance;
        *value = addr->f(fInstAddress_instance).name.norm;
        return true;
    }
    if (msc_IsType(addr, kEnvAddress)) {
        NamePair g = addr->f(fEnvAddress_gate).name;
        *tag = kTagGate;
        *value = g.norm == msc_NoName.norm ? ImplicitName(prefix, msg).norm : g.norm;
        return true;
    }
    return false;
}

NamePair OwnInstance(MscNode *unit) { return msc_InstanceName(unit->f(fEventUnit_axis).node); }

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
    int32_t tag = 0, value = 0;
    e.pairable = !e.lost && !e.found && Endpoint(e.addr, e.source ? "out_" : "in_", e.msg, &tag, &value);
    int32_t own = OwnInstance(u).norm;
    e.key = {0, 0, e.context, e.source ? kTagInstance : tag, e.source ? own : value,
             e.source ? tag : kTagInstance, e.source ? value : own};
    return e;
}

End GateEnd(MscNode *g, MscNode *syntax, MscNode *unit) {
    End e{};
    e.unit = g;
    e.syntax = syntax;
    e.source = g->kind == kMsgOutGateUnit;
    e.msg = g->f(fGateUnit_message).node;
    MscNode *dest = syntax->f(fDefInGate_address).node;
    e.addr = msc_IsType(dest, kDestination) ? dest->f(fNormalDest_address).node : nullptr;
    e.lost = msc_IsType(dest, kLostDest);
    e.found = msc_IsType(dest, kFoundDest);
    e.context = unit;
    int32_t own = g->f(fGateUnit_name).name.norm;
    e.pairable = !e.lost && !e.found && msc_IsType(e.addr, kInstAddress);
    int32_t inst = e.pairable ? e.addr->f(fInstAddress_instance).name.norm : 0;
    e.key = {0, 0, e.context, e.source ? kTagGate : kTagInstance, e.source ? own : inst,
             e.source ? kTagInstance : kTagGate, e.source ? inst : own};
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
    return GateLink(kMsgGateLink, kViaEnv, msc_NoName, e.unit->f(fGateUnit_name).name);
}

void Attach(MsgPass &p, size_t i, const End &e) {
    Msg &m = p.msgs[i];
    int side = e.source ? 0 : 1;
    m.ends[side] = e;
    m.open[side] = false;
    m.node->f(side == 0 ? fMsgNode_source : fMsgNode_target).node = LinkTo(e);
    if (side == 0) m.node->f(fMsgNode_message).node = e.msg;
    if (msc_IsType(e.unit, kEventUnit)) e.unit->f(fEventUnit_detail).node = m.node;
    auto *a = reinterpret_cast<MscMsgAttr *>(m.node->f(fMsgNode_attr).node);
    (side == 0 ? a->source : a->target) = e.unit;
    // A gate shows where its message goes: the event at the other end.
    const End &other = m.ends[1 - side];
    if (!m.open[1 - side] && msc_IsType(e.unit, kGateUnit) && msc_IsType(other.unit, kEventUnit))
        e.unit->f(fGateUnit_link).node = EventLink(other.unit);
    if (!m.open[1 - side] && msc_IsType(other.unit, kGateUnit) && msc_IsType(e.unit, kEventUnit))
        other.unit->f(fGateUnit_link).node = EventLink(e.unit);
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

void Collect(MsgPass &p, End e) {
    if (!msc_IsType(e.msg, kMsgIdent)) return; // only after a syntax error
    NamePair name = e.msg->f(fMsgIdent_name).name;
    e.key.name = name.norm;
    e.key.label = e.msg->f(fMsgIdent_instance).name.norm;
    if (!e.pairable) {
        NewMsg(p, e);
        return;
    }
    // A source end looks among nodes whose source is open, and so on.
    auto &waiting = p.waiting[e.source ? 1 : 0];
    auto found = waiting.find(e.key);
    if (found == waiting.end()) {
        p.waiting[e.source ? 0 : 1][e.key].push_back(NewMsg(p, e));
        return;
    }
    std::deque<size_t> &bucket = found->second;
    auto fits = [&](size_t i) {
        MscNode *other = p.msgs[i].ends[e.source ? 1 : 0].msg;
        MscNode *target = e.source ? other : e.msg, *source = e.source ? e.msg : other;
        return NoParams(target) || msc_IsEqual(target->f(fMsgIdent_params).node, source->f(fMsgIdent_params).node);
    };
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (!fits(*it)) continue;
        size_t i = *it;
        // One report per end, whatever the number of further fitting nodes.
        for (auto more = it + 1; more != bucket.end(); ++more)
            if (fits(*more)) {
                Report(e.source ? 45 : 44, msc_Pos(e.unit), &name);
                break;
            }
        bucket.erase(it);
        if (bucket.empty()) waiting.erase(found); // keeps the index as small as the open ends
        Msg &m = p.msgs[i];
        MscNode *target = e.source ? m.ends[1].msg : e.msg, *source = e.source ? e.msg : m.ends[0].msg;
        if (NoParams(target) && !NoParams(source)) Report(71, msc_Pos(e.source ? m.ends[1].unit : e.unit), &name);
        Attach(p, i, e);
        return;
    }
    size_t i = NewMsg(p, e);
    p.waiting[e.source ? 0 : 1][e.key].push_back(i);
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

MscNode *Hanging(MscBuild &b, MscNode *addr) {
    if (msc_IsType(addr, kInstAddress)) {
        NamePair n = addr->f(fInstAddress_instance).name;
        if (!b.top.byName.count(n.norm)) Report(14, nullptr, &n);
        return GateLink(kMsgHangingLink, kViaInstance, n, msc_NoName);
    }
    if (msc_IsType(addr, kMscRefAddress))
        return GateLink(kMsgHangingLink, kViaReference, addr->f(fMscRefAddress_name).name,
                        addr->f(fMscRefAddress_gate).name);
    if (msc_IsType(addr, kInlineExprAddress))
        return GateLink(kMsgHangingLink, kViaInline, addr->f(fInlineExprAddress_name).name,
                        addr->f(fInlineExprAddress_gate).name);
    NamePair gate = msc_IsType(addr, kEnvAddress) ? addr->f(fEnvAddress_gate).name : msc_NoName;
    return GateLink(kMsgHangingLink, kViaEnv, msc_NoName, gate);
}

// An end at the MSC's level that names the environment without a gate is
// joined through the frame gate of the implicit name, made when missing.
void JoinImplicitGates(MsgPass &p) {
    for (Msg &m : p.msgs) {
        if (m.open[0] == m.open[1]) continue;
        const End &e = m.ends[m.open[0] ? 1 : 0];
        if (e.context != p.b.unit || !msc_IsType(e.unit, kEventUnit) || e.lost || e.found) continue;
        if (!msc_IsType(e.addr, kEnvAddress) || e.addr->f(fEnvAddress_gate).name.norm != msc_NoName.norm) continue;
        NamePair name = ImplicitName(e.source ? "out_" : "in_", e.msg);
        MscNode *g = NewGateUnit(e.source ? kMsgInGateUnit : kMsgOutGateUnit, *msc_Pos(e.unit), name, e.msg, 0);
        g->f(fGateUnit_link).node = EventLink(e.unit);
        p.b.gates.push_back(g);
        End ge{};
        ge.unit = g;
        ge.msg = e.msg;
        ge.source = !e.source;
        ge.context = e.context;
        Attach(p, &m - p.msgs.data(), ge);
    }
}

MscNode *StatusOf(const End &e) {
    if (!msc_IsType(e.unit, kEventUnit)) return nullptr;
    MscNode *s = e.syntax->f(fMsgInput_status).node;
    return msc_IsType(s, kSpecComment) ? s : nullptr;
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
                m.node->f(fMsgNode_target).node = Hanging(p.b, e.addr);
            } else if (ANO_undefinedMsgTarget == 1) {
                Report(48, msc_Pos(e.unit), &name);
            } else if (ANO_undefinedMsgTarget == 2) {
                Report(49, msc_Pos(e.unit), &name);
                m.node->f(fMsgNode_target).node = Hanging(p.b, e.addr);
            }
        } else {
            const End &e = m.ends[1];
            if (e.found) m.node->f(fMsgNode_source).node = Hanging(p.b, e.addr);
            else Report(46, msc_Pos(e.unit), &name);
        }
    }
}

// ---- Creates and timers ----

// Every event list of the MSC: axes, coregions and inline branch axes.
template <class Visit> void EachEvent(MscNode *axes, Visit visit) {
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

void LinkCreate(MscBuild &b, MscNode *u) {
    NamePair name = u->f(fEventUnit_syntax).node->f(fCreate_instance).name;
    MscNode *owner = u->f(fEventUnit_axis).node->f(fAxis_owner).node;
    MscNode *axis = AxisIn(b, owner, name);
    if (!axis) return Report(14, msc_Pos(u), &name);
    MscNode *inst = axis->f(fInstanceAxis_instance).node;
    int &flags = inst->f(fInstanceNode_flags).num;
    if (flags & kInstCreated) return Report(27, msc_Pos(u), &name);
    MscNode *head = msc_InstanceAttr(inst)->head;
    if (!head || head->f(fEventUnit_axis).node->f(fAxis_owner).node != owner) return Report(28, msc_Pos(u), &name);
    u->f(fEventUnit_detail).node = head;
    msc_EventAttr(head)->partner = u;
    flags |= kInstCreated;
}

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
struct Timer {
    MscNode *node, *set, *second;
    bool marked;
};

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

MscNode *FindGate(MscNode *gates, NamePair name) {
    MscNode *g = nullptr;
    return msc_SearchGateUnit(gates, name, &g) ? g : nullptr;
}

// One destination in the context owner; 0 or the code of the failure.
int Resolve(MscBuild &b, MscNode *owner, MscNode *dest, MscNode **link, NamePair *gateName) {
    if (msc_IsType(dest, kEventDest)) {
        auto it = b.labels.find(dest->f(fEventDest_event).name.norm);
        if (it == b.labels.end() || it->second->f(fEventUnit_axis).node->f(fAxis_owner).node != owner) return 56;
        MscNode *l = msc_MakeNode(kEventOrderLink);
        l->f(fEventOrderLink_event).node = it->second;
        *link = l;
        return 0;
    }
    if (!msc_IsType(dest, kEnvDest)) return 56;
    NamePair name = dest->f(fEnvDest_gate).name;
    *gateName = name;
    MscNode *gates = owner == b.unit ? b.unit->f(fMscAsEventsUnit_gates).node : owner->f(fInlineBranchUnit_gates).node;
    MscNode *g = FindGate(gates, name);
    if (!g) return 56;
    if (g->kind != kOrderInGateUnit) return 57;
    MscNode *l = msc_MakeNode(kGateOrderLink);
    l->f(fGateOrderLink_via).num = kViaEnv;
    l->f(fGateOrderLink_name).name = msc_NoName;
    l->f(fGateOrderLink_gate).name = name;
    *link = l;
    return 0;
}

void LinkOrders(MscBuild &b) {
    EachEvent(b.unit->f(fMscAsEventsUnit_axes).node, [&](MscNode *u) {
        if (!msc_IsType(u, kOrderableEventUnit)) return;
        MscNode *before = u->f(fEventUnit_syntax).node->f(fMsgInput_before).node;
        if (!msc_IsType(before, kBefore)) return;
        MscNode *owner = u->f(fEventUnit_axis).node->f(fAxis_owner).node;
        std::vector<MscNode *> links;
        for (MscNode *n = before->f(fBefore_dests).node; msc_IsType(n, kEventName); n = n->f(fEventName_next).node) {
            MscNode *link = nullptr;
            NamePair gate = msc_NoName;
            int code = Resolve(b, owner, n->f(fEventName_dest).node, &link, &gate);
            if (code) Report(code, msc_Pos(u), &gate);
            else links.push_back(link);
        }
        u->f(fEventUnit_orderLinks).node = msc_LinkList(links, fEventOrderLink_next, kNoOrderLink);
    });
    for (MscNode *g = b.unit->f(fMscAsEventsUnit_gates).node; msc_IsType(g, kGateUnit); g = g->f(fGateUnit_next).node) {
        auto it = b.gateSyntax.find(g);
        if (g->kind != kOrderOutGateUnit || it == b.gateSyntax.end()) continue;
        MscNode *dest = it->second->f(fDefOrderInGate_dest).node;
        // A tree read after a syntax error may lack the destination.
        if (!msc_IsType(dest, kOrderDest)) continue;
        MscNode *link = nullptr;
        NamePair name = g->f(fGateUnit_name).name, gate = msc_NoName;
        int code = Resolve(b, b.unit, dest, &link, &gate);
        if (code) Report(code, msc_Pos(g), code == 57 ? &gate : &name);
        else g->f(fGateUnit_orders).node = link;
    }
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
            if (o != outer->end()) it = local.emplace(name.norm, o->second).first;
        }
        if (it == local.end()) Report(59, pos, &name);
        else found.push_back(it->second);
    }
    return NodeRefs(found);
}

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

void msc_ResetMessageCounters() { gMsgIds = gTimerIds = 1; }

void msc_BuildFrameGates(MscBuild &b, MscNode *gates) {
    std::unordered_map<int32_t, MscNode *> byName;
    for (MscNode *s = gates; msc_IsType(s, kGateDef); s = s->f(fGateDef_next).node) {
        GateKind d = Descriptor(s->kind);
        NamePair given = s->f(fDefInGate_gate).name;
        MscNode *msg = d.prefix ? s->f(fDefInGate_message).node : nullptr;
        NamePair implicit = d.prefix ? ImplicitName(d.prefix, msg) : msc_NoName;
        NamePair name = given.norm == msc_NoName.norm ? implicit : given;
        auto it = byName.find(name.norm);
        if (it != byName.end()) {
            if (name.norm != implicit.norm) {
                Report(13, msc_Pos(s), &name);
                Report(11, msc_Pos(it->second));
                continue;
            }
        }
        MscNode *g = NewGateUnit(d.unitKind, *msc_Pos(s), name, msg, d.context);
        b.gateSyntax.emplace(g, s);
        if (it == byName.end()) byName.emplace(name.norm, g);
        b.gates.push_back(g);
    }
    b.unit->f(fMscAsEventsUnit_gates).node = msc_LinkList(b.gates, fGateUnit_next, kNoGateUnit);
}

void msc_CheckMscUnit(MscBuild &b) {
    MsgPass p{b, {}, {}};
    auto stage = [&](auto fn) {
        if (b.unit->f(fMscUnit_failed).num) return;
        int before = msc_ErrorsNow();
        fn();
        if (msc_ErrorsNow() > before) b.unit->f(fMscUnit_failed).num = 1;
    };
    stage([&] {
        for (MscNode *g = b.unit->f(fMscAsEventsUnit_gates).node; msc_IsType(g, kMsgGateUnit); g = g->f(fGateUnit_next).node)
            Collect(p, GateEnd(g, b.gateSyntax[g], b.unit));
        for (MscNode *a : b.top.axes) CollectAxisEnds(p, a->f(fInstanceAxis_events).node);
        for (size_t i = 0; i < b.inlineNodes.size(); ++i)
            for (MscNode *br = b.inlineNodes[i]->f(fInlineExprNode_branches).node; msc_IsType(br, kInlineBranchUnit);
                 br = br->f(fInlineBranchUnit_next).node)
                for (MscNode *a = br->f(fInlineBranchUnit_axes).node; msc_IsType(a, kInstanceAxis);
                     a = a->f(fInstanceAxis_next).node)
                    CollectAxisEnds(p, a->f(fInstanceAxis_events).node);
    });
    stage([&] {
        size_t before = b.gates.size();
        JoinImplicitGates(p);
        if (b.gates.size() != before)
            b.unit->f(fMscAsEventsUnit_gates).node = msc_LinkList(b.gates, fGateUnit_next, kNoGateUnit);
    });
    stage([&] { Complete(p); });
    std::vector<MscNode *> nodes;
    for (Msg &m : p.msgs) nodes.push_back(m.node);
    b.unit->f(fMscAsEventsUnit_msgs).node = msc_LinkList(nodes, fMsgNode_next, kNoMsgNode);
    stage([&] {
        EachEvent(b.unit->f(fMscAsEventsUnit_axes).node, [&](MscNode *u) {
            if (u->kind == kCreateUnit) LinkCreate(b, u);
        });
        LinkTimers(b);
    });
}

void msc_LinkOrders(MscBuild &b) { LinkOrders(b); }

void msc_CheckExpression(MscBuild &b) { ExpressionLabels(b, b.unit->f(fMscAsExprUnit_expr).node, nullptr); }
