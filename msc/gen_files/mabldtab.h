// The units builder: turns a parsed MSC document into the checked units
// model (axes per instance, event units in text order, coregions, shared
// nodes, labels) and reports every semantic finding through the table.
#pragma once
#include <cstdint>

#include "msc/gen_files/msctree.h"

// Options: the duplicate-MSC check (0 off) and the switch that keeps the
// units of one shared event on ids of their own (0: they share one).
extern int ANO_checkDuplicateMsc;
extern int ANO_noSharedChaining;
// A message output without input: 0 left open, 1 an Error, 2 a Warning and
// the message made lost.
extern int ANO_undefinedMsgTarget;

// Kind tables and id counters; called once by msc_InitLibrary.
void msc_InitUnitsBuilder();

// True when no Error was issued. *unit (when unit is not null) receives the
// MscDocumentUnit; doc must be an MscDocument.
bool msc_BuildDocumentUnits(MscNode **unit, MscNode *doc);

// Attribute records of the model (kind in the first byte, then a 16-bit 0).
struct MscAxisAttr {
    uint8_t kind, pad;
    uint16_t zero;
    int32_t id;
    MscNode *tail;         // last event unit, for appends
    MscNode *openCoregion; // the open CoregionAxis, or null
    MscNode *cursor;       // shared matching: next unit to match
    int32_t state;         // shared matching: 0 progressed, 1 finished, 2 waiting, 3 error
};
struct MscEventAttr {
    uint8_t kind, pad;
    uint16_t zero;
    int32_t id;
    int32_t matched;
    MscNode *sharedInstances; // NameList of a shared unit: itself, then its partners
    MscNode *nextShared;      // next unit of the same shared node, in axis order
    MscNode *branchAxes;      // an inline unit's first InlineAxis
    MscNode *partner;         // timers: the event that ends or starts this one
};
struct MscInstanceAttr {
    uint8_t kind, pad;
    uint16_t zero;
    const MscPosition *kindPos;
    const MscPosition *decompositionPos;
    MscNode *head; // InstanceHeadUnit
};
struct MscIdAttr {
    uint8_t kind, pad;
    uint16_t zero;
    int32_t id;
    MscNode *firstUnit; // shared nodes: the first unit of the chain
};
struct MscMsgAttr {
    uint8_t kind, pad;
    uint16_t zero;
    int32_t id;
    MscNode *source, *target; // the units (events or gates) at its ends, or null
};
// Gate data of a gate unit (attribute kind 9).
enum { kGateFrame = 0, kGateActual = 1, kGateBranch = 2, kGateExternal = 3 }; // the gate's context
enum { kGateImplicitName = 1, kGateSharedImplicitName = 2 };                   // gate flags
struct MscGateData {
    uint8_t kind, pad;
    uint16_t zero;
    int32_t number;  // from a counter that is never reset
    int32_t flags;
    MscNode *syntax;  // the syntax gate, or null for an implicit one
    MscNode *message; // MsgIdent, null for order gates
    MscNode *dest;    // Destination of a message gate, OrderDest of an order gate, or null
    const MscPosition *destPos;
    MscNode *external; // the syntax external part of a branch gate, or null
    MscNode *peer;     // branch gate <-> its external gate
    MscNode *owner;    // MSC unit, MscReferenceNode, InlineBranchUnit or InlineExprNode
    MscNode *where;    // the MSC unit or InlineBranchUnit that the gate's outside lies in
    MscNode *msg;      // the MsgNode at the gate, or null
};
MscGateData *msc_GateData(MscNode *gate);

// A hanging link's address that names an instance.
enum { kViaInstance = 3 };
struct MscNamesAttr {
    uint8_t kind, pad;
    uint16_t zero;
    MscNode *names;
};

// Instance flags (InstanceNode's flag word).
enum { kInstCreated = 1, kInstStops = 2, kInstKindDefined = 16, kInstDecompositionDefined = 32 };

// Slots of the unit records that the layouts leave as plain words.
enum {
    fMscUnit_texts = fMscAsEventsUnit_decls,
    fMscUnit_failed = fMscAsEventsUnit_skip,
    fMscUnit_names = fMscAsEventsUnit_w1,
    fAxis_owner = 3,
    fAxis_attr = 4,
    fInlineAxis_unit = 5,
    fInlineAxis_nextBranch = 6,
    fCoregionAxis_owner = 3,
    fCoregionAxis_unit = 5,
    fInstanceNode_flags = fInstanceNode_w,
    fSharedNode_attr = fConditionNode_shared,
    fInlineBranchUnit_next = 0,
    fInlineBranchUnit_pos = 1,
    fInlineBranchUnit_node = 2,
    fInlineBranchUnit_axes = 3,
    fInlineBranchUnit_gates = 4,
    fInlineBranchUnit_attr = 5,
    fLoopExprNode_boundary = 8,
};

// Readers of the attributes (0 or null when the record has none).
MscAxisAttr *msc_AxisAttr(MscNode *axis);
MscEventAttr *msc_EventAttr(MscNode *event);
MscInstanceAttr *msc_InstanceAttr(MscNode *instance);
int msc_AxisId(MscNode *axis);
int msc_EventId(MscNode *event);
int msc_SharedNodeId(MscNode *node);
int msc_BranchId(MscNode *branch);
// The name of the instance an axis belongs to.
NamePair msc_InstanceName(MscNode *axis);

// Event order of one instance: classes of the units and the end of a list.
enum { kEventHead = 0, kEventEnd = 1, kEventStop = 2, kEventOther = 3, kEventEndOfList = 4 };
// One step of the order table: the next state (1 before the head .. 6
// finished) and in *code the finding, or 0. context is the state in which
// the enclosing inline branch was entered, 0 at the top.
int msc_EventOrderStep(int state, int cls, int context, int *code);
// Every MscAxis of the list with events; findings are reported.
void msc_CheckEventOrder(MscNode *axes);
