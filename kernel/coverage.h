// Symbol coverage counters of processes, procedures and services.
#pragma once
#include <climits>
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"

// Symbols counted for the first time since the count was last taken.
extern int32_t xNewCoverageCount;

// The node whose transition function runs a level: its reference texts and
// its counters.
struct CoverageTarget {
    xSymbolRefFunc symbolRef = nullptr;
    int32_t *counters = nullptr;
    int32_t symbolCount = -1;
    const int32_t *kinds = nullptr;  // as xPrsIdNode::symbolKinds
};

// Any level: services, procedures and inherited transitions included.
CoverageTarget xCoverageTargetOf(ProcessInstance *instance);

// Checked builds: aborts unless the node's symbolRef gives the kind in its
// table and an empty text for the symbol.
void xCheckSymbolKinds(const CoverageTarget &target, int32_t symbol);

// One more execution of a symbol.
inline void xCountSymbol(int32_t &counter)
{
    if (counter == 0) xNewCoverageCount++;
    // Saturates: a long run passes 2^31 executions of a busy symbol.
    if (counter < INT32_MAX) counter++;
}

// Counts the symbol in the node that runs it and makes its reference text
// current. Inline, as it runs at every symbol: a process running its own
// function needs no search for the node.
inline void xSymbolCoverage(ProcessInstance *instance, int32_t symbol, int32_t *kindCell)
{
    if (!instance) return;
    xPrsIdNode *node = instance->processNode;
    CoverageTarget target =
        !instance->activeSrv && !instance->activePrd && (node->pad == instance->restartFunc || !node->super)
            ? CoverageTarget{node->symbolRef, node->coverageArray, node->noOfSymbols, node->symbolKinds}
            : xCoverageTargetOf(instance);
    // Counters run from 0 to the symbol count inclusive; other numbers are
    // no symbols of this node. Counted before the reference call, so that
    // nothing but the text and the kind is left to do after it.
    if (target.counters && symbol >= 0 && symbol <= target.symbolCount)
        xCountSymbol(target.counters[symbol]);
    if (target.kinds && symbol >= 0 && symbol <= target.symbolCount) {
        if (kindCell) *kindCell = target.kinds[symbol];
        xCurrentSymbolRef = "";
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
        xCheckSymbolKinds(target, symbol);
#endif
        return;
    }
    const char *text = target.symbolRef ? target.symbolRef(symbol, kindCell) : "";
    xCurrentSymbolRef = text ? text : "";
}

int32_t xTakeNewCoverage();
