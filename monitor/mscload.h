// The MSC that drives the exploration and the test generators: loading it
// with its start state, letting go of it, and the commands that do so.
#pragma once

#include "explore/treewalk_upcalls.h"   // xUnloadMsc

// 1 with the MSC loaded and the root's MSC state made; else 0 with the
// error text (owned by the loader, or by this module until the next call).
int xLoadMscForTest(const char *path, const char **errorText);

// Lets go of the loaded MSC and keeps the tree: the MSC parts of its states
// and of the current state first, so that none points into the MSC's
// records, then the records and the check conditions.
void xReleaseLoadedMsc();

void xCmdLoadMsc();
void xCmdPrintMsc();
void xCmdClearMsc();
