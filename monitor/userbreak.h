// The break test of long runs: a text waiting from the GUI front end, or
// Return pressed on the console.
#pragma once

// 1 when the user asked to break the run. A key other than Return is given
// back to the console input, so the next command line starts with it.
int xUserBreak();

// Whether the console is a terminal: -1 asks isatty(0) once (the default),
// 0 and 1 decide (tests). Input that is not a terminal never breaks a run:
// scripts and tests feed their commands through a pipe or a file.
extern int xUserBreakTerminal;
