// Generate-Test-Case: for each chosen MSC file, the MSC is loaded, the
// generation search builds an event tree from the model, and the tree is
// cut into test cases. Settings the generation needs are switched around the
// whole run and put back after it, also after a break.
#pragma once
#include <string>
#include <vector>

struct TestEvent;

// 1 for the whole of a generation or translation run.
extern int xTestGenerationRunning;

// From the file at the kept index (continued 1) or from the first.
void xGenerateTestCases(const std::vector<std::string> &paths, int continued);
// For the MSC just loaded: the root of its tree and the events its loading
// recorded, then the search. 1 when the search ended (the tree is then
// expanded and the MSC unloaded), 0 when it was broken.
int xGenerateForLoadedMsc();
// The search again on the kept tree of a broken run.
int xContinueGeneration();

// The generation's state-space options (restore 0 sets them, 1 puts the
// saved values back), and the MSC settings the test generators switch (the
// generation a few more than the translation).
void xSetGenerationOptions(int restore);
void xSwitchMscSettings(int restore, int generation);

// Around a run of either generator: the MSC trace and the navigator off,
// only the trace events a generator reads; at the end every trace kind but
// 40 and 41 again and the scope from the current node.
void xBeginTestGeneratorRun();
void xEndTestGeneratorRun();
// A fresh start: explorations and a loaded MSC cleared, the tree at its root.
void xStartTestGeneratorAtRoot();

int xTestGenerationStarted();
void xStopTestGeneration();

void xCmdGenerateTestCase();
