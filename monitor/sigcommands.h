// Commands on the environment: disabling channels, listing the signal
// definitions, clearing test values, and the rebuild of the definitions
// after a change of test values.
#pragma once

// 1 when a flag changed.
int xChannelEnableDisable(int disable);
void xListSignalDefinitions();
// 1 when something was cleared.
int xClearTestValue();
int xClearParameterTestValue();
// Frees and rebuilds every signal definition, prints the count, and
// resets the behaviour tree.
void xRecomputeSignalDefinitions();

void xCmdListSignalDefinitions();
void xCmdClearTestValues();
void xCmdClearParameterTestValues();
