// Name texts of nodes. A name that another node of the same kind shares
// gets the path of its scope in front, so every text names one node.
#include "monitor/names.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "kernel/instance.h"
#include "monitor/output.h"
#include "monitor/resolve.h"

namespace {

TextBuffer nameBuffer = nullptr;
TextBuffer frameBuffer = nullptr;
// 1 the name needs a qualifier, -1 it does not.
std::unordered_map<IdNode *, int> qualifierNeeded;
struct QualifierSlot {
    IdNode *node = nullptr;
    int needed = 0;
};
constexpr size_t qualifierSlotCount = 256;
QualifierSlot qualifierSlots[qualifierSlotCount];

void append(TextBuffer buffer, const char *text)
{
    if (text) xTextBufferAppend(buffer, text, (uint32_t)std::strlen(text));
}

const char *finish(TextBuffer buffer)
{
    xTextBufferTerminate(buffer);
    return xTextBufferText(buffer);
}

TextBuffer reuse(TextBuffer *buffer)
{
    if (!*buffer) *buffer = xTextBufferNew(60);
    xTextBufferClear(*buffer);
    return *buffer;
}

// Channels, signal routes and gates: two adjacent siblings, one per direction.
bool isPairKind(int32_t kind)
{
    return kind == xChannelEC || kind == xSignalrouteEC || kind == xGateEC;
}

bool sameName(IdNode *a, IdNode *b)
{
    return a->name && b->name && std::strcmp(a->name, b->name) == 0;
}

bool isTwinOf(IdNode *first, IdNode *second)
{
    return second && isPairKind(first->kind) && second->kind == first->kind &&
           sameName(first, second);
}

// Counts the entries of the subtree, other than `node` and its twin, of the
// node's kind and name; of each pair only the first node counts.
int countNamesakes(IdNode *scope, IdNode *node)
{
    int count = 0;
    for (IdNode *child = scope->first; child; child = child->suc) {
        IdNode *twin = isTwinOf(child, child->suc) ? child->suc : nullptr;
        if (child->kind == node->kind && child != node && twin != node && sameName(child, node))
            count++;
        count += countNamesakes(child, node);
        if (twin) {
            count += countNamesakes(twin, node);
            child = twin;
        }
    }
    return count;
}

bool appearsInPath(int32_t kind)
{
    switch (kind) {
    case xPackageEC: case xProcedureEC: case xOperatorEC: case xProcessEC:
    case xProcessTypeEC: case xSortEC: case xSyntypeEC: case xSystemTypeEC:
    case xBlockEC: case xBlockTypeEC: case xServiceEC: case xServiceTypeEC:
        return true;
    default:
        return false;
    }
}

// The scope that qualifies a node: its parent, or for an operator the sort
// it follows among its parent's children.
IdNode *qualifyingScope(IdNode *node)
{
    IdNode *scope = node->parent;
    if (node->kind == xOperatorEC && scope) {
        IdNode *sort = nullptr;
        for (IdNode *child = scope->first; child && child != node; child = child->suc)
            if (child->kind == xSortEC || child->kind == xSyntypeEC) sort = child;
        if (sort) scope = sort;
    }
    return scope;
}

int32_t blockInstances(IdNode *node)
{
    if (node->kind != xBlockEC) return 1;
    int32_t n = static_cast<xBlockIdNode *>(node)->numberOfInst;
    return n > 1 ? n : 1;
}

[[gnu::noinline]] int qualifierFromMap(IdNode *node, QualifierSlot &slot)
{
    auto it = qualifierNeeded.find(node);
    int needed = it != qualifierNeeded.end() ? it->second : 0;
    if (!needed) {
        needed = countNamesakes(&SymbolTableRoot, node) > 0 ? 1 : -1;
        qualifierNeeded[node] = needed;
    }
    slot = {node, needed};
    return needed > 0;
}

}  // namespace

int xNameNeedsQualifier(IdNode *node)
{
    if (!node) return 0;
    if ((node->kind == xProcessEC || node->kind == xProcessTypeEC) &&
        static_cast<xPrsIdNode *>(node)->blockSet)
        return 1;
    // The map's answers never change, so a slot that names the node holds
    // the map's answer: every PId and value text asks.
    QualifierSlot &slot = qualifierSlots[xNodeMemoKey(node, nullptr, nullptr, 0) % qualifierSlotCount];
    if (slot.node == node) return slot.needed > 0;
    return qualifierFromMap(node, slot);
}

void xQualifierText(TextBuffer buffer, IdNode *node, int32_t instanceIndex)
{
    IdNode *scope = qualifyingScope(node);
    if (!scope || scope == &SymbolTableRoot) return;
    // The enclosing scopes from the inside out; the system only when it is
    // the innermost one.
    std::vector<IdNode *> chain;
    for (IdNode *s = scope; s && s != &SymbolTableRoot; s = s->parent)
        if (appearsInPath(s->kind) || (s == scope && s->kind == xSystemEC)) chain.push_back(s);
    // Block instance numbers: each block divides the index by the instances
    // of the blocks inside it.
    std::vector<int32_t> numbers(chain.size(), 0);
    int32_t inner = 1;
    for (size_t i = 0; i < chain.size(); i++) {
        int32_t n = blockInstances(chain[i]);
        numbers[i] = (instanceIndex / inner) % n + 1;
        inner *= n;
    }
    append(buffer, "<<");
    for (size_t i = chain.size(); i-- > 0;) {
        IdNode *s = chain[i];
        append(buffer, xEntityString[s->kind]);
        append(buffer, " ");
        append(buffer, s->name);
        if (blockInstances(s) > 1) {
            char number[16];
            std::snprintf(number, sizeof number, ":%d", numbers[i]);
            append(buffer, number);
        }
        if (i > 0) append(buffer, "/");
    }
    append(buffer, ">>");
}

const char *xIdNodeText(IdNode *node)
{
    TextBuffer buffer = reuse(&nameBuffer);
    if (!node) return finish(buffer);
    switch (node->kind) {
    case xStateEC: case xTimerEC: case xFormalParEC: case xLiteralEC: case xVariableEC:
        break;
    default:
        if (xNameNeedsQualifier(node)) {
            xQualifierText(buffer, node, 0);
            append(buffer, " ");
        }
        break;
    }
    append(buffer, node->name);
    return finish(buffer);
}

const char *xFrameText(ProcedureFrame *frame)
{
    const char *name = xIdNodeText(frame->procedureNode);
    TextBuffer buffer = reuse(&frameBuffer);
    append(buffer, name);
    int calls = 1;
    for (ProcedureFrame *f = frame->callingFrame; f; f = f->callingFrame)
        if (f->procedureNode == frame->procedureNode) calls++;
    char number[16];
    std::snprintf(number, sizeof number, ":%d", calls);
    append(buffer, number);
    return finish(buffer);
}

namespace {

// The front end's name queries are answered from the start. Installed here
// because name texts are linked into every program that prints a PId.
[[maybe_unused]] const bool xNameQueriesInstalled =
    (xViewdeckQueryAnswer = xAnswerNameQuery, true);

}  // namespace
