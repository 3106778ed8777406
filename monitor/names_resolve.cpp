// Name resolution: abbreviations (an exact match anywhere beats them),
// qualifiers, restrictions by the environment or a signal, listings and the
// choice of a process instance.
#include "monitor/names_resolve.h"

#include <cstdio>
#include <string>

#include "explore/state.h"
#include "kernel/instance.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/prompts_scan.h"
#include "monitor/scanner.h"

namespace {

// A kind outside 0 to 31 has no bit in the 32-bit mask and so never matches; testing the range
// first also keeps such a kind from being turned into a bit.
bool inMask(uint32_t mask, int32_t kind)
{
    return kind >= 0 && kind < 32 && (mask & xKindBit(kind));
}

bool isPairKind(int32_t kind)
{
    return kind == xChannelEC || kind == xSignalrouteEC || kind == xGateEC;
}

// The second node of a direction pair, which the first stands for.
bool isSecondOfPair(IdNode *previous, IdNode *node)
{
    // Callers pass the sibling just before the node, or null at the first child. Only adjacent
    // nodes are compared, so a walk must update its previous node even for children it skips.
    return previous && isPairKind(node->kind) && previous->kind == node->kind &&
           previous->name && node->name && std::string(previous->name) == node->name;
}

// States numbered -1 are kept out of both searches and listings, so they can be neither typed nor
// shown.
bool isInternalState(IdNode *node)
{
    return node->kind == xStateEC && static_cast<xStateIdNode *>(node)->stateNumber == -1;
}

// Lists are arrays ended by a null entry, and a null list counts as empty. A null node is never
// found, because the loop stops at the null entry before comparing it.
bool listHas(xIdNodeList list, IdNode *node)
{
    for (; list && *list; list++)
        if (*list == node)
            return true;
    return false;
}

// The cast holds only for channels, signal routes and gates, so the kind must be known before the
// call. The result may be null when there is no reverse direction.
xChannelIdNode *twinOf(IdNode *node)
{
    return static_cast<xChannelIdNode *>(node)->reverse;
}

// Searches see just the first node of a pair, while the environment's list may hold the other one,
// so both directions are looked up. A missing twin does no harm, since listHas never finds null.
bool connectedToEnv(IdNode *node)
{
    xIdNodeList envList = xEnvProcessNode->toRoutes;
    return listHas(envList, node) || listHas(envList, twinOf(node));
}

// One name stands for both directions, so a signal carried either way counts.
bool conveys(IdNode *node, IdNode *signal)
{
    auto *c = static_cast<xChannelIdNode *>(node);
    return listHas(c->signalSet, signal) || (c->reverse && listHas(c->reverse->signalSet, signal));
}

bool envConveys(IdNode *signal)
{
    for (xIdNodeList l = xEnvProcessNode->toRoutes; l && *l; l++)
        if (conveys(*l, signal))
            return true;
    return false;
}

// What the restriction means depends on r. With the environment as r, channels and routes must be
// connected to it and signals must be carried by one of its routes. With another node, taken as a
// signal, channels and routes must be connected to the environment and convey it, and a process
// must have it in its signal set. Kinds without a rule here pass.
bool xNameAllowed(IdNode *node, uint32_t mask, IdNode *r)
{
    if (!r)
        return true;
    bool routes = inMask(mask, xChannelEC) || inMask(mask, xSignalrouteEC);
    if (routes && (node->kind == xChannelEC || node->kind == xSignalrouteEC)) {
        if (r == xEnvProcessNode)
            return connectedToEnv(node);
        return connectedToEnv(node) && conveys(node, r);
    }
    if (r == xEnvProcessNode && node->kind == xSignalEC)
        return envConveys(node);
    if (node->kind == xProcessEC)
        return listHas(static_cast<xPrsIdNode *>(node)->signalSet, r);
    return true;
}

// States and timers of an instance of a type are found in the type.
IdNode *redirect(IdNode *scope, uint32_t mask)
{
    // The mask decides for the whole search: once it asks for states or timers, an instance's own
    // children are passed over in favour of its type's. With other masks the instance itself is
    // searched.
    if (!inMask(mask, xStateEC) && !inMask(mask, xTimerEC))
        return scope;
    if (scope->kind == xProcessEC && static_cast<xPrsIdNode *>(scope)->super)
        return static_cast<xPrsIdNode *>(scope)->super;
    if (scope->kind == xServiceEC && static_cast<xSrvIdNode *>(scope)->super)
        return static_cast<xSrvIdNode *>(scope)->super;
    return scope;
}

// Gives the next type up, or null for other kinds and at the top of the chain, which is what ends
// the recursion of findIn and listIn through supertypes.
IdNode *inherited(IdNode *scope)
{
    if ((scope->kind == xProcessEC || scope->kind == xProcessTypeEC))
        return static_cast<xPrsIdNode *>(scope)->super;
    if (scope->kind == xServiceEC || scope->kind == xServiceTypeEC)
        return static_cast<xSrvIdNode *>(scope)->super;
    return nullptr;
}

// The exact flag keeps its meaning when the state turns to 1: exact with state 1 means two exact
// matches, which nothing found later can settle, while an inexact 1 can still be replaced by one
// exact match. The node then holds one of the candidates.
struct Found {
    IdNode *node = nullptr;
    int state = 2;       // 0 found, 1 ambiguous, 2 not found
    bool exact = false;
};

bool isSignalOrTimer(IdNode *n)
{
    return n->kind == xSignalEC || n->kind == xTimerEC;
}

// Merges the result of a subtree into what is known so far. Two abbreviations make the name
// ambiguous, but an exact match replaces them. For example, typing "ab" with "abc" and "abd" found
// gives state 1, and a later "ab" turns it into state 0 with that node.
void combine(Found &cur, const Found &child)
{
    if (child.state == 2)
        return;
    if (child.state == 1) {
        if (cur.state == 0 && cur.exact)
            return;
        if (cur.state == 2)
            cur = child;
        else
            cur.state = 1;
        return;
    }
    // The child found a node.
    if (cur.exact) {
        // A signal or timer can be reached twice, for instance a type's timer once through the
        // type and once through an instance redirected to it. The same node found again exactly is
        // then no second match; for other kinds it is.
        if (child.exact && !(child.node == cur.node && isSignalOrTimer(child.node)))
            cur.state = 1;
        return;
    }
    if (cur.state == 2 || child.exact) {
        cur = child;
        return;
    }
    cur.state = 1;
}

// Looks first at the scope's own children, then merges in the result of each child's subtree.
// Children of a kind outside the mask are still descended into, since a wanted node may lie below
// them.
Found findIn(const char *name, IdNode *scope, uint32_t mask, IdNode *r)
{
    scope = redirect(scope, mask);
    Found cur;
    IdNode *previous = nullptr;
    for (IdNode *child = scope->first; child; previous = child, child = child->suc) {
        if (isSecondOfPair(previous, child) || !inMask(mask, child->kind) || isInternalState(child) ||
            !child->name || !xNameAllowed(child, mask, r))
            continue;
        int m = xMatchName(name, child->name);
        // An exact match ends the walk over this level and drops any abbreviation found before it.
        // The subtrees are still searched afterwards, so an equal name deeper down makes the
        // result ambiguous.
        if (m == 2) {
            cur = {child, 0, true};
            break;
        }
        if (m == 1) {
            if (cur.state == 2)
                cur = {child, 0, false};
            else
                cur.state = 1;
        }
    }
    // With a restriction, a search that includes states stays among the direct children of the
    // scope.
    if (r && inMask(mask, xStateEC))
        return cur;
    previous = nullptr;
    for (IdNode *child = scope->first; child; previous = child, child = child->suc) {
        // Two exact matches cannot be undone by further finds, so the rest of the tree need not be
        // searched.
        if (cur.state == 1 && cur.exact)
            break;
        if (isSecondOfPair(previous, child))
            continue;
        combine(cur, findIn(name, child, mask, r));
    }
    // The scope may already be the type put in by redirect, so this step goes on to that type's
    // own supertype.
    if (inMask(mask, xTimerEC))
        if (IdNode *super = inherited(scope))
            combine(cur, findIn(name, super, mask, r));
    return cur;
}

void listIn(uint32_t mask, IdNode *scope, IdNode *r, int withKinds, std::string &out)
{
    scope = redirect(scope, mask);
    IdNode *previous = nullptr;
    for (IdNode *child = scope->first; child; previous = child, child = child->suc) {
        if (isSecondOfPair(previous, child) || !inMask(mask, child->kind) || isInternalState(child) ||
            child == xEnvProcessNode || !child->name || !xNameAllowed(child, mask, r))
            continue;
        if (withKinds)
            out += std::string(xEntityString[child->kind]) + " ";
        // The name text lies in a buffer that the next call overwrites, so it is copied at once.
        out += std::string(xIdNodeText(child)) + " ";
    }
    if (r && inMask(mask, xStateEC))
        return;
    uint32_t variables = xKindBit(xVariableEC) | xKindBit(xFormalParEC);
    previous = nullptr;
    for (IdNode *child = scope->first; child; previous = child, child = child->suc) {
        if (isSecondOfPair(previous, child))
            continue;
        // This holds only when the mask is exactly variables and formal parameters; with one more
        // kind in it, the subtrees of sorts and syntypes are listed too.
        if (mask == variables && (child->kind == xSortEC || child->kind == xSyntypeEC))
            continue;
        listIn(mask, child, r, withKinds, out);
    }
    // A mask of variables and parameters does not redirect an instance to its type, so the
    // inherited ones are reached here, after the instance's own.
    if (mask & (variables | xKindBit(xTimerEC)))
        if (IdNode *super = inherited(scope))
            listIn(mask, super, r, withKinds, out);
}

// Qualifier keywords and the kind of node each names.
int elementKind(int code, bool typed)
{
    switch (code) {
    case xxSystem: return typed ? xSystemTypeEC : xSystemEC;
    case xxPackage: return xPackageEC;
    case xxBlock: return typed ? xBlockTypeEC : xBlockEC;
    case xxProcess: return typed ? xProcessTypeEC : xProcessEC;
    case xxService: return typed ? xServiceTypeEC : xServiceEC;
    case xxProcedure: return xProcedureEC;
    case xxOperator: return xOperatorEC;
    case xxSubstructure: return xBlocksubstEC;
    case xxType: return xSortEC;
    default: return -1;
    }
}

void reportName(int state, const std::string &name)
{
    std::snprintf(xMessageText, sizeof xMessageText,
                  state == 1 ? "Name was ambiguous: %s\n" : "Name was not found: %s\n", name.c_str());
    xPrintString(xMessageText);
}

int activeInstances(IdNode *process)
{
    int n = 0;
    for (ProcessInstance *i = xFirstInstance(process); i; i = xNextInstance(i))
        n++;
    return n;
}

}  // namespace

