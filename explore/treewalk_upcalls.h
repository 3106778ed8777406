// What the tree walk calls in the monitor above it, beside what the
// bit-state search calls there: the coverage counters and the loaded MSC.
#pragma once

struct IdNode;

void xClearCoverageTable(IdNode *node);
// Stops what runs on the MSC, lets it go and resets the tree; the
// navigator's refresh result.
int xUnloadMsc();
