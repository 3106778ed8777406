// The command loop and the lookup of a typed command word.
#pragma once
#include "kernel/idnode.h"

// The loop's token buffer, shared with the command bodies.
constexpr int xCommandTokenSize = 50000;
extern char xCommandToken[xCommandTokenSize];

// The program's only main loop; never returns.
[[noreturn]] void xMonitor();
// What xMonitor does before its first cycle, and one cycle.
void xMonitorStart();
void xMonitorCycle();

// Exact name, else a unique visible abbreviation, else a unique hidden one;
// prints the lookup messages when there is none.
CommandNode *xFindCommand(const char *word);
// Prints every visible command name followed by a blank.
void xListCommands();
