/*
 * Defines the kernel's own symbol-table nodes and the helpers that build and search the node tree.
 * Nodes are linked in one at a time by xInsertIdNode, which appends to the parent's child list,
 * resets the node's counters and raises the generation number that memo entries are compared with.
 * Parents therefore go in before their children, and sibling order is insertion order, which the
 * start-up signal lookup relies on.
 */
#include "kernel/idnode.h"

const char *const xEntityString[32] = {
    "Remote variable", "Remote procedure", "Signalroute", "State", "Timer",
    "Formal parameter", "Literal", "Variable", "Substructure", "Package",
    "Procedure", "Operator", "Process", "Process type", "Gate", "Signal",
    "Signal parameter", "Startup signal", "RPC signal", "Type", "Type",
    "System", "System type", "Block", "Block type", "Channel", "Service",
    "Service type", "Compound stmt", "Synthesized variable", "", "",
};

namespace {

constexpr int32_t xDefaultPrio = 100;

// Being constexpr, the makers let the kernel nodes be constinit: they are complete before any
// dynamic initialisation runs. Fields not set here stay zero or null.
constexpr xPrsIdNode xMakeProcessNode(const char *name, IdNode *parent, int32_t maxInst,
                                      xPrsIdNode *self)
{
    xPrsIdNode n{};
    n.kind = xProcessEC;
    n.parent = parent;
    n.name = name;
    n.maxNoOfInst = maxInst;
    n.genFlag1 = n.genFlag2 = 1;
    n.varSize = xProcessInstanceHeaderSize;
    n.prio = xDefaultPrio;
    n.genMinus1a = n.genMinus1b = n.genMinus1c = -1;
    n.self = self;
    return n;
}

constexpr xSignalIdNode xMakeSignalNode(int32_t kind, const char *name, IdNode *parent,
                                        int32_t varSize)
{
    xSignalIdNode n{};
    n.kind = kind;
    n.parent = parent;
    n.name = name;
    n.varSize = varSize;
    n.refText = "";
    n.prio = xDefaultPrio;
    return n;
}

constexpr xStateIdNode xMakeStateNode(const char *name, int32_t stateNumber)
{
    xStateIdNode n{};
    n.kind = xStateEC;
    n.name = name;
    n.stateNumber = stateNumber;
    return n;
}

constexpr int32_t xSixWords = 6 * 4;

void xClearCounters(int32_t *counters, int32_t count)
{
    if (!counters)
        return;
    for (int32_t i = 0; i < count; i++)
        counters[i] = 0;
}

void xClearNodeCounters(IdNode *node)
{
    switch (node->kind) {
    case xStateEC: {
        auto *state = static_cast<xStateIdNode *>(node);
        // The length comes from the owner, so the owner's signalSetLength must be set before its
        // states are inserted. A set of 5 signals clears 6 counters; an owner without a signal set
        // gives -1 and nothing is cleared.
        int32_t length = xOwnerSignalSetLength(node->parent);
        if (length >= 0)
            xClearCounters(state->coverageArray, length + 1);
        break;
    }
    case xProcedureEC:
    case xOperatorEC: {
        auto *prd = static_cast<xPrdIdNode *>(node);
        xClearCounters(prd->coverageArray, prd->noOfSymbols);
        break;
    }
    case xProcessEC:
    case xProcessTypeEC: {
        auto *prs = static_cast<xPrsIdNode *>(node);
        // A process that has a type node leaves its symbol counters untouched here, but its start
        // count and queue maximum are reset in either case.
        if (node->kind == xProcessTypeEC || !prs->super)
            xClearCounters(prs->coverageArray, prs->noOfSymbols);
        prs->noOfStartTransitions = 0;
        prs->maxQueueLength = 0;
        break;
    }
    case xSystemEC:
        // The system node inserted last is the one xSystemNode names.
        xSystemNode = node;
        break;
    case xServiceEC:
    case xServiceTypeEC: {
        auto *srv = static_cast<xSrvIdNode *>(node);
        // Unlike for processes, the start count is also left alone when the service has a type
        // node.
        if (node->kind == xServiceTypeEC || !srv->super) {
            xClearCounters(srv->coverageArray, srv->noOfSymbols + 1);
            srv->noOfStartTransitions = 0;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

IdNode SymbolTableRoot = {xSystemEC, nullptr, nullptr, nullptr, "", 0, nullptr};
IdNode *xSystemNode = nullptr;

constinit xPrsIdNode xEnvId = xMakeProcessNode("env", &SymbolTableRoot, 1, &xEnvId);
// xStartUpSignalOf finds this node for xEnvId only if it is inserted directly after it under the
// same parent.
constinit xSignalIdNode xEnvStartUpId =
    xMakeSignalNode(xStartUpSignalEC, "-", &SymbolTableRoot, xSignalRecordHeaderSize);
constinit xPrsIdNode xNullId = xMakeProcessNode("null", nullptr, 1, &xNullId);
constinit xSignalIdNode xUtilitySignalId =
    xMakeSignalNode(xSignalEC, "utility signal", nullptr, xSignalRecordHeaderSize + xSixWords);
constinit xSignalIdNode xContSignalId =
    xMakeSignalNode(xSignalEC, "cont signal", nullptr, xSignalRecordHeaderSize + xSixWords);
constinit xSignalIdNode xNoneSignalId =
    xMakeSignalNode(xSignalEC, "NONE", nullptr, xSignalRecordHeaderSize);
// The numbers 0, -3 and -2 are those that xStateNodeOf answers without looking in an owner's state
// table.
constinit xStateIdNode xStartStateId = xMakeStateNode("start state", 0);
constinit xStateIdNode xWaitRpcStateId = xMakeStateNode("pWAIT_rpc", -3);
constinit xStateIdNode xDecisionErrorStateId = xMakeStateNode("decision error state", -2);

// Start-up sets these again; they name their nodes from the start so that
// code run before it finds them too.
xPrsIdNode *xEnvProcessNode = &xEnvId;
xSignalIdNode *xUtilitySignalNode = &xUtilitySignalId;
xSignalIdNode *xContSignalNode = &xContSignalId;
xSignalIdNode *xNoneSignalNode = &xNoneSignalId;
xStateIdNode *xStartStateNode = &xStartStateId;
xStateIdNode *xDecisionErrorStateNode = &xDecisionErrorStateId;

int32_t xSymbolTableGeneration = 0;

IdNode *xInsertIdNode(IdNode *node)
{
    // Input memos stamped with an earlier generation stop matching, so no lookup returns an answer
    // worked out from the old tree.
    xSymbolTableGeneration++;
    // Inserting a node empties its child list, so children linked earlier would be lost from the
    // tree.
    node->first = nullptr;
    node->suc = nullptr;
    if (IdNode *parent = node->parent) {
        // Following the address of each link lets an empty child list and an append share the same
        // final store.
        IdNode **link = &parent->first;
        while (*link)
            link = &(*link)->suc;
        *link = node;
    }
    // Runs for nodes without a parent too; a state among those has no owner and clears nothing.
    xClearNodeCounters(node);
    return node;
}

IdNode *xSkipInherits(IdNode *sortNode)
{
    // The kind test is needed because syntypes share class value 16 with inherited sorts; a
    // syntype ends the walk and is returned itself. A null sort, or a chain ending in null, gives
    // null.
    while (sortNode && sortNode->kind == xSortEC &&
           static_cast<xSortIdNode *>(sortNode)->sortClass == xInherits_Sort)
        sortNode = static_cast<xSortIdNode *>(sortNode)->parentSort;
    return sortNode;
}

int xListContains(IdNode *item, xIdNodeList list)
{
    // A null list counts as empty. A null item is never found, since null ends the list.
    if (list)
        for (int i = 0; list[i]; i++)
            if (list[i] == item)
                return 1;
    return 0;
}

xSignalIdNode *xStartUpSignalOf(const xPrsIdNode *process)
{
    if (process == nullptr)
        return nullptr;
    // Only the immediate sibling is examined, so a start-up signal placed further along is not
    // found.
    IdNode *next = process->suc;
    if (next == nullptr || next->kind != xStartUpSignalEC)
        return nullptr;
    return static_cast<xSignalIdNode *>(next);
}
