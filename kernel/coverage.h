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
};

// Any level: services, procedures and inherited transitions included.
CoverageTarget xCoverageTargetOf(ProcessInstance *instance);

// Counts the symbol in the node that runs it and makes its reference text
// current. Inline, as it runs at every symbol: a process running its own
// function needs no search for the node.
inline void xSymbolCoverage(ProcessInstance *instance, int32_t symbol, int32_t *kindCell)
{
    if (!instance) return;
    xPrsIdNode *node = instance->processNode;
    CoverageTarget target =
        !instance->activeSrv && !instance->activePrd && (node->pad == instance->restartFunc || !node->super)
            ? CoverageTarget{node->symbolRef, node->coverageArray, node->noOfSymbols}
            : xCoverageTargetOf(instance);
    xCurrentSymbolRef = target.symbolRef ? target.symbolRef(symbol, kindCell) : "";
    if (!xCurrentSymbolRef) xCurrentSymbolRef = "";
    // Counters run from 0 to the symbol count inclusive; other numbers are
    // no symbols of this node.
    if (!target.counters || symbol < 0 || symbol > target.symbolCount) return;
    int32_t &counter = target.counters[symbol];
    if (counter == 0) xNewCoverageCount++;
    // Saturates: a long run passes 2^31 executions of a busy symbol.
    if (counter < INT32_MAX) counter++;
}

int32_t xTakeNewCoverage();
