// Kernel start-up: everything that exists before the first command, and the
// walks over the symbol table and the instance table that it runs.
#pragma once
#include <cstdint>
#include "kernel/idnode.h"
#include "kernel/lists.h"

void xKernelInit(int argc, char **argv);

void xCheckSystemFeatures();
void xCheckSortFeatures(IdNode *node);

// Channel nodes in channel-number order, and their count.
extern PtrList xChannelNodes;
extern int32_t xChannelCount;
// Numbers the subtree, continuing the node and channel counters.
void xNumberIdNodes(IdNode *node);
// Counters back to 0 and no channels, before a numbering from the root.
void xResetNodeNumbering();

void xOrderProcesses(IdNode *system);
void xOrderProcessesFirstPass(IdNode *node);
void xOrderProcessesSecondPass(IdNode *node);
void xSortInitialInstances();

// Instances of the process in the current system state; all of them for null.
int xGetNoOfInst(IdNode *process);

// Tests record the start-up: called with the name of each step before it runs.
using xStartupObserver = void (*)(const char *step);
extern xStartupObserver xStartupStepObserver;
inline void xStartupStep(const char *step)
{
    if (xStartupStepObserver)
        xStartupStepObserver(step);
}