// With state 1 the node can be non-null although the name is not settled, so callers must test the
// state and not the node.
void xFindName(const char *name, IdNode *scope, uint32_t mask, IdNode **node, int *state,
               IdNode *restriction)
{
    Found f = findIn(name, scope, mask, restriction);
    *node = f.node;
    *state = f.state;
}

void xListNames(uint32_t mask, IdNode *scope, IdNode *restriction, int withKinds)
{
    std::string out;
    listIn(mask, scope, restriction, withKinds, out);
    xPrintString(out.c_str());
}

// The caller has already read the first token and passes it in. A qualifier replaces the given
// scope: the path starts at the root and each element moves the scope down. For "<<process P>> x",
// P is looked up from the root, the scope becomes P, and x is then searched below P. The brackets
// are optional. Null is returned after a message.
IdNode *xResolveName(int token, const char *text, uint32_t mask, IdNode **scope,
                     IdNode *restriction)
{
    xAnswerScanner in;
    int code = token;
    std::string name = text ? text : "";
    if (code == xxLtLt)
        code = in.next(name);
    if (elementKind(code, false) >= 0) {
        *scope = &SymbolTableRoot;
        while (elementKind(code, false) >= 0) {
            bool typed = false;
            int keyword = code;
            code = in.next(name);
            // "block type B" names a block type, while "type" as the first keyword names a sort
            // and must not be taken as this suffix.
            if (code == xxType && keyword != xxType) {
                typed = true;
                code = in.next(name);
            }
            int kind = elementKind(keyword, typed);
            uint32_t elementMask = xKindBit(kind);
            if (kind == xSortEC)
                elementMask |= xKindBit(xSyntypeEC);
            IdNode *node = nullptr;
            int state = 2;
            if (xIsWordToken(code))
                xFindName(name.c_str(), *scope, elementMask, &node, &state, nullptr);
            if (state != 0) {
                reportName(state, name);
                return nullptr;
            }
            *scope = node;
            code = in.next(name);
            // An instance number, as in "block B:2", is read past and not used: all instances of a
            // block share one node.
            if (kind == xBlockEC && code == xxColon) {
                in.next(name);
                code = in.next(name);
            }
            if (code == xxSlash)
                code = in.next(name);
        }
    }
    if (code == xxGtGt)
        code = in.next(name);
    // These two words stand for processes without a search, and just where a process is wanted.
    if (inMask(mask, xProcessEC)) {
        if (code == xxNull)
            return &xNullId;
        if (code == xxEnv)
            return xEnvProcessNode;
    }
    if (code == xxPlus && inMask(mask, xOperatorEC))
        name.assign(1, '+');
    else if (!xIsWordToken(code)) {
        xPrintString("No name found\n");
        return nullptr;
    }
    IdNode *node = nullptr;
    int state = 2;
    xFindName(name.c_str(), *scope, mask, &node, &state, restriction);
    // Operators are siblings of their sort, so a search below the sort misses them. The scan
    // starts after the sort, ends at the next one and takes exact matches only. With children S,
    // f, T, f, the scope S gives the first f and the scope T the second.
    if (state != 0 && inMask(mask, xOperatorEC)) {
        // The operators of a sort follow it among its parent's children.
        IdNode *sort = (*scope)->kind == xSortEC ? *scope : (node && node->kind == xSortEC ? node : nullptr);
        if (sort && sort->parent) {
            bool after = false;
            for (IdNode *n = sort->parent->first; n; n = n->suc) {
                if (n == sort) {
                    after = true;
                    continue;
                }
                if (!after)
                    continue;
                if (n->kind == xSortEC)
                    break;
                if (n->kind == xOperatorEC && n->name && xMatchName(name.c_str(), n->name) == 2) {
                    node = n;
                    state = 0;
                    break;
                }
            }
        }
    }
    if (state != 0) {
        reportName(state, name);
        return nullptr;
    }
    return node;
}

