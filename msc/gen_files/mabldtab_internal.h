// What the builder's passes share while one MSC unit is built.
#pragma once
#include <unordered_map>
#include <vector>

#include "msc/gen_files/mabldtab.h"

// The axes an event walk can name: the MSC's own, or one inline branch's.
struct MscScope {
    std::vector<MscNode *> axes;
    std::unordered_map<int32_t, MscNode *> byName;
    MscNode *owner; // the MSC unit or the InlineBranchUnit
};

struct MscBuild {
    MscNode *unit;
    MscScope top;
    std::unordered_map<int32_t, MscNode *> labels;
    std::vector<MscNode *> sharedNodes; // every shared node, for id chaining
    std::vector<MscNode *> conditions, inlineNodes, references; // per family, in order made
    std::vector<MscNode *> branches;    // every InlineBranchUnit, in text order
    MscNode *texts;                     // text units, newest first
    std::vector<MscNode *> gates;       // the MSC's gate units, in text order
    std::unordered_map<MscNode *, MscNode *> gateSyntax; // gate unit -> its syntax gate
};

MscNode *msc_End(int kind);
// Links list elements through slot next, ending in the empty node end.
MscNode *msc_LinkList(const std::vector<MscNode *> &items, int next, int end);
// The shared node of a shareable syntax event, kept in its family's list;
// an inline node's branches are left to the caller.
MscNode *msc_NewSharedNodeFor(MscBuild &b, MscNode *e);
MscNode *msc_NewBranchUnit(MscBuild &b, MscNode *node, MscNode *branch);
// Shared units with a shared clause: the MSC's, then every inline node's
// branches; stops at the first Error.
void msc_MatchSharedEvents(MscBuild &b);
int msc_ErrorsNow();
// Shared nodes: every unit of each, chained, takes its first unit's id.
void msc_ChainSharedIds(MscBuild &b);

// Frame gates, then (after the shared matching) messages, creates and
// timers, order links; and the labels of an MSC expression.
void msc_ResetMessageCounters();
void msc_BuildFrameGates(MscBuild &b, MscNode *gates);
void msc_CheckMscUnit(MscBuild &b);
void msc_LinkOrders(MscBuild &b);
void msc_CheckExpression(MscBuild &b);
