// Reading a PId from the command line.
#pragma once
#include "kernel/pid.h"

// 1 on success (the chosen instance's Self, or null for the null process),
// 0 on failure. While PIds are ignored only a process name, env or null is
// read and the PId is left unchanged.
int xReadPId(PId *pid);
