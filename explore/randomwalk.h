// Random walk and tree search: explorations on the behaviour tree itself.
// The walk makes bounded walks along random children of the current node;
// the tree search visits the tree below it depth first to a limit. Both free
// what they explored and leave the current node where it was.
#pragma once
#include <csignal>
#include <cstdint>

// Options (each 100 by default).
int32_t xGetRandomWalkDepth();
void xSetRandomWalkDepth(int32_t depth);
int32_t xGetRandomWalkRepetitions();
void xSetRandomWalkRepetitions(int32_t repetitions);
int32_t xGetTreeSearchDepth();
void xSetTreeSearchDepth(int32_t depth);
void xDefaultRandomWalkOptions();
void xWriteRandomWalkOptions(int all);
void xPrintRandomWalkOptions();

// Counters of the latest run.
extern int64_t xRandomWalkGenerated;
extern int32_t xRandomWalkMaxDepth;
extern int32_t xRandomWalkMinDepth;

// Set by the termination-signal handler; read at the polling points only.
extern volatile sig_atomic_t xRandomWalkBreak;
// Tests watch the polling points.
extern void (*xRandomWalkPollHook)();

// The runs; each ends with its statistics.
void xRandomWalk();
void xTreeSearch();

// Command bodies. Random-Walk and Multiple-Random-Down share the first.
void xCmdRandomWalk();
void xCmdTreeSearch();
void xCmdDefineRandomWalkDepth();
void xCmdDefineRandomWalkRepetitions();
void xCmdDefineTreeSearchDepth();
