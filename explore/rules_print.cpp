// Printing a rule: in its source syntax, and with the values of its last
// evaluation.
#include <cstdio>
#include <string>
#include <vector>

#include "explore/rules.h"
#include "explore/rules_upcalls.h"
#include "kernel/idnode.h"
#include "kernel/pid.h"
#include "kernel/signal.h"

namespace {

// Turns a rule tree into text, written through xPrintString(), in two forms. URPrint() gives the
// rule back as an expression with its operators fully parenthesised, while URPrintValue() gives an
// indented line per node with its type and stored value, leaving out operands and conditions that
// the stored results mark as not decisive. Both walks recurse into operands, and hand leaves,
// quantifier heads and "and"/"or" chains to helpers. The value form is meaningful only after an
// evaluation has filled in the nodes; printing changes none of them.
const char *const kindNames[] = {
    "urExists", "urAll", "urExistSig", "urAllSig", "urNot", "urAnd", "urOr", "urEq",
    "urNEq", "urLEq", "urGEq", "urLth", "urGth", "urState", "urType", "urIPLen",
    "urMaxLen", "urInstNo", "urSigType", "urDepth", "urSender", "urOffspring", "urParent",
    "urSelf", "urTo", "urFrom", "urSignal", "urPar", "urVariable", "urSymbol", "urNull",
    "urEnv", "urInteger", "urBoolean", "urReal", "urChar", "urCharstring", "urStateId",
    "urSignalId", "urProcessId", "urPId",
};

// Indexed directly by node->type, so the order must follow the urt constants; a new type needs its
// name at the same position.
const char *const typeNames[] = {
    "UnDef", "SType", "PId", "StateId", "PType", "Signal", "Integer", "Boolean", "Real",
    "Char", "CharString",
};

void print(const std::string &text)
{
    xPrintString(text.c_str());
}

std::string format(const char *fmt, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

// "%f" writes the largest double with 309 digits before the point; with sign, point and six
// decimals that is 317 characters, so the buffer holds any value whole.
std::string formatReal(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Null nodes and null names become "", because the callers build std::string objects from the
// result and a null pointer is not allowed there.
const char *nameOf(IdNode *node)
{
    return node && node->name ? node->name : "";
}

const char *varName(URVarEntry *var)
{
    return var && var->name ? var->name : "";
}

// The text of a Charstring value (null is the empty string).
const char *charstringText(void *value)
{
    // The text starts at the second byte of the value; the first byte is not part of it.
    return value ? static_cast<char *>(value) + 1 : "";
}

const char *functionName(int kind)
{
    switch (kind) {
    case urState: return "state( ";
    case urType: return "type( ";
    case urIPLen: return "iplen( ";
    case urSigType: return "sitype( ";
    case urSender: return "sender( ";
    case urOffspring: return "offspring( ";
    case urParent: return "parent( ";
    case urSelf: return "self( ";
    case urTo: return "to( ";
    case urFrom: return "from( ";
    case urSignal: return "signal( ";
    default: return nullptr;
    }
}

// Null doubles as the answer "not a binary operator": URPrint() and URPrintValue() use it to tell
// nodes with two operands from the rest.
const char *operatorText(int kind)
{
    switch (kind) {
    case urAnd: return " and ";
    case urOr: return " or ";
    case urEq: return " = ";
    case urNEq: return " != ";
    case urLEq: return " <= ";
    case urGEq: return " >= ";
    case urLth: return " < ";
    case urGth: return " > ";
    default: return nullptr;
    }
}

void printCondition(URNode *node, int indentation)
{
    if (!node->op3) return;
    xPrintString(" |\n");
    URIndent(indentation + 2);
    URPrint(node->op3, indentation + 2);
}

// The type selects the field that holds the result: intValue for PId, Integer, Boolean and Char,
// realValue for Real, ptrValue for the others. Non-empty texts end in a blank, so the caller can
// append the next field directly.
std::string valueText(URNode *node)
{
    switch (node->type) {
    case urtUnDef: return "Value=undefined ";
    case urtPId: return std::string("Value=") + xWritePId(&node->intValue) + " ";
    case urtSignal: {
        auto *s = static_cast<SignalRecord *>(node->ptrValue);
        return s ? std::string("Signal=") + nameOf(s->signalNode) + " " : "";
    }
    case urtInteger: case urtBoolean: return format("Value=%d ", node->intValue);
    case urtReal: return "Value=" + formatReal(node->realValue) + " ";
    case urtChar:
        // Character 0 is written as an empty pair of quotes. Put into the line it would end the C
        // string passed to xPrintString() and cut off the fields after it.
        return node->intValue ? std::string("Value='") + static_cast<char>(node->intValue) + "' "
                              : "Value='' ";
    case urtCharString:
        return std::string("Value='") + charstringText(node->ptrValue) + "' ";
    default:
        return node->ptrValue ? std::string("Value=") + nameOf(static_cast<IdNode *>(node->ptrValue)) + " "
                              : "";
    }
}

bool showCondition(URNode *node)
{
    // The condition is worth showing when it settled the result: an "exists" that came out 1, or
    // an "all" that came out 0.
    bool exists = node->kind == urExists || node->kind == urExistSig;
    return node->op3 && (exists ? node->intValue == 1 : node->intValue == 0);
}

// The leaves and the heads of the quantifiers are printed apart from the
// recursive walks, so that each level of a deep rule costs little stack.
bool printLeaf(URNode *node)
{
    switch (node->kind) {
    case urMaxLen: xPrintString("maxlen()"); return true;
    case urDepth: xPrintString("depth()"); return true;
    case urInstNo:
        print(node->idNode ? std::string("instno( ") + nameOf(node->idNode) + " )" : "instno()");
        return true;
    case urPar:
        if (!node->var) xPrintString("Error");
        else print(varName(node->var) + format("->%d", node->number));
        return true;
    case urVariable:
        // Two spellings, as in the scanner: P->x when a rule variable names the process, proc:2->x
        // when type and instance number do. The number has a meaning only in the second.
        if (!node->item) xPrintString("Error");
        else if (node->var) print(std::string(varName(node->var)) + "->" + nameOf(node->item));
        else print(nameOf(node->idNode) + format(":%d->", node->number) + nameOf(node->item));
        return true;
    case urSymbol: print(varName(node->var)); return true;
    case urPId: print(nameOf(node->idNode) + format(":%d", node->number)); return true;
    case urStateId: case urSignalId: case urProcessId: print(nameOf(node->idNode)); return true;
    case urNull: xPrintString("NULL"); return true;
    case urEnv: xPrintString("ENV"); return true;
    case urInteger: print(format("%d", node->intValue)); return true;
    case urBoolean: xPrintString(node->intValue ? "true" : "false"); return true;
    case urReal: print(formatReal(node->realValue)); return true;
    case urChar: print(std::string(1, static_cast<char>(node->intValue))); return true;
    case urCharstring: xPrintString(charstringText(node->ptrValue)); return true;
    default: return false;
    }
}

void printQuantifierHead(URNode *node)
{
    std::string text;
    switch (node->kind) {
    case urExists: text = "exists "; break;
    case urAll: text = "all "; break;
    case urExistSig: text = "siexists "; break;
    default: text = "siall "; break;
    }
    text += varName(node->var);
    if (node->idNode) text += std::string(" : ") + nameOf(node->idNode);
    if (node->op2) text += std::string(" - ") + nameOf(node->op2->idNode) + format(":%d ", node->op2->number);
    if (node->procVar) text += std::string(" - ") + varName(node->procVar);
    print(text);
}

// The line of one node in the printout with values.
void printValueLine(URNode *node, int indentation)
{
    // Each line starts with its newline, so the output ends without one. A negative indentation is
    // taken as 0, since as a string length it would become a huge unsigned count.
    std::string line = "\n" + std::string(indentation > 0 ? indentation : 0, ' ');
    // kindNames is indexed by the kind itself, so its order must follow the node kinds from
    // urExists to urPId.
    line += std::string(kindNames[node->kind]) + " Type=" + typeNames[node->type] + " ";
    line += valueText(node);
    switch (node->kind) {
    case urExists: case urAll:
        line += std::string("Symb=") + varName(node->var) + " ";
        if (node->idNode) line += std::string("Type=") + nameOf(node->idNode) + " ";
        line += format("Index=%d ", node->boundInstance);
        break;
    case urExistSig: case urAllSig:
        line += std::string("Symb=") + varName(node->var);
        if (node->idNode) line += std::string("SigType=") + nameOf(node->idNode) + " ";
        if (node->procVar) line += std::string("ProcSymb=") + varName(node->procVar);
        if (node->op2) line += std::string("PId=") + nameOf(node->op2->idNode) + format(":%d ", node->op2->number);
        break;
    case urPar: line += std::string("Symb=") + varName(node->var) + format(" ParNo=%d", node->number); break;
    case urVariable:
        if (node->var) line += std::string("Symb=") + varName(node->var) + " ";
        if (node->idNode) line += std::string("Proc=") + nameOf(node->idNode) + " ";
        if (!node->var) line += format("InstNo=%d ", node->number);
        line += std::string("Var=") + nameOf(node->item) + " ";
        break;
    case urSymbol: line += std::string("Sym=") + varName(node->var); break;
    case urStateId: case urSignalId: case urProcessId:
        line += std::string("IdNode=") + nameOf(node->idNode) + " ";
        break;
    case urPId: line += std::string("PType=") + nameOf(node->idNode) + format(" Instno=%d", node->number); break;
    default: break;
    }
    print(line);
}

// Left-deep "and"/"or" chains are printed in loops, as they are evaluated.
std::vector<URNode *> chainSpine(URNode *node)
{
    // Collects the nodes along op1 from the top down, so back() is the innermost and its op1 the
    // first operand of the chain. For "a and b or c" the result is {or, and} and back()->op1 is a.
    // The node passed in must be an "and" or "or", or back() would be called on an empty vector.
    std::vector<URNode *> spine;
    for (; node->kind == urAnd || node->kind == urOr; node = node->op1) spine.push_back(node);
    return spine;
}

void printChain(URNode *node, int indentation)
{
    std::vector<URNode *> spine = chainSpine(node);
    // All the opening parentheses come first, then the chain is closed from the innermost node
    // outwards. "a and b or c" gives "( ( a and b ) or c )".
    for (size_t k = 0; k < spine.size(); k++) xPrintString("( ");
    URPrint(spine.back()->op1, indentation);
    for (size_t k = spine.size(); k-- > 0;) {
        xPrintString(operatorText(spine[k]->kind));
        URPrint(spine[k]->op2, indentation);
        xPrintString(" )");
    }
}

// Each chain node's line, then its left operand, then its right operand
// when the left one did not decide it.
void printChainValues(URNode *node, int indentation)
{
    std::vector<URNode *> spine = chainSpine(node);
    // URPrintValue() has already printed the line of node 0, hence the k > 0. With indentation 0,
    // "a and b or c" puts the "and" line at 2, a and b at 4, and c at 2.
    for (size_t k = 0; k < spine.size(); k++)
        if (k > 0) printValueLine(spine[k], indentation + 2 * static_cast<int>(k));
    int below = indentation + 2 * static_cast<int>(spine.size());
    URPrintValue(spine.back()->op1, below);
    for (size_t k = spine.size(); k-- > 0;) {
        URNode *c = spine[k];
        // True when the left value leaves the result open: "and" with a nonzero left, "or" with a
        // zero left. Otherwise the right operand was not needed, and its stored value says nothing
        // about this result.
        if ((c->kind == urAnd) == (c->op1->intValue != 0))
            URPrintValue(c->op2, indentation + 2 * static_cast<int>(k) + 2);
    }
}

}  // namespace

void URIndent(int n)
{
    if (n > 0) print(std::string(n, ' '));
}

void URPrint(URNode *node, int indentation)
{
    if (!node || printLeaf(node)) return;
    switch (node->kind) {
    case urExists: case urAll:
        printQuantifierHead(node);
        printCondition(node, indentation);
        xPrintString("\n");
        return;
    case urExistSig: case urAllSig:
        printQuantifierHead(node);
        printCondition(node, indentation);
        return;
    case urNot:
        xPrintString("not ( ");
        URPrint(node->op1, indentation);
        xPrintString(" )");
        return;
    default: break;
    }
    // Has to be tested before operatorText(), which also answers for "and" and "or"; the general
    // branch would recurse once per node of a long chain.
    if (node->kind == urAnd || node->kind == urOr) {
        printChain(node, indentation);
    } else if (const char *op = operatorText(node->kind)) {
        xPrintString("( ");
        URPrint(node->op1, indentation);
        xPrintString(op);
        URPrint(node->op2, indentation);
        xPrintString(" )");
    } else if (const char *f = functionName(node->kind)) {
        xPrintString(f);
        URPrint(node->op1, indentation);
        xPrintString(" )");
    }
}

void URPrintValue(URNode *node, int indentation)
{
    if (!node) return;
    printValueLine(node, indentation);
    int inner = indentation + 2;
    switch (node->kind) {
    case urExists: case urAll: case urExistSig: case urAllSig:
        if (showCondition(node)) URPrintValue(node->op3, inner);
        return;
    case urAnd: case urOr:
        printChainValues(node, indentation);
        return;
    // The line already shows all there is to these nodes, so there is nothing below them to print.
    case urPar: case urVariable: case urSymbol: case urStateId: case urSignalId:
    case urProcessId: case urPId:
        return;
    default: break;
    }
    // Only comparisons get here, the chains having returned above, and both of their sides are
    // shown.
    if (operatorText(node->kind)) {
        URPrintValue(node->op1, inner);
        URPrintValue(node->op2, inner);
    } else if (node->op1) {
        URPrintValue(node->op1, inner);
    }
}
