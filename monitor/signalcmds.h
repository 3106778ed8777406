// The commands that close the environment signal by signal, rebuild its
// signal definitions, and have instance fields ignored in state comparison.
#pragma once

// Bodies: 1 when the state space changed.
int xSignalEnableDisable(int disable);
int xSignalReset();
void xDefineVariableMode();

// Signal-Disable and Signal-Enable, told apart by the command number.
void xCmdSignalEnableDisable();
void xCmdSignalReset();
void xCmdDefineVariableMode();
