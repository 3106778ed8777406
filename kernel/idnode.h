// Symbol-table nodes: the record that describes every named entity of the
// system, the kernel's own nodes and the tree helpers.
#pragma once
#include <cstdint>

struct SortTypeInfo;
struct ProcessInstance;
struct SignalRecord;

enum IdNodeKind : int32_t {
    xRemoteVarEC = 0,
    xRemotePrdEC = 1,
    xSignalrouteEC = 2,
    xStateEC = 3,
    xTimerEC = 4,
    xFormalParEC = 5,
    xLiteralEC = 6,
    xVariableEC = 7,
    xBlocksubstEC = 8,
    xPackageEC = 9,
    xProcedureEC = 10,
    xOperatorEC = 11,
    xProcessEC = 12,
    xProcessTypeEC = 13,
    xGateEC = 14,
    xSignalEC = 15,
    xSignalParEC = 16,
    xStartUpSignalEC = 17,
    xRPCSignalEC = 18,
    xSortEC = 19,
    xSyntypeEC = 20,
    xSystemEC = 21,
    xSystemTypeEC = 22,
    xBlockEC = 23,
    xBlockTypeEC = 24,
    xChannelEC = 25,
    xServiceEC = 26,
    xServiceTypeEC = 27,
    xCompoundStmtEC = 28,
    xSyntVariableEC = 29,
    xMonitorCommandEC = 30,
    xSynonymEC = 31,
};

// Common header of every node.
struct IdNode {
    int32_t kind;
    IdNode *first;   // first child
    IdNode *suc;     // next sibling
    IdNode *parent;
    const char *name;
    int32_t nodeNumber;
    char *qualifierCache;   // "<<...>>" text of the scope, built on first use
};

// Kind texts, indexed by kind; kinds 30 and 31 have none (empty text).
extern const char *const xEntityString[32];

using xIdNodeList = IdNode **;   // null-terminated array of node pointers

// Generated per-process and per-state functions.
using xTransitionFunc = void (*)(ProcessInstance *);
using xSymbolRefFunc = const char *(*)(int32_t symbol, int32_t *lineNo);
using xFreeVarsFunc = void (*)(void *instance);
using xEnablingCondFunc = int32_t (*)(IdNode *signal, ProcessInstance *inst);
using xContSignalFunc = void (*)(ProcessInstance *inst, int32_t *priority,
                                 IdNode **transitionNode, int32_t *startSymbol);
using xRangeCheckFunc = int32_t (*)(void *value);

struct xStateIdNode;

// Process and process type (kinds 12, 13).
struct xPrsIdNode : IdNode {
    int32_t reserved0;
    xStateIdNode **stateList;     // indexed by state number; [0] is "start state"
    xIdNodeList signalSet;        // position = signal index
    xIdNodeList serviceList;
    xIdNodeList toRoutes;         // outgoing signal routes
    int32_t maxNoOfInst;          // -1: no limit
    int32_t genFlag1, genFlag2;
    void *instCell;
    int32_t varSize;              // instance record size in bytes
    int32_t prio;                 // default priority
    void *instCell2;
    int32_t genMinus1a, genMinus1b;
    xSymbolRefFunc symbolRef;
    int32_t noOfSymbols;          // highest symbol number
    int32_t signalSetLength;
    int32_t genMinus1c;
    int32_t *coverageArray;       // one counter per symbol number
    int32_t noOfStartTransitions;
    int32_t maxQueueLength;
    xTransitionFunc pad;
    xFreeVarsFunc freeVars;
    xPrsIdNode *super;            // type node, null here
    int32_t reserved1;
    IdNode *partition;            // null in this model
    unsigned char *byteCell;
    int32_t isObserver;
    int32_t hasDynamicData;
    int32_t orderNumber;
    int32_t noOfInitialInst;
    int32_t skipSender, skipOffspring, skipParent;
    xPrsIdNode *self;
    int32_t reserved2;
    void *blockSet;               // block instances the process lives in
    // The kind of each symbol 0..noOfSymbols, when symbolRef gives those
    // kinds and empty texts only: read in place of a call at every symbol.
    const int32_t *symbolKinds;
};

