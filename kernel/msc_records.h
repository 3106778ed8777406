// The records of a loaded MSC and of the MSC part of a system state. MSC
// input (mscinput/) builds and owns them; the exploration and the report
// text read them by name. Counts and numbers are 32-bit; texts are kernel
// allocator copies; lists are PtrLists.
#pragma once
#include <cstdint>

#include "kernel/lists.h"

struct IdNode;
struct SignalRecord;

// The trace event kinds that MSC verification reads: outputs (0, 2),
// reception by the environment (6), create (13), timer set (15), the two
// kinds of reset (16, 18), stop (23) and input (26). Explorations record
// them while an MSC is verified.
inline constexpr int32_t xMscCheckedTraceKinds[] = {0, 2, 6, 13, 15, 16, 18, 23, 26};
struct MSCDiagram;
struct MSCInstance;
struct MSCEvent;
struct HMSCNode;
struct MSCOperatorNode;

// One basic MSC (kind 0) or HMSC (kind 1). At most one of the three
// referencing fields is set; none for the MSC the user loaded.
struct MSCDiagram {
    int32_t kind;
    char *name;
    HMSCNode *refNode;              // HMSC node of kind 4 naming this MSC
    MSCOperatorNode *refOperator;   // operator node of kind 6 naming it
    MSCEvent *refEvent;             // event of kind 13 naming it
    HMSCNode *startNode;            // HMSC: the node of kind 0
    HMSCNode **nodes;               // HMSC: every node, owned
    MSCInstance *instances;         // basic: first instance, owned
    MSCInstance **instanceTable;    // basic: by global instance index (array owned)
    char *fileName;
    int32_t generated;              // made from an inline expression
    int32_t number;                 // unique within a load
};

struct MSCInstance {
    MSCInstance *next;
    int32_t number;                 // instance number of the library's walk
    IdNode *entity;                 // process, block, system, channel or env
    int32_t globalIndex;            // position in xMscInstanceTable
    MSCEvent *firstEvent;           // owned
    SignalRecord *creationSignal;   // owned, or null
    char *name;
    PtrList creationPresence;       // 1 given, 2 omitted, per parameter
    MSCDiagram *diagram;
};

enum MSCEventKind : int32_t {
    xMscEvIn = 0, xMscEvOut = 1, xMscEvPairedSet = 2, xMscEvPairedReset = 3, xMscEvPairedTimeout = 4,
    xMscEvSet = 5, xMscEvReset = 6, xMscEvTimeout = 7, xMscEvEnvSet = 8, xMscEvEnvReset = 9,
    xMscEvEnvTimeout = 10, xMscEvCreate = 11, xMscEvStop = 12, xMscEvReference = 13,
    xMscEvExpression = 14, xMscEvInlineBegin = 15, xMscEvInlineSeparator = 16, xMscEvInlineEnd = 17,
    xMscEvCondition = 18
};

struct MSCEvent {
    MSCEvent *next;
    int32_t kind;                   // MSCEventKind
    MSCInstance *instance;
    int32_t key;                    // equal keys pair an output with its input
    int32_t nameNumber;             // number in the message or timer name
    int32_t sequence;               // unique within a load, from 10
    int32_t receiverNumber;         // out: instance number of the receiver
    MSCEvent *partner;
    MSCInstance *partnerInstance;   // out: receiver; create: created
    SignalRecord *signal;           // owned unless kind 3 or 4
    PtrList presence;               // 1 given, 2 omitted, per parameter
    SignalRecord **testValues;      // out of env and channel instances, owned
    MSCDiagram *referenced;         // kind 13, owned
    MSCOperatorNode *tree;          // kinds 14 and 15, owned unless master
    MSCEvent *master;
    char *text;
};

struct HMSCNode {
    HMSCNode **successors;
    HMSCNode **predecessors;
    int32_t kind;                   // 0 start, 1 end, 2 connection, 3 condition,
                                    // 4 reference, 5 expression, 6 empty
    char *label;
    char *text;
    MSCDiagram *diagram;
    MSCDiagram *referenced;         // kind 4, owned
    MSCOperatorNode *tree;          // kind 5, owned
};

enum MSCOperatorKind : int32_t {
    xMscOpPar = 0, xMscOpSeq = 1, xMscOpAlt = 2, xMscOpLoop = 3, xMscOpExc = 4,
    xMscOpOpt = 5, xMscOpReference = 6, xMscOpEmpty = 7
};

constexpr int32_t xMscInfinity = 2147483647;

struct MSCOperatorNode {
    MSCOperatorNode *left;
    MSCOperatorNode *right;
    int32_t kind;                   // MSCOperatorKind
    MSCOperatorNode *parent;
    MSCEvent *event;                // root only
    HMSCNode *hmscNode;             // root only
    int32_t lower;
    int32_t upper;                  // xMscInfinity for "inf"
    char *name;                     // kind 6
    MSCDiagram *referenced;         // kind 6, owned
};

// A choice point, shared by every instance that passes it.
enum MSCPathKind : int32_t { xMscPathAlt = 0, xMscPathPar = 1, xMscPathUndecided = 2 };

struct MSCPathState {
    int32_t id;
    int32_t kind;                   // MSCPathKind
    int32_t deselected;
    int32_t altCount;
    MSCPathState **alts;
    int32_t parCount;
    MSCPathState **parts;
    MSCOperatorNode *parOperator;
    MSCDiagram **mscList;           // MSCs completed along this path
};

enum MSCInstStateKind : int32_t { xMscBasic = 0, xMscAlt = 3, xMscPar = 4, xMscLoop = 5 };

// Where one MSC instance stands: a tree because of alternatives, parallel
// parts and loops.
struct MSCInstState {
    int32_t kind;                   // MSCInstStateKind
    MSCPathState *path;
    MSCEvent *event;                // the event waited for, or null
    MSCInstance *instance;
    int32_t ended;
    MSCInstState **branches;        // alt, par
    int32_t loopCount;
    MSCOperatorNode *loopOperator;
    MSCInstState *body;
    MSCInstState *continuation;
};

// One entry per global MSC instance: its tree and the PIds bound to it.
struct MSCInstancePair {
    MSCInstState *tree;
    PtrList pids;                   // PId values
};

struct MSCVerifState {
    MSCInstancePair **instances;    // by global instance index
    MSCPathState *paths;
};
