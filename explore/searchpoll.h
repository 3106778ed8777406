// The polling point of the long searches: broker messages, the user's break
// and the termination signal.
#pragma once
#include <csignal>

// Handles pending broker messages, then tests for a break. 0 to go on; 1
// after a break at the console or from Viewdeck ("\n*** Break at user input
// ***\n"); 2 after the termination signal, whose flag is cleared and whose
// default handling is restored before signalText is printed.
int xPollSearch(volatile sig_atomic_t *flag, const char *signalText);
