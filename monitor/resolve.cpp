// Searches of the symbol table by typed name: the abbreviation search of a
// scope subtree, the restriction of what may be offered, the candidate
// listing and the exact searches that bind names coming from outside.
#include "monitor/resolve.h"

#include <cstring>
#include <set>
#include <string>
#include <strings.h>

#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/scanner.h"

namespace {

bool inMask(uint32_t mask, int32_t kind)
{
    return kind >= 0 && kind < 32 && (mask & xKindBit(kind));
}

bool isPairKind(int32_t kind)
{
    return kind == xChannelEC || kind == xSignalrouteEC || kind == xGateEC;
}

// The second node of a direction pair follows the first among its siblings.
IdNode *twinAfter(IdNode *node)
{
    IdNode *next = node->suc;
    if (next && isPairKind(node->kind) && next->kind == node->kind && node->name && next->name &&
        std::strcmp(node->name, next->name) == 0)
        return next;
    return nullptr;
}

bool isInternalState(IdNode *node)
{
    return node->kind == xStateEC && static_cast<xStateIdNode *>(node)->stateNumber == -1;
}

// States and timers live in the type a process or service instantiates.
IdNode *redirect(IdNode *scope, uint32_t mask)
{
    if (!(mask & (xKindBit(xStateEC) | xKindBit(xTimerEC)))) return scope;
    if (scope->kind == xProcessEC && static_cast<xPrsIdNode *>(scope)->super)
        return static_cast<xPrsIdNode *>(scope)->super;
    if (scope->kind == xServiceEC && static_cast<xSrvIdNode *>(scope)->super)
        return static_cast<xSrvIdNode *>(scope)->super;
    return scope;
}

// The type a process type or service type inherits from.
IdNode *inheritedType(IdNode *scope)
{
    if (scope->kind == xProcessTypeEC) return static_cast<xPrsIdNode *>(scope)->super;
    if (scope->kind == xServiceTypeEC) return static_cast<xSrvIdNode *>(scope)->super;
    return nullptr;
}

// The type a process or service instantiates, or the type a process type or
// service type inherits from.
IdNode *typeOf(IdNode *scope)
{
    if (scope->kind == xProcessEC || scope->kind == xProcessTypeEC)
        return static_cast<xPrsIdNode *>(scope)->super;
    if (scope->kind == xServiceEC || scope->kind == xServiceTypeEC)
        return static_cast<xSrvIdNode *>(scope)->super;
    return nullptr;
}

xChannelIdNode *reverseOf(IdNode *node)
{
    if (node->kind != xChannelEC && node->kind != xSignalrouteEC) return nullptr;
    return static_cast<xChannelIdNode *>(node)->reverse;
}

// The directions that leave the environment, as the environment node lists them.
xIdNodeList envList()
{
    return xEnvProcessNode ? xEnvProcessNode->toRoutes : nullptr;
}

// The direction of a pair that the environment lists, or null.
xChannelIdNode *envDirection(IdNode *node)
{
    xIdNodeList list = envList();
    if (!list) return nullptr;
    if (xListContains(node, list)) return static_cast<xChannelIdNode *>(node);
    IdNode *reverse = reverseOf(node);
    if (!reverse) reverse = twinAfter(node);
    if (reverse && xListContains(reverse, list)) return static_cast<xChannelIdNode *>(reverse);
    return nullptr;
}

bool conveys(xChannelIdNode *channel, IdNode *signal)
{
    return channel->signalSet && xListContains(signal, channel->signalSet);
}

bool isSignalKind(int32_t kind)
{
    return kind == xSignalEC || kind == xTimerEC || kind == xRPCSignalEC ||
           kind == xStartUpSignalEC;
}

// What one search holds: the node, whether it is unique, and whether it
// matched exactly (the combination of subtree results needs that).
struct Candidate {
    IdNode *node = nullptr;
    int state = xNameNotFound;
    bool exact = false;
};

void combine(Candidate &current, const Candidate &child)
{
    if (child.state == xNameNotFound) return;
    // A node met twice (through a type and through its instance) is one.
    if (child.state == xNameFound && child.node == current.node) {
        current.exact = current.exact || child.exact;
        return;
    }
    if (child.state == xNameAmbiguous) {
        if (current.node && current.exact && current.state == xNameFound) return;
        if (current.node) {
            current.state = xNameAmbiguous;
            return;
        }
        current = child;
        return;
    }
    // The child found one node.
    if (!current.node) {
        current = child;
        return;
    }
    if (current.exact) {
        if (!child.exact) return;
        current.state = xNameAmbiguous;
        return;
    }
    if (child.exact) {
        current = child;
        return;
    }
    current.state = xNameAmbiguous;
}

Candidate findIn(const char *name, IdNode *scope, uint32_t mask, IdNode *restriction)
{
    scope = redirect(scope, mask);
    Candidate result;
    for (IdNode *child = scope->first; child; child = child->suc) {
        IdNode *twin = twinAfter(child);
        if (inMask(mask, child->kind) && child->name && !isInternalState(child) &&
            xNameAllowed(child, mask, restriction)) {
            int match = xMatchName(name, child->name);
            if (match == 2) {
                result = {child, xNameFound, true};
                break;
            }
            if (match == 1) {
                if (!result.node)
                    result = {child, xNameFound, false};
                else
                    result.state = xNameAmbiguous;
            }
        }
        if (twin) child = twin;
    }
    if (result.state == xNameAmbiguous && result.exact) return result;
    if (!(restriction && (mask & xKindBit(xStateEC)))) {
        for (IdNode *child = scope->first; child; child = child->suc) {
            if (result.exact && result.state == xNameAmbiguous) break;
            combine(result, findIn(name, child, mask, restriction));
            if (IdNode *twin = twinAfter(child)) child = twin;
        }
    }
    if (mask & xKindBit(xTimerEC)) {
        IdNode *inherited = inheritedType(scope);
        if (inherited && !(result.exact && result.state == xNameAmbiguous))
            combine(result, findIn(name, inherited, mask, restriction));
    }
    return result;
}

// Nodes met twice (through a type and through its instance) are listed once.
void listIn(uint32_t mask, IdNode *scope, IdNode *restriction, int withKinds,
            std::set<IdNode *> &listed, std::string &out)
{
    scope = redirect(scope, mask);
    for (IdNode *child = scope->first; child; child = child->suc) {
        IdNode *twin = twinAfter(child);
        if (inMask(mask, child->kind) && child->name && child != xEnvProcessNode &&
            !isInternalState(child) && xNameAllowed(child, mask, restriction) &&
            listed.insert(child).second) {
            if (withKinds) out += std::string(xEntityString[child->kind]) + " ";
            out += std::string(xIdNodeText(child)) + " ";
        }
        if (twin) child = twin;
    }
    if (restriction && (mask & xKindBit(xStateEC))) return;
    bool variablesOnly = mask == xVariableMask;
    for (IdNode *child = scope->first; child; child = child->suc) {
        IdNode *twin = twinAfter(child);
        if (!(variablesOnly && (child->kind == xSortEC || child->kind == xSyntypeEC)))
            listIn(mask, child, restriction, withKinds, listed, out);
        if (twin) child = twin;
    }
    if (mask & (xVariableMask | xKindBit(xTimerEC)))
        if (IdNode *inherited = typeOf(scope))
            listIn(mask, inherited, restriction, withKinds, listed, out);
}

bool sameNameIgnoringCase(IdNode *node, const char *name)
{
    return node->name && strcasecmp(node->name, name) == 0;
}

// The definition a node inherits: a procedure's parent procedure, a
// process's type or a process type's parent type.
IdNode *inheritedDefinition(IdNode *node)
{
    switch (node->kind) {
    case xProcedureEC:
    case xOperatorEC:
        return static_cast<xPrdIdNode *>(node)->super;
    case xProcessEC:
    case xProcessTypeEC:
        return static_cast<xPrsIdNode *>(node)->super;
    default:
        return nullptr;
    }
}

IdNode *childNamed(IdNode *scope, const char *name, uint32_t mask)
{
    for (IdNode *child = scope->first; child; child = child->suc)
        if (inMask(mask, child->kind) && sameNameIgnoringCase(child, name)) return child;
    return nullptr;
}

}  // namespace

