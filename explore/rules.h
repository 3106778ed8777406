// User-defined rule: a predicate over one system state, parsed from the rule
// language, evaluated on states and printed with or without its values.
#pragma once
#include <cstdint>

struct IdNode;
struct SignalRecord;
struct SystemState;
struct URNode;

// Node kinds; URPrintValue prints their names.
enum URKind : int32_t {
    urExists, urAll, urExistSig, urAllSig, urNot, urAnd, urOr, urEq, urNEq, urLEq,
    urGEq, urLth, urGth, urState, urType, urIPLen, urMaxLen, urInstNo, urSigType, urDepth,
    urSender, urOffspring, urParent, urSelf, urTo, urFrom, urSignal, urPar, urVariable,
    urSymbol, urNull, urEnv, urInteger, urBoolean, urReal, urChar, urCharstring, urStateId,
    urSignalId, urProcessId, urPId,
};

// Value types of nodes.
enum URType : int32_t {
    urtUnDef, urtSType, urtPId, urtStateId, urtPType, urtSignal, urtInteger, urtBoolean,
    urtReal, urtChar, urtCharString,
};

// A rule variable, bound by the quantifier that introduced it.
struct URVarEntry {
    URVarEntry *next;
    char *name;
    URNode *binding;
};

struct URNode {
    int32_t kind;
    int32_t type;
    URNode *op1, *op2, *op3;     // operand subtrees (condition in op3)
    URVarEntry *var;             // the node's rule variable
    URVarEntry *procVar;         // signal quantifiers: the process variable
    IdNode *idNode;              // process or signal type, or the IdNode constant
    IdNode *item;                // urPar: parameter node; urVariable: variable node
    int32_t number;              // instance number (urPId, Name:n->v), parameter number
    int32_t height;              // longest path to a leaf, for the depth limit
    int32_t boundInstance;       // process quantifiers: the slot bound now
    SignalRecord *boundSignal;   // signal quantifiers: the signal bound now
    // The value of the last evaluation, by value type.
    int32_t intValue;            // Integer, Boolean, Char, PId
    double realValue;
    void *ptrValue;              // IdNode, SignalRecord, or an owned Charstring
};

// The defined rule, null when none.
extern URNode *xUserRule;
// Set while a tree walk runs: the nodes it expands do not evaluate the rule.
extern int xUserRuleSuspended;
// The rule variables of the rule being parsed or defined, newest first.
extern URVarEntry *xRuleVariables;

// Reads one rule from the command input up to its ";" (left unread) and
// makes it xUserRule: 0 on success, else non-zero after the messages, with
// nothing left allocated.
int URParseRule();

// Where the rule scanner takes its characters: the command-line reader by
// default. giveBack returns the last character read to the source.
struct URCharSource {
    int (*next)();
    void (*giveBack)();
};
void URSetCharSource(URCharSource source);
void URResetCharSource();

// 1 when the rule holds in the state (for a term: 1 when defined).
int UREval(URNode *node, SystemState *state);
void URPrint(URNode *node, int indentation);
void URPrintValue(URNode *node, int indentation);
// Frees the rule variables, then the node and all it owns.
void URFree(URNode *node);
void URFreeVariables();
URNode *URNewNode(int32_t kind, int32_t type);
void URIndent(int n);
// The user-rule report text of xReportUserRule.
void URPrintRuleHook(void *rule);