// State (kind 3).
struct xStateIdNode : IdNode {
    int32_t stateNumber;
    unsigned char *signalHandlArray;  // action per signal index: 0..4
    int32_t *inputRef;                // start symbol per signal index, +1 for none
    xEnablingCondFunc enablCond;
    xContSignalFunc contSignals;
    int32_t stateProperties;          // 1 enabling conditions, 6 spontaneous, 8 priority inputs
    int32_t *coverageArray;           // signal-set size + 1 counters
    xStateIdNode *super;              // same-named state of the inherited type
    unsigned char *byteCell;
};

// Signal, timer, start-up signal, RPC signal (kinds 15, 4, 17, 18).
struct xSignalIdNode : IdNode {
    int32_t varSize;                  // SignalRecord header plus parameters
    SignalRecord **signalDefs;        // PtrList of environment signal definitions
    int32_t reserved0;
    const char *refText;
    int32_t prio;
    int32_t hasDynamicData;
    int32_t reserved1, reserved2;
    int32_t modified;                 // signal definitions changed by command
    int32_t disabled;                 // Signal-Disable
};

// Signal parameter, formal parameter, variable, synthesized variable (16, 5, 7, 29).
struct xVarIdNode : IdNode {
    IdNode *typeNode;                 // sort node
    SortTypeInfo *typeInfo;
    int32_t offset;                   // 0xffff: bit field
    int32_t offsetExp;
    int32_t isINOUT;
    int32_t skip;
    void *testValues;                 // parameter test values (signal parameters)
    int32_t testValuesModified;
};

// Signal route (2) and channel (25), one node per direction.
struct xChannelIdNode : IdNode {
    xIdNodeList signalSet;
    xIdNodeList toId;                 // destinations
    xChannelIdNode *reverse;
    int32_t channelNumber;            // channels only
    int32_t queueFlag;                // delaying channel (Define-Channel-Queue)
    int32_t disabled;                 // Channel-Disable: no input from ENV over it
};

// Sort (19) and syntype (20).
struct xSortIdNode : IdNode {
    xRangeCheckFunc testFunc;
    int32_t sortSize;                 // value size in bytes
    int32_t sortClass;                // 7 Ref, 8 Own, 9 ORef, 16 inherits, 3 struct, ...
    IdNode *parentSort;               // or component/element sort
    int32_t high;                     // highest literal value, or highest Carray index
    SortTypeInfo *typeInfo;
    void *testValues;
    int32_t testValuesModified;
    int32_t hasDynamicData;
    int32_t rangeLow, rangeHigh;      // class 16: test-value range, 0/0 for none
};

// Sort classes as stored in sort nodes (not the type classes of SortTypeInfo).
enum SortClass : int32_t {
    xPredef_Sort = 0,
    xEnum_Sort = 2,
    xStruct_Sort = 3,
    xArray_Sort = 4,
    xCarray_Sort = 6,
    xRef_Sort = 7,
    xOwn_Sort = 8,
    xORef_Sort = 9,
    xString_Sort = 10,
    xPowerSet_Sort = 12,             // set-like
    xBag_Sort = 14,                  // set-like
    xComponentSort15 = 15,           // built on one component
    xInherits_Sort = 16,
    xSyntype_Sort = 16,
    xUnion_Sort = 17,
    xUnionC_Sort = 18,
    xChoice_Sort = 19,
};

// Block (23): the number of its block instances.
struct xBlockIdNode : IdNode {
    int32_t numberOfInst;
};

// Package (9): the ASN.1 module name, if any.
struct xPackageIdNode : IdNode {
    const char *asn1ModuleName;
};

// Synonym (31): its sort.
struct xSynonymIdNode : IdNode {
    IdNode *typeNode;
};

// Literal (6).
struct xLiteralIdNode : IdNode {
    int32_t literalValue;
};

