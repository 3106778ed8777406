// Printing of a whole system state. The state printer is not built yet:
// nothing is written.
#include "explore/upcalls.h"

void xPrintSystemState(SystemState *, FILE *) {}
