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
};

MscNode *msc_End(int kind);
// Links list elements through slot next, ending in the empty node end.
MscNode *msc_LinkList(const std::vector<MscNode *> &items, int next, int end);
// The shared node of a shareable syntax event, kept in its family's list;
// an inline node's branches are left to the caller.
MscNode *msc_NewSharedNodeFor(MscBuild &b, MscNode *e);
MscNode *msc_NewBranchUnit(MscBuild &b, MscNode *node, MscNode *branch);

int msc_ErrorsNow();
// Shared nodes: every unit of each, chained, takes its first unit's id.
void msc_ChainSharedIds(MscBuild &b);