int xNameAllowed(IdNode *node, uint32_t mask, IdNode *restriction)
{
    bool channelMask = mask & (xKindBit(xChannelEC) | xKindBit(xSignalrouteEC));
    bool channelNode = node->kind == xChannelEC || node->kind == xSignalrouteEC;
    if (channelMask && channelNode && restriction) {
        xChannelIdNode *direction = envDirection(node);
        if (!direction) return 0;
        return restriction == xEnvProcessNode || conveys(direction, restriction);
    }
    if (restriction && restriction == xEnvProcessNode && isSignalKind(node->kind)) {
        xIdNodeList list = envList();
        for (int i = 0; list && list[i]; i++)
            if ((list[i]->kind == xChannelEC || list[i]->kind == xSignalrouteEC) &&
                conveys(static_cast<xChannelIdNode *>(list[i]), node))
                return 1;
        return 0;
    }
    if (node->kind == xProcessEC && restriction) {
        xIdNodeList signals = static_cast<xPrsIdNode *>(node)->signalSet;
        return signals && xListContains(restriction, signals);
    }
    return 1;
}

void xFindName(const char *name, IdNode *scope, uint32_t mask, IdNode **node, int *state,
               IdNode *restriction)
{
    Candidate result;
    if (name && scope) result = findIn(name, scope, mask, restriction);
    if (node) *node = result.node;
    if (state) *state = result.state;
}

void xListNames(uint32_t mask, IdNode *scope, IdNode *restriction, int withKinds)
{
    // One text, so that a front end gets the listing in one piece.
    std::set<IdNode *> listed;
    std::string out;
    if (scope) listIn(mask, scope, restriction, withKinds, listed, out);
    xPrintString(out.c_str());
}

IdNode *xFindByName(const char *name, IdNode *node, uint32_t mask)
{
    for (IdNode *n = node; n; n = inheritedDefinition(n)) {
        if (inMask(mask, n->kind) && sameNameIgnoringCase(n, name)) return n;
        for (IdNode *child = n->first; child; child = child->suc)
            if (IdNode *found = xFindByName(name, child, mask)) return found;
    }
    return nullptr;
}

IdNode *xFindByNameInScope(const char *name, IdNode *scope, uint32_t mask)
{
    if (!name) return nullptr;
    for (IdNode *s = scope; s; s = s->parent) {
        if (IdNode *found = childNamed(s, name, mask)) return found;
        if (s != &SymbolTableRoot && inMask(mask, s->kind) && sameNameIgnoringCase(s, name))
            return s;
        if (IdNode *inherited = inheritedDefinition(s))
            if (IdNode *found = xFindByNameInScope(name, inherited, mask)) return found;
    }
    // At the root: the packages and the system types they hold.
    for (IdNode *package = SymbolTableRoot.first; package; package = package->suc) {
        if (package->kind != xPackageEC) continue;
        if (IdNode *found = childNamed(package, name, mask)) return found;
        for (IdNode *type = package->first; type; type = type->suc)
            if (type->kind == xSystemTypeEC)
                if (IdNode *found = childNamed(type, name, mask)) return found;
    }
    return nullptr;
}
