// What the builder's passes share while one MSC unit is built.
#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "msc/gen_files/mabldtab.h"

// The axes an event walk can name: the MSC's own, or one inline branch's.
struct MscScope {
    std::vector<MscNode *> axes;
    std::unordered_map<int32_t, MscNode *> byName;
    MscNode *owner; // the MSC unit or the InlineBranchUnit
};

// Reference or inline nodes by name, and by name and context.
struct MscNodeIndex {
    struct Hash {
        size_t operator()(const std::pair<int32_t, MscNode *> &k) const {
            return std::hash<MscNode *>()(k.second) * 1000003u ^ (uint32_t)k.first;
        }
    };
    bool made = false;
    std::unordered_map<int32_t, MscNode *> byName;
    std::unordered_map<std::pair<int32_t, MscNode *>, MscNode *, Hash> byContext;
};

// The gates of one owner, in text order, and the first of each name.
struct MscGateList {
    std::vector<MscNode *> gates;
    std::unordered_map<int32_t, MscNode *> byName;
};

struct MscBuild {
    MscNode *unit;
    MscScope top;
    std::unordered_map<int32_t, MscNode *> labels;
    std::vector<MscNode *> sharedNodes; // every shared node, for id chaining
    std::vector<MscNode *> conditions, inlineNodes, references; // per family, in order made
    std::vector<MscNode *> branches;    // every InlineBranchUnit, in text order
    MscNode *texts;                     // text units, newest first
    std::unordered_map<MscNode *, MscGateList> gateLists; // by owner (MSC unit, node or branch)
    std::vector<MscNode *> gateOwners;                     // owners in the order first given gates
    MscNodeIndex referenceIndex, inlineIndex; // made on first search
};

MscNode *msc_End(int kind);
// Links list elements through slot next, ending in the empty node end.
MscNode *msc_LinkList(const std::vector<MscNode *> &items, int next, int end);
// The shared node of a shareable syntax event, kept in its family's list;
// an inline node's branches are left to the caller.
MscNode *msc_NewSharedNodeFor(MscBuild &b, MscNode *e);
MscNode *msc_NewBranchUnit(MscBuild &b, MscNode *node, MscNode *branch);
// Unit u joins node's chain of shared units after *previous (null: first)
// as a matched unit; *previous becomes u's attributes.
void msc_JoinSharedNode(MscNode *node, MscNode *u, MscEventAttr **previous);
// Shared units with a shared clause: the MSC's, then every inline node's
// branches; stops at the first Error.
void msc_MatchSharedEvents(MscBuild &b);
int msc_ErrorsNow();
// Shared nodes: every unit of each, chained, takes its first unit's id.
void msc_ChainSharedIds(MscBuild &b);

// ---- Gates ----
MscGateList &msc_GateList(MscBuild &b, MscNode *owner);
NamePair msc_ImplicitGateName(const char *prefix, MscNode *msg);
// Gate units of the syntax gates, appended to owner's list. With check on
// (frame gates) a repeated name gives 13 and 11 unless both are implicit.
void msc_BuildGates(MscBuild &b, MscNode *owner, MscNode *syntaxGates, int context, MscNode *where, bool check);
// The gates one unit brings to a shared reference node or inline branch:
// repeated within the unit 13 and 11; against the gates of earlier units
// 40-43 and 11; others join the list.
void msc_JoinNodeGates(MscBuild &b, MscNode *owner, MscNode *syntaxGates, int context, MscNode *where);
// External gates of one branch's gates with an external part (54, 40-43).
void msc_MakeExternalGates(MscBuild &b, MscNode *branch);
// The external gate of a name on an inline node, compared (40-43 at pos)
// or made; null after a difference.
MscNode *msc_ExternalGate(MscBuild &b, MscNode *node, int kind, NamePair name, MscNode *msg, MscNode *dest,
                          MscNode *external, const MscPosition &pos);
MscNode *msc_NewImplicitGate(MscBuild &b, MscNode *owner, int kind, NamePair name, MscNode *msg, int context,
                             MscNode *where, const MscPosition &pos);
// Every gate list into its owner, in text order.
void msc_LinkGateLists(MscBuild &b);
// The reference node of a label, or the inline node of a name, whose units
// lie in the context where (the MSC unit or a branch; null: any); null when
// none. Only after the naming of the message passes.
MscNode *msc_FindReference(MscBuild &b, NamePair label, MscNode *where);
MscNode *msc_FindInlineNode(MscBuild &b, NamePair name, MscNode *where);
// The context the units of a shared node lie in.
MscNode *msc_NodeContext(MscNode *node);

// Messages, then creates and timers, order links; and the labels of an
// MSC expression.
void msc_ResetMessageCounters();
void msc_ResetMessageIds();
void msc_CheckMscUnit(MscBuild &b);
void msc_LinkCreatesAndTimers(MscBuild &b);
void msc_LinkOrders(MscBuild &b);
void msc_CheckExpression(MscBuild &b);