// A null result has two meanings: with defaulted set to 1 the caller should use its default, with
// 0 no name was obtained.
IdNode *xReadName(const char *prompt, uint32_t mask, IdNode *scope, int *defaulted,
                  int defaultAllowed, IdNode *restriction)
{
    *defaulted = 0;
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    if (code == xxEoln) {
        // Borrowed text is not prompted for, so a line that ends early gives null without a
        // message.
        if (xInBorrowedText())
            return nullptr;
        xPrintPrompt(prompt);
        code = in.next(text);
        if (code == xxEoln && defaultAllowed) {
            *defaulted = 1;
            in.back(code, text);
            return nullptr;
        }
    }
    for (;;) {
        if (code == xxMinus) {
            if (defaultAllowed) {
                *defaulted = 1;
                return nullptr;
            }
            xPrintString("Default name not allowed\n");
            return nullptr;
        }
        // An empty answer where no default is allowed is treated like a question mark: the names
        // that fit are listed and the loop reads another answer.
        if (code == xxQuestionMark || (code == xxEoln && !defaultAllowed)) {
            xListNames(mask, scope, restriction, 0);
            xPrintString(": ");
            if (code == xxQuestionMark)
                xSkipLine();
            code = in.next(text);
            if (code == xxEoln && defaultAllowed) {
                *defaulted = 1;
                return nullptr;
            }
            continue;
        }
        if (code == xxRCurlyBracket || code == xxSemicolon) {
            // ";" ends the command's parameters: as a used-up line, without
            // asking.
            in.back(code, text);
            // A closing bracket reports the default even when the caller did not allow one, so
            // every caller must be ready for defaulted to be 1.
            if (code == xxRCurlyBracket || defaultAllowed) {
                *defaulted = 1;
                return nullptr;
            }
            xPrintString("No name found\n");
            return nullptr;
        }
        // xResolveName moves the scope along a qualifier, so it works on a copy.
        IdNode *search = scope;
        return xResolveName(code, text.c_str(), mask, &search, restriction);
    }
}

