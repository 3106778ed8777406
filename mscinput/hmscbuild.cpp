/*
 * Builds the linked node graph of an HMSC from its flat symbols and lines, and refuses graphs that
 * could not be followed. xMSCBuildHmsc first makes a node per symbol, then joins the nodes by the
 * lines, and only then runs the checks that need all links in place. newNode parses the text of
 * references to settle which kind of node they become. A failure at any step releases the
 * half-built diagram, so the caller gets a finished one or none.
 */
#include "mscinput/hmscbuild.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"

namespace {

enum { kStart = 0, kEnd = 1, kConnection = 2, kCondition = 3, kReference = 4, kExpression = 5, kEmpty = 6 };

// Returns 0 so that callers can release, report and leave in one statement. text must not live
// inside the diagram, which is released before *message is set.
int fail(MSCDiagram **diagram, const char **message, const char *text)
{
    xMSCReleaseDiagram(diagram);
    *message = text;
    return 0;
}

// The node of one symbol, or null with *message.
HMSCNode *newNode(MSCDiagram *diagram, const HmscSymbol *symbol, const char **message)
{
    // Static because *message points into it after the return; the next reference error overwrites
    // it.
    static std::string text;
    int kind;
    MSCOperatorNode *tree = nullptr;
    std::string named = symbol->text;
    switch (symbol->kind) {
    case xHmscStart: kind = kStart; break;
    case xHmscEnd: kind = kEnd; break;
    case xHmscConnection: kind = kConnection; break;
    case xHmscCondition: kind = kCondition; break;
    case xHmscReference:
        tree = xParseRefExpr(symbol->text.c_str());
        if (!tree) {
            text = "Error in MSC reference expression:\n" + symbol->text + "\n";
            *message = text.c_str();
            return nullptr;
        }
        if (tree->kind == xMscOpReference) {
            // The parsed name, not the written text: "(A)" and " A" name A.
            kind = kReference;
            named = tree->name ? tree->name : "";
            xMSCReleaseOperatorTree(&tree);
        } else if (tree->kind == xMscOpEmpty) {
            kind = kEmpty;
            xMSCReleaseOperatorTree(&tree);
        } else {
            // Only this kind hands its tree on to the node; the branches above have released
            // theirs.
            kind = kExpression;
        }
        break;
    case xHmscTextSymbol: *message = "Text symbol not supported in HMSC diagrams\n"; return nullptr;
    default: *message = "Unsupported symbol type\n"; return nullptr;
    }
    auto *node = static_cast<HMSCNode *>(xAllocBlock(sizeof(HMSCNode)));
    node->kind = kind;
    node->label = xDupString(symbol->name.c_str());
    node->text = xDupString(named.c_str());
    node->diagram = diagram;
    node->tree = tree;
    if (tree)
        tree->hmscNode = node;
    // From here the diagram holds the node, so releasing the diagram after a later failure covers
    // it.
    xListAppend(xAsList(&diagram->nodes), node);
    if (kind == kStart && !diagram->startNode)
        diagram->startNode = node;
    return node;
}

const char *checkNodes(MSCDiagram *diagram)
{
    // Nodes are checked in symbol order, so the first faulty one decides the message. The links
    // must be in place beforehand. End nodes may lack successors and start nodes predecessors; a
    // reference whose parsed name was empty is caught here, not in newNode.
    int starts = 0;
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *node = diagram->nodes[i];
        if (node->kind == kStart && ++starts > 1)
            return "Error in HMSC: More than one start symbol.\n";
        if (node->kind == kReference && (!node->text || !*node->text))
            return "Error in HMSC: Reference expression incorrect.\n";
        if (node->kind != kEnd && (!node->successors || !node->successors[0]))
            return "Error in HMSC: Symbol has no successor.\n";
        if (node->kind != kStart && (!node->predecessors || !node->predecessors[0]))
            return "Error in HMSC: No way to reach symbol.\n";
    }
    return nullptr;
}

// Start, connection, condition and empty nodes lead straight on to their
// successors when entered, so a cycle made of them alone would be followed
// without end; one through an MSC reference or an expression stops there.
bool passesThrough(const HMSCNode *node)
{
    return node->kind == kStart || node->kind == kConnection || node->kind == kCondition || node->kind == kEmpty;
}

bool hasPassThroughCycle(MSCDiagram *diagram)
{
    // 0 unseen, 1 on the walk's stack, 2 done; walked without recursion.
    std::unordered_map<const HMSCNode *, int> mark;
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *root = diagram->nodes[i];
        if (!passesThrough(root) || mark[root])
            continue;
        // Each entry holds a node and the index of the successor to try next. With connections A
        // to B to A, both get mark 1, and meeting A again from B reports the cycle.
        std::vector<std::pair<HMSCNode *, int>> stack{{root, 0}};
        mark[root] = 1;
        while (!stack.empty()) {
            auto &[node, next] = stack.back();
            HMSCNode *successor = node->successors ? node->successors[next] : nullptr;
            if (!successor) {
                // Every pass-through path from this node has been followed without closing a
                // cycle, so a later walk that meets mark 2 need not enter it.
                mark[node] = 2;
                stack.pop_back();
                continue;
            }
            // next refers into the stack, so it must be advanced before push_back, which can move
            // the entries.
            next++;
            if (!passesThrough(successor))
                continue;
            int &m = mark[successor];
            if (m == 1)
                return true;
            if (m == 0) {
                m = 1;
                stack.push_back({successor, 0});
            }
        }
    }
    return false;
}

}  // namespace

int xMSCBuildHmsc(const HmscDiagram *hmsc, MSCDiagram **result, const char **message)
{
    *result = nullptr;
    MSCDiagram *diagram = xMSCNewDiagram(1, hmsc->name.c_str(), nullptr);
    xMSCHmscUsed = 1;
    std::unordered_map<const HmscSymbol *, HMSCNode *> nodeOf;
    for (const HmscSymbol *symbol : hmsc->symbols) {
        HMSCNode *node = newNode(diagram, symbol, message);
        if (!node)
            return fail(&diagram, message, *message);
        nodeOf.emplace(symbol, node);
    }
    for (const HmscLine *line : hmsc->lines) {
        auto from = nodeOf.find(line->source), to = nodeOf.find(line->target);
        // A line without a source is as undefined as one without a target.
        if (from == nodeOf.end() || to == nodeOf.end())
            return fail(&diagram, message, "Error in HMSC: Undefined label.\n");
        // A connection joined to itself is caught at once; longer loops, or a condition joined to
        // itself, are left to hasPassThroughCycle.
        if (from->second == to->second && from->second->kind == kConnection)
            return fail(&diagram, message, "Error in HMSC: Loop in Connection point.\n");
        // Each line is entered in both directions, so two lines between the same symbols leave two
        // entries in each list.
        xListAppend(xAsList(&from->second->successors), to->second);
        xListAppend(xAsList(&to->second->predecessors), from->second);
    }
    if (const char *error = checkNodes(diagram))
        return fail(&diagram, message, error);
    if (hasPassThroughCycle(diagram))
        return fail(&diagram, message, "Error in HMSC: Loop in Connection point.\n");
    *result = diagram;
    return 1;
}
