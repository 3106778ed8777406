// Evaluation of the user-defined rule on a system state. A PId value is an
// instance-table slot; terms that name nothing are undefined, and a
// comparison with an undefined term is false.
#include "explore/rules.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "explore/rules_upcalls.h"
#include "explore/state.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/predefined.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"

URNode *xUserRule = nullptr;
int xUserRuleSuspended = 0;
URVarEntry *xRuleVariables = nullptr;

namespace {

// A missing state or instance table counts as zero slots, so loops over the instances do not run
// and slot range checks fail.
int slotCount(SystemState *state)
{
    return state && state->instances ? xInstanceCount(state) : 0;
}

// The instance in the slot of a PId-valued operand, or null when undefined.
ProcessInstance *instanceOf(URNode *operand, SystemState *state)
{
    if (!UREval(operand, state)) return nullptr;
    int32_t p = operand->intValue;
    // A PId value need not be a slot: -1, for example, makes the operand undefined instead of
    // indexing the table.
    if (p < 0 || p >= slotCount(state)) return nullptr;
    return state->instances[p];
}

// The slot of the n-th instance of a process, counted in slot order from
// `from`, or -1.
int32_t nthInstance(SystemState *state, IdNode *process, int32_t n, int from)
{
    int count = slotCount(state);
    // The count falls only on a match: with n = 2 and matches in slots 3 and 5, slot 5 is
    // returned. An n of 0 finds nothing.
    for (int i = from; i < count; i++)
        if (state->instances[i]->processNode == process && --n == 0) return i;
    return -1;
}

// Frees a string copied from a parameter or variable. It needs the item for the sort, and clears
// the pointer so that a second call does nothing.
void releaseValue(URNode *node)
{
    if (node->type == urtCharString && node->ptrValue && node->item) {
        xReleaseValue(&node->ptrValue, static_cast<xVarIdNode *>(node->item)->typeNode);
        node->ptrValue = nullptr;
    }
}

// Copies a parameter or variable into the node's value (releasing the
// previous copy first).
void copyValue(URNode *node, void *source)
{
    auto *var = static_cast<xVarIdNode *>(node->item);
    releaseValue(node);
    SortTypeInfo *root = var->typeInfo ? xRootTypeInfo(var->typeInfo) : nullptr;
    int32_t typeClass = root ? root->typeClass : 0;
    switch (node->type) {
    case urtCharString:
        node->ptrValue = nullptr;
        xCopyValue(source, &node->ptrValue, var->typeNode);
        break;
    case urtReal:
        // Time and Duration become seconds in a double, so they compare with Real values: s = 2
        // and ns = 500000000 give 2.5.
        if (typeClass == xTime_Type || typeClass == xDuration_Type) {
            TimeValue t;
            std::memcpy(&t, source, sizeof t);
            node->realValue = t.s + t.ns / 1e9;
        } else {
            std::memcpy(&node->realValue, source, sizeof(double));
        }
        break;
    case urtChar:
        // Read as signed, matching the casts in compareValues: byte 200 becomes -56 on both sides
        // of a comparison.
        node->intValue = *static_cast<signed char *>(source);
        break;
    default:
        std::memcpy(&node->intValue, source, sizeof(int32_t));
        break;
    }
}

double realOf(URNode *node)
{
    return node->type == urtReal ? node->realValue : static_cast<double>(node->intValue);
}

template <typename T>
int compare(int kind, T a, T b)
{
    switch (kind) {
    case urEq: return a == b;
    case urNEq: return a != b;
    case urLEq: return a <= b;
    case urGEq: return a >= b;
    case urLth: return a < b;
    default: return a > b;
    }
}

// Indexed by kind - urEq, so the order must follow urEq to urGth in URKind, which must stay
// consecutive.
const char *const undefMessages[] = {
    "\nInternal Error: urEq with type UnDef in UREval\n",
    "\nInternal Error: urNEq with type UnDef in UREval\n",
    "\nInternal Error: urLEq with type UnDef or Signal in URPrintEval\n",
    "\nInternal Error: urGEq with type UnDef or Signal in URPrintEval\n",
    "\nInternal Error: urLth with type UnDef or Signal in URPrintEval\n",
    "\nInternal Error: urGth with type UnDef or Signal in URPrintEval\n",
};

// The text of a Charstring or Char operand: a literal 'x' is a Char, also
// where it is compared with a Charstring.
std::string textOf(URNode *node)
{
    // A Char with code 0 gives an empty text. The characters of a Charstring start at its second
    // byte, hence the + 1 in the next line; a null one is empty too.
    if (node->type == urtChar) return node->intValue ? std::string(1, static_cast<char>(node->intValue)) : "";
    return node->ptrValue ? static_cast<char *>(node->ptrValue) + 1 : "";
}

// Charstrings allow only equality; the ordering comparisons are false.
int equalTexts(URNode *node)
{
    if (node->kind != urEq && node->kind != urNEq) return 0;
    int result;
    // Two Charstrings go to xEqCharstring; a mixed pair is compared as plain texts, so the Char
    // 'x' equals the Charstring 'x'.
    if (node->op1->type == urtCharString && node->op2->type == urtCharString) {
        char *a = static_cast<char *>(node->op1->ptrValue), *b = static_cast<char *>(node->op2->ptrValue);
        result = xEqCharstring(&a, &b);
    } else {
        result = textOf(node->op1) == textOf(node->op2);
    }
    if (node->kind == urNEq) result = !result;
    node->intValue = result;
    return result;
}

// Both operands are defined.
int compareValues(URNode *node)
{
    // The left type picks the comparison. The right type is looked at only where types may mix:
    // Integer or Boolean with Real, and Char with Charstring.
    URNode *l = node->op1, *r = node->op2;
    bool equality = node->kind == urEq || node->kind == urNEq;
    int result;
    switch (l->type) {
    case urtSType: case urtStateId: case urtPType: {
        // IdNodes: only equality is meaningful.
        auto a = reinterpret_cast<intptr_t>(l->ptrValue), b = reinterpret_cast<intptr_t>(r->ptrValue);
        result = compare(node->kind, a, b);
        break;
    }
    case urtPId:
        result = compare(node->kind, l->intValue, r->intValue);
        break;
    case urtSignal:
        if (!equality) {
            xPrintString(undefMessages[node->kind - urEq]);
            return 0;
        }
        result = xEqSignal(static_cast<SignalRecord *>(l->ptrValue),
                           static_cast<SignalRecord *>(r->ptrValue));
        if (node->kind == urNEq) result = !result;
        break;
    case urtInteger: case urtBoolean:
        // With a Real on the right, the left side is widened, so 3 < 3.5 holds; otherwise both
        // stay 32-bit integers.
        result = r->type == urtReal ? compare(node->kind, realOf(l), r->realValue)
                                    : compare(node->kind, l->intValue, r->intValue);
        break;
    case urtReal:
        result = compare(node->kind, l->realValue, realOf(r));
        break;
    case urtChar:
        if (r->type == urtCharString) return equalTexts(node);
        result = compare(node->kind, static_cast<signed char>(l->intValue),
                         static_cast<signed char>(r->intValue));
        break;
    case urtCharString:
        return equalTexts(node);
    default:
        xPrintString(undefMessages[node->kind - urEq]);
        return 0;
    }
    node->intValue = result;
    return result;
}

// The recursive walks keep their frames small: what needs many temporaries
// is done in helpers that do not recurse.
int evalComparison(URNode *node, SystemState *state)
{
    // Both sides are evaluated even if the left is undefined, so the right operand's node is
    // refreshed too, unlike in an "and"/"or" chain.
    int definedL = UREval(node->op1, state);
    int definedR = UREval(node->op2, state);
    return definedL && definedR ? compareValues(node) : 0;
}

// Left-deep "and"/"or" chains are walked in a loop: the spine is pushed on
// a shared stack (reused between evaluations), then combined bottom up.
std::vector<URNode *> spineStack;

int evalChain(URNode *node, SystemState *state)
{
    // Marks where this chain begins. A right operand may hold another chain that pushes on the
    // same stack, and each call pops only down to its own base.
    size_t base = spineStack.size();
    URNode *n = node;
    // For (a and b) or c this pushes the "or", then the "and", and stops at a. The loop below then
    // joins b and after it c.
    for (; n->kind == urAnd || n->kind == urOr; n = n->op1) spineStack.push_back(n);
    int value = UREval(n, state) ? 1 : 0;
    while (spineStack.size() > base) {
        URNode *c = spineStack.back();
        spineStack.pop_back();
        // A right operand is evaluated only if it can change the result: after a true value for
        // "and", after a false one for "or". Nodes in a skipped operand keep the values of an
        // earlier evaluation.
        if (c->kind == urAnd ? value : !value) value = UREval(c->op2, state) ? 1 : 0;
        c->intValue = value;
    }
    return value;
}

// Runs the condition for the bound item: 1 when there is none or it holds.
int conditionHolds(URNode *q, SystemState *state)
{
    return !q->op3 || UREval(q->op3, state);
}

// Tries each instance except slot 0, the environment; without an idNode any process fits. With no
// candidates "exists" is 0 and "all" is 1. When an instance decides the result, the loop stops and
// leaves boundInstance at that witness or counterexample.
int evalProcessQuantifier(URNode *q, SystemState *state)
{
    bool exists = q->kind == urExists;
    int count = slotCount(state);
    int result = exists ? 0 : 1;
    for (int i = 1; i < count; i++) {
        if (q->idNode && state->instances[i]->processNode != q->idNode) continue;
        q->boundInstance = i;
        int holds = conditionHolds(q, state);
        if (exists && holds) { result = 1; break; }
        if (!exists && !holds) { result = 0; break; }
    }
    q->intValue = result;
    return result;
}

// Scans one input port; 1 when the quantifier is decided (result in *result).
bool scanPort(URNode *q, ProcessInstance *instance, SystemState *state, int *result)
{
    bool exists = q->kind == urExistSig;
    for (SignalRecord *s = xPortFirst(instance); s; s = xPortNext(instance, s)) {
        // Start-up signals are invisible to rules: they are not bound here, and urSignal treats
        // one as no signal.
        if (s->signalNode->kind == xStartUpSignalEC) continue;
        if (q->idNode && s->signalNode != q->idNode) continue;
        // Points into the instance's input port and is not owned, so the binding is usable only
        // while that signal exists.
        q->boundSignal = s;
        int holds = conditionHolds(q, state);
        if (exists && holds) { *result = 1; return true; }
        if (!exists && !holds) { *result = 0; return true; }
    }
    return false;
}

// Looks in the port of an instance bound by an outer process quantifier, in that of the instance
// op2 names, or in the ports of all instances but the environment. An undefined instance gives 0
// for both quantifiers, whereas an empty port gives 1 for urAllSig.
int evalSignalQuantifier(URNode *q, SystemState *state)
{
    int result = q->kind == urExistSig ? 0 : 1;
    int count = slotCount(state);
    if (q->procVar) {
        URNode *b = q->procVar->binding;
        if (!b || (b->kind != urExists && b->kind != urAll)) return 0;
        // The binding may be left from a state with more instances, so the slot is checked against
        // this state before use.
        if (b->boundInstance < 1 || b->boundInstance >= count) return 0;
        scanPort(q, state->instances[b->boundInstance], state, &result);
    } else if (q->op2) {
        ProcessInstance *instance = instanceOf(q->op2, state);
        if (!instance) return 0;
        scanPort(q, instance, state, &result);
    } else {
        for (int i = 1; i < count; i++)
            if (scanPort(q, state->instances[i], state, &result)) break;
    }
    q->intValue = result;
    return result;
}

// The state node of the innermost active level, null while in a transition.
xStateIdNode *currentState(ProcessInstance *p)
{
    if (p->inTransition) return nullptr;
    // An active service hides the process's own procedure and state. Inside either level, a
    // running procedure comes before the state of the level that called it.
    if (ServiceInstance *service = p->activeSrv) {
        if (ProcedureFrame *f = service->activePrd) return xStateNodeOf(f->procedureNode, f->state);
        return xStateNodeOf(service->serviceNode, service->state);
    }
    if (ProcedureFrame *f = p->activePrd) return xStateNodeOf(f->procedureNode, f->state);
    return xStateNodeOf(p->processNode, p->state);
}

// Expects op1 to be evaluated already, as instanceOf does, because urSelf takes the slot from
// there. Sender, offspring and parent count as defined even if their value is no slot; a further
// function applied to them is then undefined.
int applyInstanceFunction(URNode *node, ProcessInstance *p)
{
    switch (node->kind) {
    case urSelf: node->intValue = node->op1->intValue; return 1;
    case urType: node->ptrValue = p->processNode; return 1;
    case urIPLen: node->intValue = xInputPortLength(p); return 1;
    case urSender: node->intValue = p->sender; return 1;
    case urOffspring: node->intValue = p->offspring; return 1;
    case urParent: node->intValue = p->parent; return 1;
    case urSignal:
        if (!p->signal || p->signal->signalNode->kind == xStartUpSignalEC) return 0;
        node->ptrValue = p->signal;
        return 1;
    // Of the kinds that UREval sends here, only urState is left. During a transition there is no
    // state, so the term is undefined.
    default: {
        xStateIdNode *s = currentState(p);
        if (!s) return 0;
        node->ptrValue = s;
        return 1;
    }
    }
}

int evalInstanceFunction(URNode *node, SystemState *state)
{
    ProcessInstance *p = instanceOf(node->op1, state);
    return p ? applyInstanceFunction(node, p) : 0;
}

int evalSignalFunction(URNode *node, SystemState *state)
{
    if (!UREval(node->op1, state)) return 0;
    auto *s = static_cast<SignalRecord *>(node->op1->ptrValue);
    if (!s) return 0;
    if (node->kind == urSigType) node->ptrValue = s->signalNode;
    else node->intValue = node->kind == urTo ? s->receiver : s->sender;
    return 1;
}

int evalVariable(URNode *node, SystemState *state)
{
    int32_t slot;
    if (node->var) {
        URNode *b = node->var->binding;
        slot = b ? b->boundInstance : -1;
    } else {
        // Without a rule variable the instance is counted among those of its process: number 2
        // means the second one in slot order, starting after the environment.
        slot = nthInstance(state, node->idNode, node->number, 1);
    }
    // Covers an unbound rule variable and a failed count, both -1, as well as slot 0 and slots
    // beyond this state.
    if (slot < 1 || slot >= slotCount(state)) return 0;
    ProcessInstance *p = state->instances[slot];
    // A quantifier without a process type also binds instances of other processes, whose data has
    // a different layout. The variable's offset is valid only for its own process, so there the
    // term is undefined.
    if (p->processNode != node->idNode) return 0;
    copyValue(node, xDataAt(p, static_cast<xVarIdNode *>(node->item)->offset));
    return 1;
}

int evalParameter(URNode *node)
{
    URNode *b = node->var->binding;
    SignalRecord *s = b ? b->boundSignal : nullptr;
    if (!node->item || !s) return 0;
    // The node keeps its own copy of the value, so a string in it stays valid without the signal
    // until the next copy or freeNode releases it.
    copyValue(node, xDataAt(s, static_cast<xVarIdNode *>(node->item)->offset));
    return 1;
}

int unknownKind(int32_t kind)
{
    // The text takes 43 characters and a 32-bit number at most 11, so the message fits with its
    // closing zero.
    char text[64];
    std::snprintf(text, sizeof text, "INTERNAL ERROR: Unknown nodetype in UREval %d", kind);
    xPrintString(text);
    return 0;
}

// The terms without operands.
int evalLeaf(URNode *node, SystemState *state)
{
    switch (node->kind) {
    case urMaxLen: {
        int most = 0, count = slotCount(state);
        // Starts at slot 0, so the environment's port counts here, while urInstNo below leaves the
        // environment out.
        for (int i = 0; i < count; i++) {
            int n = xInputPortLength(state->instances[i]);
            if (n > most) most = n;
        }
        node->intValue = most;
        return 1;
    }
    case urInstNo: {
        int count = slotCount(state), n = 0;
        for (int i = 1; i < count; i++)
            if (!node->idNode || state->instances[i]->processNode == node->idNode) n++;
        node->intValue = n;
        return 1;
    }
    case urDepth: {
        int32_t depth = xGetCurrentDepth();
        if (depth < 0) return 0;
        node->intValue = depth;
        return 1;
    }
    case urSymbol: {
        URNode *b = node->var->binding;
        if (!b) return 0;
        // A rule variable stands for a signal or an instance, depending on the node's type. A
        // signal variable is undefined while nothing is bound to it.
        if (node->type == urtSignal) {
            node->ptrValue = b->boundSignal;
            return b->boundSignal != nullptr;
        }
        node->intValue = b->boundInstance;
        return 1;
    }
    case urPar: return evalParameter(node);
    case urVariable: return evalVariable(node, state);
    case urPId: {
        // The search starts at slot 0, so a PId term can name the environment, which a variable
        // term cannot.
        int32_t slot = nthInstance(state, node->idNode, node->number, 0);
        if (slot < 0) return 0;
        node->intValue = slot;
        return 1;
    }
    // Constants already carry their value in the node; evaluating them only reports that they are
    // defined.
    case urNull: case urEnv: case urInteger: case urBoolean: case urReal: case urChar:
    case urCharstring: case urStateId: case urSignalId: case urProcessId:
        return 1;
    default:
        return unknownKind(node->kind);
    }
}

}  // namespace

