// The MSC loaded for verification, as the monitor lets go of it.
#include "explore/treewalk_upcalls.h"
#include "monitor/upcalls.h"

void xUnloadMsc() { xMSCRelease(); }