// Procedure and operator (10, 11).
struct xPrdIdNode : IdNode {
    xStateIdNode **stateList;
    xIdNodeList signalSet;
    int32_t signalSetLength;
    int32_t varSize;                  // frame size
    xTransitionFunc assoc;
    xSymbolRefFunc symbolRef;
    int32_t noOfSymbols;
    int32_t *coverageArray;
    xPrdIdNode *super;                // inherited procedure
    int32_t hasDynamicData;
};

// Service and service type (26, 27).
struct xSrvIdNode : IdNode {
    xStateIdNode **stateList;
    xIdNodeList signalSet;
    int32_t signalSetLength;
    xIdNodeList toRoutes;
    int32_t varSize;
    xTransitionFunc pad;
    xSymbolRefFunc symbolRef;
    int32_t noOfSymbols;
    int32_t *coverageArray;           // symbol count + 1 counters
    int32_t noOfStartTransitions;
    xSrvIdNode *super;                // service type node
    int32_t hasDynamicData;
};

// Signal set length of a state's owner (process, procedure or service);
// -1 when the node owns no signal set. Sizes a state's counters and numbers
// its spontaneous transitions after its inputs.
inline int32_t xOwnerSignalSetLength(IdNode *owner)
{
    switch (owner ? owner->kind : -1) {
    case xProcessEC:
    case xProcessTypeEC: return static_cast<xPrsIdNode *>(owner)->signalSetLength;
    case xProcedureEC:
    case xOperatorEC: return static_cast<xPrdIdNode *>(owner)->signalSetLength;
    case xServiceEC:
    case xServiceTypeEC: return static_cast<xSrvIdNode *>(owner)->signalSetLength;
    default: return -1;
    }
}

// Monitor command (30): a CommandNode of the command table.
struct CommandNode : IdNode {
    int32_t commandNumber;
};

// Header sizes of the instance and signal records (kernel/instance.h and
// kernel/signal.h check them against the records).
constexpr int32_t xProcessInstanceHeaderSize = 144;
constexpr int32_t xSignalRecordHeaderSize = 64;

extern IdNode SymbolTableRoot;
// Changes whenever a node is inserted: what was worked out from the graph
// of nodes is stale then.
extern int32_t xSymbolTableGeneration;
// The slot-picking bits of a memo key of up to three nodes and a number.
// The nodes lie close together in the symbol table: multiplied, so that
// every address bit reaches the top bits.
inline uint64_t xNodeMemoKey(const void *a, const void *b, const void *c, uint32_t n)
{
    uint64_t key = (uint64_t)reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ULL ^
                   (uint64_t)reinterpret_cast<uintptr_t>(b) * 0xC2B2AE3D27D4EB4FULL ^
                   (uint64_t)reinterpret_cast<uintptr_t>(c) * 0x165667B19E3779F9ULL ^ n;
    return (key * 0xFF51AFD7ED558CCDULL) >> 32;
}
extern IdNode *xSystemNode;

// Kernel nodes and the globals that name them.
extern xPrsIdNode xEnvId;            // "env"
extern xSignalIdNode xEnvStartUpId;  // "-"
extern xPrsIdNode xNullId;           // "null"
extern xSignalIdNode xUtilitySignalId;
extern xSignalIdNode xContSignalId;
extern xSignalIdNode xNoneSignalId;
extern xStateIdNode xStartStateId;
extern xStateIdNode xWaitRpcStateId; // "pWAIT_rpc"
extern xStateIdNode xDecisionErrorStateId;

extern xPrsIdNode *xEnvProcessNode;
extern xSignalIdNode *xUtilitySignalNode;
extern xSignalIdNode *xContSignalNode;
extern xSignalIdNode *xNoneSignalNode;
extern xStateIdNode *xStartStateNode;
extern xStateIdNode *xDecisionErrorStateNode;

IdNode *xInsertIdNode(IdNode *node);
// The start-up signal of a process: the next sibling of kind 17, or null.
xSignalIdNode *xStartUpSignalOf(const xPrsIdNode *process);
IdNode *xSkipInherits(IdNode *sortNode);
int xListContains(IdNode *item, xIdNodeList list);
