// The rule parser: recursive descent with one token of lookahead. A token is
// scanned only when the parser needs it, so each marker's scan mode governs
// the token after it, and an absent optional part leaves its lookahead read
// in the mode before it.
#include <vector>

#include "explore/rules_internal.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/sorts.h"

namespace {

// Deepest tree (nesting and "and"/"or" chains alike) a rule may have: every
// walk over the rule recurses once per level.
constexpr int kMaxDepth = 10000;

// The lookahead token and the rest of the parse state live at file scope, so one parse runs at a
// time. URParseRule() resets what the next parse depends on.
URTokenValue token;
bool haveToken = false;
// Sticky: once it is set, syntaxError() and overflow() print nothing more, so a rule gets one
// parser message however many callers unwind.
bool failed = false;
int nesting = 0;
// Holds the nodes from URMakeNode(), the scanner's included. The list owns them during the parse,
// so a function may drop a half-built node and just return null.
std::vector<URNode *> made;

// The first call scans, later calls repeat the same token until consume(). The token's
// classification is fixed by the mode in force at that first call, so mark() must come before the
// peek() it is meant for.
URTokenValue &peek()
{
    if (!haveToken) {
        URScan(token);
        haveToken = true;
    }
    return token;
}

void consume()
{
    haveToken = false;
}

void mark(int mode)
{
    URScanMode = mode;
}

URNode *syntaxError()
{
    if (!failed) URyyerror("syntax error");
    failed = true;
    return nullptr;
}

URNode *overflow()
{
    if (!failed) URyyerror("yacc stack overflow");
    failed = true;
    return nullptr;
}

// A leaf has height 1 and an inner node one more than its taller operand: a comparison of two
// leaves gets 2, an "and" of two such comparisons 3. A null operand counts as 0. Past the limit
// the result is null, and the node is still freed through the made list.
URNode *withOperands(URNode *node, URNode *a, URNode *b)
{
    node->op1 = a;
    node->op2 = b;
    int h = a ? a->height : 0;
    if (b && b->height > h) h = b->height;
    node->height = h + 1;
    return node->height > kMaxDepth ? overflow() : node;
}

URNode *binary(int kind, URNode *a, URNode *b)
{
    return withOperands(URMakeNode(kind, urtBoolean), a, b);
}

bool startsTerm(int code)
{
    switch (code) {
    case urtokStateF: case urtokTypeF: case urtokIplen: case urtokSender:
    case urtokOffspring: case urtokParent: case urtokSelf: case urtokSignalF:
    case urtokTo: case urtokFrom: case urtokSitype: case urtokMaxlen: case urtokDepth:
    case urtokInstno: case urtokVAR: case urtokPROCVAR: case urtokSIGPAR: case urtokPID:
    case urtokSTATE: case urtokSIGNAL: case urtokPROCESS: case urtokNullK: case urtokEnvK:
    case urtokINTEGER: case urtokTrue: case urtokFalse: case urtokREAL: case urtokCHAR:
    case urtokCHARSTRING:
        return true;
    default:
        return false;
    }
}

bool expect(int code)
{
    if (peek().code != code) {
        syntaxError();
        return false;
    }
    consume();
    return true;
}

URNode *parseExpr();
URNode *parseTerm();

URNode *functionNode(int kind, int type, URNode *operand)
{
    URNode *node = withOperands(URMakeNode(kind, type), operand, nullptr);
    // In a comparison with state(P), names on the right are looked up among the states of P's
    // process. A P bound by "exists P : proc" yields proc; an untyped quantifier yields null,
    // which makes the scanner search the whole symbol table.
    if (node && kind == urState) {
        // The states the right operand may name.
        URNode *binding = operand->kind == urSymbol ? operand->var->binding : nullptr;
        if (binding && (binding->kind == urExists || binding->kind == urAll))
            URProcessContext = binding->idNode;
        else if (operand->kind == urPId)
            URProcessContext = operand->idNode;
        else
            URProcessContext = nullptr;
    }
    return node;
}

// A function whose operand is a term of the given type.
URNode *parseFunction(int kind, int type, int operandType)
{
    // Each mark() comes while no lookahead is held, so "(" is scanned in mode 7, the operand's
    // first token in mode 11 and ")" in mode 8. URExpectedType has to be set before parseTerm()
    // peeks, because mode 11 reads it.
    consume();
    mark(7);
    if (!expect('(')) return nullptr;
    URExpectedType = operandType;
    mark(11);
    URNode *operand = parseTerm();
    if (!operand) return nullptr;
    mark(8);
    if (!expect(')')) return nullptr;
    return functionNode(kind, type, operand);
}

URNode *parseEmptyFunction(int kind)
{
    consume();
    mark(7);
    if (!expect('(')) return nullptr;
    URNode *node = URMakeNode(kind, urtInteger);
    node->height = 1;
    if (kind == urInstNo) {
        mark(14);
        if (peek().code == urtokPROCESS) {
            node->idNode = token.idNode;
            consume();
        }
    } else {
        mark(8);
    }
    return expect(')') ? node : nullptr;
}

// Copies all the value fields, whichever applies; URScan() resets the token first, so the others
// are zero or null. Callers with a fixed value, such as 1 for "true", store it in the token
// beforehand. ptrValue repeats idNode because the printer reads state, signal and process type
// values from there.
URNode *constant(int kind, int type)
{
    URNode *node = URMakeNode(kind, type);
    node->height = 1;
    node->idNode = token.idNode;
    node->ptrValue = token.idNode;
    node->intValue = token.intValue;
    node->realValue = token.realValue;
    consume();
    return node;
}

// Terms without a term operand.
URNode *parseLeafTerm()
{
    URTokenValue &t = peek();
    switch (t.code) {
    case urtokMaxlen: return parseEmptyFunction(urMaxLen);
    case urtokDepth: return parseEmptyFunction(urDepth);
    case urtokInstno: return parseEmptyFunction(urInstNo);
    case urtokVAR: {
        URNode *b = t.var->binding;
        bool signal = b && (b->kind == urExistSig || b->kind == urAllSig);
        URNode *node = URMakeNode(urSymbol, signal ? urtSignal : urtPId);
        node->var = t.var;
        node->height = 1;
        consume();
        return node;
    }
    case urtokPROCVAR: case urtokSIGPAR: case urtokPID: {
        URNode *node = t.node;
        node->height = 1;
        consume();
        return node;
    }
    case urtokSTATE: return constant(urStateId, urtStateId);
    case urtokSIGNAL: return constant(urSignalId, urtSType);
    case urtokPROCESS: return constant(urProcessId, urtPType);
    case urtokNullK: t.intValue = xNullPId; return constant(urNull, urtPId);
    case urtokEnvK: t.intValue = xEnvPId; return constant(urEnv, urtPId);
    case urtokINTEGER: return constant(urInteger, urtInteger);
    case urtokTrue: t.intValue = 1; return constant(urBoolean, urtBoolean);
    case urtokFalse: t.intValue = 0; return constant(urBoolean, urtBoolean);
    case urtokREAL: return constant(urReal, urtReal);
    case urtokCHAR: return constant(urChar, urtChar);
    case urtokCHARSTRING: {
        URNode *node = constant(urCharstring, urtCharString);
        // Replaces the idNode copy left by constant(). The node owns this string, and
        // freeMadeNodes() releases it before the node.
        node->ptrValue = xMakeCharstring(t.text.c_str(), xAssignedMarker);
        return node;
    }
    default:
        return syntaxError();
    }
}

// The functions recurse into their operand; everything else is a leaf.
URNode *parseTermBody()
{
    switch (peek().code) {
    case urtokStateF: return parseFunction(urState, urtStateId, urtPId);
    case urtokTypeF: return parseFunction(urType, urtPType, urtPId);
    case urtokIplen: return parseFunction(urIPLen, urtInteger, urtPId);
    case urtokSender: return parseFunction(urSender, urtPId, urtPId);
    case urtokOffspring: return parseFunction(urOffspring, urtPId, urtPId);
    case urtokParent: return parseFunction(urParent, urtPId, urtPId);
    case urtokSelf: return parseFunction(urSelf, urtPId, urtPId);
    case urtokSignalF: return parseFunction(urSignal, urtSignal, urtPId);
    case urtokTo: return parseFunction(urTo, urtPId, urtSignal);
    case urtokFrom: return parseFunction(urFrom, urtPId, urtSignal);
    case urtokSitype: return parseFunction(urSigType, urtSType, urtSignal);
    default: return parseLeafTerm();
    }
}

URNode *parseTerm()
{
    if (++nesting > kMaxDepth) return overflow();
    URNode *node = parseTermBody();
    nesting--;
    if (node) URExpectedType = node->type;
    return node;
}

int comparisonKind(int code)
{
    switch (code) {
    case urtokEQ: return urEq;
    case urtokNE: return urNEq;
    case urtokLE: return urLEq;
    case urtokGE: return urGEq;
    case urtokLT: return urLth;
    case urtokGT: return urGth;
    default: return -1;
    }
}

// The left term decides how a name on the right is read: in "state(P) = idle" the left type is
// StateId, so mode 11 matches a plain name only with the "state" keyword or a state. Mode 10 in
// between rejects names, since an operator must come there.
URNode *parseComparison()
{
    URNode *left = parseTerm();
    if (!left) return nullptr;
    mark(10);
    int kind = comparisonKind(peek().code);
    if (kind < 0) return syntaxError();
    consume();
    URExpectedType = left->type;
    mark(11);
    URNode *right = parseTerm();
    if (!right) return nullptr;
    mark(9);
    // Reset so that the type and process of this comparison do not narrow names in the next one.
    URExpectedType = urtUnDef;
    URProcessContext = nullptr;
    return binary(kind, left, right);
}

// The condition after "|", when there is one.
bool parseCondition(URNode *quantifier)
{
    mark(3);
    if (peek().code != '|') return true;
    consume();
    mark(0);
    // parseExpr() takes as much as it can, so in "exists P | a = b and c = d" both comparisons
    // belong to the condition; parentheses are needed to end it earlier.
    URNode *condition = parseExpr();
    if (!condition) return false;
    mark(9);
    quantifier->op3 = condition;
    quantifier->height = condition->height + 1;
    if (quantifier->height > kMaxDepth) return overflow();
    return true;
}

URVarEntry *parseVariable()
{
    consume();
    mark(1);
    if (peek().code != urtokVAR) {
        syntaxError();
        return nullptr;
    }
    URVarEntry *var = token.var;
    consume();
    return var;
}

URNode *parseQuantifier(int kind)
{
    URVarEntry *var = parseVariable();
    if (!var) return nullptr;
    mark(2);
    IdNode *process = nullptr;
    if (peek().code == ':') {
        consume();
        mark(12);
        if (peek().code != urtokPROCESS) return syntaxError();
        process = token.idNode;
        consume();
    }
    URNode *q = URMakeNode(kind, urtBoolean);
    q->height = 1;
    q->var = var;
    q->idNode = process;
    // Must precede parseCondition(): the scanner and parseLeafTerm() look at the binding when the
    // condition mentions the variable.
    var->binding = q;
    return parseCondition(q) ? q : nullptr;
}

URNode *parseSignalQuantifier(int kind)
{
    URVarEntry *var = parseVariable();
    if (!var) return nullptr;
    mark(4);
    IdNode *signal = nullptr;
    if (peek().code == ':') {
        consume();
        mark(13);
        if (peek().code != urtokSIGNAL) return syntaxError();
        signal = token.idNode;
        consume();
        mark(5);
    }
    if (peek().code == '-') {
        consume();
        mark(6);
    }
    URNode *pid = nullptr;
    URVarEntry *procVar = nullptr;
    if (peek().code == urtokPID) {
        pid = token.node;
        pid->height = 1;
        consume();
    }
    if (peek().code == urtokVAR) {
        procVar = token.var;
        consume();
    }
    URNode *q = URMakeNode(kind, urtBoolean);
    // Allows for a PId leaf of height 1 in op2, whether or not there is one. A condition replaces
    // this with its own height plus 1, which is never below 2.
    q->height = 2;
    q->var = var;
    q->idNode = signal;
    q->op2 = pid;
    q->procVar = procVar;
    var->binding = q;
    return parseCondition(q) ? q : nullptr;
}

// "not"s, then a parenthesised expression, a quantifier or a comparison.
URNode *parseOperand()
{
    // The "not"s are counted in a loop and their nodes built after the operand, so a long run
    // costs no recursion. A "not" covers a whole comparison but stops before "and": "not a = b and
    // c = d" negates just the first comparison.
    int nots = 0;
    while (peek().code == urtokNot) {
        consume();
        mark(0);
        if (++nots > kMaxDepth) return overflow();
    }
    URNode *node = nullptr;
    switch (peek().code) {
    case '(':
        consume();
        mark(0);
        node = parseExpr();
        if (!node) return nullptr;
        mark(8);
        if (!expect(')')) return nullptr;
        mark(9);
        break;
    case urtokExists: node = parseQuantifier(urExists); break;
    case urtokAll: node = parseQuantifier(urAll); break;
    case urtokSiexists: node = parseSignalQuantifier(urExistSig); break;
    case urtokSiall: node = parseSignalQuantifier(urAllSig); break;
    default:
        if (!startsTerm(peek().code)) return syntaxError();
        node = parseComparison();
        break;
    }
    while (node && nots-- > 0) {
        node = withOperands(URMakeNode(urNot, urtBoolean), node, nullptr);
        mark(9);
    }
    return node;
}

// "and" binds tighter than "or"; both associate to the left. The chains are
// built in a loop, the nesting by recursion.
URNode *parseExpr()
{
    // left holds the "and" chain being built, orLeft the "or" operands finished before it. For "a
    // or b and c or d": orLeft = a, left = b; then left = (b and c); then orLeft = (a or (b and
    // c)), left = d; the step after the loop joins the two.
    if (++nesting > kMaxDepth) return overflow();
    URNode *orLeft = nullptr;
    URNode *left = parseOperand();
    while (left) {
        int code = peek().code;
        if (code != urtokAnd && code != urtokOr) break;
        consume();
        mark(0);
        URNode *right = parseOperand();
        if (!right) return nullptr;
        if (code == urtokAnd) {
            left = binary(urAnd, left, right);
        } else {
            orLeft = orLeft ? binary(urOr, orLeft, left) : left;
            if (!orLeft) return nullptr;
            left = right;
        }
    }
    if (left && orLeft) left = binary(urOr, orLeft, left);
    nesting--;
    return left;
}

void freeMadeNodes()
{
    // Goes through the list and not the tree, so nodes that were never attached are freed too, and
    // each one once.
    for (URNode *node : made) {
        if (node->kind == urCharstring && node->ptrValue)
            xGenericFree(&node->ptrValue, &xCharstringTypeInfo);
        xFreeBlockOf(&node, sizeof(URNode));
    }
    made.clear();
}

}  // namespace

URNode *URNewNode(int32_t kind, int32_t type)
{
    URNode *node = static_cast<URNode *>(xAllocBlock(sizeof(URNode)));
    node->kind = kind;
    node->type = type;
    return node;
}

URNode *URMakeNode(int32_t kind, int32_t type)
{
    URNode *node = URNewNode(kind, type);
    made.push_back(node);
    return node;
}

// Returns 0 with the rule in xUserRule, or 1 with xUserRule untouched and the rule variables
// freed. Entries already in xRuleVariables are not cleared at the start and would count as defined
// names.
int URParseRule()
{
    failed = false;
    haveToken = false;
    nesting = 0;
    made.clear();
    URExpectedType = urtUnDef;
    URProcessContext = nullptr;
    mark(0);
    URNode *rule = parseExpr();
    if (rule && peek().code != ';') syntaxError();
    if (failed || !rule) {
        freeMadeNodes();
        URFreeVariables();
        URScannerRestart();
        haveToken = false;
        return 1;
    }
    URGiveBackEnd();
    haveToken = false;
    // The nodes now belong to xUserRule; only the list is emptied.
    made.clear();
    xUserRule = rule;
    return 0;
}