// Leaves values and bindings in the nodes, where parent nodes read them. A tree therefore serves
// one evaluation at a time, and its signal pointers refer to the state evaluated last.
int UREval(URNode *node, SystemState *state)
{
    switch (node->kind) {
    case urExists: case urAll: return evalProcessQuantifier(node, state);
    case urExistSig: case urAllSig: return evalSignalQuantifier(node, state);
    // An undefined comparison counts as false, so with x undefined "not" over x = 1 gives 1, while
    // the direct inequality of x and 1 gives 0.
    case urNot: return node->intValue = !UREval(node->op1, state);
    case urAnd: case urOr: return evalChain(node, state);
    case urEq: case urNEq: case urLEq: case urGEq: case urLth: case urGth:
        return evalComparison(node, state);
    case urState: case urType: case urIPLen: case urSender: case urOffspring: case urParent:
    case urSelf: case urSignal:
        return evalInstanceFunction(node, state);
    case urSigType: case urTo: case urFrom: return evalSignalFunction(node, state);
    default: return evalLeaf(node, state);
    }
}

void URFreeVariables()
{
    while (URVarEntry *v = xRuleVariables) {
        xRuleVariables = v->next;
        xFreeString(&v->name);
        xFreeBlockOf(&v, sizeof(URVarEntry));
    }
}

