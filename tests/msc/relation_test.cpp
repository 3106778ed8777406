// The order the units model gives events: the transitive closure of axis
// order (coregion events unordered among themselves), message output before
// input and order links.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "msc/gen_files/mabldtab.h"
#include "tests/msc/unitsfix.h"

namespace {

struct Relation {
    std::map<MscNode *, std::vector<MscNode *>> next;
    bool Before(MscNode *a, MscNode *b) {
        std::set<MscNode *> seen;
        std::vector<MscNode *> todo{a};
        while (!todo.empty()) {
            MscNode *n = todo.back();
            todo.pop_back();
            for (MscNode *m : next[n]) {
                if (m == b) return true;
                if (seen.insert(m).second) todo.push_back(m);
            }
        }
        return false;
    }
};

// One list of events after the frontier: coregion events each follow it,
// the branches of an inline unit each start from it; the frontier left is
// the last events (or, after an empty branch, the frontier before).
std::vector<MscNode *> Chain(Relation &r, std::vector<MscNode *> &all, MscNode *list, std::vector<MscNode *> frontier) {
    auto add = [&](MscNode *e) {
        for (MscNode *f : frontier) r.next[f].push_back(e);
        all.push_back(e);
    };
    for (MscNode *e : Events(list)) {
        if (e->kind == kCoregionUnit) {
            std::vector<MscNode *> inner = Events(e->f(fCoregionUnit_events).node);
            for (MscNode *c : inner) add(c);
            if (!inner.empty()) frontier = inner;
        } else if (e->kind == kInlineExprUnit) {
            std::vector<MscNode *> after;
            for (MscNode *b = msc_EventAttr(e)->branchAxes; msc_IsType(b, kInlineAxis);
                 b = b->f(fInlineAxis_nextBranch).node)
                for (MscNode *f : Chain(r, all, b->f(fInstanceAxis_events).node, frontier)) after.push_back(f);
            frontier = after;
        } else {
            add(e);
            frontier = {e};
        }
    }
    return frontier;
}

Relation Order(MscNode *msc) {
    Relation r;
    std::vector<MscNode *> all;
    for (MscNode *axis : Axes(msc)) Chain(r, all, axis->f(fInstanceAxis_events).node, {});
    // Messages run from end to end, gates included; a gate that receives
    // hands the message on to its peer on the other side of an inline frame.
    for (MscNode *m = msc->f(fMscAsEventsUnit_msgs).node; msc_IsType(m, kMsgNode); m = m->f(fMsgNode_next).node) {
        auto *a = reinterpret_cast<MscMsgAttr *>(m->f(fMsgNode_attr).node);
        if (a->source && a->target) r.next[a->source].push_back(a->target);
        if (a->target && a->target->kind == kMsgInGateUnit && msc_GateData(a->target)->peer)
            r.next[a->target].push_back(msc_GateData(a->target)->peer);
    }
    for (MscNode *e : all) {
        if (!msc_IsType(e, kOrderableEventUnit)) continue;
        for (MscNode *l = e->f(fEventUnit_orderLinks).node; msc_IsType(l, kOrderLink); l = l->f(0).node)
            if (l->kind == kEventOrderLink) r.next[e].push_back(l->f(fEventOrderLink_event).node);
    }
    return r;
}

const std::string &H = kTwoHeads, &T = kTwoEnds;

TEST(MscOrderRelation, OrderLinkBetweenMessageEnds) {
    Built got = BuildUnits(H + "a: out m to b;\nb: label L1; in m from a;\na: action 'x' before L1;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> a = Events(Axes(got.msc)[0]), b = Events(Axes(got.msc)[1]);
    Relation r = Order(got.msc);
    MscNode *out = a[1], *action = a[2], *in = b[1];
    EXPECT_TRUE(r.Before(out, action));
    EXPECT_TRUE(r.Before(action, in));
    EXPECT_TRUE(r.Before(a[0], in));
    EXPECT_TRUE(r.Before(in, b[2]));
    EXPECT_TRUE(r.Before(out, a[3]));
    EXPECT_FALSE(r.Before(in, action));
    EXPECT_FALSE(r.Before(b[0], out));
}

TEST(MscOrderRelation, CoregionEventsAreUnordered) {
    Built got = BuildUnits(H + "a: concurrent;\nout m to b;\nout n to b;\nendconcurrent;\nb: in m from a;\nb: in n from a;\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> co = Events(Events(Axes(got.msc)[0])[1]->f(fCoregionUnit_events).node);
    std::vector<MscNode *> b = Events(Axes(got.msc)[1]);
    ASSERT_EQ(co.size(), 2u);
    MscNode *outM = co[0], *outN = co[1], *inM = b[1], *inN = b[2];
    Relation r = Order(got.msc);
    EXPECT_TRUE(r.Before(outM, inM));
    EXPECT_TRUE(r.Before(inM, inN));
    EXPECT_TRUE(r.Before(outM, inN));
    EXPECT_TRUE(r.Before(outN, inN));
    EXPECT_FALSE(r.Before(outM, outN));
    EXPECT_FALSE(r.Before(outN, outM));
    EXPECT_FALSE(r.Before(outN, inM));
    EXPECT_FALSE(r.Before(inM, outN));
}

TEST(MscOrderRelation, MessagesThroughAnInlineGate) {
    Built got = BuildUnits(H + "a: action 'p';\na: alt begin X;\ngate in m from a external out m to b;\nout m to env;\n"
                               "alt;\naction 'q';\nalt end;\nb: in m from inline X via out_m;\na: action 'r';\n" + T);
    ASSERT_TRUE(got.ok) << got.messages;
    std::vector<MscNode *> a = Events(Axes(got.msc)[0]), b = Events(Axes(got.msc)[1]);
    MscNode *first = msc_EventAttr(a[2])->branchAxes, *second = first->f(fInlineAxis_nextBranch).node;
    MscNode *out = Events(first)[0], *q = Events(second)[0], *in = b[1];
    Relation r = Order(got.msc);
    EXPECT_TRUE(r.Before(a[1], out));
    EXPECT_TRUE(r.Before(a[1], q));
    EXPECT_TRUE(r.Before(out, in)); // through the branch gate and the external gate
    EXPECT_TRUE(r.Before(out, a[3]));
    EXPECT_TRUE(r.Before(q, a[3]));
    EXPECT_FALSE(r.Before(out, q)); // the branches are alternatives
    EXPECT_FALSE(r.Before(q, out));
    EXPECT_FALSE(r.Before(q, in));
    EXPECT_FALSE(r.Before(in, a[3]));
}

} // namespace
