// Loading and unloading the MSC that verification and the test generators
// follow: the MSC part of the root state and the flag that successor
// generation reads.
#pragma once

// 1 when the MSC was loaded and its start state made; else 0 with the
// loader's error text (or one of the monitor's, valid until the next call).
int xLoadMscForTest(const char *path, const char **errorText);
// Ends the explorations that hold states and a started generation first.
void xUnloadMsc();