// A null result can come with a process set: &xNullId for the null answer, or a process for which
// no instance was chosen. The process stays null when no name was resolved.
ProcessInstance *xReadInstance(const char *prompt, IdNode **process, IdNode *restriction)
{
    *process = nullptr;
    int defaulted = 0;
    IdNode *node = xReadName(prompt, xProcessMask, &SymbolTableRoot, &defaulted, 1, restriction);
    SystemState *state = xCurrentSystemState;
    int slots = xInstanceCount(state);
    if (defaulted) {
        // Only the instances of the system count, not the environment.
        if (slots == 2) {
            *process = state->instances[1]->processNode;
            return state->instances[1];
        }
        xPrintString("More than one active process\n");
        return nullptr;
    }
    *process = node;
    if (!node || node == &xNullId)
        return nullptr;
    if (node == xEnvProcessNode)
        return slots > 0 ? state->instances[0] : nullptr;
    ProcessInstance *first = xFirstInstance(node);
    if (!first) {
        xPrintString("No active instance\n");
        return nullptr;
    }
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    int colon = code == xxColon;
    int count = activeInstances(node);
    // Without a colon the token is given back, and a sole instance needs no number. With several,
    // the same token is read again below, so "P 2" chooses like "P:2", and a line end leads to the
    // prompt.
    if (!colon) {
        in.back(code, text);
        if (count <= 1)
            return first;
    }
    code = in.next(text);
    if (code == xxEoln && !xInBorrowedText()) {
        xPrintPrompt(colon ? "Instance number : " : "More than one active instance\nInstance number : ");
        code = in.next(text);
    }
    while (code == xxQuestionMark) {
        std::string numbers;
        for (int i = 1; i <= count; i++)
            numbers += std::to_string(i) + " ";
        xPrintString((numbers + ": ").c_str());
        xSkipLine();
        code = in.next(text);
    }
    int32_t n = 0;
    // A semicolon or the end of input is given back, so that whoever reads next still sees the
    // command end.
    if (!xParseDecimal(code, text, &n)) {
        if (code == xxSemicolon || code == xxEoF)
            in.back(code, text);
        xPrintString("Illegal instance number\n");
        return nullptr;
    }
    ProcessInstance *instance = first;
    // Number 1 is the first instance, so n takes n - 1 steps. With two instances and n = 3, the
    // second step gives null and the number is refused. For n below 1 the loop does not run and
    // the first instance would remain, hence the separate test of n.
    for (int32_t i = 1; instance && i < n; i++)
        instance = xNextInstance(instance);
    if (n < 1 || !instance) {
        xPrintString("Instance with specified number is not active\n");
        return nullptr;
    }
    return instance;
}