namespace {

void freeNode(URNode *node)
{
    // Only string literals and copies made for parameters and variables belong to the node. In
    // other kinds ptrValue refers to an IdNode or a signal owned elsewhere and must not be freed
    // here.
    if (node->kind == urCharstring && node->ptrValue)
        xGenericFree(&node->ptrValue, &xCharstringTypeInfo);
    else if (node->kind == urPar || node->kind == urVariable)
        releaseValue(node);
    xFreeBlockOf(&node, sizeof(URNode));
}

// Left-deep "and"/"or" chains are freed in a loop.
void freeTree(URNode *node)
{
    // The left operand is read before its parent is freed. Only right operands recurse, so a long
    // chain does not deepen the call stack.
    while (node && (node->kind == urAnd || node->kind == urOr)) {
        URNode *left = node->op1;
        freeTree(node->op2);
        freeNode(node);
        node = left;
    }
    if (!node) return;
    freeTree(node->op1);
    freeTree(node->op2);
    freeTree(node->op3);
    freeNode(node);
}

}  // namespace

void URFree(URNode *node)
{
    // The variable list is global and goes even when the node is null. Nodes may still point to
    // these entries, so the tree must not be evaluated between the two calls; freeing it does not
    // read them.
    URFreeVariables();
    freeTree(node);
}
