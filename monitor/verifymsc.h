// Verify-MSC: an MSC loaded and searched for in the behaviour below the
// current state, and the pruning of violation reports that a longer
// sequence makes redundant.
#pragma once

void xVerifyMsc();
void xPruneMscReports();
