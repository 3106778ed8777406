// The symbol-table listing and the coverage tables.
#pragma once
#include <cstdint>
#include <cstdio>

#include "kernel/idnode.h"

// The node, its following siblings and all their descendants, one line
// each, indented by depth.
void xPrintSymbolTable(IdNode *node, int depth);
// xxSymbolTable.
void xCmdSymbolTable();

// Where xPrintCoverageTable writes (the file of Save-Coverage-Table).
extern FILE *xCoverageTableFile;
// Mode 1 the profiling summary, mode 2 the coverage details.
void xPrintCoverageTable(IdNode *node, int depth, int mode);
// Adds the executed transitions and symbols below the node to the sums.
void xCountTransitions(IdNode *node, int64_t *transitions, int64_t *symbols);
// Sets the counters below the node to zero (MaxQ is kept).
void xClearCoverageTable(IdNode *node);
